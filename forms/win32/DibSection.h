// A bottom-up 32-bit DIB section with a memory DC to draw into: its rows are laid out as the
// rows of a 32-bit BMP file and of a clipboard DIB, so pictures leave it without conversion.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "forms/win32/ScopedGdi.h"

namespace forms {

class TDibSection {
 public:
  // Throws ERangeError for a non-positive size, Exception when GDI has no room for it.
  TDibSection(int width, int height);
  ~TDibSection();
  TDibSection(const TDibSection&) = delete;
  TDibSection& operator=(const TDibSection&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Canvas() const { return dc_.Get(); }
  // The header that describes Bits() (positive height: bottom-up, BI_RGB, 32 bits).
  const BITMAPINFOHEADER& Header() const { return header_; }
  // Rows from the bottom up, each pixel 4 bytes blue, green, red, 0. GDI is flushed first.
  const std::uint8_t* Bits() const;
  std::size_t BitsSize() const { return static_cast<std::size_t>(width_) * height_ * 4; }
  // The pixel at (x, y), y from the top, as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  BITMAPINFOHEADER header_{};
  ScopedMemoryDC dc_;
  ScopedBitmap bitmap_;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace forms
