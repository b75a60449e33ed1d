// The text form of a form description: a tree of objects with their property assignments.
//
//   object Child: TChild
//     Caption = 'Lodrav'
//     Font.Height = -11
//     Options = [ofHideReadOnly, ofEnableSizing]
//     Lines.Strings = ('first' 'second')
//     object PageControl1: TPageControl
//       Left = 1
//     end
//   end
//
// Values: integers (decimal with an optional sign, or hexadecimal $FF0000), floats (12.5, 1.5E3),
// strings in single quotes ('' is a quote; 'a' + 'b' concatenates, also across lines), identifiers
// (True, clRed, handler names, dotted names), sets of identifiers [a, b], and lists of strings in
// parentheses. `object` and `end` are keywords in any letter case; `//` starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class ValueKind { Integer, Float, String, Identifier, Set, StringList };

// "an integer", "a string", ...: for messages.
const char* ValueKindName(ValueKind kind);

class Value {
 public:
  Value() = default;  // integer 0
  // `line` is where the value stands in the description; 0 for a value made in code.
  static Value Integer(std::int64_t value, int line = 0);
  static Value Float(double value, int line = 0);
  static Value String(std::string text, int line = 0);
  static Value Identifier(std::string name, int line = 0);
  static Value Set(std::vector<std::string> elements, int line = 0);
  static Value StringList(std::vector<std::string> items, int line = 0);

  ValueKind Kind() const { return kind_; }
  // The reader's tests and fuzzing check through it that each value keeps its place in the text
  // (the class library itself reports places by the assignment's line).
  int Line() const { return line_; }

  // Each accessor throws EFormDescriptionError, naming the kind it expected and the line, when
  // the value is of another kind.
  std::int64_t AsInt() const;
  double AsDouble() const;  // integers convert
  const std::string& AsString() const;
  const std::string& AsIdent() const;
  const std::vector<std::string>& AsSet() const;
  const std::vector<std::string>& AsStrings() const;
  bool AsBool() const;  // the identifiers True and False, in any letter case

  // The value as a message names it: "integer -11", "string 'Lodrav'", "set [a, b]".
  std::string Describe() const;

  // Kind and content; the line is not compared. The reader's tests compare whole trees with it.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

 private:
  Value(ValueKind kind, int line) : kind_(kind), line_(line) {}
  [[noreturn]] void ThrowWrongKind(const char* expected) const;

  ValueKind kind_ = ValueKind::Integer;
  int line_ = 0;
  std::int64_t integer_ = 0;
  double float_ = 0;
  std::string text_;                // String, Identifier
  std::vector<std::string> items_;  // Set, StringList
};

struct PropertyAssignment {
  std::string Path;  // "Caption", "Font.Height", "Title.Text.Strings"
  Value value;
  int Line = 0;
};

struct ObjectDescription {
  std::string Name;
  std::string ClassName;
  std::vector<PropertyAssignment> Properties;  // in the order of the text
  std::vector<ObjectDescription> Children;     // in the order of the text
  int Line = 0;                                // of the `object` keyword

  // The last assignment of `path`, or null: the lookup a host's own component classes need to
  // read a description tree, and the way the reader's tests and fuzzing check it.
  const PropertyAssignment* FindProperty(std::string_view path) const;
};

// Objects nest at most this deep (the outermost is level 1).
constexpr int kMaxObjectNesting = 256;

// Throws EFormDescriptionError for the first syntax error, with its line and what was expected
// and found: "Form description, line 12: expected '=' after property name 'Left', found 'object'";
// also for an object nested deeper than kMaxObjectNesting, at its line.
ObjectDescription ReadFormDescription(std::string_view text);

// "Form description, line 12", the prefix of every message about a place in a description.
std::string DescribeLocation(int line);

// Throws EFormDescriptionError "Form description, line N: <problem>", for the checks made after
// reading, e.g. ThrowFormDescriptionError(object.Line, "unknown class 'TFoo'").
[[noreturn]] void ThrowFormDescriptionError(int line, const std::string& problem);

}  // namespace forms
