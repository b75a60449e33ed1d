/*
 * Pairs a memory DC with a 32-bit bitmap whose pixels can be read directly. The bitmap stays
 * selected in the DC for the object's whole life, and reads go through Bits, which flushes pending
 * GDI drawing first.
 */
#include "forms/win32/DibSection.h"

#include <cstring>
#include <string>

#include "forms/core/Exception.h"

namespace forms {

TDibSection::TDibSection(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw ERangeError("Bitmap size must be positive (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
  header_.biSize = sizeof(BITMAPINFOHEADER);
  header_.biWidth = width;
  header_.biHeight = height;
  header_.biPlanes = 1;
  header_.biBitCount = 32;
  header_.biCompression = BI_RGB;
  header_.biSizeImage = static_cast<DWORD>(BitsSize());
  BITMAPINFO info{};
  info.bmiHeader = header_;
  if (dc_.Get())
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
  if (!dc_.Get() || !bitmap_) throw Exception("Out of system resources");
  previous_ = SelectObject(dc_.Get(), bitmap_.Get());
}

// This runs before the members are destroyed, so the bitmap is out of the DC by then.
TDibSection::~TDibSection() { SelectObject(dc_.Get(), previous_); }

const std::uint8_t* TDibSection::Bits() const {
  GdiFlush();
  return static_cast<const std::uint8_t*>(bits_);
}

std::uint32_t TDibSection::Pixel(int x, int y) const {
  // Rows are stored last first: in a 4 x 10 bitmap, (1, 0) is at byte (9 * 4 + 1) * 4 = 148.
  const std::uint8_t* p =
      Bits() +
      (static_cast<std::size_t>(height_ - 1 - y) * width_ + static_cast<std::size_t>(x)) * 4;
  return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

}  // namespace forms
