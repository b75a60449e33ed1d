// UTF-8 texts of the library to and from the UTF-16 of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace forms {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace forms
