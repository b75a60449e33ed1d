/*
 * Turns the text of a form description into a tree of objects and typed values, and gives those
 * values checked access and readable error messages. The parser pulls one token at a time from the
 * lexer, decides by the current token alone and builds the tree by recursive descent, while the
 * lexer keeps the position and the line. Syntax errors leave as exceptions, so a caller gets a
 * complete tree or none. Each value read remembers its line, which lets an accessor called long
 * after reading still point to the place in the text.
 */
#include "forms/core/FormDescription.h"

#include <charconv>
#include <limits>
#include <utility>

#include "forms/core/Exception.h"

namespace forms {
namespace {

// ASCII ranges only, independent of the locale: a byte of an accented letter outside a string
// starts no token and is reported by Lexer::Next.
bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // In ASCII a small letter lies 32 above its capital: 'E' is 69, 'e' is 101. Other bytes must
    // match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Doubles inner quotes, so a message shows a string as a description would write it: it's becomes
// 'it''s'.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  return quoted + "'";
}

std::string JoinedItems(const std::vector<std::string>& items, bool quote, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += quote ? Quoted(items[i]) : items[i];
  }
  return text;
}

enum class TokenKind { Identifier, Integer, Float, String, Symbol, EndOfText };

// The default state is the end-of-text token. Only the number field that matches the kind is
// filled; text keeps the number as written, for messages.
struct Token {
  TokenKind kind = TokenKind::EndOfText;
  std::string text;  // identifier name, string contents, number as written, symbol
  std::int64_t integer = 0;
  double number = 0;
  int line = 1;

  bool IsSymbol(char c) const {
    return kind == TokenKind::Symbol && text.size() == 1 && text[0] == c;
  }
  bool IsKeyword(std::string_view keyword) const {
    return kind == TokenKind::Identifier && EqualsIgnoringCase(text, keyword);
  }
  std::string Describe() const {
    switch (kind) {
      case TokenKind::Identifier:
      case TokenKind::Symbol:
        return Quoted(text);
      case TokenKind::Integer:
      case TokenKind::Float:
        return "number " + text;
      case TokenKind::String:
        return "string " + Quoted(text);
      case TokenKind::EndOfText:
        break;
    }
    return "end of text";
  }
};

