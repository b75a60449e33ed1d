/*
 * Converts pictures to and from uncompressed BMP files of 24 or 32 bits per pixel. In memory a
 * picture is unpadded 0x00RRGGBB words, top row first; in the file, rows are padded and written
 * bottom row first. Encoding builds the headers, which also checks the size, and then appends the
 * rows. Decoding checks the header fields it depends on before it reads a pixel. Both directions
 * report bad input by exception, ERangeError when encoding and Exception when decoding.
 */
#include "forms/core/BmpFile.h"

#include <cstring>
#include <limits>
#include <string>

#include "forms/core/Exception.h"

namespace forms {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
// 96 dots per inch over 0.0254 metres per inch gives 3779.5, rounded up.
constexpr std::int32_t kPixelsPerMetreAt96Dpi = 3780;

// Writes the low byte first and moves the caller's cursor on, so the order of the Put calls is the
// file's layout. 0x1234 is stored as 34 12.
void Put16(std::uint8_t*& out, std::uint32_t value) {
  *out++ = static_cast<std::uint8_t>(value);
  *out++ = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t*& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Putting the value together from bytes works at odd addresses and on either byte order. The
// caller must have checked that the bytes exist.
std::uint32_t Get16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }

std::uint32_t Get32(const std::uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// Avoids casting a value that does not fit: 0xFFFFFFFE inverts to 1 and gives -1 - 1 = -2, and
// 0x80000000 reaches the most negative number without overflow.
std::int32_t GetSigned32(const std::uint8_t* p) {
  const std::uint32_t value = Get32(p);
  return value <= 0x7FFFFFFF ? static_cast<std::int32_t>(value)
                             : -static_cast<std::int32_t>(~value) - 1;
}

// Bytes of one stored row: rows are padded to whole 32-bit words.
std::uint64_t RowStride(std::uint64_t width, int bitsPerPixel) {
  // Three pixels of 24 bits are 72 bits: (72 + 31) / 32 is 3 words, so 12 bytes, of which 9 are
  // pixels and 3 padding.
  return (width * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32 * 4;
}

// Being noreturn, it lets the code after each check in DecodeBmp rely on what was checked.
[[noreturn]] void Malformed(const std::string& reason) {
  throw Exception("Invalid bitmap file: " + reason);
}

}  // namespace

std::array<std::uint8_t, kBmpHeadersSize> BmpHeaders(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0) {
    throw ERangeError("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not positive");
  }
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    throw ERangeError("Bitmap depth " + std::to_string(bitsPerPixel) + " is neither 24 nor 32");
  }
  const std::uint64_t stride = RowStride(static_cast<std::uint64_t>(width), bitsPerPixel);
  // Even the largest int sizes at 32 bits stay just below 2^64, so the product is exact when it is
  // compared with the limit.
  const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(height);
  // The file stores its total size in 32 bits, headers included, so their size is taken off the
  // limit.
  if (imageSize > std::numeric_limits<std::uint32_t>::max() - kBmpHeadersSize) {
    throw ERangeError("Bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels is too large for a bitmap file");
  }
  std::array<std::uint8_t, kBmpHeadersSize> headers{};
  std::uint8_t* out = headers.data();
  *out++ = 'B';
  *out++ = 'M';
  Put32(out, static_cast<std::uint32_t>(kBmpHeadersSize + imageSize));
  Put32(out, 0);  // two reserved words
  // The offset of the pixels, which follow the headers directly.
  Put32(out, static_cast<std::uint32_t>(kBmpHeadersSize));

  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
  Put16(out, 1);                                   // planes
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, kBiRgb);
  Put32(out, static_cast<std::uint32_t>(imageSize));
  Put32(out, kPixelsPerMetreAt96Dpi);
  Put32(out, kPixelsPerMetreAt96Dpi);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  return headers;
}

