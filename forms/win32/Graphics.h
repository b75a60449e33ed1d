// Fonts, colours and bitmaps of the class library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "forms/win32/Component.h"

namespace forms {

using TColor = std::uint32_t;  // 0x00BBGGRR, or 0x800000nn for system colour nn
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0;

COLORREF ColorToRGB(TColor color);
// A brush for the colour that lives as long as the module (system colours use the system's).
HBRUSH ColorBrush(TColor color);
// Reads clXxx names or numbers; throws EFormDescriptionError otherwise.
TColor ColorFromValue(const Value& value);

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;  // character height in pixels
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;

  bool operator==(const TFont& o) const {
    return Name == o.Name && Height == o.Height && Color == o.Color && Bold == o.Bold &&
           Italic == o.Italic;
  }
  // A GDI font for this description, cached for the life of the module.
  HFONT Handle() const;
  bool SetProperty(const std::string& path, const Value& value);
};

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
