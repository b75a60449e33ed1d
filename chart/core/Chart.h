// The chart: a model (what is drawn, ChartModel.h), a view state (which part is shown and how
// the user got there, ChartView.h) and the layout of the last Draw (ChartLayout.h), which the
// mouse is mapped with. It forwards what its callers need to the three and paints with the one
// paint (ChartPaint.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "chart/core/ChartLayout.h"
#include "chart/core/ChartModel.h"
#include "chart/core/ChartPaint.h"
#include "chart/core/ChartView.h"
#include "chart/core/Readout.h"
#include "chart/core/Surface.h"

namespace chart {

class Chart : private ChangeListener {
 public:
  Chart();
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  ChartModel& Model() { return model_; }
  const ChartModel& Model() const { return model_; }
  ChartView& View() { return view_; }
  const ChartView& View() const { return view_; }

  // Called by every change of what is drawn, in the model or the view; assigning the current
  // value calls nothing.
  std::function<void()> OnChange;

  // The kept picture's key (see chart::PictureKey): the model's and the shown view's.
  using PictureKey = chart::PictureKey;
  PictureKey DrawnPictureKey() const { return PictureKeyOf(model_, view_); }

  // The model (see ChartModel).
  chart::Series& AddSeries(std::string name) { return model_.AddSeries(std::move(name)); }
  int SeriesCount() const { return model_.SeriesCount(); }
  chart::Series& Series(int index) { return model_.Series(index); }
  const chart::Series& Series(int index) const { return model_.Series(index); }
  const std::string& TitleText() const { return model_.TitleText(); }
  void SetTitleText(std::string text) { model_.SetTitleText(std::move(text)); }
  const Font& TitleFont() const { return model_.TitleFont(); }
  void SetTitleFont(const Font& font) { model_.SetTitleFont(font); }
  Axis& LeftAxis() { return model_.LeftAxis(); }
  const Axis& LeftAxis() const { return model_.LeftAxis(); }
  Axis& BottomAxis() { return model_.BottomAxis(); }
  const Axis& BottomAxis() const { return model_.BottomAxis(); }
  Axis& RightAxis() { return model_.RightAxis(); }
  const Axis& RightAxis() const { return model_.RightAxis(); }
  bool RightAxisShown() const { return model_.RightAxisShown(); }
  chart::Legend& Legend() { return model_.Legend(); }
  const chart::Legend& Legend() const { return model_.Legend(); }
  Color PanelColor() const { return model_.PanelColor(); }
  void SetPanelColor(Color color) { model_.SetPanelColor(color); }
  BevelStyle BevelOuter() const { return model_.BevelOuter(); }
  void SetBevelOuter(BevelStyle style) { model_.SetBevelOuter(style); }
  BevelStyle BevelInner() const { return model_.BevelInner(); }
  void SetBevelInner(BevelStyle style) { model_.SetBevelInner(style); }
  int BevelWidth() const { return model_.BevelWidth(); }
  void SetBevelWidth(int pixels) { model_.SetBevelWidth(pixels); }
  bool View3D() const { return model_.View3D(); }
  void SetView3D(bool view3D) { model_.SetView3D(view3D); }
  Color BackWallColor() const { return model_.BackWallColor(); }
  void SetBackWallColor(Color color) { model_.SetBackWallColor(color); }
  bool BackWallTransparent() const { return model_.BackWallTransparent(); }
  void SetBackWallTransparent(bool transparent) { model_.SetBackWallTransparent(transparent); }
  int MaxPointsPerPage() const { return model_.MaxPointsPerPage(); }
  void SetMaxPointsPerPage(int points) { model_.SetMaxPointsPerPage(points); }
  int NumPages() const { return model_.NumPages(); }
  bool ScaleLastPage() const { return model_.ScaleLastPage(); }
  void SetScaleLastPage(bool scale) { model_.SetScaleLastPage(scale); }

