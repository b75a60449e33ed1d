// Small text helpers shared by the parameter file and the result file readers. Numbers are read
// and written without the C locale, so a host that sets a regional locale reads the same files.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace sim::text {

std::string_view Trim(std::string_view text);

// Reads the next line without its "\r\n" or "\n"; on the first line also drops a UTF-8 byte order
// mark. Returns false at the end of the input.
bool ReadLine(std::istream& input, std::string& line, int lineNumber);

// A piece of input as a message quotes it: at most `limit` characters and then "…", UTF-8 letters
// kept, a tab as "\t" and every other byte that is not text (a control character, a NUL, a byte
// that is not UTF-8) as "\xNN", so that a long or binary line gives a short message whole.
constexpr size_t kExcerptLength = 48;
std::string Excerpt(std::string_view text, size_t limit = kExcerptLength);

// True when the first line of a file shows UTF-16 text (a byte order mark, or every other byte
// zero), as a spreadsheet's "Unicode text" is saved: the readers take 8-bit text only.
bool LooksLikeUtf16(std::string_view firstLine);

// The whole text must be one number (an optional leading "+" is allowed). NaN and infinities are
// numbers here; callers decide about them.
bool ParseNumber(std::string_view text, double& value);

// Shortest text that reads back as the same double.
std::string FormatNumber(double value);
// With a given count of significant digits.
std::string FormatNumber(double value, int significantDigits);

}  // namespace sim::text
