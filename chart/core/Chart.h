// The chart: series, a time axis and one or two value axes, a legend, paging, mouse zoom and
// scroll with a view history, layout and drawing. Layout, axis painting, series painting and
// interaction each live in a file of their own (ChartLayout, AxisPainter, SeriesPainter,
// ChartInteraction).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/core/Axis.h"
#include "chart/core/Geometry.h"
#include "chart/core/Legend.h"
#include "chart/core/Series.h"
#include "chart/core/Surface.h"
#include "chart/core/Ticks.h"

namespace chart {

enum class BevelStyle { None, Raised, Lowered };
enum class MouseButton { Left, Right, Middle };

struct AxisLayout {
  ValueRange Range;
  chart::Ticks Ticks;
  std::vector<std::string> Labels;  // one per major tick
  int LabelsSize = 0;               // pixels across the axis kept for the labels
  int TitleSize = 0;                // pixels across the axis kept for the title
};

struct LegendEntry {
  int SeriesIndex = 0;
  Rect Swatch;
  Point TextAt;  // top-left corner of the entry text
};

// The pixel of a value along one axis with the scale worked out once, for the paths that map
// every point (the same value, to the last bit, as ChartLayout's XPixel and YPixelOn).
struct PixelMap {
  double Origin, HalfMin, Factor, Sign;
  double operator()(double v) const { return Origin + Sign * ((v / 2 - HalfMin) * Factor); }
};

// Where everything goes for one drawing size; the mapping helpers use PlotRect and the ranges.
struct ChartLayout {
  chart::Size Size;
  Rect TitleRect;
  Rect PlotRect;    // the plotting area; the axis lines lie just outside it
  Rect LegendRect;  // empty when the legend shows nothing
  std::vector<LegendEntry> Entries;
  AxisLayout Left;
  AxisLayout Bottom;
  AxisLayout Right;         // meaningful when RightShown
  bool RightShown = false;  // some active series is drawn against the right axis

  // Pixel of a value (not rounded) and value of a pixel; the ends of a range map to the first
  // and last pixel row or column of the plotting area.
  double XPixel(double x) const;
  double YPixel(double y) const;
  double XValue(double pixel) const;
  double YValue(double pixel) const;
  // The same for the value axis a series is drawn against.
  double YPixelOn(ValueAxis axis, double y) const;
  double YValueOn(ValueAxis axis, double pixel) const;
  PixelMap XMap() const;
  PixelMap YMapOn(ValueAxis axis) const;
  const AxisLayout& ValueAxisLayout(ValueAxis axis) const {
    return axis == ValueAxis::Right ? Right : Left;
  }
};

class Chart : private ChangeListener {
 public:
  Chart();
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  // Called by every change of what is drawn; assigning the current value calls nothing.
  std::function<void()> OnChange;

  // What the picture depends on besides the drawing's size and the system colours: equal keys
  // draw equal pictures. The series' flags and the axis titles are held as values, so a series
  // hidden and shown again or a title set and set back (as the chart window's check boxes do on
  // every tab switch) give the key back.
  struct PictureKey {
    std::uint64_t Content = 0;  // counts every other change
    std::vector<bool> Active;
    std::string AxisTitles[3];  // left, bottom, right
    int Page = 1;
    bool operator==(const PictureKey& other) const {
      return Content == other.Content && Active == other.Active && Page == other.Page &&
             std::equal(AxisTitles, AxisTitles + 3, other.AxisTitles);
    }
    bool operator!=(const PictureKey& other) const { return !(*this == other); }
  };
  PictureKey DrawnPictureKey() const;

  chart::Series& AddSeries(std::string name);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // By position; an index outside 0..SeriesCount()-1 throws forms::ERangeError.
  chart::Series& Series(int index);
  const chart::Series& Series(int index) const;

  // The title is one line of text; setting it replaces the whole text.
  const std::string& TitleText() const { return titleText_; }
  void SetTitleText(std::string text);
  const Font& TitleFont() const { return titleFont_; }
  void SetTitleFont(const Font& font);

  Axis& LeftAxis() { return left_; }
  const Axis& LeftAxis() const { return left_; }
  Axis& BottomAxis() { return bottom_; }
  const Axis& BottomAxis() const { return bottom_; }
  // The value axis on the right: drawn only while an active series is assigned to it (see
  // Series::SetValueAxis), with its own automatic range and title; otherwise the picture is that
  // of a chart without it.
  Axis& RightAxis() { return right_; }
  const Axis& RightAxis() const { return right_; }
  bool RightAxisShown() const;
  chart::Legend& Legend() { return legend_; }
  const chart::Legend& Legend() const { return legend_; }

  Color PanelColor() const { return panelColor_; }
  void SetPanelColor(Color color);
  BevelStyle BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(BevelStyle style);
  BevelStyle BevelInner() const { return bevelInner_; }
  void SetBevelInner(BevelStyle style);
  // Width of each bevel in pixels; negative throws forms::ERangeError.
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int pixels);
  // Kept for the callers that set it; the chart always draws flat.
  bool View3D() const { return view3D_; }
  void SetView3D(bool view3D);
  // The plotting area is filled with BackWallColor unless the back wall is transparent.
  Color BackWallColor() const { return backWallColor_; }
  void SetBackWallColor(Color color);
  bool BackWallTransparent() const { return backWallTransparent_; }
  void SetBackWallTransparent(bool transparent);