  // The view state (see ChartView); the gestures map the mouse with the layout of the last Draw.
  // The page is always between 1 and NumPages(), also when the series shrink.
  int Page() const { return view_.Page(); }
  void SetPage(int page) { view_.SetPage(page, model_.NumPages()); }
  bool AllowZoom() const { return view_.AllowZoom(); }
  void SetAllowZoom(bool allow) { view_.SetAllowZoom(allow); }
  bool AllowPanning() const { return view_.AllowPanning(); }
  void SetAllowPanning(bool allow) { view_.SetAllowPanning(allow); }
  static constexpr int kZoomThreshold = ChartView::kZoomThreshold;
  bool MouseDown(MouseButton button, Point at, bool moveCursor = false) {
    return view_.MouseDown(button, at, layout_, moveCursor);
  }
  bool MouseMove(Point at) { return view_.MouseMove(at); }
  bool MouseUp(MouseButton button, Point at) { return view_.MouseUp(button, at); }
  bool CancelDrag() { return view_.CancelDrag(); }
  std::optional<Rect> RubberBand() const { return view_.RubberBand(); }
  bool Zoomed() const { return view_.Zoomed(); }
  void UndoZoom() { view_.UndoZoom(); }
  bool Back() { return view_.Back(); }
  bool CanGoBack() const { return view_.CanGoBack(); }
  void Home() { view_.Home(); }
  static constexpr double kWheelZoom = ChartView::kWheelZoom;
  bool Wheel(Point at, int notches, bool valueAxes) {
    return view_.Wheel(at, notches, valueAxes, layout_);
  }

  // The axis ranges automatic scaling or the fixed ranges give now (normalized).
  ValueRange BottomRange() const;
  ValueRange LeftRange() const;
  ValueRange RightRange() const;

  // Layout for a drawing of `size`, without changing anything.
  ChartLayout ComputeLayout(Surface& surface, chart::Size size) const;
  // Lays out for `size`, keeps that layout as the chart's own (PlotRect, the mouse mapping and
  // the axes' used ranges) and paints. For the screen. The layout is kept until the model or
  // the shown view change, or the size or surface do.
  void Draw(Surface& surface, chart::Size size);
  // Lays out for `size` and paints, leaving the chart's own layout alone. For export; with
  // `measurements` the cursors and marks (PaintMeasurements) over the picture.
  void DrawExport(Surface& surface, chart::Size size, bool measurements = false) const;

  // The measuring cursors and the marks (see ChartView), placed through the last Draw's layout.
  const std::optional<CursorPair>& Cursors() const { return view_.Cursors(); }
  // Both cursors at pixel columns of the last Draw, snapped to samples.
  bool PlaceCursorsAt(int first, int second) {
    return view_.PlaceCursors(layout_.XValue(first), layout_.XValue(second));
  }
  // The first cursor at column `x`, the second a quarter of the plotting area's width to its
  // right, or to its left where the area ends; `x` outside the area counts as its middle. With
  // two or more marked peaks, on the peak nearest `x` and the next one (the one before at the
  // last): Δt is then a period.
  bool PlaceCursorsAround(int x);
  bool RemoveCursors() { return view_.RemoveCursors(); }
  bool StepCursor(int direction) { return view_.StepCursor(direction); }
  bool SwitchCursor() { return view_.SwitchCursor(); }
  bool CursorToPeak(int direction) { return view_.CursorToPeak(direction); }
  void SetMarks(std::optional<ChartMarks> marks) { view_.SetMarks(std::move(marks)); }
  // The cursor box's lines (see CursorLines), empty without cursors.
  std::vector<std::string> CursorBoxLines(const forms::FormatSettings& settings) const;

  // The layout of the last Draw.
  const ChartLayout& Layout() const { return layout_; }
  Rect PlotRect() const { return layout_.PlotRect; }
  Rect LegendRect() const { return layout_.LegendRect; }
  Rect TitleRect() const { return layout_.TitleRect; }
  double XValueAt(double pixel) const { return layout_.XValue(pixel); }
  double YValueAt(double pixel) const { return layout_.YValue(pixel); }
  double XPixelOf(double x) const { return layout_.XPixel(x); }
  double YPixelOf(double y) const { return layout_.YPixel(y); }

 private:
  void PartChanged(Change change) override;

  ChartLayout layout_;  // before the view, which binds the axes' used ranges to it
  ChartModel model_{this};
  ChartView view_{this};
  // The kept layout is that of (model version, shown view, size, surface) as last drawn.
  std::uint64_t layoutVersion_ = ~std::uint64_t{0};
  ShownView layoutView_;
  const Surface* layoutSurface_ = nullptr;
};

// The readout for pixel column `x` of the chart's last Draw (see Readout.h).
inline std::optional<Readout> ReadoutAt(const Chart& chart, int x) {
  return ReadoutAt(chart.Model(), chart.Layout(), x);
}

}  // namespace chart