// Splits the text into tokens on demand. It holds a view, so the text must outlive it; tokens own
// copies of their characters.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte order mark of an editor
  }

  Token Next() {
    SkipBlanksAndComments();
    Token token;
    token.line = line_;
    // Reaching the end is not an error here, and further calls return the same token again.
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (IsIdentifierStart(c)) {
      ReadIdentifier(token);
    } else if (IsDigit(c) || c == '$' ||
               ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
                (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
      // A sign belongs to a number only when a digit or $ follows at once. Otherwise '+' becomes
      // the symbol that joins strings, while a lone '-' is an unexpected character.
      ReadNumber(token);
    } else if (c == '\'') {
      ReadString(token);
    } else if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
      token.kind = TokenKind::Symbol;
      token.text = std::string(1, c);
      ++pos_;
    } else {
      // Plain char may be signed; without the conversion a byte such as 0xE4 would be negative and
      // index outside the hex digits below.
      const auto byte = static_cast<unsigned char>(c);
      std::string shown;
      if (byte >= 0x20 && byte < 0x7F) {
        shown = Quoted(std::string(1, c));
      } else {
        const char* hex = "0123456789ABCDEF";
        shown = std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
      }
      ThrowFormDescriptionError(line_, "unexpected character " + shown);
    }
    return token;
  }

 private:
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        // The one place where lines are counted. It suffices because no token spans a line break,
        // and counting '\n' alone makes a CR LF pair one line.
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // A name with optional dotted parts: Font.Height, Title.Text.Strings.
  void ReadIdentifier(Token& token) {
    const std::size_t start = pos_;
    for (;;) {
      while (pos_ < text_.size() && IsIdentifierChar(text_[pos_])) ++pos_;
      // A dot joins only when a name can start after it. Font.Height is one token, but Font.1
      // stops after Font, and the dot is then rejected as an unexpected character.
      if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsIdentifierStart(text_[pos_ + 1])) {
        ++pos_;
      } else {
        break;
      }
    }
    token.kind = TokenKind::Identifier;
    token.text = std::string(text_.substr(start, pos_ - start));
  }

  // Returns how many digits it passed, so that the caller can reject an empty part such as the one
  // after '$' or '1.'.
  std::size_t SkipDigits(bool hexadecimal) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (IsDigit(text_[pos_]) ||
            (hexadecimal &&
             std::string_view("abcdefABCDEF").find(text_[pos_]) != std::string_view::npos))) {
      ++pos_;
    }
    return pos_ - start;
  }

  // Next has already seen a digit or $ at the start or right after the sign, so the reads up to
  // the $ test stay inside the text. Errors are collected in `valid` and thrown at the end, once
  // the whole run of characters is known.
  void ReadNumber(Token& token) {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
    bool valid = true;
    bool isFloat = false;
    const bool hexadecimal = text_[pos_] == '$';
    if (hexadecimal) ++pos_;
    const std::size_t magnitudeStart = pos_;
    valid = SkipDigits(hexadecimal) > 0;
    if (!hexadecimal && valid && pos_ < text_.size() && text_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      valid = SkipDigits(false) > 0;
    }
    if (!hexadecimal && valid && pos_ < text_.size() &&
        (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
      valid = SkipDigits(false) > 0;
    }
    const std::size_t magnitudeEnd = pos_;
    // Whatever sticks to the number makes it unreadable: 12px, 1.2.3, $FG.
    while (pos_ < text_.size() &&
           (IsIdentifierChar(text_[pos_]) || text_[pos_] == '.' || text_[pos_] == '$')) {
      valid = false;
      ++pos_;
    }
    token.text = std::string(text_.substr(start, pos_ - start));
    // Sign and $ are left out because from_chars accepts neither '+' nor '$'; the sign is applied
    // afterwards.
    const std::string_view magnitude = text_.substr(magnitudeStart, magnitudeEnd - magnitudeStart);
    if (valid && isFloat) {
      token.kind = TokenKind::Float;
      const auto result =
          std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), token.number);
      // A well-formed number can still fail here: 1E999 is beyond the range of a double.
      valid = result.ec == std::errc() && result.ptr == magnitude.data() + magnitude.size();
      if (negative) token.number = -token.number;
    } else if (valid) {
      token.kind = TokenKind::Integer;
      // Unsigned, because the magnitude of the smallest 64-bit integer is one more than the
      // largest signed value.
      std::uint64_t value = 0;
      const auto result = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(),
                                          value, hexadecimal ? 16 : 10);
      constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
      // Negative numbers may go one further: -9223372036854775808 passes, 9223372036854775808 does
      // not. Hexadecimal has the same limit, so $FFFFFFFFFFFFFFFF is rejected rather than read as
      // -1.
      valid = result.ec == std::errc() && value <= kLargest + (negative ? 1 : 0);
      if (valid && negative && value == kLargest + 1) {
        // Set directly, since this magnitude has no positive signed counterpart that could be
        // negated.
        token.integer = std::numeric_limits<std::int64_t>::min();
      } else if (valid) {
        token.integer =
            negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
      }
    }
    // The message shows everything that stuck together, such as '12px', not just the digits.
    if (!valid) ThrowFormDescriptionError(token.line, "bad number '" + token.text + "'");
  }

  // A string ends on its own line; '' inside it is one quote. Bytes are kept as they are.
  void ReadString(Token& token) {
    token.kind = TokenKind::String;
    ++pos_;
    for (;;) {
      // Stopping at the line break keeps a forgotten quote from swallowing the following lines,
      // and reports it where the string began.
      if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
        ThrowFormDescriptionError(token.line, "unterminated string " + Quoted(token.text));
      }
      const char c = text_[pos_++];
      if (c != '\'') {
        // For 'it''s' the second quote is followed by another, so one quote is stored and reading
        // goes on; the last one has no partner and ends the string. '' alone gives an empty
        // string.
        token.text.push_back(c);
      } else if (pos_ < text_.size() && text_[pos_] == '\'') {
        token.text.push_back('\'');
        ++pos_;
      } else {
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Holds one token of lookahead. Each Read method starts with current_ on the first token of its
// construct and leaves it on the first token after it; a method that breaks this makes its caller
// misread the rest.
class Parser {
 public:
  // Loads the first token, so a lexical error at the very start is thrown from the constructor.
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  ObjectDescription ReadDescription() {
    ObjectDescription root = ReadObject();
    // A description has a single root: a second object after the final 'end' is an error, not
    // ignored.
    if (current_.kind != TokenKind::EndOfText) {
      Fail("expected end of text after the 'end' of object '" + root.Name + "'");
    }
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }

  // Reports the current token as the one found, so it must be called before advancing past the
  // offender.
  [[noreturn]] void Fail(const std::string& expected) const {
    ThrowFormDescriptionError(current_.line, expected + ", found " + current_.Describe());
  }

  std::string ExpectName(const char* what) {
    // The lexer joins dotted names and knows no keywords, so both are refused here: object
    // Page.One and object end fail.
    if (current_.kind != TokenKind::Identifier || current_.text.find('.') != std::string::npos ||
        current_.IsKeyword("object") || current_.IsKeyword("end")) {
      Fail(std::string("expected ") + what);
    }
    std::string name = std::move(current_.text);
    Advance();
    return name;
  }

  ObjectDescription ReadObject() {
    ObjectDescription object;
    object.Line = current_.line;
    if (!current_.IsKeyword("object")) Fail("expected 'object'");
    // Each level is a frame of this recursion: a bound keeps a runaway text off the stack's end.
    if (depth_ == kMaxObjectNesting) {
      // Reached with 256 objects already open, so level 256 is accepted and level 257 is not.
      ThrowFormDescriptionError(current_.line, "objects nested deeper than " +
                                                   std::to_string(kMaxObjectNesting) + " levels");
    }
    ++depth_;
    Advance();
    object.Name = ExpectName("object name after 'object'");
    if (!current_.IsSymbol(':')) Fail("expected ':' after object name '" + object.Name + "'");
    Advance();
    object.ClassName = ExpectName(("class name of object '" + object.Name + "'").c_str());
    for (;;) {
      if (current_.IsKeyword("end")) {
        Advance();
        // Undone only on this normal exit; an exception ends the whole parse, so the count no
        // longer matters then.
        --depth_;
        return object;
      }
      if (current_.IsKeyword("object")) {
        // The child's own 'end' is consumed inside the call, so the next 'end' seen here closes
        // this object.
        object.Children.push_back(ReadObject());
      } else if (current_.kind == TokenKind::Identifier) {
        // Keywords are identifiers to the lexer, so this test has to come after those for 'end'
        // and 'object'. Repeated properties are all kept, in order.
        object.Properties.push_back(ReadProperty());
      } else if (current_.kind == TokenKind::EndOfText) {
        // The end of the text may be far from the cause, so the message also gives the line where
        // the unclosed object began.
        Fail("expected 'end' of object '" + object.Name + "' (line " + std::to_string(object.Line) +
             ")");
      } else {
        Fail("expected property name, 'object' or 'end' in object '" + object.Name + "'");
      }
    }
  }

  PropertyAssignment ReadProperty() {
    PropertyAssignment assignment;
    assignment.Line = current_.line;
    // The name is moved out before Advance replaces the token.
    assignment.Path = std::move(current_.text);
    Advance();
    if (!current_.IsSymbol('=')) {
      Fail("expected '=' after property name '" + assignment.Path + "'");
    }
    Advance();
    assignment.value = ReadValue(assignment.Path);
    return assignment;
  }

  Value ReadValue(const std::string& path) {
    // Taken before anything is consumed: a string, set or list may run over several lines, and its
    // value carries the line of its first token.
    const int line = current_.line;
    switch (current_.kind) {
      case TokenKind::Integer: {
        const std::int64_t integer = current_.integer;
        Advance();
        return Value::Integer(integer, line);
      }
      case TokenKind::Float: {
        const double number = current_.number;
        Advance();
        return Value::Float(number, line);
      }
      case TokenKind::String:
        return Value::String(ReadConcatenatedString(), line);
      case TokenKind::Identifier:
        // A keyword is no value. In "Caption =" followed by 'end', the missing value is reported
        // instead of storing 'end' as an identifier and leaving the object open.
        if (!current_.IsKeyword("object") && !current_.IsKeyword("end")) {
          std::string name = std::move(current_.text);
          Advance();
          return Value::Identifier(std::move(name), line);
        }
        break;
      case TokenKind::Symbol:
        if (current_.IsSymbol('[')) return Value::Set(ReadSet(), line);
        if (current_.IsSymbol('(')) return Value::StringList(ReadStringList(), line);
        break;
      case TokenKind::EndOfText:
        break;
    }
    // Reached by each break above. Fail does not return, so no value is needed here.
    Fail("expected a value for property '" + path + "'");
  }

  std::string ReadConcatenatedString() {
    std::string text = std::move(current_.text);
    Advance();
    // Line breaks are blanks to the lexer, so the parts may stand on separate lines: 'ab' + 'cd'
    // gives abcd. A '+' with no string after it is an error.
    while (current_.IsSymbol('+')) {
      Advance();
      if (current_.kind != TokenKind::String) Fail("expected a string after '+'");
      text += current_.text;
      Advance();
    }
    return text;
  }

  std::vector<std::string> ReadSet() {
    std::vector<std::string> elements;
    Advance();
    // The empty set is handled ahead of the loop, which demands an element on each round; that is
    // also why a trailing comma, [a,], is rejected.
    if (current_.IsSymbol(']')) {
      Advance();
      return elements;
    }
    for (;;) {
      if (current_.IsSymbol('[')) Fail("expected a set element (sets do not nest)");
      if (current_.kind != TokenKind::Identifier) Fail("expected a set element");
      elements.push_back(std::move(current_.text));
      Advance();
      if (current_.IsSymbol(']')) {
        Advance();
        return elements;
      }
      if (!current_.IsSymbol(',')) Fail("expected ',' or ']' in a set");
      Advance();
    }
  }

  std::vector<std::string> ReadStringList() {
    std::vector<std::string> items;
    Advance();
    // Items follow each other without commas: ('a' 'b') holds two, ('a' + 'b') one. A missing ')'
    // cannot loop forever, since the end-of-text token fails the string test.
    while (!current_.IsSymbol(')')) {
      if (current_.kind != TokenKind::String) Fail("expected a string or ')' in a string list");
      items.push_back(ReadConcatenatedString());
    }
    Advance();
    return items;
  }

  Lexer lexer_;
  Token current_;
  int depth_ = 0;  // objects open around the current token
};

}  // namespace

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Integer:
      return "an integer";
    case ValueKind::Float:
      return "a number";
    case ValueKind::String:
      return "a string";
    case ValueKind::Identifier:
      return "an identifier";
    case ValueKind::Set:
      return "a set";
    case ValueKind::StringList:
      return "a string list";
  }
  return "a value";
}

