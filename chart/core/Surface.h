// The one drawing interface of the chart: the screen's back buffer, an export bitmap and the
// test surfaces all implement it, so layout and drawing code never touch a device directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chart/core/Color.h"
#include "chart/core/Geometry.h"
#include "forms/core/Font.h"

namespace chart {

using Font = forms::TFont;

class Surface {
 public:
  virtual ~Surface() = default;

  // Plain 0x00BBGGRR colour for a colour that may name a system colour.
  virtual Color Resolve(Color color) const = 0;

  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Rectangles of one colour that do not overlap anything else drawn in between (tick marks), in
  // one call: a surface may draw them in any order and at once.
  virtual void FillRects(const Rect* rects, std::size_t count, Color color) {
    for (std::size_t i = 0; i < count; ++i) FillRect(rects[i], color);
  }
  // A polyline of `count` points drawn with a solid pen; width 1 is the fast path.
  virtual void Polyline(const Point* points, std::size_t count, Color color, int width) = 0;
  // A dotted one-pixel polyline (grid lines, the zoom rectangle).
  virtual void DottedPolyline(const Point* points, std::size_t count, Color color) = 0;
  // Dotted one-pixel lines from ends[2k] to ends[2k + 1], each dotted from its own start (grid
  // lines), in one call.
  virtual void DottedLines(const Point* ends, std::size_t lines, Color color) {
    for (std::size_t i = 0; i < lines; ++i) DottedPolyline(ends + 2 * i, 2, color);
  }

  // Extent of a single line of UTF-8 text in `font`, unrotated.
  virtual Size TextExtent(const Font& font, std::string_view text) = 0;
  // Pixels from the top of a line of text in `font` to its baseline. For surfaces that place
  // text by its baseline (SVG); by default the whole line's height.
  virtual int TextAscent(const Font& font) { return TextExtent(font, {}).Height; }
  // Text with its top-left corner at (x, y); angle 90 writes upwards, the corner then being the
  // bottom-left of the unrotated text box (the text runs from (x, y) towards smaller y).
  virtual void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) = 0;

  // Everything drawn afterwards is cut to `rect` until ResetClip.
  virtual void SetClip(const Rect& rect) = 0;
  virtual void ResetClip() = 0;
};

}  // namespace chart