  // Paging: N = MaxPointsPerPage points of the paging series per page, 0 = no paging. A
  // negative N throws forms::ERangeError. Page is 1-based, always between 1 and NumPages(): a
  // larger value is lowered (also when the series shrink), a smaller one raised to 1.
  int MaxPointsPerPage() const { return maxPointsPerPage_; }
  void SetMaxPointsPerPage(int points);
  int Page() const { return page_; }
  void SetPage(int page);
  int NumPages() const;
  // True: a short last page ends the bottom axis at its last point; false: the axis keeps the
  // width the page would have with N points at the page's average spacing.
  bool ScaleLastPage() const { return scaleLastPage_; }
  void SetScaleLastPage(bool scale);

  // Mouse gestures over the plotting area (they change no drawing by themselves).
  bool AllowZoom() const { return allowZoom_; }
  void SetAllowZoom(bool allow) { allowZoom_ = allow; }
  bool AllowPanning() const { return allowPanning_; }
  void SetAllowPanning(bool allow) { allowPanning_ = allow; }

  // Left drag towards the lower right (more than kZoomThreshold pixels both ways) zooms into
  // the dragged rectangle; towards the upper left it undoes the zoom; right drag scrolls both
  // axes. Zoom and scroll fix both axes (Automatic off). Each returns whether to redraw.
  static constexpr int kZoomThreshold = 3;
  bool MouseDown(MouseButton button, Point at);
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

  // Wheel zoom around the pixel `at` of the last Draw: `notches` > 0 zooms in (each notch
  // shows kWheelZoom of the range), < 0 out. The time axis, or with `valueAxes` the value axes
  // (left and, when shown, right). Fixes the zoomed axes as the drag zoom does. False (nothing
  // done) outside the plotting area or for 0 notches.
  static constexpr double kWheelZoom = 0.8;
  bool Wheel(Point at, int notches, bool valueAxes);

  // The axis ranges automatic scaling or the fixed ranges give now (normalized).
  ValueRange BottomRange() const;
  ValueRange LeftRange() const;
  ValueRange RightRange() const;

  // Layout for a drawing of `size`, without changing anything.
  ChartLayout ComputeLayout(Surface& surface, chart::Size size) const;
  // Lays out for `size`, keeps that layout as the chart's own (PlotRect, the mouse mapping and
  // the axes' used ranges) and paints. For the screen. The layout is kept until something it
  // depends on changes, or the size or surface do.
  void Draw(Surface& surface, chart::Size size);
  // Lays out for `size` and paints, leaving the chart's own layout alone. For export.
  void DrawExport(Surface& surface, chart::Size size) const;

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
  struct Drag {
    MouseButton Button = MouseButton::Left;
    Point Start;
    Point Current;
    ChartLayout Mapping;      // the layout the drag started on
    bool Remembered = false;  // the view before the drag is in the history
  };
  struct AxisView {
    bool Automatic = true;
    double Minimum = 0, Maximum = 0;
  };
  struct View {
    AxisView Bottom, Left, Right;
    bool Zoomed = false;
  };

  void PartChanged(Change change) override;
  void Changed();
  ValueRange ValueRangeOf(const Axis& axis, ValueAxis side) const;
  // First active series in position order, else the first series; null without series.
  const chart::Series* PagingSeries() const;
  std::vector<const chart::Series*> RangeSeries() const;
  void Paint(Surface& surface, const ChartLayout& layout) const;
  void PaintLegend(Surface& surface, const ChartLayout& layout) const;
  void LayOutLegend(Surface& surface, const Rect& inner, int top, int& bottom,
                    ChartLayout& layout) const;
  std::string LegendEntryText(const chart::Series& s) const;
  void Pan(Drag& drag, Point at);
  void Remember();
  View CurrentView() const;
  void Restore(const View& view);

  std::vector<std::unique_ptr<chart::Series>> series_;
  std::string titleText_;
  Font titleFont_{"Arial", 11, clBlue};
  ChartLayout layout_;  // before the axes, which read their used ranges from it
  Axis left_{this, &layout_.Left.Range};
  Axis bottom_{this, &layout_.Bottom.Range};
  Axis right_{this, &layout_.Right.Range};
  chart::Legend legend_{this};
  Color panelColor_ = clBtnFace;
  BevelStyle bevelOuter_ = BevelStyle::Raised;
  BevelStyle bevelInner_ = BevelStyle::None;
  int bevelWidth_ = 1;
  bool view3D_ = true;
  Color backWallColor_ = clWhite;
  bool backWallTransparent_ = false;
  int maxPointsPerPage_ = 0;
  int page_ = 1;
  bool scaleLastPage_ = true;
  bool allowZoom_ = true;
  bool allowPanning_ = true;
  bool zoomed_ = false;
  std::optional<Drag> drag_;
  std::vector<View> history_;
  // The kept layout is that of (version_, size, surface) as last drawn.
  std::uint64_t version_ = 0;
  std::uint64_t contentVersion_ = 0;  // as version_, without the changes the key holds
  std::uint64_t layoutVersion_ = ~std::uint64_t{0};
  const Surface* layoutSurface_ = nullptr;
};

}  // namespace chart
