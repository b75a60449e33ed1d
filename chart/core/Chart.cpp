#include "chart/core/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chart/core/AxisPainter.h"
#include "chart/core/SeriesPainter.h"
#include "forms/core/Exception.h"

namespace chart {

namespace {

constexpr Color kShadowColor = clGray;

void HorizontalLine(Surface& surface, int x0, int x1, int y, Color color) {
  surface.FillRect({x0, y, x1, y + 1}, color);
}

void VerticalLine(Surface& surface, int x, int y0, int y1, Color color) {
  surface.FillRect({x, y0, x + 1, y1}, color);
}

// A bevel of `width` pixels just inside `r`; raised lights the top and left edges.
void PaintBevel(Surface& surface, const Rect& r, BevelStyle style, int width) {
  if (style == BevelStyle::None) return;
  const Color light = style == BevelStyle::Raised ? clBtnHighlight : clBtnShadow;
  const Color dark = style == BevelStyle::Raised ? clBtnShadow : clBtnHighlight;
  for (int k = 0; k < width; ++k) {
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Top + k, light);
    VerticalLine(surface, r.Left + k, r.Top + k, r.Bottom - k, light);
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Bottom - 1 - k, dark);
    VerticalLine(surface, r.Right - 1 - k, r.Top + k + 1, r.Bottom - k, dark);
  }
}

int BevelSpace(BevelStyle style, int width) { return style == BevelStyle::None ? 0 : width; }

// A one-pixel frame just inside `r`.
void PaintFrame(Surface& surface, const Rect& r) {
  const Point frame[] = {{r.Left, r.Top},
                         {r.Right - 1, r.Top},
                         {r.Right - 1, r.Bottom - 1},
                         {r.Left, r.Bottom - 1},
                         {r.Left, r.Top}};
  surface.Polyline(frame, 5, clBlack, 1);
}

}  // namespace

Chart::Chart() {
  // The right axis draws no grid over the left one's unless asked to.
  right_.SetGridVisible(false);
}

void Chart::PartChanged(Change change) {
  ++version_;
  if (change != Change::Keyed) ++contentVersion_;
  // Added points only ever make more pages; anything else can leave fewer.
  if (change != Change::PointsAdded) page_ = std::min(page_, NumPages());
  if (OnChange) OnChange();
}

void Chart::Changed() { PartChanged(Change::Settings); }

Chart::PictureKey Chart::DrawnPictureKey() const {
  PictureKey key{contentVersion_, {}, {left_.Title(), bottom_.Title(), right_.Title()}, page_};
  key.Active.reserve(series_.size());
  for (const auto& s : series_) key.Active.push_back(s->Active());
  return key;
}

chart::Series& Chart::AddSeries(std::string name) {
  ChangeListener* owner = this;
  series_.push_back(std::make_unique<chart::Series>(std::move(name), owner));
  // The series of a run hold the same times: stored once while they stay the same.
  if (series_.size() > 1) series_.back()->ShareTimesWith(*series_.front());
  Changed();
  return *series_.back();
}

chart::Series& Chart::Series(int index) {
  return const_cast<chart::Series&>(std::as_const(*this).Series(index));
}

const chart::Series& Chart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) {
    throw forms::ERangeError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *series_[static_cast<std::size_t>(index)];
}

void Chart::SetTitleText(std::string text) {
  SetProperty(titleText_, std::move(text), [this] { Changed(); });
}

void Chart::SetTitleFont(const Font& font) {
  SetProperty(titleFont_, font, [this] { Changed(); });
}

void Chart::SetPanelColor(Color color) {
  SetProperty(panelColor_, color, [this] { Changed(); });
}

void Chart::SetBevelOuter(BevelStyle style) {
  SetProperty(bevelOuter_, style, [this] { Changed(); });
}

void Chart::SetBevelInner(BevelStyle style) {
  SetProperty(bevelInner_, style, [this] { Changed(); });
}

void Chart::SetBevelWidth(int pixels) {
  SetProperty(
      bevelWidth_, pixels, [this] { Changed(); },
      [](int p) {
        if (p < 0) throw forms::ERangeError("Bevel width must not be negative");
      });
}

