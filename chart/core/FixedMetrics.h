// Fixed text metrics and a fixed system colour scheme, so that drawing off the screen (tests,
// benchmarks) gives the same layout on every machine.
#pragma once

#include <string_view>

#include "chart/core/Color.h"
#include "chart/core/Geometry.h"
#include "chart/core/Surface.h"

namespace chart {

// The classic Windows scheme (button face 0xC0C0C0, shadow 0x808080, highlight white, ...);
// a plain colour is returned as it is, an unknown system colour gives black.
Color ClassicSystemColor(Color color);

// 6 pixels per code point at a character height of 11, scaled with the font height; the
// height is the font height.
Size FixedTextExtent(const Font& font, std::string_view text);

// Number of code points in UTF-8 text.
int CodePointCount(std::string_view text);

}  // namespace chart