// Like the other factories, it fills only the member its kind uses; the rest keep their defaults.
Value Value::Integer(std::int64_t value, int line) {
  Value result(ValueKind::Integer, line);
  result.integer_ = value;
  return result;
}

Value Value::Float(double value, int line) {
  Value result(ValueKind::Float, line);
  result.float_ = value;
  return result;
}

Value Value::String(std::string text, int line) {
  Value result(ValueKind::String, line);
  result.text_ = std::move(text);
  return result;
}

Value Value::Identifier(std::string name, int line) {
  Value result(ValueKind::Identifier, line);
  result.text_ = std::move(name);
  return result;
}

Value Value::Set(std::vector<std::string> elements, int line) {
  Value result(ValueKind::Set, line);
  result.items_ = std::move(elements);
  return result;
}

Value Value::StringList(std::vector<std::string> items, int line) {
  Value result(ValueKind::StringList, line);
  result.items_ = std::move(items);
  return result;
}

void Value::ThrowWrongKind(const char* expected) const {
  const std::string problem = std::string("expected ") + expected + ", found " + Describe();
  // Lines count from 1, so 0 marks a value made in code, and the message then leaves the line out.
  if (line_ > 0) ThrowFormDescriptionError(line_, problem);
  throw EFormDescriptionError("Form description: " + problem);
}

