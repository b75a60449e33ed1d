#include "chart/core/RunMerge.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "chart/core/Series.h"

namespace chart {

namespace {

// More runs than this, or runs shorter than kMinRunLength on average, are sorted instead.
constexpr std::size_t kMaxWays = 256;
constexpr std::size_t kMinRunLength = 16;
// A merge that examines more run heads than this per point written is no better than a sort
// (runs that overlap without sharing times).
constexpr std::size_t kHeadsPerPoint = 8;
// Points per run taken at once when all runs repeat the same times.
constexpr std::size_t kLockstepBlock = 16;

// Neither before the other under XLess: equal numbers, or two NaN.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

// Reading many runs at once defeats the hardware's stream detection; asking for each run's
// next lines ahead keeps the merge from waiting on memory.
constexpr std::size_t kPrefetchAhead = 32;

struct Run {
  std::size_t At;
  std::size_t End;
};

// The points of run `r` a little ahead of its head (its last point at most).
inline void PrefetchAhead(const double* x, const double* y, const Run& r) {
  const std::size_t at = std::min(r.At + kPrefetchAhead, r.End - 1);
#if defined(__GNUC__)
  __builtin_prefetch(x + at);
  __builtin_prefetch(y + at);
#else
  (void)x;
  (void)y;
  (void)at;
#endif
}

// Length of the stretch, up to kLockstepBlock, over which every run holds the same strictly
// increasing times, with the next point of each run (if any) above them; 0 when there is none.
// Merging such a stretch takes point j of every run in run order, then point j + 1, and so on.
std::size_t LockstepLength(const double* x, const std::vector<Run>& runs) {
  std::size_t length = kLockstepBlock;
  for (const Run& r : runs) length = std::min(length, r.End - r.At);
  if (length < 2) return 0;
  const double* first = x + runs[0].At;
  for (std::size_t j = 1; j < length; ++j) {
    if (!(first[j - 1] < first[j])) return 0;
  }
  for (const Run& r : runs) {
    const double* times = x + r.At;
    bool same = true;
    for (std::size_t j = 0; j < length; ++j) same &= times[j] == first[j];
    if (!same) return 0;
    if (r.At + length < r.End && !(times[length - 1] < times[length])) return 0;
  }
  return length;
}

// Splits [from, n) into ascending runs; a strictly descending stretch is turned round in place
// (it holds no equal x, so turning it keeps the order of equal x between runs). False when more
// than `maxRuns` runs are found.
template <typename Tag>
bool FindRuns(std::vector<double>& xs, std::vector<double>& ys, std::vector<Tag>* tags,
              std::size_t from, std::size_t maxRuns, std::vector<Run>& runs) {
  const std::size_t n = xs.size();
  std::size_t runsFound = 0;
  for (std::size_t i = from; i < n;) {
    std::size_t j = i + 1;
    if (j < n && XLess(xs[j], xs[j - 1])) {
      while (j < n && XLess(xs[j], xs[j - 1])) ++j;
      std::reverse(xs.begin() + i, xs.begin() + j);
      std::reverse(ys.begin() + i, ys.begin() + j);
      if (tags != nullptr) std::reverse(tags->begin() + i, tags->begin() + j);
    } else {
      while (j < n && !XLess(xs[j], xs[j - 1])) ++j;
    }
    if (++runsFound > maxRuns) return false;
    runs.push_back({i, j});
    i = j;
  }
  return true;
}

template <typename Tag>
struct Point {
  double X, Y;
  Tag T;
};

template <typename Tag>
void StableSort(std::vector<Point<Tag>>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return XLess(a.X, b.X); });
}

