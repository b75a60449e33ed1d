/*
 * Checks the reader of textual form descriptions, which turns nested `object ... end` blocks into
 * a tree of objects, properties and typed values. Good texts are compared with trees built by
 * hand, including the line of each object and property. Bad texts are compared with the complete
 * error message, so its wording and line number are part of what is tested. Further tests cover
 * the nesting limit, the typed accessors of a value, the lookup of repeated properties, and errors
 * raised later for a line of the same form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "forms/core/Exception.h"
#include "forms/core/FormDescription.h"

namespace forms {

// Readable failure output: the tree with its lines.
void PrintTo(const ObjectDescription& object, std::ostream* out) {
  *out << "object " << object.Name << ": " << object.ClassName << " @" << object.Line << " {";
  // Properties are printed before children, as the tree keeps them in separate lists; how they
  // were mixed in the text can be seen only from the line numbers. This function stands outside
  // the unnamed namespace, beside ObjectDescription, so that GoogleTest finds it by the type of
  // its argument.
  for (const PropertyAssignment& p : object.Properties) {
    *out << " " << p.Path << " @" << p.Line << " = " << p.value.Describe() << ";";
  }
  for (const ObjectDescription& child : object.Children) {
    *out << " ";
    PrintTo(child, out);
  }
  *out << " }";
}

namespace {

// Compares two trees recursively, with the order of properties and children counting. The
// arguments are not interchangeable: `a` is the tree that was read and `b` the one built by hand,
// because the line of a value is checked in `a` only.
bool SameTree(const ObjectDescription& a, const ObjectDescription& b) {
  // The list lengths are compared here so that the loops below can use one index for both trees.
  if (a.Name != b.Name || a.ClassName != b.ClassName || a.Line != b.Line ||
      a.Properties.size() != b.Properties.size() || a.Children.size() != b.Children.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.Properties.size(); ++i) {
    const PropertyAssignment& p = a.Properties[i];
    const PropertyAssignment& q = b.Properties[i];
    if (p.Path != q.Path || p.Line != q.Line || p.value != q.value) return false;
    // Values in the expected tree are made in code and have no line of their own, so the line of
    // the value read is held against that of the expected assignment.
    if (p.value.Line() != q.Line) return false;  // every test value starts on its name's line
  }
  for (std::size_t i = 0; i < a.Children.size(); ++i) {
    if (!SameTree(a.Children[i], b.Children[i])) return false;
  }
  return true;
}

PropertyAssignment Property(std::string path, Value value, int line) {
  return PropertyAssignment{std::move(path), std::move(value), line};
}

// The line comes third here, though it is last in ObjectDescription, so that an object without
// properties or children can leave out both lists: Object("TabSheet1", "TTabSheet", 10).
ObjectDescription Object(std::string name, std::string className, int line,
                         std::vector<PropertyAssignment> properties = {},
                         std::vector<ObjectDescription> children = {}) {
  return ObjectDescription{std::move(name), std::move(className), std::move(properties),
                           std::move(children), line};
}

struct GoodCase {
  const char* name;
  const char* text;
  ObjectDescription expected;
};

class ReadGoodDescriptionTest : public testing::TestWithParam<GoodCase> {};

TEST_P(ReadGoodDescriptionTest, BuildsTheTree) {
  const ObjectDescription tree = ReadFormDescription(GetParam().text);
  // On failure the tree that was read is printed through PrintTo above, since a false result alone
  // would not tell which node differs.
  EXPECT_TRUE(SameTree(tree, GetParam().expected)) << testing::PrintToString(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadGoodDescriptionTest,
    testing::Values(
        GoodCase{"Empty", "object Child: TChild\nend", Object("Child", "TChild", 1)},
        GoodCase{"NestedWithEveryKindOfValue",
                 "object Child: TChild\n"
                 "  Caption = 'Lodrav'\n"
                 "  Font.Height = -11\n"
                 "  Visible = True\n"
                 "  OnClose = FormClose\n"
                 "  Options = [ofHideReadOnly, ofEnableSizing]\n"
                 "  Title.Text.Strings = ('')\n"
                 "  object PageControl1: TPageControl\n"
                 "    Left = 1\n"
                 "    object TabSheet1: TTabSheet\n"
                 "    end\n"
                 "  end\n"
                 "  object ListBox1: TListBox\n"
                 "    Color = $FF0000\n"
                 "    BackWall.Size = 12.5\n"
                 "  end\n"
                 "end\n",
                 Object("Child", "TChild", 1,
                        {Property("Caption", Value::String("Lodrav"), 2),
                         Property("Font.Height", Value::Integer(-11), 3),
                         Property("Visible", Value::Identifier("True"), 4),
                         Property("OnClose", Value::Identifier("FormClose"), 5),
                         Property("Options", Value::Set({"ofHideReadOnly", "ofEnableSizing"}), 6),
                         Property("Title.Text.Strings", Value::StringList({""}), 7)},
                        {Object("PageControl1", "TPageControl", 8,
                                {Property("Left", Value::Integer(1), 9)},
                                {Object("TabSheet1", "TTabSheet", 10)}),
                         Object("ListBox1", "TListBox", 13,
                                {Property("Color", Value::Integer(0xFF0000), 14),
                                 Property("BackWall.Size", Value::Float(12.5), 15)})})},
        GoodCase{
            "NumbersAtTheirLimits",
            "object A: TA\n"
            "  Plus = +7\n"
            "  Big = 9223372036854775807\n"
            "  Small = -9223372036854775808\n"
            "  Hex = $7fffffffFFFFFFFF\n"
            "  NegativeHex = -$10\n"
            "  Scaled = 1.5E3\n"
            "  Tiny = -2.5e-3\n"
            "end",
            Object("A", "TA", 1,
                   {Property("Plus", Value::Integer(7), 2),
                    Property("Big", Value::Integer(std::numeric_limits<std::int64_t>::max()), 3),
                    Property("Small", Value::Integer(std::numeric_limits<std::int64_t>::min()), 4),
                    Property("Hex", Value::Integer(std::numeric_limits<std::int64_t>::max()), 5),
                    Property("NegativeHex", Value::Integer(-16), 6),
                    Property("Scaled", Value::Float(1500), 7),
                    Property("Tiny", Value::Float(-0.0025), 8)})},
        GoodCase{"StringsQuotedConcatenatedAndUtf8",
                 "object A: TA\n"
                 "  Quote = 'it''s'\n"
                 "  OnlyQuote = ''''\n"
                 "  Joined = 'abc' +\n"
                 "    'def'+'g'\n"
                 "  Polish = 'Hamowanie podnoszenie \xC4\x85\xC4\x99\xC4\x87\xC5\x82\xC5\x9B'\n"
                 "  Blanks = ' a  // not a comment '\n"
                 "end",
                 Object("A", "TA", 1,
                        {Property("Quote", Value::String("it's"), 2),
                         Property("OnlyQuote", Value::String("'"), 3),
                         Property("Joined", Value::String("abcdefg"), 4),
                         Property("Polish",
                                  Value::String("Hamowanie podnoszenie "
                                                "\xC4\x85\xC4\x99\xC4\x87\xC5\x82\xC5\x9B"),
                                  6),
                         Property("Blanks", Value::String(" a  // not a comment "), 7)})},
        GoodCase{
            "SetsAndStringLists",
            "object A: TA\n"
            "  None = []\n"
            "  One = [akLeft]\n"
            "  Lines = (\n"
            "    'first'\n"
            "    'sec' + 'ond' 'third')\n"
            "  NoLines = ()\n"
            "end",
            Object("A", "TA", 1,
                   {Property("None", Value::Set({}), 2), Property("One", Value::Set({"akLeft"}), 3),
                    Property("Lines", Value::StringList({"first", "second", "third"}), 4),
                    Property("NoLines", Value::StringList({}), 7)})},
        GoodCase{"CommentsKeywordCaseAndLineEndings",
                 "\xEF\xBB\xBF// layout of the chart window\r\n"
                 "OBJECT Child: TChild // the form\r\n"
                 "\r\n"
                 "  Left = 0 // from the left\r\n"
                 "  Source = Form1.DataSource1\r\n"
                 "  object Chart1: TChart\tTop = 2 End\r\n"
                 "End // done\r\n"
                 "// trailing comment",
                 Object("Child", "TChild", 2,
                        {Property("Left", Value::Integer(0), 4),
                         Property("Source", Value::Identifier("Form1.DataSource1"), 5)},
                        {Object("Chart1", "TChart", 6, {Property("Top", Value::Integer(2), 6)})})}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

struct BadCase {
  const char* name;
  const char* text;
  // Compared as a whole, so a change of wording in the reader needs the same change here.
  const char* message;  // the whole message
};

class ReadBadDescriptionTest : public testing::TestWithParam<BadCase> {};

TEST_P(ReadBadDescriptionTest, ThrowsWithLineAndWhatWasExpected) {
  try {
    // The result is dropped, since the call is expected to throw. Only EFormDescriptionError is
    // caught: an exception of another type leaves the test body and is reported by GoogleTest as a
    // failure.
    ReadFormDescription(GetParam().text);
    FAIL() << "no error";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBadDescriptionTest,
    testing::Values(
        BadCase{"EmptyText", "", "Form description, line 1: expected 'object', found end of text"},
        BadCase{"MissingEquals", "object Child: TChild\n  Left\n  object A: TA\n  end\nend",
                "Form description, line 3: expected '=' after property name 'Left', found "
                "'object'"},
        BadCase{"MissingEnd", "object Child: TChild\n  object A: TA\n  end\n  Left = 1\n",
                "Form description, line 5: expected 'end' of object 'Child' (line 1), found end "
                "of text"},
        BadCase{"EndOfTextInsideValue", "object Child: TChild\n  Left =",
                "Form description, line 2: expected a value for property 'Left', found end of "
                "text"},
        BadCase{"EndOfTextAfterPlus", "object Child: TChild\n  Caption = 'a' +\n",
                "Form description, line 3: expected a string after '+', found end of text"},
        BadCase{"EndOfTextInSet", "object A: TA\n  S = [a,\n",
                "Form description, line 3: expected a set element, found end of text"},
        BadCase{"EndOfTextInList", "object A: TA\n  L = ('a'\n",
                "Form description, line 3: expected a string or ')' in a string list, found end "
                "of text"},
        BadCase{"UnterminatedString", "object A: TA\n  Caption = 'Lod\n  rav'\nend",
                "Form description, line 2: unterminated string 'Lod'"},
        BadCase{"UnterminatedAtEnd", "object A: TA\n  Caption = 'it''s",
                "Form description, line 2: unterminated string 'it''s'"},
        BadCase{"NumberWithLetters", "object A: TA\n\n  Left = 12px\nend",
                "Form description, line 3: bad number '12px'"},
        BadCase{"TwoPoints", "object A: TA\n  Size = 1.2.3\nend",
                "Form description, line 2: bad number '1.2.3'"},
        BadCase{"BadHexDigit", "object A: TA\n  Color = $FG\nend",
                "Form description, line 2: bad number '$FG'"},
        BadCase{"EmptyHex", "object A: TA\n  Color = $\nend",
                "Form description, line 2: bad number '$'"},
        BadCase{"NoFraction", "object A: TA\n  Size = 12.\nend",
                "Form description, line 2: bad number '12.'"},
        BadCase{"NoExponentDigits", "object A: TA\n  Size = 1E+\nend",
                "Form description, line 2: bad number '1E+'"},
        BadCase{"IntegerTooLarge", "object A: TA\n  N = 9223372036854775808\nend",
                "Form description, line 2: bad number '9223372036854775808'"},
        BadCase{"HexTooLarge", "object A: TA\n  N = $10000000000000000\nend",
                "Form description, line 2: bad number '$10000000000000000'"},
        BadCase{"NestedSet", "object A: TA\n  S = [a, [b]]\nend",
                "Form description, line 2: expected a set element (sets do not nest), found '['"},
        BadCase{"SetWithoutComma", "object A: TA\n  S = [a b]\nend",
                "Form description, line 2: expected ',' or ']' in a set, found 'b'"},
        BadCase{"SetOfStrings", "object A: TA\n  S = ['a']\nend",
                "Form description, line 2: expected a set element, found string 'a'"},
        BadCase{"ListOfNumbers", "object A: TA\n  L = ('a' 1)\nend",
                "Form description, line 2: expected a string or ')' in a string list, found "
                "number 1"},
        BadCase{"MissingColon", "object A TA\nend",
                "Form description, line 1: expected ':' after object name 'A', found 'TA'"},
        BadCase{"MissingClassName", "object A:\nend",
                "Form description, line 2: expected class name of object 'A', found 'end'"},
        BadCase{"DottedObjectName", "object A.B: TA\nend",
                "Form description, line 1: expected object name after 'object', found 'A.B'"},
        BadCase{"TextAfterEnd", "object A: TA\nend\nobject B: TB\nend",
                "Form description, line 3: expected end of text after the 'end' of object 'A', "
                "found 'object'"},
        BadCase{"StrayCharacter", "object A: TA\n  Left = 1;\nend",
                "Form description, line 2: unexpected character ';'"},
        BadCase{"NonAsciiOutsideString", "object A: TA\n  \xC5\x81 = 1\nend",
                "Form description, line 2: unexpected character byte 0xC5"},
        BadCase{"ValueIsKeyword", "object A: TA\n  Left =\nend",
                "Form description, line 3: expected a value for property 'Left', found 'end'"},
        BadCase{"PropertyStartsWithNumber", "object A: TA\n  5 = 1\nend",
                "Form description, line 2: expected property name, 'object' or 'end' in object "
                "'A', found number 5"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// `depth` objects, each inside the one before, one line each.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object A" + std::to_string(i) + ": TA\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(ReadFormDescriptionTest, NestingIsBoundedAndTooDeepIsAnErrorNotACrash) {
  const struct {
    int depth;
    const char* message;  // empty: reads
  } cases[] = {
      {kMaxObjectNesting, ""},
      {kMaxObjectNesting + 1, "Form description, line 257: objects nested deeper than 256 levels"},
      // Deep enough to run off the stack of a recursive reader.
      {100000, "Form description, line 257: objects nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    const std::string text = NestedObjects(c.depth);
    // An empty message marks a depth that must be read without an error.
    if (*c.message == '\0') {
      ObjectDescription root = ReadFormDescription(text);
      // Counting starts at 1 for the root. Each object made by NestedObjects has at most one
      // child, so following the first child visits every level, in a loop that needs no recursion
      // of its own.
      int depth = 1;
      for (const ObjectDescription* o = &root; !o->Children.empty(); o = &o->Children.front()) {
        ++depth;
      }
      EXPECT_EQ(depth, c.depth);
      // Skips the part below, which expects an exception.
      continue;
    }
    try {
      ReadFormDescription(text);
      // ADD_FAILURE rather than FAIL, which would leave the test at once and skip the remaining
      // depths.
      ADD_FAILURE() << "no error";
    } catch (const EFormDescriptionError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

TEST(ValueTest, AccessorsOfTheRightKind) {
  EXPECT_EQ(Value::Integer(-11).AsInt(), -11);
  // An integer can be read as a double, but not the other way round: IntFromFloat below expects an
  // error for 1.5.
  EXPECT_EQ(Value::Integer(3).AsDouble(), 3.0);
  EXPECT_EQ(Value::Float(12.5).AsDouble(), 12.5);
  EXPECT_EQ(Value::String("x").AsString(), "x");
  EXPECT_EQ(Value::Identifier("clRed").AsIdent(), "clRed");
  EXPECT_EQ(Value::Set({"a", "b"}).AsSet(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Value::StringList({"a"}).AsStrings(), std::vector<std::string>{"a"});
  EXPECT_TRUE(Value::Identifier("True").AsBool());
  // True is recognized whatever the case of its letters. It is an ordinary identifier in the text
  // and becomes a bool only through this accessor.
  EXPECT_TRUE(Value::Identifier("TRUE").AsBool());
  EXPECT_FALSE(Value::Identifier("False").AsBool());
}

struct WrongKindCase {
  const char* name;
  // One property assignment, without the object around it; the test adds that.
  const char* assignment;
  // Calls the accessor that does not suit the value. A function pointer is enough because the
  // lambdas capture nothing.
  void (*access)(const Value&);
  const char* message;
};

class WrongKindTest : public testing::TestWithParam<WrongKindCase> {};

TEST_P(WrongKindTest, ThrowsNamingTheExpectedKindAndLine) {
  const std::string text = std::string("object A: TA\n  ") + GetParam().assignment + "\nend";
  // The value is copied because the tree is a temporary that is gone after this statement; a
  // reference into it would dangle. The copy must keep its line, as the error message names it.
  // at(0) throws if no property was read, where [0] would be undefined.
  const Value value = ReadFormDescription(text).Properties.at(0).value;
  try {
    GetParam().access(value);
    FAIL() << "no error";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

// Each message names the kind that was wanted, then the kind and content found. Content is written
// as it would stand in a description, so a string holding one quote appears as 'it''s' again. No
// accessor here converts quietly: 1.5 is not cut to 1, '1' is not parsed as a number, and neither
// 1 nor Yes passes for True.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongKindTest,
    testing::Values(
        WrongKindCase{"IntFromIdentifier", "Color = clRed", [](const Value& v) { v.AsInt(); },
                      "Form description, line 2: expected an integer, found identifier 'clRed'"},
        WrongKindCase{"IntFromFloat", "Left = 1.5", [](const Value& v) { v.AsInt(); },
                      "Form description, line 2: expected an integer, found number 1.5"},
        WrongKindCase{"DoubleFromString", "Size = '1'", [](const Value& v) { v.AsDouble(); },
                      "Form description, line 2: expected a number, found string '1'"},
        WrongKindCase{"StringFromInteger", "Caption = 5", [](const Value& v) { v.AsString(); },
                      "Form description, line 2: expected a string, found integer 5"},
        WrongKindCase{"IdentFromString", "OnClose = 'FormClose'",
                      [](const Value& v) { v.AsIdent(); },
                      "Form description, line 2: expected an identifier, found string "
                      "'FormClose'"},
        WrongKindCase{"SetFromList", "Options = ('a' 'b')", [](const Value& v) { v.AsSet(); },
                      "Form description, line 2: expected a set, found string list ('a' 'b')"},
        WrongKindCase{"StringsFromString", "Lines = 'it''s'", [](const Value& v) { v.AsStrings(); },
                      "Form description, line 2: expected a string list, found string 'it''s'"},
        WrongKindCase{"BoolFromOtherIdentifier", "Visible = Yes",
                      [](const Value& v) { v.AsBool(); },
                      "Form description, line 2: expected True or False, found identifier 'Yes'"},
        WrongKindCase{"BoolFromInteger", "Visible = 1", [](const Value& v) { v.AsBool(); },
                      "Form description, line 2: expected True or False, found integer 1"},
        WrongKindCase{"IntFromSet", "Anchors = [akLeft, akTop]", [](const Value& v) { v.AsInt(); },
                      "Form description, line 2: expected an integer, found set [akLeft, akTop]"}),
    [](const testing::TestParamInfo<WrongKindCase>& info) { return info.param.name; });

// A value built through the factory functions was never read from a text, so its error must leave
// out the line part instead of giving a made-up number.
TEST(ValueTest, ValueMadeInCodeHasNoLineInItsError) {
  try {
    Value::Integer(1).AsString();
    FAIL() << "no error";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Message(), "Form description: expected a string, found integer 1");
  }
}

TEST(ObjectDescriptionTest, FindPropertyGivesTheLastAssignment) {
  const ObjectDescription tree =
      ReadFormDescription("object A: TA\n  Left = 1\n  Top = 2\n  Left = 3\nend");
  // ASSERT stops the test on a null result, since the next lines dereference the pointer.
  ASSERT_NE(tree.FindProperty("Left"), nullptr);
  EXPECT_EQ(tree.FindProperty("Left")->Line, 4);
  EXPECT_EQ(tree.FindProperty("Left")->value.AsInt(), 3);
  // A name that was not assigned gives a null pointer and no exception, so callers have to test
  // the result before using it.
  EXPECT_EQ(tree.FindProperty("Width"), nullptr);
}

TEST(DescribeLocationTest, ReportsLaterChecksInTheSameForm) {
  EXPECT_EQ(DescribeLocation(12), "Form description, line 12");
  try {
    // Code that finds a problem after reading, such as a class name it does not know, can pass a
    // stored line here and get a message of the same form as the reader's own.
    ThrowFormDescriptionError(7, "unknown class 'TFoo'");
    FAIL() << "no error";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Message(), "Form description, line 7: unknown class 'TFoo'");
  }
}

}  // namespace
}  // namespace forms
