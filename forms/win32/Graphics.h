// Fonts, colours and bitmaps of the class library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "forms/core/Color.h"
#include "forms/core/Font.h"
#include "forms/win32/Component.h"

namespace forms {

COLORREF ColorToRGB(TColor color);
// A brush for the colour, kept until the module shuts down (system colours use the system's).
HBRUSH ColorBrush(TColor color);
// A GDI font for the description, kept until the module shuts down.
HFONT FontHandle(const TFont& font);
// The GDI description of a font: face, height in pixels, weight, italic, any character set.
LOGFONTW LogicalFont(const TFont& font);
// Frees the brushes and fonts made for this module (its shutdown calls it).
void FreeGraphicsCache();

// A 32-bit top-down DIB section with a memory DC to draw into.
class TBitmap {
 public:
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Canvas() const { return dc_; }
  // Pixels as 0x00RRGGBB, top-down rows (GDI must be flushed before reading).
  const std::uint32_t* Pixels() const;
  // Writes a standard BMP file, replacing any file of that name. A file that cannot be created
  // raises EFCreateError "Cannot create file <name>".
  void SaveToFile(const std::string& fileName) const;

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace forms
