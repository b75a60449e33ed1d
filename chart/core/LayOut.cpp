#include "chart/core/LayOut.h"

#include <algorithm>
#include <cmath>

#include "chart/core/AxisText.h"

namespace chart {

namespace {

Rect Inset(const Rect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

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

ValueRange ValueRangeOf(const ChartModel& model, const AxisRange& fixed, ValueAxis side) {
  if (!fixed.Automatic) return NormalizeRange(fixed.Minimum, fixed.Maximum);
  bool any = false;
  double lo = 0, hi = 0;
  for (const Series* s : model.RangeSeries()) {
    if (!s->HasYValues() || s->ValueAxis() != side) continue;
    lo = any ? std::min(lo, s->MinYValue()) : s->MinYValue();
    hi = any ? std::max(hi, s->MaxYValue()) : s->MaxYValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

// Rows of entries laid out from the bottom up; `bottom` becomes the lowest row left above it.
void LayOutLegend(const ChartModel& model, Surface& surface, const Rect& inner, int top,
                  int& bottom, ChartLayout& layout) {
  const Legend& legend = model.Legend();
  std::vector<int> entries;
  for (int i = 0; i < model.SeriesCount(); ++i) {
    if (model.Series(i).Active()) entries.push_back(i);
  }
  if (!legend.Visible() || entries.empty()) return;
  std::vector<int> textWidths;
  int widest = 0;
  for (int i : entries) {
    const int w = surface.TextExtent(legend.EntryFont(), legend.EntryText(model.Series(i))).Width;
    textWidths.push_back(w);
    widest = std::max(widest, w);
  }
  const int swatch = widest * legend.ColorWidthPercent() / 100 + kSwatchExtra;
  const int rowHeight = LineHeight(surface, legend.EntryFont()) + kLegendRowExtra;
  const int shadow = legend.ShadowSize();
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
  int left = inner.Left + free / 2 + free * legend.HorizMarginPercent() / 100;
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
  const int gap = legend.VertMargin() > 0 ? legend.VertMargin()
                                          : (layout.LegendRect.Top - top) * kLegendGapPercent / 100;
  bottom = layout.LegendRect.Top - gap;
}

}  // namespace

ValueRange BottomRange(const ChartModel& model, const ShownView& view) {
  const AxisRange& fixed = view.Bottom;
  if (!fixed.Automatic) return NormalizeRange(fixed.Minimum, fixed.Maximum);
  const Series* paging = model.PagingSeries();
  const int perPage = model.MaxPointsPerPage();
  if (perPage > 0 && paging != nullptr && paging->Count() > 0) {
    const std::size_t n = static_cast<std::size_t>(perPage);
    const std::size_t count = paging->Count();
    const std::size_t first = std::min((static_cast<std::size_t>(view.Page) - 1) * n, count - 1);
    const std::size_t last = std::min(first + n, count) - 1;
    const double start = paging->X(first);
    double end = paging->X(last);
    // A NaN x sorts last; the page then ends at the greatest number.
    if (std::isnan(end)) end = paging->MaxXValue();
    const std::size_t onPage = last - first + 1;
    if (!model.ScaleLastPage() && onPage < n && onPage > 1) {
      end = start + (end - start) * static_cast<double>(n - 1) / static_cast<double>(onPage - 1);
    }
    return NormalizeRange(start, end);
  }
  bool any = false;
  double lo = 0, hi = 0;
  for (const Series* s : model.RangeSeries()) {
    if (!s->HasXValues()) continue;
    lo = any ? std::min(lo, s->MinXValue()) : s->MinXValue();
    hi = any ? std::max(hi, s->MaxXValue()) : s->MaxXValue();
    any = true;
  }
  return any ? NormalizeRange(lo, hi) : ValueRange{0.0, 1.0};
}

ValueRange LeftRange(const ChartModel& model, const ShownView& view) {
  return ValueRangeOf(model, view.Left, ValueAxis::Left);
}

ValueRange RightRange(const ChartModel& model, const ShownView& view) {
  return ValueRangeOf(model, view.Right, ValueAxis::Right);
}

ChartLayout LayOut(const ChartModel& model, const ShownView& view, Surface& surface,
                   chart::Size size) {
  const Axis& leftAxis = model.LeftAxis();
  const Axis& bottomAxis = model.BottomAxis();
  const Axis& rightAxis = model.RightAxis();
  ChartLayout layout;
  layout.Size = size;
  layout.Bottom.Range = BottomRange(model, view);
  layout.Left.Range = LeftRange(model, view);
  layout.RightShown = model.RightAxisShown();
  if (layout.RightShown) layout.Right.Range = RightRange(model, view);

  const int bevel = BevelSpace(model.BevelOuter(), model.BevelWidth()) +
                    BevelSpace(model.BevelInner(), model.BevelWidth());
  const Rect inner = Inset({0, 0, size.Width, size.Height}, bevel + kMarginX, bevel + kMarginY);
  int top = inner.Top;
  int bottom = inner.Bottom;

  const int titleHeight = LineHeight(surface, model.TitleFont());
  layout.TitleRect = {inner.Left, top, inner.Right, top + titleHeight};
  top += titleHeight + kGap;

  LayOutLegend(model, surface, inner, top, bottom, layout);

  // Bottom axis: its label height does not depend on the ticks (one line, or as many lines as
  // the range's end labels have).
  AxisLayout& bx = layout.Bottom;
  const std::vector<std::string> bottomEnds =
      FormatLabels(bottomAxis, {bx.Range.Min, bx.Range.Max});
  bx.LabelsSize = bottomAxis.LabelsSize() > 0 ? bottomAxis.LabelsSize()
                                              : TallestLabel(surface, bottomAxis, bottomEnds);
  bx.TitleSize = TitleSpace(surface, bottomAxis);
  Rect plot;
  plot.Bottom = bottom - 1 - OuterTick(bottomAxis) - kLabelGap - bx.LabelsSize -
                (bx.TitleSize > 0 ? kGap + bx.TitleSize : 0);
  // Half a label above the plot, so the top label fits.
  plot.Top = top + LineHeight(surface, leftAxis.LabelsFont()) / 2 + 1;
  plot.Bottom = std::max(plot.Bottom, plot.Top);

  // Value axes: ticks from the plot height, then the width of their labels.
  LayOutValueAxis(surface, leftAxis, plot.Height(), layout.Left);
  plot.Left = inner.Left + ValueAxisSpace(leftAxis, layout.Left);
  // The last bottom label is centred on the plot's right end and needs half its width there.
  const int widestEnd = WidestLabel(surface, bottomAxis, bottomEnds);
  int rightSpace = std::max(widestEnd / 2, kGap);
  if (layout.RightShown) {
    LayOutValueAxis(surface, rightAxis, plot.Height(), layout.Right);
    rightSpace = std::max(rightSpace, ValueAxisSpace(rightAxis, layout.Right));
  }
  plot.Right = std::max(inner.Right - rightSpace, plot.Left);

  // Bottom ticks: widen the spacing until the widest label fits between two ticks.
  double spacing = widestEnd + kTickSpace;
  for (int attempt = 0; attempt < 4; ++attempt) {
    bx.Ticks = ComputeTicks(bx.Range.Min, bx.Range.Max, plot.Width(), spacing);
    bx.Labels = FormatLabels(bottomAxis, bx.Ticks.Major);
    const double pixels = std::max(plot.Width() - 1, 0);
    const double stepPixels = bx.Ticks.Step * pixels / 2 / HalfSpan(bx.Range);
    const double needed = WidestLabel(surface, bottomAxis, bx.Labels) + kTickSpace;
    if (bx.Ticks.Major.size() < 2 || stepPixels >= needed) break;
    spacing = needed;
  }
  layout.PlotRect = plot;
  return layout;
}

}  // namespace chart
