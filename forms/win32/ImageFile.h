// A picture drawn into a DIB section written to a file: BMP or PNG (complete or none, as
// WriteWholeFile). The clipboard is in Clipboard.h.
#pragma once

#include <windows.h>

#include <string>

#include "forms/win32/DibSection.h"

namespace forms {

// A 32-bit BI_RGB bottom-up BMP file: the two headers and the section's rows as they are.
void SaveBmpFile(const TDibSection& picture, const std::string& fileName);

// A PNG file (24-bit colour, no transparency) encoded by the system's imaging component. An
// encoder failure raises Exception "Cannot write file <name>...".
void SavePngFile(const TDibSection& picture, const std::string& fileName);

}  // namespace forms
