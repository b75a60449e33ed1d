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

// The whole text must be one number (an optional leading "+" is allowed). NaN and infinities are
// numbers here; callers decide about them.
bool ParseNumber(std::string_view text, double& value);

// Shortest text that reads back as the same double.
std::string FormatNumber(double value);
// With a given count of significant digits.
std::string FormatNumber(double value, int significantDigits);

}  // namespace sim::text
