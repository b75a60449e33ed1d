// The chart's drawing surface on a GDI device context: the screen's back buffer or a bitmap.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <tuple>

#include "chart/core/Surface.h"
#include "forms/win32/ScopedGdi.h"

namespace chart {

// Pens and fonts made for drawing, kept from one paint to the next.
class GdiObjects {
 public:
  HPEN Pen(int style, int width, COLORREF color);
  HFONT FontHandle(const Font& font, int angleDegrees);

 private:
  std::map<std::tuple<int, int, COLORREF>, forms::ScopedPen> pens_;
  std::map<std::tuple<std::string, int, bool, bool, int>, forms::ScopedFont> fonts_;
};

class GdiSurface : public Surface {
 public:
  // Draws with pens and fonts of its own, or with those of `objects`, which must outlive it.
  explicit GdiSurface(HDC dc, GdiObjects* objects = nullptr);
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
  HDC dc_;
  std::optional<GdiObjects> own_;
  GdiObjects& objects_;
  // Last: the DC gets its own pen and font back before any pen or font of `own_` is deleted.
  forms::ScopedSaveDC saved_;
};

}  // namespace chart
