// Turns a stream of x-ordered pixel positions into clipped polylines on a surface. Where
// several points fall into one pixel column only the column's first, least, greatest and last
// positions are kept, which draws the same pixels as every point would.
#pragma once

#include <vector>

#include "chart/core/Geometry.h"
#include "chart/core/Surface.h"

namespace chart {

// Rounds half away from zero, as std::llround does, without a library call (the paint path
// rounds every point). Values beyond +-4e18 give +-4e18.
inline long long RoundHalfAway(double v) {
  if (!(v < 4e18)) return v != v ? 0 : 4000000000000000000LL;
  if (!(v > -4e18)) return -4000000000000000000LL;
  long long t = static_cast<long long>(v);  // towards zero; v - t is exact
  const double fraction = v - static_cast<double>(t);
  if (fraction >= 0.5) {
    ++t;
  } else if (fraction <= -0.5) {
    --t;
  }
  return t;
}

class LinePath {
 public:
  // Lines are cut to `clip` (exclusive right and bottom, as for Rect).
  LinePath(Surface& surface, const Rect& clip, Color color);
  LinePath(const LinePath&) = delete;
  LinePath& operator=(const LinePath&) = delete;
  ~LinePath();

  // The next position, in pixels; x must not decrease. A non-finite y breaks the line.
  void Add(double x, double y);
  // What Add of `count` finite points whose x rounds to `column` would do, from their first,
  // least, greatest and last y.
  void AddColumn(long long column, double first, double least, double greatest, double last,
                 int count);
  // Ends the current line; the next Add starts a new one.
  void Break();
  // Draws what is left.
  void Finish();

 private:
  void FlushColumn();
  void Vertex(double x, double y);
  void Emit();

  Surface& surface_;
  double left_, top_, right_, bottom_;
  Color color_;

  bool hasColumn_ = false;
  long long column_ = 0;
  int columnCount_ = 0;
  double first_ = 0, least_ = 0, greatest_ = 0, last_ = 0;

  bool hasVertex_ = false;
  double prevX_ = 0, prevY_ = 0;
  std::vector<Point> line_;
};

}  // namespace chart
