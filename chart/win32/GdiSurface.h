// The chart's drawing surface on a GDI device context: the screen's back buffer or a bitmap.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "chart/core/Surface.h"

namespace chart {

class GdiSurface : public Surface {
 public:
  explicit GdiSurface(HDC dc);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  Color Resolve(Color color) const override;
  void FillRect(const Rect& rect, Color color) override;
  void Polyline(const Point* points, std::size_t count, Color color, int width) override;
  void DottedPolyline(const Point* points, std::size_t count, Color color) override;
  Size TextExtent(const Font& font, std::string_view text) override;
  void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) override;
  void SetClip(const Rect& rect) override;
  void ResetClip() override;

 private:
  HFONT FontHandle(const Font& font, int angleDegrees);
  HDC dc_;
  int savedState_;
  std::map<std::tuple<std::string, int, bool, bool, int>, HFONT> fonts_;
};

}  // namespace chart
