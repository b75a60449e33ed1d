// The chart's drawing surface on a GDI device context: the screen's back buffer or a bitmap.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "chart/core/Surface.h"
#include "forms/win32/ScopedGdi.h"

namespace chart {

// Pens and fonts made for drawing, kept from one paint to the next.
class GdiObjects {
 public:
  HPEN Pen(int style, int width, COLORREF color);
  HBRUSH Brush(COLORREF color);
  HFONT FontHandle(const Font& font, int angleDegrees);
  // The extent of a text in a font as measured before, or null.
  const Size* KnownExtent(HFONT font, std::string_view text) const;
  void RememberExtent(HFONT font, std::string_view text, Size extent);
  // The ascent of a font as measured before, or -1.
  int KnownAscent(HFONT font) const;
  void RememberAscent(HFONT font, int ascent) { ascents_[font] = ascent; }

 private:
  // Axis labels change with every zoom: the measurements are dropped when there are this many.
  static constexpr std::size_t kKeptExtents = 4096;
  std::map<std::pair<HFONT, std::string>, Size, std::less<>> extents_;
  std::map<HFONT, int> ascents_;
  std::map<std::tuple<int, int, COLORREF>, forms::ScopedPen> pens_;
  std::map<COLORREF, forms::ScopedBrush> brushes_;
  std::map<std::tuple<std::string, int, bool, bool, int>, forms::ScopedFont> fonts_;
};

// On an enhanced-metafile DC it draws with pens and brushes of their own colour (a metafile
// records no colour of the DC's pen or brush) and fills as rectangles, so a metafile holds
// vectors only.
class GdiSurface : public Surface {
 public:
  // Draws with pens and fonts of its own, or with those of `objects`, which must outlive it.
  explicit GdiSurface(HDC dc, GdiObjects* objects = nullptr);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  Color Resolve(Color color) const override;
  void FillRect(const Rect& rect, Color color) override;
  void FillRects(const Rect* rects, std::size_t count, Color color) override;
  void DottedLines(const Point* ends, std::size_t lines, Color color) override;
  void Polyline(const Point* points, std::size_t count, Color color, int width) override;
  void DottedPolyline(const Point* points, std::size_t count, Color color) override;
  Size TextExtent(const Font& font, std::string_view text) override;
  int TextAscent(const Font& font) override;
  void Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) override;
  void SetClip(const Rect& rect) override;
  void ResetClip() override;

 private:
  // Selects a one-pixel solid pen of `color`.
  void SelectThinPen(COLORREF color);

  HDC dc_;
  bool metafile_;
  std::optional<GdiObjects> own_;
  GdiObjects& objects_;
  // Last: the DC gets its own pen and font back before any pen or font of `own_` is deleted.
  forms::ScopedSaveDC saved_;
};

}  // namespace chart
