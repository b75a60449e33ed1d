#include "chart/core/ValueBlocks.h"

#include <algorithm>
#include <cstring>

namespace chart {

// Four extremes side by side, so the comparisons do not wait on each other (the order they are
// combined in changes nothing: a least or greatest value is one whatever the order), two to an
// instruction where the compiler has vector types. Whether all are finite is summed apart:
// v - v is 0 for a finite v and NaN otherwise, and a NaN stays in a sum.
ValueScan ScanValues(const double* y, std::size_t count) {
  double least = y[0], greatest = y[0], bad = y[0] - y[0];
  std::size_t k = 1;
#if defined(__GNUC__)
  using Pair = double __attribute__((vector_size(16)));
  Pair lo0 = {least, least}, lo1 = lo0, hi0 = lo0, hi1 = lo0, bad0 = {0, 0}, bad1 = bad0;
  for (; k + 4 <= count; k += 4) {
    Pair a, b;
    std::memcpy(&a, y + k, sizeof a);
    std::memcpy(&b, y + k + 2, sizeof b);
    lo0 = a < lo0 ? a : lo0;
    lo1 = b < lo1 ? b : lo1;
    hi0 = a > hi0 ? a : hi0;
    hi1 = b > hi1 ? b : hi1;
    bad0 += a - a;
    bad1 += b - b;
  }
  const double lows[] = {lo0[0], lo0[1], lo1[0], lo1[1]};
  const double highs[] = {hi0[0], hi0[1], hi1[0], hi1[1]};
  for (int lane = 0; lane < 4; ++lane) {
    least = lows[lane] < least ? lows[lane] : least;
    greatest = highs[lane] > greatest ? highs[lane] : greatest;
  }
  bad += bad0[0] + bad0[1] + bad1[0] + bad1[1];
#endif
  for (; k < count; ++k) {
    const double v = y[k];
    least = v < least ? v : least;
    greatest = v > greatest ? v : greatest;
    bad += v - v;
  }
  return {least, greatest, bad == 0};
}

void ValueBlocks::Build(const double* y, std::size_t count) {
  const std::size_t blocks = (count + kSize - 1) / kSize;
  least_.resize(blocks);
  greatest_.resize(blocks);
  finite_.resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t from = b * kSize;
    const ValueScan scan = ScanValues(y + from, std::min(kSize, count - from));
    least_[b] = scan.Least;
    greatest_[b] = scan.Greatest;
    finite_[b] = scan.Finite;
  }
}

ValueScan ValueBlocks::Scan(const double* y, std::size_t from, std::size_t to) const {
  // The whole blocks inside [from, to): [first, last).
  const std::size_t first = (from + kSize - 1) / kSize, last = to / kSize;
  if (first >= last) return ScanValues(y + from, to - from);
  ValueScan scan{least_[first], greatest_[first], finite_[first] != 0};
  auto take = [&scan](const ValueScan& part) {
    scan.Least = part.Least < scan.Least ? part.Least : scan.Least;
    scan.Greatest = part.Greatest > scan.Greatest ? part.Greatest : scan.Greatest;
    scan.Finite = scan.Finite && part.Finite;
  };
  for (std::size_t b = first + 1; b < last; ++b) take({least_[b], greatest_[b], finite_[b] != 0});
  if (from < first * kSize) take(ScanValues(y + from, first * kSize - from));
  if (last * kSize < to) take(ScanValues(y + last * kSize, to - last * kSize));
  return scan;
}

}  // namespace chart
