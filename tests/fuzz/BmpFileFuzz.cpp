// Any bytes given to the BMP reader give a picture of the size it states or a forms::Exception;
// a picture read is written again at both depths and reads back pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  forms::BmpImage image;
  try {
    image = forms::DecodeBmp(data, size);
  } catch (const forms::Exception&) {
    return 0;
  }
  fuzz::Require(image.Width > 0 && image.Height > 0, "a picture read has a size");
  const auto pixelCount =
      static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  fuzz::Require(image.Pixels.size() == pixelCount, "a picture has width x height pixels");
  // Three bytes a pixel at the least: the file held every pixel read.
  fuzz::Require(pixelCount <= size / 3, "every pixel came from the file");
  for (std::uint32_t pixel : image.Pixels) {
    fuzz::Require(pixel <= 0xFFFFFF, "a pixel is 0x00RRGGBB");
  }
  for (int depth : {24, 32}) {
    const std::vector<std::uint8_t> file =
        forms::EncodeBmp(image.Width, image.Height, image.Pixels.data(), depth);
    const forms::BmpImage back = forms::DecodeBmp(file);
    fuzz::Require(
        back.Width == image.Width && back.Height == image.Height && back.Pixels == image.Pixels,
        "a picture written reads back the same");
  }
  return 0;
}
