#include "chart/core/SeriesPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/core/LinePath.h"
#include "chart/core/Series.h"

namespace chart {

namespace {

// Points per column above which the columns are worth finding by search.
constexpr std::size_t kDensePointsPerColumn = 2;

// The first index from `from` on (below `stop`) whose x no longer satisfies `before`, which
// holds for a first stretch of the ascending xs: galloping from `from`, so the search costs the
// log of the points it passes, not of all that follow.
template <class Before>
std::size_t Gallop(const std::vector<double>& xs, std::size_t from, std::size_t stop,
                   Before before) {
  if (from >= stop || !before(xs[from])) return from;
  std::size_t step = 1, known = from;
  while (known + step < stop && before(xs[known + step])) {
    known += step;
    step *= 2;
  }
  const auto begin = xs.begin() + static_cast<std::ptrdiff_t>(known + 1);
  const auto end = xs.begin() + static_cast<std::ptrdiff_t>(std::min(known + step, stop));
  return static_cast<std::size_t>(std::partition_point(begin, end, before) - xs.begin());
}

}  // namespace

void PaintSeriesLine(Surface& surface, const ChartLayout& layout, const std::vector<double>& xs,
                     const std::vector<double>& ys, ValueAxis axis, Color color,
                     Decimation decimation, const std::function<const ValueBlocks*()>& blocksOf) {
  const double xmin = layout.Bottom.Range.Min, xmax = layout.Bottom.Range.Max;
  const std::size_t n = xs.size();
  const std::size_t lo = std::lower_bound(xs.begin(), xs.end(), xmin, XLess) - xs.begin();
  const std::size_t hi = std::upper_bound(xs.begin(), xs.end(), xmax, XLess) - xs.begin();
  // One point beyond each end, so the line runs to the edge of the plotting area.
  std::size_t begin = lo, end = hi;
  if (begin > 0 && std::isfinite(xs[begin - 1])) --begin;
  if (end < n && std::isfinite(xs[end])) ++end;
  if (begin >= end) return;

  LinePath path(surface, layout.PlotRect, color);
  const PixelMap xPixel = layout.XMap(), yPixel = layout.YMapOn(axis);
  // The outer points are moved along their segment onto the range's end, which keeps pixel
  // coordinates small however far away they lie.
  auto addPoint = [&](std::size_t i) {
    double x = xs[i], y = ys[i];
    if (x < xmin && i + 1 < end) {
      const double t = (xmin - x) / (xs[i + 1] - x);
      y = y + (ys[i + 1] - y) * t;
      x = xmin;
    } else if (x > xmax && i > begin) {
      const double t = (x - xmax) / (x - xs[i - 1]);
      y = y + (ys[i - 1] - y) * t;
      x = xmax;
    }
    path.Add(xPixel(x), yPixel(y));
  };

  std::size_t first = begin, stop = end;
  if (xs[first] < xmin) addPoint(first++);
  const bool movedLast = stop > first && xs[stop - 1] > xmax;
  if (movedLast) --stop;
  const std::size_t columns = static_cast<std::size_t>(std::max(layout.PlotRect.Width(), 1));
  if (decimation == Decimation::EveryPoint || stop - first <= kDensePointsPerColumn * columns) {
    for (std::size_t i = first; i < stop; ++i) addPoint(i);
  } else {
    const ValueBlocks* blocks =
        blocksOf && stop - first >= ValueBlocks::kLeastValues ? blocksOf() : nullptr;
    auto columnOf = [&](std::size_t i) { return RoundHalfAway(xPixel(xs[i])); };
    for (std::size_t i = first; i < stop;) {
      const long long column = columnOf(i);
      // x is ascending and the mapping monotonic, so the column's points are one index range.
      std::size_t j = i + 1;
      if (j < stop && columnOf(j) == column) {
        const auto inColumn = [&](double x) { return RoundHalfAway(xPixel(x)) <= column; };
        // The end is looked for by value, the x where the next column starts by the mapping's
        // inverse (a comparison a step instead of a mapping), then put right by the rule itself.
        const double edge = layout.XValue(static_cast<double>(column) + 0.5);
        j = Gallop(xs, j, stop, [edge](double x) { return x < edge; });
        while (j > i + 1 && !inColumn(xs[j - 1])) --j;
        while (j < stop && inColumn(xs[j])) ++j;
      }
      const ValueScan scan =
          blocks ? blocks->Scan(ys.data(), i, j) : ScanValues(ys.data() + i, j - i);
      const double least = scan.Least, greatest = scan.Greatest;
      const bool finite = scan.Finite;
      const double pixels[] = {yPixel(ys[i]), yPixel(greatest), yPixel(least), yPixel(ys[j - 1])};
      if (finite && std::isfinite(pixels[1]) && std::isfinite(pixels[2])) {
        // The mapping turns values upside down: the greatest value is the least pixel row.
        path.AddColumn(column, pixels[0], pixels[1], pixels[2], pixels[3],
                       static_cast<int>(std::min<std::size_t>(j - i, 1 << 30)));
      } else {
        for (std::size_t k = i; k < j; ++k) addPoint(k);
      }
      i = j;
    }
  }
  if (movedLast) addPoint(end - 1);
  path.Finish();
}

}  // namespace chart
