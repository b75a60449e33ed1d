/*
 * Small text helpers for reading and writing files: cutting input into lines, trimming, converting
 * numbers and quoting raw text legibly in messages. Number conversion goes through from_chars and
 * to_chars, which ignore the locale, so the decimal mark is a point on any machine. Failures are
 * reported by return value, leaving the wording of an error to the caller.
 */
#include "host/sim/TextParsing.h"

#include <charconv>
#include <initializer_list>
#include <system_error>

namespace sim::text {

// Strips spaces and tabs only. The result is a view into the argument, so the text behind it must
// outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool ReadLine(std::istream& input, std::string& line, int lineNumber) {
  if (!std::getline(input, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A byte order mark can stand only at the start of the input, so the caller must pass 1 for the
  // first line and count on from there.
  if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  return true;
}

namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text) {
  // Reads the first byte unchecked, so the text must not be empty.
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  unsigned least = 0;  // the smallest code point of that length: shorter forms are not UTF-8
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For C5 82 that gives 5, then 5 * 64 + 2 = 0x142.
  unsigned code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range and
  // surrogates.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  size_t characters = 0;
  while (!text.empty()) {
    // Tested only while text remains, so a text of exactly limit characters gets no ellipsis. An
    // escape such as \x0D counts as one character.
    if (characters == limit) return shown + "\xE2\x80\xA6";
    const auto byte = static_cast<unsigned char>(text[0]);
    size_t taken = 1;
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (const size_t length = byte >= 0x80 ? Utf8SequenceLength(text) : 0) {
      shown.append(text.data(), length);
      taken = length;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
    text.remove_prefix(taken);
    ++characters;
  }
  return shown;
}

bool LooksLikeUtf16(std::string_view firstLine) {
  if (firstLine.compare(0, 2, "\xFF\xFE") == 0 || firstLine.compare(0, 2, "\xFE\xFF") == 0)
    return true;
  // A shorter line would pass the test below without a single byte being looked at.
  if (firstLine.size() < 2) return false;
  // Text of Latin letters: one byte of each pair is zero (the low byte first or the high one).
  for (size_t zeroAt : {size_t{1}, size_t{0}}) {
    bool all = true;
    for (size_t i = zeroAt; i < firstLine.size() && all; i += 2) all = firstLine[i] == '\0';
    if (all) return true;
  }
  return false;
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
  // The whole text must be used up, so "12a" is refused, as is a number out of range such as
  // "1e999". After a refusal value may already have been overwritten.
  return result.ec == std::errc() && result.ptr == end;
}

std::string FormatNumber(double value) {
  char buffer[64];
  // Without a precision to_chars writes the shortest text that reads back as the same double, so
  // 0.1 gives "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatNumber(double value, int significantDigits) {
  char buffer[64];
  // The general format switches to an exponent for large or tiny values: with 3 digits 1234567
  // becomes "1.23e+06".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, significantDigits);
  return std::string(buffer, result.ptr);
}

}  // namespace sim::text
