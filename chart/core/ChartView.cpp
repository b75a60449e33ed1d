/*
 * Turns mouse gestures, wheel steps and cursor commands into axis ranges, a page and cursor times,
 * and reports changes to the owner. A drag runs from MouseDown through MouseMove to MouseUp or
 * CancelDrag, on a copy of the layout it started on. Zooming and scrolling call Remember before
 * they touch a range, since Back can only restore what was stored by then. BindAxes has to come
 * before any cursor is placed, because cursors snap to the bound model's samples.
 */
#include "chart/core/ChartView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/core/ChartModel.h"

namespace chart {

namespace {

// Views kept for Back; the oldest go first.
constexpr std::size_t kHistoryLength = 1000;
// A wheel zoom stops before the range becomes too narrow to tell from a flat one.
constexpr double kNarrowestZoom = 1e-10;

// Brings an infinite result back to the largest finite double, so a range never gets an infinite
// end.
double Finite(double v) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  return std::clamp(v, -kLargest, kLargest);
}

// `r` scaled by `factor` around `at`, or nothing when the result would be too narrow.
std::optional<ValueRange> ZoomAround(const ValueRange& r, double at, double factor) {
  // Works with halves because the full width of a range near the limits of double would overflow.
  // For 0 to 100 around 25 with factor 0.8, below is 10 and above is 30. The result is 5 to 85,
  // where 25 still lies a quarter of the way along.
  const double below = (at / 2 - r.Min / 2) * factor;
  const double above = (r.Max / 2 - at / 2) * factor;
  const ValueRange zoomed{Finite(at - 2 * below), Finite(at + 2 * above)};
  const double half = HalfSpan(zoomed);
  // The least width grows with the distance from zero: around 1e6 the half width must exceed 1e-4.
  // Written as !(a > b) so that a NaN is refused too.
  if (!(half > std::fabs(zoomed.Min / 2 + zoomed.Max / 2) * kNarrowestZoom) ||
      !(half > kLeastWidth)) {
    return std::nullopt;
  }
  return zoomed;
}

}  // namespace

// The axes get the addresses of this view's ranges and of those in `used`, so the view and that
// layout have to stay in place while the axes are in use.
void ChartView::BindAxes(ChartModel& model, const ChartLayout& used) {
  model_ = &model;
  model.BottomAxis().BindRange(&shown_.Bottom, owner_, &used.Bottom.Range);
  model.LeftAxis().BindRange(&shown_.Left, owner_, &used.Left.Range);
  model.RightAxis().BindRange(&shown_.Right, owner_, &used.Right.Range);
}

void ChartView::Changed() {
  if (owner_ != nullptr) owner_->PartChanged(Change::View);
}

void ChartView::Fix(AxisRange& range, double minimum, double maximum) {
  if (range.Fix(minimum, maximum)) Changed();
}

void ChartView::SetAutomatic(AxisRange& range) {
  SetProperty(range.Automatic, true, [this] { Changed(); });
}

void ChartView::SetPage(int page, int pages) {
  // std::clamp needs its bounds in order, so `pages` must be at least 1.
  SetProperty(shown_.Page, std::clamp(page, 1, pages), [this] { Changed(); });
}

void ChartView::LimitPage(int pages) { shown_.Page = std::min(shown_.Page, pages); }

bool ChartView::MouseDown(MouseButton button, Point at, const ChartLayout& layout,
                          bool moveCursor) {
  // A second button pressed during a drag is ignored; the first one keeps it.
  if (drag_) return false;
  if (cursors_ && button == MouseButton::Left && layout.PlotRect.Contains(at)) {
    const int grip = CursorAt(at.X, layout);
    // A press that neither hits a cursor line nor asks to move the cursor falls through to the
    // zoom drag below.
    if (grip >= 0 || moveCursor) {
      const int which = grip >= 0 ? grip : cursors_->Active;
      drag_ = Drag{button, at, at, layout};
      drag_->Cursor = which;
      bool changed = false;
      if (cursors_->Active != which) {
        cursors_->Active = which;
        changed = true;
      }
      // The call stands left of || so that it runs even when `changed` is already true. A cursor
      // gripped by its line does not jump on the press; it moves with the mouse.
      if (moveCursor && grip < 0) changed = MoveCursor(which, layout.XValue(at.X)) || changed;
      if (changed) Changed();
      return changed;
    }
  }
  const bool allowed = (button == MouseButton::Left && allowZoom_) ||
                       (button == MouseButton::Right && allowPanning_);
  if (!allowed || !layout.PlotRect.Contains(at)) return false;
  drag_ = Drag{button, at, at, layout};
  return false;
}

