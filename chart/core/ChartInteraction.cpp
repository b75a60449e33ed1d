// Mouse gestures, wheel zoom and the view history of the chart.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/core/Chart.h"

namespace chart {

namespace {

// Views kept for Back; the oldest go first.
constexpr std::size_t kHistoryLength = 1000;
// A wheel zoom stops before the range becomes too narrow to tell from a flat one.
constexpr double kNarrowestZoom = 1e-10;

// Turns an overflow to infinity back into the largest finite double; a NaN passes through and is
// refused by the width test in ZoomAround.
double Finite(double v) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  return std::clamp(v, -kLargest, kLargest);
}

// `r` scaled by `factor` around `at`, or nothing when the result would be too narrow.
std::optional<ValueRange> ZoomAround(const ValueRange& r, double at, double factor) {
  // Halving before subtracting keeps the distance finite even for a range as wide as double
  // allows. The value under the mouse keeps its relative place: 0..100 around 25 with factor 0.5
  // gives 12.5..62.5, where 25 is still a quarter of the way along.
  const double below = (at / 2 - r.Min / 2) * factor;
  const double above = (r.Max / 2 - at / 2) * factor;
  const ValueRange zoomed{Finite(at - 2 * below), Finite(at + 2 * above)};
  const double half = HalfSpan(zoomed);
  // Written as negated "greater than" tests so that a NaN is refused too. The limit grows with the
  // distance from zero: around 1e6 the half span must stay above 1e-4.
  if (!(half > std::fabs(zoomed.Min / 2 + zoomed.Max / 2) * kNarrowestZoom) ||
      !(half > kLeastWidth)) {
    return std::nullopt;
  }
  return zoomed;
}

}  // namespace

bool Chart::MouseDown(MouseButton button, Point at) {
  if (drag_) return false;
  const bool allowed = (button == MouseButton::Left && allowZoom_) ||
                       (button == MouseButton::Right && allowPanning_);
  if (!allowed || !layout_.PlotRect.Contains(at)) return false;
  // The layout is copied, so pixels keep their meaning for the whole drag even if the chart is
  // laid out again meanwhile.
  drag_ = Drag{button, at, at, layout_};
  return false;
}

bool Chart::MouseMove(Point at) {
  if (!drag_) return false;
  if (at.X == drag_->Current.X && at.Y == drag_->Current.Y) return false;
  drag_->Current = at;
  if (drag_->Button == MouseButton::Right) Pan(*drag_, at);
  return true;
}

void Chart::Pan(Drag& drag, Point at) {
  // Offsets from the drag's start on the layout it started on, so the ranges follow the mouse
  // without waiting for a redraw in between.
  const ChartLayout& m = drag.Mapping;
  // One history entry per drag, taken before the first change, so a single Back undoes the whole
  // pan.
  if (!drag.Remembered) {
    Remember();
    drag.Remembered = true;
  }
  // Start minus current, so the content follows the mouse: with 0..100 over 101 pixels, moving 10
  // pixels right gives -10..90.
  const double dx = m.XValue(drag.Start.X) - m.XValue(at.X);
  const double dy = m.YValue(drag.Start.Y) - m.YValue(at.Y);
  zoomed_ = true;
  bottom_.SetMinMax(m.Bottom.Range.Min + dx, m.Bottom.Range.Max + dx);
  left_.SetMinMax(m.Left.Range.Min + dy, m.Left.Range.Max + dy);
  if (m.RightShown) {
    const double dr =
        m.YValueOn(ValueAxis::Right, drag.Start.Y) - m.YValueOn(ValueAxis::Right, at.Y);
    right_.SetMinMax(m.Right.Range.Min + dr, m.Right.Range.Max + dr);
  }
}