std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::uint32_t* pixels,
                                    int bitsPerPixel) {
  // Runs first because it throws for sizes and depths that the arithmetic below could not handle.
  const std::array<std::uint8_t, kBmpHeadersSize> headers = BmpHeaders(width, height, bitsPerPixel);
  if (pixels == nullptr) throw ERangeError("Bitmap without pixels");
  const std::size_t stride =
      static_cast<std::size_t>(RowStride(static_cast<std::uint64_t>(width), bitsPerPixel));
  std::vector<std::uint8_t> out(kBmpHeadersSize + stride * static_cast<std::size_t>(height));
  std::memcpy(out.data(), headers.data(), kBmpHeadersSize);

  // A 0x00RRGGBB value in little-endian memory is already the blue, green, red, 0 of a 32-bit
  // row, so such rows are copied a word at a time; the padding bytes stay the vector's zeros.
  const std::uint32_t probe = 1;
  const bool littleEndian = *reinterpret_cast<const std::uint8_t*>(&probe) == 1;
  std::uint8_t* target = out.data() + kBmpHeadersSize;
  // The source row counts down while the target moves forward: with a height of 3, rows 2, 1 and 0
  // are written in that order.
  for (int row = height - 1; row >= 0; --row, target += stride) {
    const std::uint32_t* source = pixels + static_cast<std::size_t>(row) * width;
    if (bitsPerPixel == 32 && littleEndian) {
      for (int x = 0; x < width; ++x) {
        // Whatever the caller keeps in the top byte is dropped, so the fourth byte is 0 here as in
        // the bytewise path.
        const std::uint32_t rgb = source[x] & 0xFFFFFFu;
        std::memcpy(target + static_cast<std::size_t>(x) * 4, &rgb, 4);
      }
      continue;
    }
    // Restarting from the row's start steps over the padding: with three 24-bit pixels, p stops
    // after 9 bytes and the next row begins at 12.
    std::uint8_t* p = target;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = source[x];
      *p++ = static_cast<std::uint8_t>(rgb);
      *p++ = static_cast<std::uint8_t>(rgb >> 8);
      *p++ = static_cast<std::uint8_t>(rgb >> 16);
      if (bitsPerPixel == 32) *p++ = 0;
    }
  }
  return out;
}

BmpImage DecodeBmp(const std::uint8_t* data, std::size_t size) {
  // Guarantees the bytes for the fixed header reads below, and that the subtraction in the next
  // size check cannot wrap.
  if (data == nullptr || size < kFileHeaderSize + kInfoHeaderSize) {
    Malformed("shorter than its headers");
  }
  if (data[0] != 'B' || data[1] != 'M') Malformed("does not start with \"BM\"");
  const std::uint32_t pixelOffset = Get32(data + 10);
  const std::uint8_t* info = data + kFileHeaderSize;
  const std::uint32_t infoSize = Get32(info);
  // Longer information headers are accepted, since they begin with the same 40 bytes; the rest is
  // skipped.
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) {
    Malformed("information header of " + std::to_string(infoSize) + " bytes");
  }
  const std::int32_t width = GetSigned32(info + 4);
  const std::int32_t storedHeight = GetSigned32(info + 8);
  const std::uint32_t planes = Get16(info + 12);
  const int bitsPerPixel = static_cast<int>(Get16(info + 14));
  const std::uint32_t compression = Get32(info + 16);
  if (planes != 1) Malformed(std::to_string(planes) + " planes");
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    Malformed(std::to_string(bitsPerPixel) + " bits per pixel (24 or 32 are read)");
  }
  if (compression != kBiRgb) Malformed("compression " + std::to_string(compression));
  // The most negative height has no positive counterpart.
  if (width <= 0 || storedHeight == 0 || storedHeight == std::numeric_limits<std::int32_t>::min()) {
    Malformed("size " + std::to_string(width) + " x " + std::to_string(storedHeight));
  }
  // A negative height marks a file whose top row is stored first: -2 means two rows, read in
  // stored order.
  const bool topDown = storedHeight < 0;
  const int height = topDown ? -storedHeight : storedHeight;

  const std::uint64_t stride = RowStride(static_cast<std::uint64_t>(width), bitsPerPixel);
  const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(height);
  // The order matters: once the offset is known to be within the file, size - pixelOffset cannot
  // wrap. A 2 x 2 picture of 24 bits has a stride of 8 and needs 16 bytes after its offset.
  if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > size ||
      imageSize > size - pixelOffset) {
    Malformed("pixel data of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels does not fit in " + std::to_string(size) + " bytes");
  }

  BmpImage image;
  image.Width = width;
  image.Height = height;
  // Comes after the fit check, so a short file that claims a huge size is refused before memory is
  // taken for it.
  image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel / 8);
  for (int row = 0; row < height; ++row) {
    // In a bottom-up file of height 3, picture row 0 is stored row 2.
    const int storedRow = topDown ? row : height - 1 - row;
    const std::uint8_t* source = data + pixelOffset + static_cast<std::size_t>(storedRow) * stride;
    std::uint32_t* target = image.Pixels.data() + static_cast<std::size_t>(row) * width;
    // The step is 3 or 4 bytes, so the fourth byte of a 32-bit pixel is passed over and the top
    // byte of the result stays 0.
    for (int x = 0; x < width; ++x, source += bytesPerPixel) {
      target[x] = source[0] | (std::uint32_t{source[1]} << 8) | (std::uint32_t{source[2]} << 16);
    }
  }
  return image;
}

// An empty vector fails the length check and is reported as malformed.
BmpImage DecodeBmp(const std::vector<std::uint8_t>& file) {
  return DecodeBmp(file.data(), file.size());
}

}  // namespace forms
