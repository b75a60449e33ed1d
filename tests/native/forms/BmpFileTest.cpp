/*
 * Checks writing and reading of uncompressed BMP files held in memory. Encoded files are inspected
 * byte by byte at fixed header offsets and then decoded again, so a mistake shared by writer and
 * reader still shows. The decoding tests take a good file from EncodeBmp and alter it: rows
 * reversed, a longer header, or one damaged field or cut per case, which must raise an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"

namespace forms {
namespace {

// Puts four bytes together with the lowest first, whatever the byte order of the machine. The top
// byte is widened to unsigned before its shift, because as an int a value of 0x80 or more would
// run into the sign bit.
std::uint32_t Read32(const std::vector<std::uint8_t>& file, std::size_t offset) {
  return file[offset] | (file[offset + 1] << 8) | (file[offset + 2] << 16) |
         (std::uint32_t{file[offset + 3]} << 24);
}

std::uint32_t Read16(const std::vector<std::uint8_t>& file, std::size_t offset) {
  return file[offset] | (file[offset + 1] << 8);
}

void Write32(std::vector<std::uint8_t>& file, std::size_t offset, std::uint32_t value) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A picture whose neighbouring pixels differ, so that swapped rows or channels show.
std::vector<std::uint32_t> TestPixels(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The top eight bits of a pixel stay zero, which lets the decoded picture be compared with
      // this one directly. The first pixel is 0x010200: red 1, green 2, blue 0.
      const auto red = static_cast<std::uint32_t>(x * 37 + 1) & 0xFF;
      const auto green = static_cast<std::uint32_t>(y * 59 + 2) & 0xFF;
      const auto blue = static_cast<std::uint32_t>(x ^ (y << 4)) & 0xFF;
      pixels.push_back(red << 16 | green << 8 | blue);
    }
  }
  return pixels;
}

struct SizeCase {
  int width;
  int height;
  int bitsPerPixel;
  // Bytes per stored row, rounded up to a multiple of four: 5 pixels at 24 bits take 15 bytes and
  // are stored in 16. It is written out in the table rather than computed, so that the encoder's
  // own rounding is checked.
  std::uint32_t rowStride;
};

// GoogleTest finds this function through the namespace of its argument and prints the case with it
// when a test fails.
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.width << " x " << c.height << " at " << c.bitsPerPixel << " bits";
}

class BmpEncodeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BmpEncodeTest, WritesStandardHeadersAndPaddedRows) {
  const SizeCase& c = GetParam();
  const std::vector<std::uint32_t> pixels = TestPixels(c.width, c.height);
  const std::vector<std::uint8_t> file =
      EncodeBmp(c.width, c.height, pixels.data(), c.bitsPerPixel);

  const std::uint32_t imageSize = c.rowStride * c.height;
  ASSERT_EQ(file.size(), 54 + imageSize);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // The numbers passed to Read32 and Read16 are byte offsets into the file. The 14-byte file
  // header comes first, and the information header starts at offset 14 with its own size, 40,
  // which makes 54 bytes before the pixels.
  EXPECT_EQ(Read32(file, 2), file.size());
  EXPECT_EQ(Read32(file, 6), 0u);
  EXPECT_EQ(Read32(file, 10), 54u);
  EXPECT_EQ(Read32(file, 14), 40u);
  EXPECT_EQ(Read32(file, 18), static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(Read32(file, 22), static_cast<std::uint32_t>(c.height));  // positive: bottom-up
  EXPECT_EQ(Read16(file, 26), 1u);
  EXPECT_EQ(Read16(file, 28), static_cast<std::uint32_t>(c.bitsPerPixel));
  EXPECT_EQ(Read32(file, 30), 0u);  // BI_RGB
  EXPECT_EQ(Read32(file, 34), imageSize);
  EXPECT_EQ(Read32(file, 38), 3780u);
  EXPECT_EQ(Read32(file, 42), 3780u);
  EXPECT_EQ(Read32(file, 46), 0u);
  EXPECT_EQ(Read32(file, 50), 0u);

  // The first stored row is the bottom one, blue first; padding bytes are zero.
  const std::uint32_t bottomLeft = pixels[static_cast<std::size_t>(c.height - 1) * c.width];
  // A pixel is held as 0xRRGGBB, so its low byte is blue and is the first one stored.
  EXPECT_EQ(file[54], bottomLeft & 0xFF);
  EXPECT_EQ(file[55], (bottomLeft >> 8) & 0xFF);
  EXPECT_EQ(file[56], (bottomLeft >> 16) & 0xFF);
  // For 3 pixels at 24 bits this is 9 of a 12-byte row, so bytes 9 to 11 of each row must be 0. At
  // 32 bits a row fills its stride and the inner loop below does not run.
  const std::size_t usedBytes = static_cast<std::size_t>(c.width) * c.bitsPerPixel / 8;
  for (int row = 0; row < c.height; ++row) {
    for (std::size_t i = usedBytes; i < c.rowStride; ++i) {
      EXPECT_EQ(file[54 + row * c.rowStride + i], 0) << "row " << row << " byte " << i;
    }
  }

  // Decoding must give back the rows in top-down order, although they were stored from the bottom
  // up.
  const BmpImage image = DecodeBmp(file);
  EXPECT_EQ(image.Width, c.width);
  EXPECT_EQ(image.Height, c.height);
  EXPECT_EQ(image.Pixels, pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpEncodeTest,
                         testing::Values(SizeCase{1, 1, 24, 4}, SizeCase{2, 3, 24, 8},
                                         SizeCase{3, 2, 24, 12}, SizeCase{4, 2, 24, 12},
                                         SizeCase{5, 3, 24, 16}, SizeCase{1009, 2, 24, 3028},
                                         SizeCase{3, 2, 32, 12}, SizeCase{1009, 2, 32, 4036}));

// The headers alone, for a picture whose rows are written as they are, are those of the file.
TEST_P(BmpEncodeTest, HeadersAloneAreThoseOfTheWholeFile) {
  const SizeCase& c = GetParam();
  const std::vector<std::uint32_t> pixels = TestPixels(c.width, c.height);
  const std::vector<std::uint8_t> file =
      EncodeBmp(c.width, c.height, pixels.data(), c.bitsPerPixel);
  const auto headers = BmpHeaders(c.width, c.height, c.bitsPerPixel);
  // Both sides are copied into vectors because the headers and the file need not have the same
  // container type; only the first kBmpHeadersSize bytes of the file are compared.
  EXPECT_EQ(std::vector<std::uint8_t>(headers.begin(), headers.end()),
            std::vector<std::uint8_t>(file.begin(), file.begin() + kBmpHeadersSize));
}

TEST(BmpEncodeTest, DropsTheHighByteOfPixels) {
  // The high byte is set to 0xFF on purpose: at 32 bits there is room for it in the file, yet the
  // decoded pixel must have 0 there.
  const std::uint32_t pixel = 0xFF123456;
  const BmpImage image = DecodeBmp(EncodeBmp(1, 1, &pixel, 32));
  EXPECT_EQ(image.Pixels, std::vector<std::uint32_t>{0x123456});
}

TEST(BmpEncodeTest, RejectsBadArguments) {
  const std::uint32_t pixel = 0;
  EXPECT_THROW(EncodeBmp(0, 1, &pixel, 24), ERangeError);
  EXPECT_THROW(EncodeBmp(1, -1, &pixel, 24), ERangeError);
  EXPECT_THROW(EncodeBmp(1, 1, &pixel, 16), ERangeError);
  EXPECT_THROW(EncodeBmp(1, 1, nullptr, 24), ERangeError);
  // This picture would need 40,000,000,000 bytes, more than a 32-bit size field can hold. The
  // pointer leads to a single pixel, so the refusal has to come before any pixel is read.
  EXPECT_THROW(EncodeBmp(100000, 100000, &pixel, 32), ERangeError);
  // The headers alone must refuse the same kinds of size and depth, although no pixels are passed.
  EXPECT_THROW(BmpHeaders(0, 1, 24), ERangeError);
  EXPECT_THROW(BmpHeaders(1, 1, 16), ERangeError);
  EXPECT_THROW(BmpHeaders(100000, 100000, 32), ERangeError);
}

TEST(BmpDecodeTest, ReadsTopDownFiles) {
  const std::vector<std::uint32_t> pixels = TestPixels(3, 4);
  std::vector<std::uint8_t> file = EncodeBmp(3, 4, pixels.data(), 24);
  // Reverse the stored rows and mark the height negative.
  const std::size_t stride = 12;
  std::vector<std::uint8_t> topDown(file.begin(), file.begin() + 54);
  // Three pixels at 24 bits take 9 bytes, padded to the stride of 12. Copying the rows from 3 down
  // to 0 puts the top row first.
  for (int row = 3; row >= 0; --row) {
    topDown.insert(topDown.end(), file.begin() + 54 + row * stride,
                   file.begin() + 54 + (row + 1) * stride);
  }
  Write32(topDown, 22, static_cast<std::uint32_t>(-4));
  const BmpImage image = DecodeBmp(topDown);
  // The sign of the stored height only tells the row order; the decoded height is positive.
  EXPECT_EQ(image.Height, 4);
  EXPECT_EQ(image.Pixels, pixels);
}

TEST(BmpDecodeTest, HonoursThePixelOffsetAndLargerHeaders) {
  const std::vector<std::uint32_t> pixels = TestPixels(2, 2);
  std::vector<std::uint8_t> file = EncodeBmp(2, 2, pixels.data(), 32);
  // A 108-byte (version 4) information header: 68 more bytes before the pixels.
  file.insert(file.begin() + 54, 68, 0xEE);
  // The pixel offset and the header size must both change to match the inserted bytes. A decoder
  // that always started at byte 54 would take the 0xEE filler for pixels.
  Write32(file, 10, 54 + 68);
  Write32(file, 14, 108);
  EXPECT_EQ(DecodeBmp(file).Pixels, pixels);
}

struct MalformedCase {
  const char* name;
  std::size_t offset;  // where to patch `value`, or the size to cut the file to
  std::uint32_t value;
  bool truncate;
};

class BmpMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(BmpMalformedTest, Throws) {
  // The good file behind each case is 54 + 2 * 12 = 78 bytes long; the offsets and cut sizes in
  // the table are chosen for that length.
  const std::vector<std::uint32_t> pixels = TestPixels(3, 2);
  std::vector<std::uint8_t> file = EncodeBmp(3, 2, pixels.data(), 24);
  const MalformedCase& c = GetParam();
  if (c.truncate) {
    file.resize(c.offset);
  } else if (c.offset < 2) {
    // Only one byte is written in the two-letter signature, as a four-byte patch would also damage
    // the file size that follows it.
    file[c.offset] = static_cast<std::uint8_t>(c.value);
  } else if (c.offset == 26 || c.offset == 28) {
    // Planes and bits per pixel are two-byte fields side by side. Writing four bytes would spill
    // into the next field, and the exception might then come from the wrong check.
    file[c.offset] = static_cast<std::uint8_t>(c.value);
    file[c.offset + 1] = static_cast<std::uint8_t>(c.value >> 8);
  } else {
    Write32(file, c.offset, c.value);
  }
  // Exact-size copy so that the sanitizer sees any read past the end.
  const std::vector<std::uint8_t> exact(file.begin(), file.end());
  EXPECT_THROW(DecodeBmp(exact), Exception);
}

// Each case breaks one thing. LastPixelMissing leaves 77 of 78 bytes, so even a missing padding
// byte counts. PixelOffsetLeavesTooLittle starts the pixels at 58, where the 24 bytes needed would
// end at 82. MostNegativeHeight has no positive counterpart in 32 bits, so it cannot simply be
// negated like the height of a top-down file. The huge sizes and offsets test that the size
// arithmetic does not wrap round to a small number that seems to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpMalformedTest,
    testing::Values(MalformedCase{"Empty", 0, 0, true},
                    MalformedCase{"OnlyFileHeader", 14, 0, true},
                    MalformedCase{"ShortInfoHeader", 53, 0, true},
                    MalformedCase{"LastPixelMissing", 54 + 24 - 1, 0, true},
                    MalformedCase{"WrongMagic", 0, 'X', false},
                    MalformedCase{"InfoHeaderTooSmall", 14, 12, false},
                    MalformedCase{"InfoHeaderBeyondFile", 14, 0xFFFFFFF0, false},
                    MalformedCase{"ZeroWidth", 18, 0, false},
                    MalformedCase{"NegativeWidth", 18, 0xFFFFFFFF, false},
                    MalformedCase{"ZeroHeight", 22, 0, false},
                    MalformedCase{"MostNegativeHeight", 22, 0x80000000, false},
                    MalformedCase{"HugeWidth", 18, 0x7FFFFFFF, false},
                    MalformedCase{"HugeHeight", 22, 0x7FFFFFFF, false},
                    MalformedCase{"TwoPlanes", 26, 2, false},
                    MalformedCase{"EightBitsPerPixel", 28, 8, false},
                    MalformedCase{"RunLengthCompressed", 30, 1, false},
                    MalformedCase{"PixelOffsetInsideHeaders", 10, 20, false},
                    MalformedCase{"PixelOffsetBeyondFile", 10, 0xFFFFFFFF, false},
                    MalformedCase{"PixelOffsetLeavesTooLittle", 10, 58, false}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// The size of 100 is more than the headers need, so a length check alone would not catch the null
// pointer.
TEST(BmpDecodeTest, RejectsANullBuffer) { EXPECT_THROW(DecodeBmp(nullptr, 100), Exception); }

}  // namespace
}  // namespace forms