bool Chart::MouseUp(MouseButton button, Point at) {
  if (!drag_ || drag_->Button != button) return false;
  Drag drag = *drag_;
  // Must be asked before the reset, since RubberBand reads drag_.
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  if (button == MouseButton::Right) {
    if (at.X == drag.Current.X && at.Y == drag.Current.Y) {
      return at.X != drag.Start.X || at.Y != drag.Start.Y;
    }
    // The copy carries the Remembered flag along, so this last step adds no second history entry.
    Pan(drag, at);
    return true;
  }
  const int dx = at.X - drag.Start.X;
  const int dy = at.Y - drag.Start.Y;
  // Down and to the right zooms into the band, up and to the left undoes the zoom; both directions
  // must pass the threshold.
  if (dx > kZoomThreshold && dy > kZoomThreshold) {
    const ChartLayout& m = drag.Mapping;
    // The button may be released outside the plot. The start lies inside it, so only the right and
    // bottom ends need limiting.
    const int x1 = std::min(at.X, m.PlotRect.Right - 1);
    const int y1 = std::min(at.Y, m.PlotRect.Bottom - 1);
    Remember();
    zoomed_ = true;
    bottom_.SetMinMax(m.XValue(drag.Start.X), m.XValue(x1));
    // Pixel rows grow downwards, so the lower edge of the band gives the minimum.
    left_.SetMinMax(m.YValue(y1), m.YValue(drag.Start.Y));
    if (m.RightShown) {
      right_.SetMinMax(m.YValueOn(ValueAxis::Right, y1),
                       m.YValueOn(ValueAxis::Right, drag.Start.Y));
    }
    return true;
  }
  if (dx < -kZoomThreshold && dy < -kZoomThreshold) {
    UndoZoom();
    return true;
  }
  // No range changes here, but a band that was showing has to be reported so that it disappears.
  return hadBand;
}

// Drops the drag without touching the ranges: a pan keeps what it has moved so far, and Back can
// still undo it.
bool Chart::CancelDrag() {
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  return hadBand;
}

std::optional<Rect> Chart::RubberBand() const {
  if (!drag_ || drag_->Button != MouseButton::Left) return std::nullopt;
  const Point a = drag_->Start, b = drag_->Current;
  if (a.X == b.X && a.Y == b.Y) return std::nullopt;
  // The added 1 makes the exclusive edges take in the far corner's pixel: 10 to 14 gives 10..15.
  return Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
              std::max(a.Y, b.Y) + 1};
}

void Chart::UndoZoom() {
  // Saved while zoomed_ is still set, and only then, so repeated calls do not fill the history
  // with equal views.
  if (zoomed_) Remember();
  zoomed_ = false;
  bottom_.SetAutomatic(true);
  left_.SetAutomatic(true);
  right_.SetAutomatic(true);
}

bool Chart::Wheel(Point at, int notches, bool valueAxes) {
  if (notches == 0 || !layout_.PlotRect.Contains(at)) return false;
  const double factor = std::pow(kWheelZoom, notches);
  if (!valueAxes) {
    const auto x = ZoomAround(layout_.Bottom.Range, layout_.XValue(at.X), factor);
    if (!x) return false;
    Remember();
    zoomed_ = true;
    bottom_.SetMinMax(x->Min, x->Max);
    return true;
  }
  const auto y = ZoomAround(layout_.Left.Range, layout_.YValue(at.Y), factor);
  std::optional<ValueRange> r;
  if (layout_.RightShown) {
    r = ZoomAround(layout_.Right.Range, layout_.YValueOn(ValueAxis::Right, at.Y), factor);
    // Every range is worked out before Remember, so a refused zoom on either value axis leaves
    // both axes and the history untouched.
    if (!r) return false;
  }
  if (!y) return false;
  Remember();
  zoomed_ = true;
  left_.SetMinMax(y->Min, y->Max);
  if (r) right_.SetMinMax(r->Min, r->Max);
  return true;
}

Chart::View Chart::CurrentView() const {
  auto of = [](const Axis& a) { return AxisView{a.Automatic(), a.Minimum(), a.Maximum()}; };
  return {of(bottom_), of(left_), of(right_), zoomed_};
}

// Call it before changing an axis or zoomed_, as it saves the state at the moment of the call.
void Chart::Remember() {
  if (history_.size() == kHistoryLength) history_.erase(history_.begin());
  history_.push_back(CurrentView());
}

void Chart::Restore(const View& view) {
  auto set = [](Axis& a, const AxisView& v) {
    // An axis that was automatic becomes so again instead of being pinned to its saved limits.
    if (v.Automatic) {
      a.SetAutomatic(true);
    } else {
      a.SetMinMax(v.Minimum, v.Maximum);
    }
  };
  zoomed_ = view.Zoomed;
  set(bottom_, view.Bottom);
  set(left_, view.Left);
  set(right_, view.Right);
}

bool Chart::Back() {
  if (history_.empty()) return false;
  const View view = history_.back();
  history_.pop_back();
  // Restore does not call Remember, so repeated calls walk back through the history until it is
  // empty.
  Restore(view);
  return true;
}

}  // namespace chart
