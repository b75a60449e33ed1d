// The chart's view state: which part of the model is shown and how the user got there. The
// page, the axis ranges (automatic, fixed by the program, or set by a zoom or scroll), whether
// the mouse put them there, the view history and the drag in progress.
#pragma once

#include <optional>
#include <vector>

#include "chart/core/Axis.h"
#include "chart/core/ChartLayout.h"
#include "chart/core/Cursors.h"
#include "chart/core/Geometry.h"
#include "chart/core/Property.h"

namespace chart {

class ChartModel;

enum class MouseButton { Left, Right, Middle };

// The part of the view the picture shows. With the model's key it is the kept picture's key,
// compared by value: a zoom that Back undoes gives the key back. State of the view that the
// picture draws belongs here, so that the key follows it by itself.
struct ShownView {
  int Page = 1;  // 1-based
  AxisRange Bottom, Left, Right;
  bool operator==(const ShownView& other) const {
    return Page == other.Page && Bottom == other.Bottom && Left == other.Left &&
           Right == other.Right;
  }
  bool operator!=(const ShownView& other) const { return !(*this == other); }
};

class ChartView {
 public:
  // `owner` hears of every change of what is shown, as Change::View.
  explicit ChartView(ChangeListener* owner = nullptr) : owner_(owner) {}
  ChartView(const ChartView&) = delete;
  ChartView& operator=(const ChartView&) = delete;

  // Binds the model's axes to the ranges kept here (see Axis::BindRange), so a range the program
  // sets on an axis is this view's; the axes report the ranges of `used` as used. The cursors
  // snap to the samples of this model.
  void BindAxes(ChartModel& model, const ChartLayout& used);

  const ShownView& Shown() const { return shown_; }

  // Always between 1 and the model's number of pages: a larger value is lowered, a smaller one
  // raised to 1.
  int Page() const { return shown_.Page; }
  void SetPage(int page, int pages);
  // Lowers the page to `pages` without a report: the model changed and reports that itself.
  void LimitPage(int pages);

  // Mouse gestures over the plotting area (they change no drawing by themselves).
  bool AllowZoom() const { return allowZoom_; }
  void SetAllowZoom(bool allow) { allowZoom_ = allow; }
  bool AllowPanning() const { return allowPanning_; }
  void SetAllowPanning(bool allow) { allowPanning_ = allow; }

  // Left drag towards the lower right (more than kZoomThreshold pixels both ways) zooms into
  // the dragged rectangle; towards the upper left it undoes the zoom; right drag scrolls both
  // axes. Zoom and scroll fix both axes (Automatic off). Each returns whether to redraw. A drag
  // starts on `layout`, the one last drawn, and maps the mouse with it to its end. While the
  // cursors show, a left press on a cursor's line (within kCursorGrip pixels), or anywhere in
  // the plotting area with `moveCursor` (Shift held), drags that cursor (or the active one)
  // instead, and makes it the active one.
  static constexpr int kZoomThreshold = 3;
  bool MouseDown(MouseButton button, Point at, const ChartLayout& layout, bool moveCursor = false);
  bool MouseMove(Point at);
  bool MouseUp(MouseButton button, Point at);
  // Drops a drag in progress without acting on it (the window lost the mouse); true when a
  // rubber band has to go from the screen.
  bool CancelDrag();
  // The dragged zoom rectangle while a left drag is in progress.
  std::optional<Rect> RubberBand() const;
  // Whether the axes are where the mouse put them.
  bool Zoomed() const { return zoomed_; }
  // Automatic scaling again on every axis (the up-left drag). The view before it is remembered
  // when it was zoomed, so Back returns to it.
  void UndoZoom();

  // View history: each zoom, scroll (one per drag) and wheel step remembers the view it left.
  // Back restores the last one remembered (true) or does nothing when there is none (false).
  // Home is the whole view: the same as UndoZoom.
  bool Back();
  bool CanGoBack() const { return !history_.empty(); }
  void Home() { UndoZoom(); }

  // Wheel zoom around the pixel `at` of `layout` (the one last drawn): `notches` > 0 zooms in
  // (each notch shows kWheelZoom of the range), < 0 out. The time axis, or with `valueAxes` the
  // value axes (left and, when shown, right). Fixes the zoomed axes as the drag zoom does. False
  // (nothing done) outside the plotting area or for 0 notches.
  static constexpr double kWheelZoom = 0.8;
  bool Wheel(Point at, int notches, bool valueAxes, const ChartLayout& layout);

  // The two measuring cursors (Cursors.h), kept as sample times so that they keep their place
  // through zoom, scroll and resizing. They are beside ShownView: the picture does not draw
  // them, PaintMeasurements does, over it. Every placement snaps to the nearest sample of the
  // active series. Each returns whether anything changed (and reports it as Change::View).
  const std::optional<CursorPair>& Cursors() const { return cursors_; }
  // Both cursors, the first one active; nothing when no active series has a sample.
  bool PlaceCursors(double first, double second);
  bool RemoveCursors();
  bool MoveCursor(int which, double time);
  // The active cursor to the neighbouring sample (direction > 0 later, < 0 earlier).
  bool StepCursor(int direction);
  bool SwitchCursor();
  // The active cursor to the next (direction > 0) or previous marked peak (Marks' Peaks) after
  // or before where it stands.
  bool CursorToPeak(int direction);
  static constexpr int kCursorGrip = 3;
  // The cursor whose line lies within kCursorGrip pixels of column `x` on `layout` (the nearer;
  // the active one of two as near), or -1.
  int CursorAt(int x, const ChartLayout& layout) const;

  // Marks a caller shows on the chart (Cursors.h), drawn with the cursors.
  const std::optional<ChartMarks>& Marks() const { return marks_; }
  void SetMarks(std::optional<ChartMarks> marks);

 private:
  struct Drag {
    MouseButton Button = MouseButton::Left;
    Point Start;
    Point Current;
    ChartLayout Mapping;      // the layout the drag started on
    bool Remembered = false;  // the view before the drag is in the history
    int Cursor = -1;          // the cursor being moved, or -1
  };
  // One step of the view history.
  struct Remembered {
    AxisRange Bottom, Left, Right;
    bool Zoomed = false;
  };

  void Changed();
  void Fix(AxisRange& range, double minimum, double maximum);
  void SetAutomatic(AxisRange& range);
  void Pan(Drag& drag, Point at);
  void Remember();
  void Restore(const Remembered& view);

  ChangeListener* owner_;
  const ChartModel* model_ = nullptr;  // the cursors' samples
  ShownView shown_;
  std::optional<CursorPair> cursors_;
  std::optional<ChartMarks> marks_;
  bool allowZoom_ = true;
  bool allowPanning_ = true;
  bool zoomed_ = false;
  std::optional<Drag> drag_;
  std::vector<Remembered> history_;
};

}  // namespace chart
