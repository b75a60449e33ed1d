// Any text given to the form description reader gives a tree or EFormDescriptionError with a
// located message; nothing else escapes and every value answers its own accessors.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/core/Exception.h"
#include "forms/core/FormDescription.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// The switch on Kind pairs each kind with its own accessors: an Integer also answers AsDouble,
// while a Float is asked for AsDouble alone. The results are dropped, since only the calls
// themselves are under test.
void CheckValue(const forms::Value& value, int lineCount) {
  fuzz::Require(value.Line() >= 1 && value.Line() <= lineCount, "a value's line is in the text");
  fuzz::Require(!value.Describe().empty(), "a value describes itself");
  switch (value.Kind()) {
    case forms::ValueKind::Integer:
      (void)value.AsInt();
      (void)value.AsDouble();
      break;
    case forms::ValueKind::Float:
      (void)value.AsDouble();
      break;
    case forms::ValueKind::String:
      (void)value.AsString();
      break;
    case forms::ValueKind::Identifier:
      (void)value.AsIdent();
      break;
    case forms::ValueKind::Set:
      (void)value.AsSet();
      break;
    case forms::ValueKind::StringList:
      (void)value.AsStrings();
      break;
  }
  // AsBool is tried on values of every kind, so a refusal is an accepted answer. Catching it here
  // lets the walk go on to the remaining values instead of ending at the handler in
  // LLVMFuzzerTestOneInput.
  try {
    (void)value.AsBool();
  } catch (const forms::EFormDescriptionError&) {
  }
}

// Walks the tree depth first, with the root at depth 0. The depth check comes before the
// recursion, so the walk itself never goes deeper than kMaxObjectNesting levels.
void CheckObject(const forms::ObjectDescription& object, int lineCount, int depth) {
  fuzz::Require(depth < forms::kMaxObjectNesting, "nesting is bounded");
  fuzz::Require(object.Line >= 1 && object.Line <= lineCount, "an object's line is in the text");
  fuzz::Require(!object.Name.empty() && !object.ClassName.empty(),
                "an object has a name and class");
  for (const forms::PropertyAssignment& property : object.Properties) {
    fuzz::Require(!property.Path.empty(), "a property has a name");
    // Only a non-null result is asked for, not this very property, so the check does not depend on
    // which entry a lookup picks when a path occurs twice.
    fuzz::Require(object.FindProperty(property.Path) != nullptr, "a property is found by name");
    CheckValue(property.value, lineCount);
  }
  for (const forms::ObjectDescription& child : object.Children) {
    CheckObject(child, lineCount, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Every line ending counts, whichever convention; the reader may count fewer, never more.
  const int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                             std::count(text.begin(), text.end(), '\r'));
  try {
    // The line bound is generous: "a\r\nb" counts as 3 although a reader that takes \r\n as one
    // ending sees 2 lines.
    CheckObject(forms::ReadFormDescription(text), lineCount, 0);
  } catch (const forms::EFormDescriptionError& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    fuzz::Require(message.rfind("Form description, line ", 0) == 0, "the message names a line");
  }
  return 0;
}
