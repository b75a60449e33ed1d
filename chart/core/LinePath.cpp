#include "chart/core/LinePath.h"

#include <cmath>

namespace chart {

namespace {

// Liang-Barsky: cuts the segment to the box; false when nothing of it is inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
  const double dx = x1 - x0, dy = y1 - y0;
  // Both ends inside, as nearly all segments are: the cut below would keep t0 = 0 and t1 = 1,
  // and this is its result without the divisions.
  if (x0 >= left && x0 <= right && y0 >= top && y0 <= bottom && x1 >= left && x1 <= right &&
      y1 >= top && y1 <= bottom) {
    x1 = x0 + dx;
    y1 = y0 + dy;
    return true;
  }
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  const double bx = x0 + t1 * dx, by = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  x1 = bx;
  y1 = by;
  return true;
}

Point Round(double x, double y) {
  return {static_cast<int>(RoundHalfAway(x)), static_cast<int>(RoundHalfAway(y))};
}

}  // namespace

LinePath::LinePath(Surface& surface, const Rect& clip, Color color)
    : surface_(surface),
      left_(clip.Left),
      top_(clip.Top),
      right_(clip.Right - 1),
      bottom_(clip.Bottom - 1),
      color_(color) {}

LinePath::~LinePath() = default;

void LinePath::Add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    Break();
    return;
  }
  AddColumn(RoundHalfAway(x), y, y, y, y, 1);
}

void LinePath::AddColumn(long long column, double first, double least, double greatest, double last,
                         int count) {
  if (hasColumn_ && column != column_) FlushColumn();
  if (!hasColumn_) {
    hasColumn_ = true;
    column_ = column;
    columnCount_ = 0;
    first_ = least_ = greatest_ = first;
  }
  if (columnCount_ == 0) first_ = first;
  if (least < least_) least_ = least;
  if (greatest > greatest_) greatest_ = greatest;
  last_ = last;
  columnCount_ += count;
}

void LinePath::FlushColumn() {
  if (!hasColumn_) return;
  const double x = static_cast<double>(column_);
  Vertex(x, first_);
  if (columnCount_ > 1) {
    Vertex(x, least_);
    Vertex(x, greatest_);
    Vertex(x, last_);
  }
  hasColumn_ = false;
}

void LinePath::Vertex(double x, double y) {
  if (!hasVertex_) {
    hasVertex_ = true;
    prevX_ = x;
    prevY_ = y;
    // A lone point inside the box still shows as one pixel.
    if (x >= left_ && x <= right_ && y >= top_ && y <= bottom_) line_.push_back(Round(x, y));
    return;
  }
  double x0 = prevX_, y0 = prevY_, x1 = x, y1 = y;
  prevX_ = x;
  prevY_ = y;
  if (!ClipSegment(x0, y0, x1, y1, left_, top_, right_, bottom_)) {
    Emit();
    return;
  }
  const Point a = Round(x0, y0);
  const Point b = Round(x1, y1);
  if (line_.empty() || line_.back().X != a.X || line_.back().Y != a.Y) {
    Emit();
    line_.push_back(a);
  }
  if (b.X != line_.back().X || b.Y != line_.back().Y) line_.push_back(b);
}

void LinePath::Emit() {
  if (line_.empty()) return;
  if (line_.size() == 1) {
    // The surface leaves out a polyline's last pixel, so a single pixel needs a second point.
    line_.push_back({line_[0].X + 1, line_[0].Y});
  } else {
    // Extend the last point by one pixel along the line's direction so the end pixel is drawn.
    const Point a = line_[line_.size() - 2];
    Point& b = line_.back();
    b.X += (b.X > a.X) - (b.X < a.X);
    b.Y += (b.Y > a.Y) - (b.Y < a.Y);
  }
  surface_.Polyline(line_.data(), line_.size(), color_, 1);
  line_.clear();
}

void LinePath::Break() {
  FlushColumn();
  Emit();
  hasVertex_ = false;
}

void LinePath::Finish() { Break(); }

}  // namespace chart
