/*
 * Draws the chart's shapes and texts with GDI on one device context, and caches the pens, brushes,
 * fonts and text measurements this takes. Each drawing call resolves its colour, selects the
 * objects it needs and draws at once, so none depends on a pen, brush or font left selected by an
 * earlier one. The cache keeps ownership of the handles it gives out, and measurements are keyed
 * by font handle, so handles and measurements belong to the same cache.
 */
#include "chart/win32/GdiSurface.h"

#include <string>
#include <vector>

#include "forms/win32/Graphics.h"
#include "forms/win32/Text.h"

namespace chart {

// The entry is made before the pen. If CreatePen fails it stays empty, null is returned and the
// next request tries again.
HPEN GdiObjects::Pen(int style, int width, COLORREF color) {
  forms::ScopedPen& pen = pens_[std::make_tuple(style, width, color)];
  if (!pen) pen.Reset(CreatePen(style, width, color));
  return pen.Get();
}

HBRUSH GdiObjects::Brush(COLORREF color) {
  forms::ScopedBrush& brush = brushes_[color];
  if (!brush) brush.Reset(CreateSolidBrush(color));
  return brush.Get();
}

// Colour is not part of the key because Text sets it on the DC, so fonts differing only in colour
// share a handle and its measurements. The angle is, since GDI fixes it when the font is made.
HFONT GdiObjects::FontHandle(const Font& font, int angleDegrees) {
  forms::ScopedFont& handle =
      fonts_[std::make_tuple(font.Name, font.Height, font.Bold, font.Italic, angleDegrees)];
  if (!handle) {
    // GDI counts angles in tenths of a degree: 90 becomes 900.
    LOGFONTW lf = forms::LogicalFont(font);
    // Rotated text needs an outline face.
    lf.lfEscapement = lf.lfOrientation = angleDegrees * 10;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    handle.Reset(CreateFontIndirectW(&lf));
  }
  return handle.Get();
}

// The pointer leads into the map and dies when RememberExtent empties it, so copy the size before
// measuring another text.
const Size* GdiObjects::KnownExtent(HFONT font, std::string_view text) const {
  const auto found = extents_.find(std::make_pair(font, std::string(text)));
  return found == extents_.end() ? nullptr : &found->second;
}

// A full map is emptied before the insertion, so it never holds more than kKeptExtents entries.
void GdiObjects::RememberExtent(HFONT font, std::string_view text, Size extent) {
  if (extents_.size() >= kKeptExtents) extents_.clear();
  extents_.emplace(std::make_pair(font, std::string(text)), extent);
}

int GdiObjects::KnownAscent(HFONT font) const {
  const auto found = ascents_.find(font);
  return found == ascents_.end() ? -1 : found->second;
}

// own_ is filled only when no cache is passed, and must be declared before objects_, which may
// refer to it. saved_ comes before the body so that the modes set there are undone with it.
GdiSurface::GdiSurface(HDC dc, GdiObjects* objects)
    : dc_(dc),
      metafile_(GetObjectType(dc) == OBJ_ENHMETADC),
      own_(objects ? std::nullopt : std::optional<GdiObjects>(std::in_place)),
      objects_(objects ? *objects : *own_),
      saved_(dc) {
  // Keeps the background visible between dots and behind letters.
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

GdiSurface::~GdiSurface() = default;

// System colours are looked up at each call, so a changed scheme shows at the next drawing.
// 0x8000000F asks for index 15.
Color GdiSurface::Resolve(Color color) const {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return color & 0xFFFFFFu;
}

void GdiSurface::SelectThinPen(COLORREF color) {
  if (metafile_) {
    SelectObject(dc_, objects_.Pen(PS_SOLID, 1, color));
    return;
  }
  SelectObject(dc_, GetStockObject(DC_PEN));
  SetDCPenColor(dc_, color);
}

void GdiSurface::FillRect(const Rect& rect, Color color) {
  if (metafile_) {
    // A rectangle without an outline covers the pixels the fill covers, and stays a vector.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    SelectObject(dc_, GetStockObject(NULL_PEN));
    SelectObject(dc_, objects_.Brush(Resolve(color)));
    // With a null pen GDI draws one pixel less in each direction. Left 10 and Right 20 are passed
    // as 10 and 21, filling columns 10 to 19.
    Rectangle(dc_, rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
    return;
  }
  RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  SetDCBrushColor(dc_, Resolve(color));
  ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

namespace {

// Lines from ends[2k] to ends[2k + 1] with the selected pen, in one call.
void Segments(HDC dc, const POINT* ends, std::size_t lines) {
  if (lines == 0) return;
  const std::vector<DWORD> twoEach(lines, 2);
  PolyPolyline(dc, ends, twoEach.data(), static_cast<DWORD>(lines));
}

}  // namespace

void GdiSurface::FillRects(const Rect* rects, std::size_t count, Color color) {
  // One pixel thin ones are segments of a one-pixel pen, which leaves out its end point: the
  // same pixels as the fill, in one call for all of them (a call costs microseconds under Wine).
  std::vector<POINT> ends;
  ends.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    // A single pixel also comes here: (5, 10) to (5, 11) paints just (5, 10).
    if (r.Width() == 1 && r.Height() > 0) {
      ends.push_back({r.Left, r.Top});
      ends.push_back({r.Left, r.Bottom});
    } else if (r.Height() == 1 && r.Width() > 0) {
      ends.push_back({r.Left, r.Top});
      ends.push_back({r.Right, r.Top});
    } else {
      FillRect(r, color);  // as the fill takes it, inverted ones too
    }
  }
  // Thicker rectangles are already drawn by now; sharing one colour, their order does not matter.
  if (ends.empty()) return;
  SelectThinPen(Resolve(color));
  Segments(dc_, ends.data(), ends.size() / 2);
}

void GdiSurface::Polyline(const Point* points, std::size_t count, Color color, int width) {
  if (count < 2) return;
  static_assert(sizeof(Point) == sizeof(POINT), "chart points are laid out as POINTs");
  if (width <= 1) {
    SelectThinPen(Resolve(color));
  } else {
    SelectObject(dc_, objects_.Pen(PS_SOLID, width, Resolve(color)));
  }
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), static_cast<int>(count));
}

void GdiSurface::DottedPolyline(const Point* points, std::size_t count, Color color) {
  if (count < 2) return;
  // GDI dots such a pen only at width 1.
  SelectObject(dc_, objects_.Pen(PS_DOT, 1, Resolve(color)));
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), static_cast<int>(count));
}

