// Where everything of the chart goes for one drawing size.
#include <algorithm>

#include "chart/core/AxisText.h"
#include "chart/core/Chart.h"

namespace chart {

namespace {

// The ends of a range map to the first and last pixel of `length` pixels; halves keep every
// finite range finite (see HalfSpan).
double PixelFactor(const ValueRange& r, int length) {
  const double pixels = std::max(length - 1, 0);
  return pixels / HalfSpan(r);
}

double FromPixel(const ValueRange& r, int length, double offset) {
  const double pixels = length - 1;
  if (pixels <= 0) return r.Min;
  return (r.Min / 2 + offset * (HalfSpan(r) / pixels)) * 2;
}

Rect Inset(const Rect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

int BevelSpace(BevelStyle style, int width) { return style == BevelStyle::None ? 0 : width; }

// Ticks of a value axis over the plot height, then the width its labels need.
void LayOutValueAxis(Surface& surface, const Axis& axis, int plotHeight, AxisLayout& a) {
  const int labelHeight = LineHeight(surface, axis.LabelsFont());
  a.Ticks = ComputeTicks(a.Range.Min, a.Range.Max, plotHeight, labelHeight + kTickSpace);
  a.Labels = FormatLabels(axis, a.Ticks.Major);
  if (axis.LabelsMultiLine()) {
    // Multi-line labels need room for their tallest label between ticks.
    const int tallest = TallestLabel(surface, axis, a.Labels);
    if (tallest > labelHeight) {
      a.Ticks = ComputeTicks(a.Range.Min, a.Range.Max, plotHeight, tallest + kTickSpace);
      a.Labels = FormatLabels(axis, a.Ticks.Major);
    }
  }
  a.LabelsSize = axis.LabelsSize() > 0 ? axis.LabelsSize() : WidestLabel(surface, axis, a.Labels);
  a.TitleSize = TitleSpace(surface, axis);
}

// Pixels beside the plotting area taken by a value axis' ticks, labels and title.
int ValueAxisSpace(const Axis& axis, const AxisLayout& a) {
  return (a.TitleSize > 0 ? a.TitleSize + kGap : 0) + a.LabelsSize + kLabelGap + OuterTick(axis) +
         1;
}

}  // namespace

PixelMap ChartLayout::XMap() const {
  return {static_cast<double>(PlotRect.Left), Bottom.Range.Min / 2,
          PixelFactor(Bottom.Range, PlotRect.Width()), 1.0};
}

PixelMap ChartLayout::YMapOn(ValueAxis axis) const {
  const ValueRange& r = ValueAxisLayout(axis).Range;
  return {static_cast<double>(PlotRect.Bottom - 1), r.Min / 2, PixelFactor(r, PlotRect.Height()),
          -1.0};
}

double ChartLayout::XPixel(double x) const { return XMap()(x); }

double ChartLayout::YPixel(double y) const { return YPixelOn(ValueAxis::Left, y); }

double ChartLayout::XValue(double pixel) const {
  return FromPixel(Bottom.Range, PlotRect.Width(), pixel - PlotRect.Left);
}

double ChartLayout::YValue(double pixel) const { return YValueOn(ValueAxis::Left, pixel); }

double ChartLayout::YPixelOn(ValueAxis axis, double y) const { return YMapOn(axis)(y); }

double ChartLayout::YValueOn(ValueAxis axis, double pixel) const {
  return FromPixel(ValueAxisLayout(axis).Range, PlotRect.Height(), PlotRect.Bottom - 1 - pixel);
}

std::string Chart::LegendEntryText(const chart::Series& s) const {
  if (s.ValueAxis() == ValueAxis::Right) return s.LegendText() + legend_.RightAxisMark();
  return s.LegendText();
}

// Rows of entries laid out from the bottom up; `bottom` becomes the lowest row left above it.
void Chart::LayOutLegend(Surface& surface, const Rect& inner, int top, int& bottom,
                         ChartLayout& layout) const {
  std::vector<int> entries;
  for (int i = 0; i < SeriesCount(); ++i) {
    if (series_[static_cast<std::size_t>(i)]->Active()) entries.push_back(i);
  }
  if (!legend_.Visible() || entries.empty()) return;
  std::vector<int> textWidths;
  int widest = 0;
  for (int i : entries) {
    const int w = surface.TextExtent(legend_.EntryFont(), LegendEntryText(Series(i))).Width;
    textWidths.push_back(w);
    widest = std::max(widest, w);
  }
  const int swatch = widest * legend_.ColorWidthPercent() / 100 + kSwatchExtra;
  const int rowHeight = LineHeight(surface, legend_.EntryFont()) + kLegendRowExtra;
  const int shadow = legend_.ShadowSize();
  const int available = std::max(inner.Width() - shadow - 2 * kLegendPad, 1);
  // Row of each entry and its x offset within the row.
  std::vector<int> rowOf, xOf;
  std::vector<int> rowWidths{0};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int width = swatch + kGap + textWidths[k];
    const int row = rowWidths.back();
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
    entry.Swatch = {x, y + kSwatchInset, x + swatch, y + rowHeight - kSwatchInset};
    // The text sits one pixel below the row's top, centred in the row's extra height.
    entry.TextAt = {x + swatch + kGap, y + kLegendRowExtra / 2};
    layout.Entries.push_back(entry);
  }
  const int gap = legend_.VertMargin() > 0
                      ? legend_.VertMargin()
                      : (layout.LegendRect.Top - top) * kLegendGapPercent / 100;
  bottom = layout.LegendRect.Top - gap;
}

ChartLayout Chart::ComputeLayout(Surface& surface, chart::Size size) const {
  ChartLayout layout;
  layout.Size = size;
  layout.Bottom.Range = BottomRange();
  layout.Left.Range = LeftRange();
  layout.RightShown = RightAxisShown();
  if (layout.RightShown) layout.Right.Range = RightRange();

  const int bevel = BevelSpace(bevelOuter_, bevelWidth_) + BevelSpace(bevelInner_, bevelWidth_);
  const Rect inner = Inset({0, 0, size.Width, size.Height}, bevel + kMarginX, bevel + kMarginY);
  int top = inner.Top;
  int bottom = inner.Bottom;

  const int titleHeight = LineHeight(surface, titleFont_);
  layout.TitleRect = {inner.Left, top, inner.Right, top + titleHeight};
  top += titleHeight + kGap;

  LayOutLegend(surface, inner, top, bottom, layout);

  // Bottom axis: its label height does not depend on the ticks (one line, or as many lines as
  // the range's end labels have).
  AxisLayout& bx = layout.Bottom;
  const std::vector<std::string> bottomEnds = FormatLabels(bottom_, {bx.Range.Min, bx.Range.Max});
  bx.LabelsSize =
      bottom_.LabelsSize() > 0 ? bottom_.LabelsSize() : TallestLabel(surface, bottom_, bottomEnds);
  bx.TitleSize = TitleSpace(surface, bottom_);
  Rect plot;
  plot.Bottom = bottom - 1 - OuterTick(bottom_) - kLabelGap - bx.LabelsSize -
                (bx.TitleSize > 0 ? kGap + bx.TitleSize : 0);
  // Half a label above the plot, so the top label fits.
  plot.Top = top + LineHeight(surface, left_.LabelsFont()) / 2 + 1;
  plot.Bottom = std::max(plot.Bottom, plot.Top);

  // Value axes: ticks from the plot height, then the width of their labels.
  LayOutValueAxis(surface, left_, plot.Height(), layout.Left);
  plot.Left = inner.Left + ValueAxisSpace(left_, layout.Left);
  // The last bottom label is centred on the plot's right end and needs half its width there.
  const int widestEnd = WidestLabel(surface, bottom_, bottomEnds);
  int rightSpace = std::max(widestEnd / 2, kGap);
  if (layout.RightShown) {
    LayOutValueAxis(surface, right_, plot.Height(), layout.Right);
    rightSpace = std::max(rightSpace, ValueAxisSpace(right_, layout.Right));
  }
  plot.Right = std::max(inner.Right - rightSpace, plot.Left);

  // Bottom ticks: widen the spacing until the widest label fits between two ticks.
  double spacing = widestEnd + kTickSpace;
  for (int attempt = 0; attempt < 4; ++attempt) {
    bx.Ticks = ComputeTicks(bx.Range.Min, bx.Range.Max, plot.Width(), spacing);
    bx.Labels = FormatLabels(bottom_, bx.Ticks.Major);
    const double pixels = std::max(plot.Width() - 1, 0);
    const double stepPixels = bx.Ticks.Step * pixels / 2 / HalfSpan(bx.Range);
    const double needed = WidestLabel(surface, bottom_, bx.Labels) + kTickSpace;
    if (bx.Ticks.Major.size() < 2 || stepPixels >= needed) break;
    spacing = needed;
  }
  layout.PlotRect = plot;
  return layout;
}

}  // namespace chart