bool ChartView::MouseMove(Point at) {
  if (!drag_) return false;
  // A repeated event at the same pixel causes no work and no redraw.
  if (at.X == drag_->Current.X && at.Y == drag_->Current.Y) return false;
  drag_->Current = at;
  if (drag_->Cursor >= 0) return MoveCursor(drag_->Cursor, drag_->Mapping.XValue(at.X));
  // Scrolling takes effect at once. For a zoom drag only Current moves on, from which RubberBand
  // makes the rectangle to redraw.
  if (drag_->Button == MouseButton::Right) Pan(*drag_, at);
  return true;
}

void ChartView::Pan(Drag& drag, Point at) {
  // Offsets from the drag's start on the layout it started on, so the ranges follow the mouse
  // without waiting for a redraw in between.
  const ChartLayout& m = drag.Mapping;
  // Remembered on the first movement, not on the press, so a plain right click adds no step to the
  // history.
  if (!drag.Remembered) {
    Remember();
    drag.Remembered = true;
  }
  // Start minus current, so the curve moves with the mouse. On a range of 0 to 100 over 200
  // pixels, dragging 20 to the right gives dx = -10 and shows -10 to 90.
  const double dx = m.XValue(drag.Start.X) - m.XValue(at.X);
  const double dy = m.YValue(drag.Start.Y) - m.YValue(at.Y);
  // Set before Fix, which reports to the owner, so that an owner asking Zoomed() during the report
  // gets the new answer.
  zoomed_ = true;
  Fix(shown_.Bottom, m.Bottom.Range.Min + dx, m.Bottom.Range.Max + dx);
  Fix(shown_.Left, m.Left.Range.Min + dy, m.Left.Range.Max + dy);
  if (m.RightShown) {
    const double dr =
        m.YValueOn(ValueAxis::Right, drag.Start.Y) - m.YValueOn(ValueAxis::Right, at.Y);
    Fix(shown_.Right, m.Right.Range.Min + dr, m.Right.Range.Max + dr);
  }
}

bool ChartView::MouseUp(MouseButton button, Point at) {
  if (!drag_ || drag_->Button != button) return false;
  // The drag is copied and dropped before anything is reported, so an owner that repaints finds no
  // rubber band. hadBand has to be read before the reset.
  Drag drag = *drag_;
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  if (drag.Cursor >= 0) {
    return at.X != drag.Current.X && MoveCursor(drag.Cursor, drag.Mapping.XValue(at.X));
  }
  if (button == MouseButton::Right) {
    // MouseMove has already scrolled to this point; what is left is to say whether the mouse is
    // away from where it started.
    if (at.X == drag.Current.X && at.Y == drag.Current.Y) {
      return at.X != drag.Start.X || at.Y != drag.Start.Y;
    }
    // The copy carries the Remembered flag, so this last step adds no second history entry.
    Pan(drag, at);
    return true;
  }
  const int dx = at.X - drag.Start.X;
  const int dy = at.Y - drag.Start.Y;
  if (dx > kZoomThreshold && dy > kZoomThreshold) {
    const ChartLayout& m = drag.Mapping;
    // The button may be released outside the plotting area, so the end is held to its last column
    // and row. With Right = 500, a release at 620 counts as 499.
    const int x1 = std::min(at.X, m.PlotRect.Right - 1);
    const int y1 = std::min(at.Y, m.PlotRect.Bottom - 1);
    Remember();
    zoomed_ = true;
    Fix(shown_.Bottom, m.XValue(drag.Start.X), m.XValue(x1));
    // Pixel rows grow downwards and values upwards, so the lower row y1 gives the minimum.
    Fix(shown_.Left, m.YValue(y1), m.YValue(drag.Start.Y));
    if (m.RightShown) {
      Fix(shown_.Right, m.YValueOn(ValueAxis::Right, y1),
          m.YValueOn(ValueAxis::Right, drag.Start.Y));
    }
    return true;
  }
  if (dx < -kZoomThreshold && dy < -kZoomThreshold) {
    UndoZoom();
    return true;
  }
  // Too short a drag, or one towards another corner, changes no range, but a band already on the
  // screen has to be erased.
  return hadBand;
}

