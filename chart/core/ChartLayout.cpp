/*
 * Maps values to pixels and back for the plotting area, with both directions built on the same
 * half spans. For a range 0 to 10 over 101 pixels the factor is 100 / 5 = 20, so 10 lands at
 * offset 100, the last pixel.
 */
#include "chart/core/ChartLayout.h"

#include <algorithm>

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
  // A single pixel has no distance to divide by, so it stands for the start of the range.
  if (pixels <= 0) return r.Min;
  // Doubling comes last, after the halves are added; offsets outside the plot are extrapolated,
  // not clamped.
  return (r.Min / 2 + offset * (HalfSpan(r) / pixels)) * 2;
}

}  // namespace

PixelMap ChartLayout::XMap() const {
  return {static_cast<double>(PlotRect.Left), Bottom.Range.Min / 2,
          PixelFactor(Bottom.Range, PlotRect.Width()), 1.0};
}

PixelMap ChartLayout::YMapOn(ValueAxis axis) const {
  const ValueRange& r = ValueAxisLayout(axis).Range;
  // Pixel rows grow downwards, so the minimum sits on the bottom row and the sign is negative.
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

}  // namespace chart
