/*
 * Copies code units one for one between char16_t and wchar_t around the core converters, which the
 * equal sizes asserted here make lossless.
 */
#include "forms/win32/Text.h"

#include "forms/core/Text.h"

namespace forms {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring Widen(std::string_view utf8) {
  std::u16string s = Utf8ToUtf16(utf8);
  return std::wstring(s.begin(), s.end());
}

std::string Narrow(std::wstring_view utf16) {
  std::u16string s(utf16.begin(), utf16.end());
  return Utf16ToUtf8(s);
}

}  // namespace forms