// Scrolling or cursor movement already done by the drag stays; nothing is rolled back.
bool ChartView::CancelDrag() {
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  return hadBand;
}

std::optional<Rect> ChartView::RubberBand() const {
  if (!drag_ || drag_->Button != MouseButton::Left || drag_->Cursor >= 0) return std::nullopt;
  const Point a = drag_->Start, b = drag_->Current;
  if (a.X == b.X && a.Y == b.Y) return std::nullopt;
  // The ends are sorted, so the drag may go in any direction, and the + 1 takes in the last pixel.
  // From (30, 40) to (10, 15) gives 10, 15, 31, 41.
  return Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
              std::max(a.Y, b.Y) + 1};
}

void ChartView::UndoZoom() {
  // Remembered while zoomed_ is still true, so Back restores the flag as well. Calling this again
  // when not zoomed adds no entries.
  if (zoomed_) Remember();
  zoomed_ = false;
  SetAutomatic(shown_.Bottom);
  SetAutomatic(shown_.Left);
  SetAutomatic(shown_.Right);
}

bool ChartView::Wheel(Point at, int notches, bool valueAxes, const ChartLayout& layout) {
  if (notches == 0 || !layout.PlotRect.Contains(at)) return false;
  // Two notches in give 0.64 of the range, one notch out gives 1.25 of it.
  const double factor = std::pow(kWheelZoom, notches);
  if (!valueAxes) {
    const auto x = ZoomAround(layout.Bottom.Range, layout.XValue(at.X), factor);
    if (!x) return false;
    // Only after ZoomAround has succeeded, so a refused step leaves no entry in the history.
    Remember();
    zoomed_ = true;
    Fix(shown_.Bottom, x->Min, x->Max);
    return true;
  }
  const auto y = ZoomAround(layout.Left.Range, layout.YValue(at.Y), factor);
  std::optional<ValueRange> r;
  if (layout.RightShown) {
    r = ZoomAround(layout.Right.Range, layout.YValueOn(ValueAxis::Right, at.Y), factor);
    // Left and right zoom together or not at all; both results are known before either axis
    // changes.
    if (!r) return false;
  }
  if (!y) return false;
  Remember();
  zoomed_ = true;
  Fix(shown_.Left, y->Min, y->Max);
  if (r) Fix(shown_.Right, r->Min, r->Max);
  return true;
}

void ChartView::Remember() {
  if (history_.size() == kHistoryLength) history_.erase(history_.begin());
  // Only ranges and the zoom flag are stored, so Back leaves the page, cursors and marks alone.
  history_.push_back({shown_.Bottom, shown_.Left, shown_.Right, zoomed_});
}

void ChartView::Restore(const Remembered& view) {
  // An automatic axis keeps the ends it had, as setting Automatic on an axis does.
  auto set = [this](AxisRange& range, const AxisRange& to) {
    if (to.Automatic) {
      SetAutomatic(range);
    } else {
      Fix(range, to.Minimum, to.Maximum);
    }
  };
  zoomed_ = view.Zoomed;
  set(shown_.Bottom, view.Bottom);
  set(shown_.Left, view.Left);
  set(shown_.Right, view.Right);
}

