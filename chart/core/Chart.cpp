#include "chart/core/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chart/core/LinePath.h"
#include "forms/core/Exception.h"
#include "forms/core/NumberFormat.h"

namespace chart {

namespace {

constexpr int kMarginX = 6;     // between the bevel and the content, left and right
constexpr int kMarginY = 4;     // the same, top and bottom
constexpr int kGap = 4;         // between the title, axis titles and labels
constexpr int kLabelGap = 2;    // between a tick and its label
constexpr int kTickSpace = 12;  // free pixels between two labels at least
constexpr int kLegendPad = 3;
constexpr int kLegendSpacing = 8;  // between two legend entries on a row
constexpr Color kGridColor = clGray;
constexpr Color kShadowColor = clGray;

// Splits a label at each blank when multi-line labels are asked for.
std::vector<std::string> LabelLines(const std::string& label, bool multiLine) {
  std::vector<std::string> lines;
  if (!multiLine) {
    lines.push_back(label);
    return lines;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = label.find(' ', start);
    lines.push_back(label.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return lines;
}

Size LabelExtent(Surface& surface, const Axis& axis, const std::string& label) {
  Size extent;
  for (const std::string& line : LabelLines(label, axis.LabelsMultiLine())) {
    const Size e = surface.TextExtent(axis.LabelsFont(), line);
    extent.Width = std::max(extent.Width, e.Width);
    extent.Height += e.Height;
  }
  return extent;
}

int LineHeight(Surface& surface, const Font& font) { return surface.TextExtent(font, "Ag").Height; }

std::vector<std::string> FormatLabels(const Axis& axis, const std::vector<double>& values) {
  std::vector<std::string> labels;
  labels.reserve(values.size());
  for (double v : values) labels.push_back(forms::FormatFloat(axis.LabelsFormat(), v));
  return labels;
}

int Widest(Surface& surface, const Axis& axis, const std::vector<std::string>& labels) {
  int widest = 0;
  for (const std::string& l : labels)
    widest = std::max(widest, LabelExtent(surface, axis, l).Width);
  return widest;
}

int Tallest(Surface& surface, const Axis& axis, const std::vector<std::string>& labels) {
  int tallest = 0;
  for (const std::string& l : labels) {
    tallest = std::max(tallest, LabelExtent(surface, axis, l).Height);
  }
  return tallest;
}

int TitleSpace(Surface& surface, const Axis& axis) {
  if (axis.TitleSize() > 0) return axis.TitleSize();
  if (axis.Title().empty()) return 0;
  return surface.TextExtent(axis.TitleFont(), axis.Title()).Height;
}

int OuterTick(const Axis& axis) { return std::max(axis.TickLength(), axis.MinorTickLength()); }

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

Rect Inset(const Rect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

int BevelSpace(BevelStyle style, int width) { return style == BevelStyle::None ? 0 : width; }

}  // namespace

double ChartLayout::XPixel(double x) const {
  const double span = Bottom.Range.Max - Bottom.Range.Min;
  const double pixels = std::max(PlotRect.Width() - 1, 0);
  return PlotRect.Left + (x - Bottom.Range.Min) * (pixels / span);
}

double ChartLayout::YPixel(double y) const {
  const double span = Left.Range.Max - Left.Range.Min;
  const double pixels = std::max(PlotRect.Height() - 1, 0);
  return PlotRect.Bottom - 1 - (y - Left.Range.Min) * (pixels / span);
}

double ChartLayout::XValue(double pixel) const {
  const double pixels = PlotRect.Width() - 1;
  if (pixels <= 0) return Bottom.Range.Min;
  return Bottom.Range.Min +
         (pixel - PlotRect.Left) * ((Bottom.Range.Max - Bottom.Range.Min) / pixels);
}

double ChartLayout::YValue(double pixel) const {
  const double pixels = PlotRect.Height() - 1;
  if (pixels <= 0) return Left.Range.Min;
  return Left.Range.Min +
         (PlotRect.Bottom - 1 - pixel) * ((Left.Range.Max - Left.Range.Min) / pixels);
}

Chart::Chart() {
  left_.onChange_ = [this] { Changed(); };
  bottom_.onChange_ = [this] { Changed(); };
  legend_.onChange_ = [this] { Changed(); };
}

void Chart::Changed() {
  if (OnChange) OnChange();
}

void Chart::SeriesChanged() {
  // Clearing a series or switching the paging series can leave fewer pages.
  page_ = std::min(page_, NumPages());
  Changed();
}

chart::Series& Chart::AddSeries(std::string name) {
  series_.push_back(std::make_unique<chart::Series>(std::move(name)));
  chart::Series& added = *series_.back();
  added.onChange_ = [this] { SeriesChanged(); };
  SeriesChanged();
  return added;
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
  if (text == titleText_) return;
  titleText_ = std::move(text);
  Changed();
}

void Chart::SetTitleFont(const Font& font) {
  if (font == titleFont_) return;
  titleFont_ = font;
  Changed();
}

void Chart::SetPanelColor(Color color) {
  if (color == panelColor_) return;
  panelColor_ = color;
  Changed();
}

void Chart::SetBevelOuter(BevelStyle style) {
  if (style == bevelOuter_) return;
  bevelOuter_ = style;
  Changed();
}

void Chart::SetBevelInner(BevelStyle style) {
  if (style == bevelInner_) return;
  bevelInner_ = style;
  Changed();
}

void Chart::SetBevelWidth(int pixels) {
  if (pixels == bevelWidth_) return;
  if (pixels < 0) throw forms::ERangeError("Bevel width must not be negative");
  bevelWidth_ = pixels;
  Changed();
}

void Chart::SetView3D(bool view3D) {
  if (view3D == view3D_) return;
  view3D_ = view3D;
  Changed();
}

void Chart::SetBackWallColor(Color color) {
  if (color == backWallColor_) return;
  backWallColor_ = color;
  Changed();
}

void Chart::SetBackWallTransparent(bool transparent) {
  if (transparent == backWallTransparent_) return;
  backWallTransparent_ = transparent;
  Changed();
}

void Chart::SetMaxPointsPerPage(int points) {
  if (points == maxPointsPerPage_) return;
  if (points < 0) throw forms::ERangeError("MaxPointsPerPage must not be negative");
  maxPointsPerPage_ = points;
  page_ = std::min(page_, NumPages());
  Changed();
}

void Chart::SetPage(int page) {
  page = std::clamp(page, 1, NumPages());
  if (page == page_) return;
  page_ = page;
  Changed();
}

void Chart::SetScaleLastPage(bool scale) {
  if (scale == scaleLastPage_) return;
  scaleLastPage_ = scale;
  Changed();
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
    if (!s->hasX_) continue;
    lo = any ? std::min(lo, s->MinXValue()) : s->MinXValue();
    hi = any ? std::max(hi, s->MaxXValue()) : s->MaxXValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

ValueRange Chart::LeftRange() const {
  if (!left_.Automatic()) return NormalizeRange(left_.Minimum(), left_.Maximum());
  bool any = false;
  double lo = 0, hi = 0;
  for (const chart::Series* s : RangeSeries()) {
    if (!s->hasY_) continue;
    lo = any ? std::min(lo, s->MinYValue()) : s->MinYValue();
    hi = any ? std::max(hi, s->MaxYValue()) : s->MaxYValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

ChartLayout Chart::ComputeLayout(Surface& surface, chart::Size size) const {
  ChartLayout layout;
  layout.Size = size;
  layout.Bottom.Range = BottomRange();
  layout.Left.Range = LeftRange();

  const int bevel = BevelSpace(bevelOuter_, bevelWidth_) + BevelSpace(bevelInner_, bevelWidth_);
  const Rect inner = Inset({0, 0, size.Width, size.Height}, bevel + kMarginX, bevel + kMarginY);
  int top = inner.Top;
  int bottom = inner.Bottom;

  const int titleHeight = LineHeight(surface, titleFont_);
  layout.TitleRect = {inner.Left, top, inner.Right, top + titleHeight};
  top += titleHeight + kGap;

  // Legend: rows of entries, laid out from the bottom up.
  std::vector<int> entries;
  for (int i = 0; i < SeriesCount(); ++i) {
    if (series_[static_cast<std::size_t>(i)]->Active()) entries.push_back(i);
  }
  if (legend_.Visible() && !entries.empty()) {
    std::vector<int> textWidths;
    int widest = 0;
    for (int i : entries) {
      const int w = surface.TextExtent(legend_.EntryFont(), Series(i).LegendText()).Width;
      textWidths.push_back(w);
      widest = std::max(widest, w);
    }
    const int swatch = widest * legend_.ColorWidthPercent() / 100 + 4;
    const int rowHeight = LineHeight(surface, legend_.EntryFont()) + 2;
    const int shadow = legend_.ShadowSize();
    const int available = std::max(inner.Width() - shadow - 2 * kLegendPad, 1);
    // Row of each entry and its x offset within the row.
    std::vector<int> rowOf, xOf;
    std::vector<int> rowWidths{0};
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const int width = swatch + kGap + textWidths[k];
      int& row = rowWidths.back();
      if (row > 0 && row + kLegendSpacing + width > available) rowWidths.push_back(0);
      int& current = rowWidths.back();
      if (current > 0) current += kLegendSpacing;
      rowOf.push_back(static_cast<int>(rowWidths.size()) - 1);
      xOf.push_back(current);
      current += width;
    }
    const int contentWidth = *std::max_element(rowWidths.begin(), rowWidths.end());
    const int width = contentWidth + 2 * kLegendPad;
    const int height = static_cast<int>(rowWidths.size()) * rowHeight + 2 * kLegendPad;
    const int free = inner.Width() - width - shadow;
    int left = inner.Left + free / 2 + free * legend_.HorizMarginPercent() / 100;
    left = std::max(inner.Left, std::min(left, inner.Right - width - shadow));
    const int legendBottom = bottom - shadow;
    layout.LegendRect = {left, legendBottom - height, left + width, legendBottom};
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const int x = left + kLegendPad + xOf[k];
      const int y = layout.LegendRect.Top + kLegendPad + rowOf[k] * rowHeight;
      LegendEntry entry;
      entry.SeriesIndex = entries[k];
      entry.Swatch = {x, y + 2, x + swatch, y + rowHeight - 2};
      entry.TextAt = {x + swatch + kGap, y + 1};
      layout.Entries.push_back(entry);
    }
    const int gap =
        legend_.VertMargin() > 0 ? legend_.VertMargin() : (layout.LegendRect.Top - top) * 4 / 100;
    bottom = layout.LegendRect.Top - gap;
  }

  // Bottom axis: its label height does not depend on the ticks (one line, or as many lines as
  // the range's end labels have).
  AxisLayout& bx = layout.Bottom;
  const std::vector<std::string> bottomEnds = FormatLabels(bottom_, {bx.Range.Min, bx.Range.Max});
  bx.LabelsSize =
      bottom_.LabelsSize() > 0 ? bottom_.LabelsSize() : Tallest(surface, bottom_, bottomEnds);
  bx.TitleSize = TitleSpace(surface, bottom_);
  Rect plot;
  plot.Bottom = bottom - 1 - OuterTick(bottom_) - kLabelGap - bx.LabelsSize -
                (bx.TitleSize > 0 ? kGap + bx.TitleSize : 0);
  const int leftLabelHeight = LineHeight(surface, left_.LabelsFont());
  plot.Top = top + leftLabelHeight / 2 + 1;
  plot.Bottom = std::max(plot.Bottom, plot.Top);

  // Left axis: ticks from the plot height, then the width of their labels.
  AxisLayout& lx = layout.Left;
  lx.Ticks = ComputeTicks(lx.Range.Min, lx.Range.Max, plot.Height(), leftLabelHeight + kTickSpace);
  lx.Labels = FormatLabels(left_, lx.Ticks.Major);
  if (left_.LabelsMultiLine()) {
    // Multi-line labels need room for their tallest label between ticks.
    const int tallest = Tallest(surface, left_, lx.Labels);
    if (tallest > leftLabelHeight) {
      lx.Ticks = ComputeTicks(lx.Range.Min, lx.Range.Max, plot.Height(), tallest + kTickSpace);
      lx.Labels = FormatLabels(left_, lx.Ticks.Major);
    }
  }
  lx.LabelsSize = left_.LabelsSize() > 0 ? left_.LabelsSize() : Widest(surface, left_, lx.Labels);
  lx.TitleSize = TitleSpace(surface, left_);
  plot.Left = inner.Left + (lx.TitleSize > 0 ? lx.TitleSize + kGap : 0) + lx.LabelsSize +
              kLabelGap + OuterTick(left_) + 1;
  plot.Right = inner.Right - std::max(Widest(surface, bottom_, bottomEnds) / 2, kGap);
  plot.Right = std::max(plot.Right, plot.Left);

  // Bottom ticks: widen the spacing until the widest label fits between two ticks.
  double spacing = Widest(surface, bottom_, bottomEnds) + kTickSpace;
  for (int attempt = 0; attempt < 4; ++attempt) {
    bx.Ticks = ComputeTicks(bx.Range.Min, bx.Range.Max, plot.Width(), spacing);
    bx.Labels = FormatLabels(bottom_, bx.Ticks.Major);
    const double stepPixels =
        bx.Ticks.Step * std::max(plot.Width() - 1, 0) / (bx.Range.Max - bx.Range.Min);
    const double needed = Widest(surface, bottom_, bx.Labels) + kTickSpace;
    if (bx.Ticks.Major.size() < 2 || stepPixels >= needed) break;
    spacing = needed;
  }
  layout.PlotRect = plot;
  return layout;
}

void Chart::Draw(Surface& surface, chart::Size size) {
  layout_ = ComputeLayout(surface, size);
  left_.usedMin_ = layout_.Left.Range.Min;
  left_.usedMax_ = layout_.Left.Range.Max;
  bottom_.usedMin_ = layout_.Bottom.Range.Min;
  bottom_.usedMax_ = layout_.Bottom.Range.Max;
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
  PaintBevel(
      surface,
      Inset(whole, BevelSpace(bevelOuter_, bevelWidth_), BevelSpace(bevelOuter_, bevelWidth_)),
      bevelInner_, bevelWidth_);

  if (!titleText_.empty()) {
    const Size extent = surface.TextExtent(titleFont_, titleText_);
    const Rect& t = layout.TitleRect;
    surface.Text(t.Left + (t.Width() - extent.Width) / 2, t.Top, titleFont_, titleText_, 0);
  }

  const Rect& plot = layout.PlotRect;
  if (!backWallTransparent_) surface.FillRect(plot, backWallColor_);

  if (plot.Width() > 0 && plot.Height() > 0) {
    surface.SetClip(plot);
    PaintGrid(surface, layout);
    for (const auto& s : series_) {
      if (s->Active() && s->Count() > 0) PaintSeries(surface, layout, *s);
    }
    surface.ResetClip();
  }

  PaintAxes(surface, layout);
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

void Chart::PaintGrid(Surface& surface, const ChartLayout& layout) const {
  const Rect& plot = layout.PlotRect;
  if (left_.GridVisible()) {
    for (double v : layout.Left.Ticks.Major) {
      const int y = static_cast<int>(std::lround(layout.YPixel(v)));
      const Point line[] = {{plot.Left, y}, {plot.Right, y}};
      surface.DottedPolyline(line, 2, kGridColor);
    }
  }
  if (bottom_.GridVisible()) {
    for (double v : layout.Bottom.Ticks.Major) {
      const int x = static_cast<int>(std::lround(layout.XPixel(v)));
      const Point line[] = {{x, plot.Top}, {x, plot.Bottom}};
      surface.DottedPolyline(line, 2, kGridColor);
    }
  }
}

void Chart::PaintAxes(Surface& surface, const ChartLayout& layout) const {
  const Rect& plot = layout.PlotRect;
  const int axisX = plot.Left - 1;  // the left axis line
  const int axisY = plot.Bottom;    // the bottom axis line

  // Frame of the plotting area; its left and bottom sides are the axis lines.
  const Point frame[] = {{axisX, plot.Top - 1},
                         {plot.Right, plot.Top - 1},
                         {plot.Right, axisY},
                         {axisX, axisY},
                         {axisX, plot.Top - 1}};
  surface.Polyline(frame, 5, clBlack, 1);

  // Left axis ticks and labels.
  const AxisLayout& lx = layout.Left;
  const int leftTick = left_.TickLength();
  for (double v : lx.Ticks.Minor) {
    const int y = static_cast<int>(std::lround(layout.YPixel(v)));
    if (left_.MinorTickLength() > 0) {
      HorizontalLine(surface, axisX - left_.MinorTickLength(), axisX, y, clBlack);
    }
  }
  const int labelRight = axisX - OuterTick(left_) - kLabelGap;
  for (std::size_t i = 0; i < lx.Ticks.Major.size(); ++i) {
    const int y = static_cast<int>(std::lround(layout.YPixel(lx.Ticks.Major[i])));
    if (leftTick > 0) HorizontalLine(surface, axisX - leftTick, axisX, y, clBlack);
    if (left_.TickInnerLength() > 0) {
      HorizontalLine(surface, plot.Left, plot.Left + left_.TickInnerLength(), y, clBlack);
    }
    const std::vector<std::string> lines = LabelLines(lx.Labels[i], left_.LabelsMultiLine());
    const int lineHeight = LineHeight(surface, left_.LabelsFont());
    int lineTop = y - static_cast<int>(lines.size()) * lineHeight / 2;
    for (const std::string& line : lines) {
      const Size e = surface.TextExtent(left_.LabelsFont(), line);
      surface.Text(labelRight - e.Width, lineTop, left_.LabelsFont(), line, 0);
      lineTop += lineHeight;
    }
  }
  if (!left_.Title().empty()) {
    const Size e = surface.TextExtent(left_.TitleFont(), left_.Title());
    const int x =
        labelRight - lx.LabelsSize - kGap - lx.TitleSize + std::max(lx.TitleSize - e.Height, 0) / 2;
    const int y = plot.Top + (plot.Height() + e.Width) / 2;
    surface.Text(x, y, left_.TitleFont(), left_.Title(), 90);
  }

  // Bottom axis ticks and labels.
  const AxisLayout& bx = layout.Bottom;
  for (double v : bx.Ticks.Minor) {
    const int x = static_cast<int>(std::lround(layout.XPixel(v)));
    if (bottom_.MinorTickLength() > 0) {
      VerticalLine(surface, x, axisY + 1, axisY + 1 + bottom_.MinorTickLength(), clBlack);
    }
  }
  const int labelTop = axisY + 1 + OuterTick(bottom_) + kLabelGap;
  for (std::size_t i = 0; i < bx.Ticks.Major.size(); ++i) {
    const int x = static_cast<int>(std::lround(layout.XPixel(bx.Ticks.Major[i])));
    if (bottom_.TickLength() > 0) {
      VerticalLine(surface, x, axisY + 1, axisY + 1 + bottom_.TickLength(), clBlack);
    }
    if (bottom_.TickInnerLength() > 0) {
      VerticalLine(surface, x, axisY - bottom_.TickInnerLength(), axisY, clBlack);
    }
    int lineTop = labelTop;
    for (const std::string& line : LabelLines(bx.Labels[i], bottom_.LabelsMultiLine())) {
      const Size e = surface.TextExtent(bottom_.LabelsFont(), line);
      surface.Text(x - e.Width / 2, lineTop, bottom_.LabelsFont(), line, 0);
      lineTop += e.Height;
    }
  }
  if (!bottom_.Title().empty()) {
    const Size e = surface.TextExtent(bottom_.TitleFont(), bottom_.Title());
    const int y = labelTop + bx.LabelsSize + kGap + std::max(bx.TitleSize - e.Height, 0) / 2;
    surface.Text(plot.Left + (plot.Width() - e.Width) / 2, y, bottom_.TitleFont(), bottom_.Title(),
                 0);
  }
}

void Chart::PaintSeries(Surface& surface, const ChartLayout& layout, const chart::Series& s) const {
  const std::vector<double>& xs = s.XValues();
  const std::vector<double>& ys = s.YValues();
  const double xmin = layout.Bottom.Range.Min, xmax = layout.Bottom.Range.Max;
  const std::size_t n = xs.size();
  const std::size_t lo = std::lower_bound(xs.begin(), xs.end(), xmin, XLess) - xs.begin();
  const std::size_t hi = std::upper_bound(xs.begin(), xs.end(), xmax, XLess) - xs.begin();
  // One point beyond each end, so the line runs to the edge of the plotting area.
  std::size_t begin = lo, end = hi;
  if (begin > 0 && std::isfinite(xs[begin - 1])) --begin;
  if (end < n && std::isfinite(xs[end])) ++end;
  if (begin >= end) return;

  LinePath path(surface, layout.PlotRect, s.SeriesColor());
  for (std::size_t i = begin; i < end; ++i) {
    double x = xs[i], y = ys[i];
    // The outer points are moved along their segment onto the range's end, which keeps pixel
    // coordinates small however far away they lie.
    if (x < xmin && i + 1 < end) {
      const double t = (xmin - x) / (xs[i + 1] - x);
      y = y + (ys[i + 1] - y) * t;
      x = xmin;
    } else if (x > xmax && i > begin) {
      const double t = (x - xmax) / (x - xs[i - 1]);
      y = y + (ys[i - 1] - y) * t;
      x = xmax;
    }
    path.Add(layout.XPixel(x), layout.YPixel(y));
  }
  path.Finish();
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
  const Point frame[] = {{r.Left, r.Top},
                         {r.Right - 1, r.Top},
                         {r.Right - 1, r.Bottom - 1},
                         {r.Left, r.Bottom - 1},
                         {r.Left, r.Top}};
  surface.Polyline(frame, 5, clBlack, 1);
  for (const LegendEntry& entry : layout.Entries) {
    const chart::Series& s = Series(entry.SeriesIndex);
    surface.FillRect(entry.Swatch, s.SeriesColor());
    surface.Text(entry.TextAt.X, entry.TextAt.Y, legend_.EntryFont(), s.LegendText(), 0);
  }
}

bool Chart::MouseDown(MouseButton button, Point at) {
  if (drag_) return false;
  const bool allowed = (button == MouseButton::Left && allowZoom_) ||
                       (button == MouseButton::Right && allowPanning_);
  if (!allowed || !layout_.PlotRect.Contains(at)) return false;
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

void Chart::Pan(const Drag& drag, Point at) {
  // Offsets from the drag's start on the layout it started on, so the ranges follow the mouse
  // without waiting for a redraw in between.
  const ChartLayout& m = drag.Mapping;
  const double dx = m.XValue(drag.Start.X) - m.XValue(at.X);
  const double dy = m.YValue(drag.Start.Y) - m.YValue(at.Y);
  zoomed_ = true;
  bottom_.SetMinMax(m.Bottom.Range.Min + dx, m.Bottom.Range.Max + dx);
  left_.SetMinMax(m.Left.Range.Min + dy, m.Left.Range.Max + dy);
}

bool Chart::MouseUp(MouseButton button, Point at) {
  if (!drag_ || drag_->Button != button) return false;
  const Drag drag = *drag_;
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  if (button == MouseButton::Right) {
    if (at.X == drag.Current.X && at.Y == drag.Current.Y) {
      return at.X != drag.Start.X || at.Y != drag.Start.Y;
    }
    Pan(drag, at);
    return true;
  }
  const int dx = at.X - drag.Start.X;
  const int dy = at.Y - drag.Start.Y;
  if (dx > kZoomThreshold && dy > kZoomThreshold) {
    const Rect& plot = drag.Mapping.PlotRect;
    const int x1 = std::min(at.X, plot.Right - 1);
    const int y1 = std::min(at.Y, plot.Bottom - 1);
    const double xa = drag.Mapping.XValue(drag.Start.X), xb = drag.Mapping.XValue(x1);
    const double ya = drag.Mapping.YValue(y1), yb = drag.Mapping.YValue(drag.Start.Y);
    zoomed_ = true;
    bottom_.SetMinMax(xa, xb);
    left_.SetMinMax(ya, yb);
    return true;
  }
  if (dx < -kZoomThreshold && dy < -kZoomThreshold) {
    UndoZoom();
    return true;
  }
  return hadBand;
}

bool Chart::CancelDrag() {
  const bool hadBand = RubberBand().has_value();
  drag_.reset();
  return hadBand;
}

std::optional<Rect> Chart::RubberBand() const {
  if (!drag_ || drag_->Button != MouseButton::Left) return std::nullopt;
  const Point a = drag_->Start, b = drag_->Current;
  if (a.X == b.X && a.Y == b.Y) return std::nullopt;
  return Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
              std::max(a.Y, b.Y) + 1};
}

void Chart::UndoZoom() {
  zoomed_ = false;
  bottom_.SetAutomatic(true);
  left_.SetAutomatic(true);
}

}  // namespace chart