std::int64_t Value::AsInt() const {
  if (kind_ != ValueKind::Integer) ThrowWrongKind(ValueKindName(ValueKind::Integer));
  return integer_;
}

double Value::AsDouble() const {
  // Lets a whole number such as 12 serve where a float is expected. AsInt does not convert the
  // other way. Beyond 2^53 the result may be rounded.
  if (kind_ == ValueKind::Integer) return static_cast<double>(integer_);
  if (kind_ != ValueKind::Float) ThrowWrongKind(ValueKindName(ValueKind::Float));
  return float_;
}

// The reference points into this Value and is valid only while the Value lives unchanged; the same
// holds for the identifier, set and list accessors.
const std::string& Value::AsString() const {
  if (kind_ != ValueKind::String) ThrowWrongKind(ValueKindName(ValueKind::String));
  return text_;
}

const std::string& Value::AsIdent() const {
  if (kind_ != ValueKind::Identifier) ThrowWrongKind(ValueKindName(ValueKind::Identifier));
  return text_;
}

const std::vector<std::string>& Value::AsSet() const {
  // Sets and string lists share items_, so the kind check alone keeps ('a') from passing as [a].
  if (kind_ != ValueKind::Set) ThrowWrongKind(ValueKindName(ValueKind::Set));
  return items_;
}

