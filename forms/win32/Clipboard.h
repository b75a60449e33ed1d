// The clipboard: text and pictures put on it for other programs. Each call replaces what the
// clipboard held; `owner` is the window that owns it then.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "forms/win32/DibSection.h"
#include "forms/win32/Metafile.h"

namespace forms {

// Puts UTF-8 text on the clipboard as Unicode text (CF_UNICODETEXT), converted in one pass straight
// into the clipboard's memory. Raises Exception when the clipboard cannot be opened or has no room.
void CopyTextToClipboard(HWND owner, std::string_view utf8);
// The same for a text given in parts, which joined in order are the text.
void CopyTextToClipboard(HWND owner, const std::vector<std::string_view>& utf8);

// Puts the picture on the clipboard as a device-independent bitmap (CF_DIB), and beside it
// `vectors` (when given) as CF_ENHMETAFILE, which then belongs to the clipboard. Raises Exception
// when the clipboard cannot be opened or has no room.
void CopyToClipboard(HWND owner, const TDibSection& picture, TEnhMetafile vectors = {});

}  // namespace forms
