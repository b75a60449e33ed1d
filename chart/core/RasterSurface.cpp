/*
 * Draws into a row-major buffer of pixels. Each fill or polyline takes the clip box and converts
 * its colour once, then writes only inside that box, which is what keeps the writes within the
 * buffer. Both kinds of polyline share one line walker and differ in the callback that plots; text
 * becomes filled rectangles and so is clipped as fills are. A clip stays in force until replaced
 * or reset.
 */
#include "chart/core/RasterSurface.h"

#include <algorithm>
#include <cstdlib>

#include "chart/core/FixedMetrics.h"

namespace chart {

// pixels_ is sized from width_ and height_, so they must stay declared before it. A negative size
// counts as 0.
RasterSurface::RasterSurface(int width, int height, std::uint32_t ground)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ground) {}

Color RasterSurface::Resolve(Color color) const { return ClassicSystemColor(color); }

std::uint32_t RasterSurface::ToPixel(Color color) const {
  const Color c = Resolve(color);
  // Swaps the red and blue bytes and drops the top one: 0x00112233 becomes 0x00332211.
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

std::uint32_t RasterSurface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

// May come out inverted: a clip from 120 to 150 on a surface 100 wide gives Left 120, Right 100.
Rect RasterSurface::ClipBox() const {
  Rect box{0, 0, width_, height_};
  if (clip_) {
    box.Left = std::max(box.Left, clip_->Left);
    box.Top = std::max(box.Top, clip_->Top);
    box.Right = std::min(box.Right, clip_->Right);
    box.Bottom = std::min(box.Bottom, clip_->Bottom);
  }
  return box;
}

void RasterSurface::Plot(int x, int y, std::uint32_t pixel, const Rect& box) {
  if (!box.Contains({x, y})) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = pixel;
}

void RasterSurface::FillRect(const Rect& rect, Color color) {
  const Rect box = ClipBox();
  const std::uint32_t pixel = ToPixel(color);
  const int left = std::max(rect.Left, box.Left), right = std::min(rect.Right, box.Right);
  const int top = std::max(rect.Top, box.Top), bottom = std::min(rect.Bottom, box.Bottom);
  for (int y = top; y < bottom; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    // The end must not precede the start: with left 10 and right 4 both become 10 and nothing is
    // written.
    std::fill(row + left, row + std::max(left, right), pixel);
  }
}

template <typename PlotFn>
void RasterSurface::Line(Point a, Point b, PlotFn&& plot) {
  // Coordinates far outside the buffer are walked too; callers keep them near the surface.
  long long x = a.X, y = a.Y;
  // Widened before subtracting, since the difference of two ints may not fit an int.
  const long long dx = std::llabs(static_cast<long long>(b.X) - a.X);
  const long long dy = -std::llabs(static_cast<long long>(b.Y) - a.Y);
  const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  long long err = dx + dy;
  while (x != b.X || y != b.Y) {
    plot(static_cast<int>(x), static_cast<int>(y));
    // Both tests use the error from before either step, so x and y can move together: (0,0) to
    // (4,2) plots (0,0), (1,1), (2,1), (3,2).
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void RasterSurface::Polyline(const Point* points, std::size_t count, Color color, int width) {
  const Rect box = ClipBox();
  const std::uint32_t pixel = ToPixel(color);
  const int w = std::max(width, 1);
  // An even width puts its extra pixel right and below: width 4 covers x - 1 to x + 2.
  const int before = (w - 1) / 2;
  for (std::size_t i = 1; i < count; ++i) {
    Line(points[i - 1], points[i], [&](int x, int y) {
      if (w == 1) {
        Plot(x, y, pixel, box);
        return;
      }
      for (int oy = 0; oy < w; ++oy) {
        for (int ox = 0; ox < w; ++ox) Plot(x - before + ox, y - before + oy, pixel, box);
      }
    });
  }
}

void RasterSurface::DottedPolyline(const Point* points, std::size_t count, Color color) {
  const Rect box = ClipBox();
  const std::uint32_t pixel = ToPixel(color);
  // Counts across segments and through clipped pixels, so neither corners nor the clip shift the
  // dots.
  long long step = 0;
  for (std::size_t i = 1; i < count; ++i) {
    Line(points[i - 1], points[i], [&](int x, int y) {
      if (step++ % 2 == 0) Plot(x, y, pixel, box);
    });
  }
}

Size RasterSurface::TextExtent(const Font& font, std::string_view text) {
  return FixedTextExtent(font, text);
}

void RasterSurface::Text(int x, int y, const Font& font, std::string_view text, int angleDegrees) {
  const Size extent = FixedTextExtent(font, text);
  const int count = CodePointCount(text);
  // count divides below, so it must not be 0.
  if (count == 0 || extent.Height == 0) return;
  const Color saved = font.Color;
  int index = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // One box per code point, a blank left empty.
    std::size_t next = pos + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const bool blank = text.substr(pos, next - pos) == " ";
    // Edges are scaled from the whole extent so rounding does not add up: width 20 over 3
    // characters gives 0-5, 6-12 and 13-19, right edge exclusive, leaving a one-pixel gap between
    // boxes.
    const int from = extent.Width * index / count;
    const int to = extent.Width * (index + 1) / count - 1;
    if (!blank && to > from) {
      const int inset = extent.Height / 5;
      if (angleDegrees == 90) {
        // Upright text runs upwards from y, so the larger offset gives the top.
        FillRect({x + inset, y - to, x + extent.Height, y - from}, saved);
      } else {
        FillRect({x + from, y + inset, x + to, y + extent.Height}, saved);
      }
    }
    ++index;
    pos = next;
  }
}

void RasterSurface::SetClip(const Rect& rect) { clip_ = rect; }

void RasterSurface::ResetClip() { clip_.reset(); }

}  // namespace chart
