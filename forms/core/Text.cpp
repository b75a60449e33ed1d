#include "forms/core/Text.h"

namespace forms {
namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendUtf16(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes the code point at `pos` and advances past it. Follows the "maximal subpart" practice:
// a sequence that breaks off consumes only the bytes that were valid so far, so the byte that
// broke it starts the next code point.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;

  int continuationCount;
  char32_t c;
  // The allowed range of the second byte excludes overlong forms, surrogates and values above
  // U+10FFFF.
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuationCount = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuationCount = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuationCount = 3;
    c = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return ReplacementCharacter;
  }

  for (int i = 0; i < continuationCount; ++i) {
    if (pos >= text.size()) return ReplacementCharacter;
    const unsigned char next = byte(pos);
    const unsigned char low = i == 0 ? secondLow : 0x80;
    const unsigned char high = i == 0 ? secondHigh : 0xBF;
    if (next < low || next > high) return ReplacementCharacter;
    c = (c << 6) | (next & 0x3F);
    ++pos;
  }
  return c;
}

// Decodes the code point at `pos` and advances past it; an unpaired surrogate gives U+FFFD.
char32_t DecodeUtf16(std::u16string_view text, std::size_t& pos) {
  const char32_t unit = text[pos++];
  if (unit >= 0xD800 && unit <= 0xDBFF && pos < text.size()) {
    const char32_t next = text[pos];
    if (next >= 0xDC00 && next <= 0xDFFF) {
      ++pos;
      return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
    }
  }
  return IsSurrogate(unit) ? ReplacementCharacter : unit;
}

}  // namespace

void AppendUtf8(std::string& text, char32_t c) {
  if (IsSurrogate(c) || c > 0x10FFFF) c = ReplacementCharacter;
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) AppendUtf16(result, DecodeUtf8(text, pos));
  return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) AppendUtf8(result, DecodeUtf16(text, pos));
  return result;
}

std::u32string Utf16ToUtf32(std::u16string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) result.push_back(DecodeUtf16(text, pos));
  return result;
}

}  // namespace forms
