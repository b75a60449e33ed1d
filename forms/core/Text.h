// Conversions between the UTF-8 text used inside the library and the UTF-16 text of the platform.
#pragma once

#include <string>
#include <string_view>

namespace forms {

// Code point put in place of anything that is not valid text.
inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// Each ill-formed part of the input (a stray continuation byte, a truncated or overlong sequence,
// an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD; the rest is kept.
std::u16string Utf8ToUtf16(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Same rules as Utf16ToUtf8; convenient for regional settings, which arrive as UTF-16.
std::u32string Utf16ToUtf32(std::u16string_view text);

// Appends one code point; a surrogate or a value above U+10FFFF appends U+FFFD instead.
void AppendUtf8(std::string& text, char32_t codePoint);

}  // namespace forms