void Chart::SetView3D(bool view3D) {
  SetProperty(view3D_, view3D, [this] { Changed(); });
}

void Chart::SetBackWallColor(Color color) {
  SetProperty(backWallColor_, color, [this] { Changed(); });
}

void Chart::SetBackWallTransparent(bool transparent) {
  SetProperty(backWallTransparent_, transparent, [this] { Changed(); });
}

void Chart::SetMaxPointsPerPage(int points) {
  SetProperty(
      maxPointsPerPage_, points, [this] { Changed(); },
      [](int p) {
        if (p < 0) throw forms::ERangeError("MaxPointsPerPage must not be negative");
      });
}

void Chart::SetPage(int page) {
  SetProperty(page_, std::clamp(page, 1, NumPages()), [this] { Changed(); });
}

void Chart::SetScaleLastPage(bool scale) {
  SetProperty(scaleLastPage_, scale, [this] { Changed(); });
}

const chart::Series* Chart::PagingSeries() const {
  for (const auto& s : series_) {
    if (s->Active()) return s.get();
  }
  return series_.empty() ? nullptr : series_.front().get();
}

std::vector<const chart::Series*> Chart::RangeSeries() const {
  std::vector<const chart::Series*> active, all;
  for (const auto& s : series_) {
    all.push_back(s.get());
    if (s->Active()) active.push_back(s.get());
  }
  return active.empty() ? all : active;
}

int Chart::NumPages() const {
  const chart::Series* paging = PagingSeries();
  if (maxPointsPerPage_ == 0 || paging == nullptr) return 1;
  const std::size_t n = static_cast<std::size_t>(maxPointsPerPage_);
  const std::size_t pages = (paging->Count() + n - 1) / n;
  return static_cast<int>(std::clamp<std::size_t>(pages, 1, std::numeric_limits<int>::max()));
}

bool Chart::RightAxisShown() const {
  for (const auto& s : series_) {
    if (s->Active() && s->ValueAxis() == ValueAxis::Right) return true;
  }
  return false;
}

