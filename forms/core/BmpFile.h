// Windows bitmap (BMP) files: uncompressed 24- and 32-bit pictures, written and read portably.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace forms {

// Pixels as 0x00RRGGBB, rows from the top down.
struct BmpImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

constexpr std::size_t kBmpHeadersSize = 54;

// The two headers of a file whose bottom-up rows, padded to four bytes, follow them directly
// (BITMAPFILEHEADER, BITMAPINFOHEADER with BI_RGB and 96 dpi). Throws ERangeError as EncodeBmp.
std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height, int bitsPerPixel);

// A complete file: BITMAPFILEHEADER, BITMAPINFOHEADER (BI_RGB, 96 dpi), bottom-up rows padded to
// four bytes. `pixels` holds width * height values, top row first. Throws ERangeError for a
// non-positive size, a depth other than 24 or 32, or a picture too large for the format.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::uint32_t* pixels,
                                    int bitsPerPixel);

// Reads an uncompressed (BI_RGB) 24- or 32-bit file, stored bottom-up or top-down. Throws
// Exception for anything else or for a truncated or inconsistent file; never reads past `size`.
BmpImage DecodeBmp(const std::uint8_t* data, std::size_t size);
BmpImage DecodeBmp(const std::vector<std::uint8_t>& file);

}  // namespace forms