void GdiSurface::DottedLines(const Point* ends, std::size_t lines, Color color) {
  if (lines == 0) return;
  // Each polyline of a PolyPolyline starts the pen's dots afresh, as a call of its own does.
  SelectObject(dc_, objects_.Pen(PS_DOT, 1, Resolve(color)));
  Segments(dc_, reinterpret_cast<const POINT*>(ends), lines);
}

// Measured unrotated, whatever angle the text is drawn at later.
Size GdiSurface::TextExtent(const Font& font, std::string_view text) {
  HFONT handle = objects_.FontHandle(font, 0);
  if (const Size* known = objects_.KnownExtent(handle, text)) return *known;
  std::wstring wide = forms::Widen(text);
  SelectObject(dc_, handle);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  // Empty text has no width but still gets the height of a line.
  if (wide.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    size.cy = metrics.tmHeight;
  }
  objects_.RememberExtent(handle, text, {size.cx, size.cy});
  return {size.cx, size.cy};
}

int GdiSurface::TextAscent(const Font& font) {
  HFONT handle = objects_.FontHandle(font, 0);
  int ascent = objects_.KnownAscent(handle);
  if (ascent >= 0) return ascent;
  SelectObject(dc_, handle);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  ascent = metrics.tmAscent;
  objects_.RememberAscent(handle, ascent);
  return ascent;
}

void GdiSurface::Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) {
  std::wstring wide = forms::Widen(text);
  if (wide.empty()) return;
  SelectObject(dc_, objects_.FontHandle(font, angleDegrees));
  SetTextColor(dc_, Resolve(font.Color));
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void GdiSurface::SetClip(const Rect& rect) {
  forms::ScopedRegion region(CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom));
  SelectClipRgn(dc_, region.Get());  // the DC keeps a copy
}

// A null region removes clipping altogether instead of returning to an earlier clip.
void GdiSurface::ResetClip() { SelectClipRgn(dc_, nullptr); }

}  // namespace chart