const std::vector<std::string>& Value::AsStrings() const {
  if (kind_ != ValueKind::StringList) ThrowWrongKind(ValueKindName(ValueKind::StringList));
  return items_;
}

bool Value::AsBool() const {
  // The string 'True' in quotes does not count, and neither do 0 and 1; they fall through to the
  // error, as any other identifier does.
  if (kind_ == ValueKind::Identifier) {
    if (EqualsIgnoringCase(text_, "True")) return true;
    if (EqualsIgnoringCase(text_, "False")) return false;
  }
  ThrowWrongKind("True or False");
}

std::string Value::Describe() const {
  switch (kind_) {
    case ValueKind::Integer:
      return "integer " + std::to_string(integer_);
    case ValueKind::Float: {
      char buffer[32];
      // Writes the shortest digits that read back as the same double, at most 24 characters, so
      // the buffer is large enough: 1.5E3 shows as 1500. No terminator is written, hence the end
      // pointer.
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, float_);
      return "number " + std::string(buffer, result.ptr);
    }
    case ValueKind::String:
      return "string " + Quoted(text_);
    case ValueKind::Identifier:
      return "identifier " + Quoted(text_);
    case ValueKind::Set:
      return "set [" + JoinedItems(items_, false, ", ") + "]";
    case ValueKind::StringList:
      return "string list (" + JoinedItems(items_, true, " ") + ")";
  }
  return "value";
}

bool operator==(const Value& a, const Value& b) {
  // No conversion between kinds: the integer 1 and the float 1.0 differ, and so do the string 'a'
  // and the identifier a, although both keep their content in text_.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case ValueKind::Integer:
      return a.integer_ == b.integer_;
    case ValueKind::Float:
      return a.float_ == b.float_;
    case ValueKind::String:
    case ValueKind::Identifier:
      return a.text_ == b.text_;
    case ValueKind::Set:
    case ValueKind::StringList:
      return a.items_ == b.items_;
  }
  return false;
}

const PropertyAssignment* ObjectDescription::FindProperty(std::string_view path) const {
  // Searching from the back lets a later assignment win: after Left = 1 and Left = 2 the second is
  // found. Paths match exactly, letter case included, and children are not searched. The pointer
  // is invalid once Properties changes.
  for (auto it = Properties.rbegin(); it != Properties.rend(); ++it) {
    if (it->Path == path) return &*it;
  }
  return nullptr;
}

ObjectDescription ReadFormDescription(std::string_view text) {
  // The parser lives only for this call and the tree owns its strings, so the text may be released
  // afterwards.
  return Parser(text).ReadDescription();
}

std::string DescribeLocation(int line) { return "Form description, line " + std::to_string(line); }

void ThrowFormDescriptionError(int line, const std::string& problem) {
  // Errors of the lexer, the parser and values with a line all pass through here, which gives them
  // the same prefix.
  throw EFormDescriptionError(DescribeLocation(line) + ": " + problem);
}

}  // namespace forms