bool ChartView::Back() {
  if (history_.empty()) return false;
  // Copied, because pop_back destroys the entry.
  const Remembered view = history_.back();
  history_.pop_back();
  Restore(view);
  return true;
}

bool ChartView::PlaceCursors(double first, double second) {
  if (!model_) return false;
  const std::optional<double> a = NearestSampleTime(*model_, first);
  const std::optional<double> b = NearestSampleTime(*model_, second);
  // Both times must be found before anything is stored, so a failure leaves existing cursors where
  // they are.
  if (!a || !b) return false;
  CursorPair placed;
  placed.Time[0] = *a;
  placed.Time[1] = *b;
  if (cursors_ && *cursors_ == placed) return false;
  cursors_ = placed;
  Changed();
  return true;
}

bool ChartView::RemoveCursors() {
  if (!cursors_) return false;
  cursors_.reset();
  // A drag moving a cursor ends with the cursors; a zoom or scroll drag goes on.
  if (drag_ && drag_->Cursor >= 0) drag_.reset();
  Changed();
  return true;
}

bool ChartView::MoveCursor(int which, double time) {
  if (!cursors_ || !model_ || which < 0 || which > 1) return false;
  const std::optional<double> t = NearestSampleTime(*model_, time);
  // While the mouse stays nearest to the same sample, nothing changes and nothing is reported.
  if (!t || *t == cursors_->Time[which]) return false;
  cursors_->Time[which] = *t;
  Changed();
  return true;
}

bool ChartView::StepCursor(int direction) {
  if (!cursors_ || !model_ || direction == 0) return false;
  double& t = cursors_->Time[cursors_->Active];
  const std::optional<double> next = NeighbourSampleTime(*model_, t, direction);
  if (!next) return false;
  t = *next;
  Changed();
  return true;
}

bool ChartView::SwitchCursor() {
  if (!cursors_) return false;
  cursors_->Active = 1 - cursors_->Active;
  Changed();
  return true;
}

bool ChartView::CursorToPeak(int direction) {
  if (!cursors_ || !marks_ || !model_ || direction == 0) return false;
  const int active = cursors_->Active;
  const double at = cursors_->Time[active];
  // A peak lies between samples: the cursor goes to the sample nearest it, so the next peak is
  // the nearest one whose sample lies beyond the cursor's.
  std::optional<double> target;
  // Looks at every peak and keeps the closest one in the direction, so the peaks need not be
  // sorted. With peaks at samples 1, 4 and 9 and the cursor on 4, forwards finds 9 and backwards
  // 1; the strict comparison skips the peak it stands on.
  for (const ChartMarks::Mark& peak : marks_->Peaks) {
    const std::optional<double> t = NearestSampleTime(*model_, peak.Time);
    if (!t || !(direction > 0 ? *t > at : *t < at)) continue;
    if (!target || (direction > 0 ? *t < *target : *t > *target)) target = *t;
  }
  if (!target) return false;
  cursors_->Time[active] = *target;
  Changed();
  return true;
}

int ChartView::CursorAt(int x, const ChartLayout& layout) const {
  if (!cursors_) return -1;
  int found = -1;
  double nearest = 0;
  // The active cursor is tested first and the other replaces it only when strictly nearer, so the
  // active one wins a tie.
  for (int which : {cursors_->Active, 1 - cursors_->Active}) {
    const double d = std::fabs(layout.XPixel(cursors_->Time[which]) - x);
    // The extra half pixel makes up for rounding: a line at 100.4 is drawn on column 100, and
    // column 97, three away, is still within reach at 3.4.
    if (d <= kCursorGrip + 0.5 && (found < 0 || d < nearest)) {
      found = which;
      nearest = d;
    }
  }
  return found;
}

void ChartView::SetMarks(std::optional<ChartMarks> marks) {
  // Unchanged means both empty or both set and equal; the values are compared only when both
  // exist.
  if (marks.has_value() == marks_.has_value() && (!marks || *marks == *marks_)) return;
  marks_ = std::move(marks);
  Changed();
}

}  // namespace chart