ValueRange Chart::BottomRange() const {
  if (!bottom_.Automatic()) return NormalizeRange(bottom_.Minimum(), bottom_.Maximum());
  const chart::Series* paging = PagingSeries();
  if (maxPointsPerPage_ > 0 && paging != nullptr && paging->Count() > 0) {
    const std::size_t n = static_cast<std::size_t>(maxPointsPerPage_);
    const std::size_t count = paging->Count();
    const std::size_t first = std::min((static_cast<std::size_t>(page_) - 1) * n, count - 1);
    const std::size_t last = std::min(first + n, count) - 1;
    const double start = paging->X(first);
    double end = paging->X(last);
    // A NaN x sorts last; the page then ends at the greatest number.
    if (std::isnan(end)) end = paging->MaxXValue();
    const std::size_t onPage = last - first + 1;
    if (!scaleLastPage_ && onPage < n && onPage > 1) {
      end = start + (end - start) * static_cast<double>(n - 1) / static_cast<double>(onPage - 1);
    }
    return NormalizeRange(start, end);
  }
  bool any = false;
  double lo = 0, hi = 0;
  for (const chart::Series* s : RangeSeries()) {
    if (!s->HasXValues()) continue;
    lo = any ? std::min(lo, s->MinXValue()) : s->MinXValue();
    hi = any ? std::max(hi, s->MaxXValue()) : s->MaxXValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

ValueRange Chart::ValueRangeOf(const Axis& axis, ValueAxis side) const {
  if (!axis.Automatic()) return NormalizeRange(axis.Minimum(), axis.Maximum());
  bool any = false;
  double lo = 0, hi = 0;
  for (const chart::Series* s : RangeSeries()) {
    if (!s->HasYValues() || s->ValueAxis() != side) continue;
    lo = any ? std::min(lo, s->MinYValue()) : s->MinYValue();
    hi = any ? std::max(hi, s->MaxYValue()) : s->MaxYValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

ValueRange Chart::LeftRange() const { return ValueRangeOf(left_, ValueAxis::Left); }

ValueRange Chart::RightRange() const { return ValueRangeOf(right_, ValueAxis::Right); }

void Chart::Draw(Surface& surface, chart::Size size) {
  if (layoutVersion_ != version_ || layoutSurface_ != &surface ||
      layout_.Size.Width != size.Width || layout_.Size.Height != size.Height) {
    layout_ = ComputeLayout(surface, size);
    layoutVersion_ = version_;
    layoutSurface_ = &surface;
  }
  Paint(surface, layout_);
}

void Chart::DrawExport(Surface& surface, chart::Size size) const {
  Paint(surface, ComputeLayout(surface, size));
}

void Chart::Paint(Surface& surface, const ChartLayout& layout) const {
  const Rect whole{0, 0, layout.Size.Width, layout.Size.Height};
  surface.ResetClip();
  surface.FillRect(whole, panelColor_);
  PaintBevel(surface, whole, bevelOuter_, bevelWidth_);
  const int outer = BevelSpace(bevelOuter_, bevelWidth_);
  PaintBevel(surface, {outer, outer, whole.Right - outer, whole.Bottom - outer}, bevelInner_,
             bevelWidth_);

  if (!titleText_.empty()) {
    const Size extent = surface.TextExtent(titleFont_, titleText_);
    const Rect& t = layout.TitleRect;
    surface.Text(t.Left + (t.Width() - extent.Width) / 2, t.Top, titleFont_, titleText_, 0);
  }

  const Rect& plot = layout.PlotRect;
  if (!backWallTransparent_) surface.FillRect(plot, backWallColor_);

  if (plot.Width() > 0 && plot.Height() > 0) {
    surface.SetClip(plot);
    PaintGrid(surface, left_, layout.Left, AxisSide::Left, layout);
    PaintGrid(surface, bottom_, layout.Bottom, AxisSide::Bottom, layout);
    if (layout.RightShown) PaintGrid(surface, right_, layout.Right, AxisSide::Right, layout);
    for (const auto& s : series_) {
      if (!s->Active() || s->Count() == 0) continue;
      PaintSeriesLine(surface, layout, s->XValues(), s->YValues(), s->ValueAxis(),
                      s->SeriesColor());
    }
    surface.ResetClip();
  }

  // Frame of the plotting area; its sides are the axis lines.
  PaintFrame(surface, {plot.Left - 1, plot.Top - 1, plot.Right + 1, plot.Bottom + 1});
  PaintAxis(surface, left_, layout.Left, AxisSide::Left, layout);
  PaintAxis(surface, bottom_, layout.Bottom, AxisSide::Bottom, layout);
  if (layout.RightShown) PaintAxis(surface, right_, layout.Right, AxisSide::Right, layout);
  PaintLegend(surface, layout);

  if (const std::optional<Rect> band = RubberBand()) {
    const Point corners[] = {{band->Left, band->Top},
                             {band->Right - 1, band->Top},
                             {band->Right - 1, band->Bottom - 1},
                             {band->Left, band->Bottom - 1},
                             {band->Left, band->Top}};
    surface.DottedPolyline(corners, 5, clBlack);
  }
}

void Chart::PaintLegend(Surface& surface, const ChartLayout& layout) const {
  if (layout.Entries.empty()) return;
  const Rect& r = layout.LegendRect;
  const int shadow = legend_.ShadowSize();
  if (shadow > 0) {
    surface.FillRect({r.Left + shadow, r.Top + shadow, r.Right + shadow, r.Bottom + shadow},
                     kShadowColor);
  }
  surface.FillRect(r, legend_.BackColor());
  PaintFrame(surface, r);
  for (const LegendEntry& entry : layout.Entries) {
    const chart::Series& s = Series(entry.SeriesIndex);
    surface.FillRect(entry.Swatch, s.SeriesColor());
    surface.Text(entry.TextAt.X, entry.TextAt.Y, legend_.EntryFont(), LegendEntryText(s), 0);
  }
}

}  // namespace chart
