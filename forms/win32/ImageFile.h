// A picture drawn into a DIB section taken out of the program: a BMP or PNG file (complete or
// none, as WriteWholeFile) and the clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "forms/win32/DibSection.h"
#include "forms/win32/Metafile.h"

namespace forms {

// A 32-bit BI_RGB bottom-up BMP file: the two headers and the section's rows as they are.
void SaveBmpFile(const TDibSection& picture, const std::string& fileName);

// A PNG file (24-bit colour, no transparency) encoded by the system's imaging component. An
// encoder failure raises Exception "Cannot write file <name>...".
void SavePngFile(const TDibSection& picture, const std::string& fileName);

// Puts the picture on the clipboard as a device-independent bitmap (CF_DIB), replacing what it
// held, and beside it `vectors` (when given) as CF_ENHMETAFILE, which then belongs to the
// clipboard; `owner` is the window that owns the clipboard. Raises Exception when the clipboard
// cannot be opened or has no room.
void CopyToClipboard(HWND owner, const TDibSection& picture, TEnhMetafile vectors = {});

}  // namespace forms
