#include "chart/win32/GdiSurface.h"

#include <vector>

#include "forms/win32/Text.h"

namespace chart {

GdiSurface::GdiSurface(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

GdiSurface::~GdiSurface() {
  RestoreDC(dc_, savedState_);
  for (auto& entry : fonts_) DeleteObject(entry.second);
}

Color GdiSurface::Resolve(Color color) const {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return color & 0xFFFFFFu;
}

void GdiSurface::FillRect(const Rect& rect, Color color) {
  RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  SetDCBrushColor(dc_, Resolve(color));
  ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiSurface::Polyline(const Point* points, std::size_t count, Color color, int width) {
  if (count < 2) return;
  static_assert(sizeof(Point) == sizeof(POINT), "chart points are laid out as POINTs");
  HPEN pen = nullptr;
  if (width <= 1) {
    SelectObject(dc_, GetStockObject(DC_PEN));
    SetDCPenColor(dc_, Resolve(color));
  } else {
    pen = CreatePen(PS_SOLID, width, Resolve(color));
    SelectObject(dc_, pen);
  }
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), static_cast<int>(count));
  if (pen) {
    SelectObject(dc_, GetStockObject(DC_PEN));
    DeleteObject(pen);
  }
}

void GdiSurface::DottedPolyline(const Point* points, std::size_t count, Color color) {
  if (count < 2) return;
  HPEN pen = CreatePen(PS_DOT, 1, Resolve(color));
  HGDIOBJ old = SelectObject(dc_, pen);
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), static_cast<int>(count));
  SelectObject(dc_, old);
  DeleteObject(pen);
}

HFONT GdiSurface::FontHandle(const Font& font, int angleDegrees) {
  auto key = std::make_tuple(font.Name, font.Height, font.Bold, font.Italic, angleDegrees);
  HFONT& handle = fonts_[key];
  if (!handle) {
    LOGFONTW lf{};
    lf.lfHeight = -font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfEscapement = lf.lfOrientation = angleDegrees * 10;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    std::wstring face = forms::Widen(font.Name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    handle = CreateFontIndirectW(&lf);
  }
  return handle;
}

Size GdiSurface::TextExtent(const Font& font, std::string_view text) {
  std::wstring wide = forms::Widen(text);
  SelectObject(dc_, FontHandle(font, 0));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  if (wide.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    size.cy = metrics.tmHeight;
  }
  return {size.cx, size.cy};
}

void GdiSurface::Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) {
  std::wstring wide = forms::Widen(text);
  if (wide.empty()) return;
  SelectObject(dc_, FontHandle(font, angleDegrees));
  SetTextColor(dc_, Resolve(font.Color));
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void GdiSurface::SetClip(const Rect& rect) {
  HRGN region = CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

void GdiSurface::ResetClip() { SelectClipRgn(dc_, nullptr); }

}  // namespace chart
