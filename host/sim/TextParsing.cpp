/*
 * Cleans lines and converts numbers for the file readers, reporting failure as false so that the
 * caller can word the error with its own line and field.
 */
#include "host/sim/TextParsing.h"

#include <charconv>
#include <system_error>

namespace sim::text {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool ReadLine(std::istream& input, std::string& line, int lineNumber) {
  if (!std::getline(input, line)) return false;
  // getline has already taken the "\n"; a "\r" left here would stick to the last field, as Trim
  // removes just spaces and tabs.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  return true;
}

bool ParseNumber(std::string_view text, double& value) {
  // from_chars takes a leading "-" but no "+"; "+-1" stays refused.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Both tests are needed: "1e999" is out of range, while "12abc" yields 12 but stops at the "a".
  return result.ec == std::errc() && result.ptr == end;
}

std::string FormatNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatNumber(double value, int significantDigits) {
  char buffer[64];
  // The general format turns to an exponent when the digits do not reach the units: 19620 with 3
  // digits gives "1.96e+04".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, significantDigits);
  return std::string(buffer, result.ptr);
}

}  // namespace sim::text
