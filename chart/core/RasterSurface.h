// A surface that draws into a pixel buffer in memory: Bresenham lines, fills, dotted lines,
// clipping, and text as one filled box per character. For pixel tests and benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/core/Surface.h"

namespace chart {

// Text metrics and system colours come from FixedMetrics.h. Like GDI, a polyline leaves out
// its last point.
class RasterSurface : public Surface {
 public:
  // Every pixel starts as `ground` (0x00RRGGBB).
  RasterSurface(int width, int height, std::uint32_t ground = 0x000000);

  Color Resolve(Color color) const override;
  void FillRect(const Rect& rect, Color color) override;
  void Polyline(const Point* points, std::size_t count, Color color, int width) override;
  void DottedPolyline(const Point* points, std::size_t count, Color color) override;
  Size TextExtent(const Font& font, std::string_view text) override;
  void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) override;
  void SetClip(const Rect& rect) override;
  void ResetClip() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Top-down rows of 0x00RRGGBB pixels.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  std::uint32_t PixelAt(int x, int y) const;
  // 0x00RRGGBB of a chart colour as this surface resolves it.
  std::uint32_t ToPixel(Color color) const;

 private:
  Rect ClipBox() const;
  void Plot(int x, int y, std::uint32_t pixel, const Rect& box);
  // Bresenham from a to b without b; `step` counts pixels for dotted lines.
  template <typename PlotFn>
  void Line(Point a, Point b, PlotFn&& plot);

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  std::optional<Rect> clip_;
};

}  // namespace chart
