// A surface that writes an SVG document: fills as rectangles, lines as polylines and text as
// text, so the picture stays sharp at any scale. It measures nothing itself: the texts are laid
// out with the extents of the surface the picture is made for, so the layout is the screen's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chart/core/Surface.h"

namespace chart {

class SvgSurface : public Surface {
 public:
  // A picture of `size` pixels. `metrics` gives the text extents and ascents and resolves the
  // system colours (the window's GDI surface when exporting from a window); it must outlive
  // this surface and is never drawn on.
  SvgSurface(Size size, Surface& metrics);

  Color Resolve(Color color) const override;
  void FillRect(const Rect& rect, Color color) override;
  void Polyline(const Point* points, std::size_t count, Color color, int width) override;
  void DottedPolyline(const Point* points, std::size_t count, Color color) override;
  void DottedLines(const Point* ends, std::size_t lines, Color color) override;
  Size TextExtent(const Font& font, std::string_view text) override;
  int TextAscent(const Font& font) override;
  void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) override;
  void SetClip(const Rect& rect) override;
  void ResetClip() override;

  // The whole document (UTF-8), with everything drawn so far.
  std::string Document() const;

 private:
  void Number(int value);
  // halves / 2, as "12" or "12.5".
  void Halves(int halves);
  void Colour(Color color);
  void Points(const Point* points, std::size_t count);

  Size size_;
  Surface& metrics_;
  std::string body_;
  int clips_ = 0;         // clip paths defined so far
  bool clipped_ = false;  // the body is inside a clipped group
};

// `text` with the XML markup characters as references, invalid UTF-8 and the control characters
// XML does not allow as U+FFFD, so any string makes well-formed character data.
std::string XmlEscaped(std::string_view text);

}  // namespace chart