template <typename Tag>
void Merge(std::vector<double>& xs, std::vector<double>& ys, std::vector<Tag>* tags,
           std::size_t sorted) {
  const std::size_t n = xs.size();
  if (sorted >= n) return;
  std::vector<Run> runs;
  if (sorted > 0) runs.push_back({0, sorted});
  const std::size_t maxRuns = std::min(kMaxWays, (n - sorted) / kMinRunLength + 1);
  if (!FindRuns(xs, ys, tags, sorted, maxRuns, runs)) {
    std::vector<Point<Tag>> tail;
    tail.reserve(n - sorted);
    for (std::size_t i = sorted; i < n; ++i) {
      tail.push_back({xs[i], ys[i], tags != nullptr ? (*tags)[i] : Tag{}});
    }
    StableSort(tail);
    for (std::size_t i = sorted; i < n; ++i) {
      const Point<Tag>& p = tail[i - sorted];
      xs[i] = p.X;
      ys[i] = p.Y;
      if (tags != nullptr) (*tags)[i] = p.T;
    }
    runs.resize(sorted > 0 ? 1 : 0);
    runs.push_back({sorted, n});
  }
  if (runs.size() == 1) return;

  std::vector<double> outX, outY;
  outX.reserve(std::max(n, xs.capacity()));
  outY.reserve(std::max(n, ys.capacity()));
  outX.resize(n);
  outY.resize(n);
  const double* x = xs.data();
  const double* y = ys.data();
  double* toX = outX.data();
  double* toY = outY.data();
  std::vector<Tag> outTags;
  if (tags != nullptr) outTags.resize(n);
  const Tag* tag = tags != nullptr ? tags->data() : nullptr;
  Tag* toTag = outTags.data();
  std::size_t written = 0;
  auto emit = [&](std::size_t i) {
    toX[written] = x[i];
    toY[written] = y[i];
    if (tag != nullptr) toTag[written] = tag[i];
    ++written;
  };
  std::size_t heads = 0;
  const std::size_t slack = kHeadsPerPoint * kMaxWays * 8;
  while (runs.size() > 1) {
    // The least head v, how many heads equal it, and the least head w above it.
    double v = x[runs[0].At], w = 0;
    std::size_t least = 0, ties = 1;
    bool hasW = false;
    PrefetchAhead(x, y, runs[0]);
    for (std::size_t k = 1; k < runs.size(); ++k) {
      const double h = x[runs[k].At];
      PrefetchAhead(x, y, runs[k]);
      if (XLess(h, v)) {
        w = v;
        hasW = true;
        v = h;
        least = k;
        ties = 1;
      } else if (!XLess(v, h)) {
        ++ties;
      } else if (!hasW || XLess(h, w)) {
        w = h;
        hasW = true;
      }
    }
    heads += runs.size();
    bool exhausted = false;
    const std::size_t lockstep = ties == runs.size() ? LockstepLength(x, runs) : 0;
    if (lockstep > 0) {
      // Point j of run k goes to j * runs + k: each run is read straight through.
      const std::size_t ways = runs.size();
      for (std::size_t k = 0; k < ways; ++k) {
        Run& r = runs[k];
        for (std::size_t j = 0; j < lockstep; ++j) {
          toX[written + j * ways + k] = x[r.At + j];
          toY[written + j * ways + k] = y[r.At + j];
          if (tag != nullptr) toTag[written + j * ways + k] = tag[r.At + j];
        }
        r.At += lockstep;
        exhausted = exhausted || r.At == r.End;
      }
      written += lockstep * ways;
      heads += runs.size();
    } else if (ties == 1) {
      // Everything of the least run below the next head comes before all the others.
      Run& r = runs[least];
      while (r.At < r.End && (!hasW || XLess(x[r.At], w))) emit(r.At++);
      exhausted = r.At == r.End;
    } else {
      // Equal times: run by run, in call order.
      for (Run& r : runs) {
        while (r.At < r.End && Same(x[r.At], v)) emit(r.At++);
        exhausted = exhausted || r.At == r.End;
      }
      heads += runs.size();
    }
    if (exhausted) {
      runs.erase(
          std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.At == r.End; }),
          runs.end());
    }
    if (heads > kHeadsPerPoint * written + slack) break;
  }
  if (runs.size() == 1) {
    for (std::size_t i = runs[0].At; i < runs[0].End; ++i) emit(i);
  } else if (!runs.empty()) {
    std::vector<Point<Tag>> rest;
    for (const Run& r : runs) {
      for (std::size_t i = r.At; i < r.End; ++i) {
        rest.push_back({x[i], y[i], tag != nullptr ? tag[i] : Tag{}});
      }
    }
    StableSort(rest);
    for (const Point<Tag>& p : rest) {
      toX[written] = p.X;
      toY[written] = p.Y;
      if (tag != nullptr) toTag[written] = p.T;
      ++written;
    }
  }
  xs.swap(outX);
  ys.swap(outY);
  if (tags != nullptr) tags->swap(outTags);
}

}  // namespace

void MergeRuns(std::vector<double>& xs, std::vector<double>& ys, std::size_t sorted) {
  Merge<std::uint8_t>(xs, ys, nullptr, sorted);
}

void MergeRuns(std::vector<double>& xs, std::vector<double>& ys, std::vector<std::uint8_t>& tags,
               std::size_t sorted) {
  Merge(xs, ys, &tags, sorted);
}

}  // namespace chart
