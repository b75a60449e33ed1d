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

bool Same(double a, double b) { return !XLess(a, b) && !XLess(b, a); }

struct Run {
  std::size_t At;
  std::size_t End;
};

// Splits [from, n) into ascending runs; a strictly descending stretch is turned round in place
// (it holds no equal x, so turning it keeps the order of equal x between runs). False when more
// than `maxRuns` runs are found.
bool FindRuns(std::vector<double>& xs, std::vector<double>& ys, std::size_t from,
              std::size_t maxRuns, std::vector<Run>& runs) {
  const std::size_t n = xs.size();
  std::size_t runsFound = 0;
  for (std::size_t i = from; i < n;) {
    std::size_t j = i + 1;
    if (j < n && XLess(xs[j], xs[j - 1])) {
      while (j < n && XLess(xs[j], xs[j - 1])) ++j;
      std::reverse(xs.begin() + i, xs.begin() + j);
      std::reverse(ys.begin() + i, ys.begin() + j);
    } else {
      while (j < n && !XLess(xs[j], xs[j - 1])) ++j;
    }
    if (++runsFound > maxRuns) return false;
    runs.push_back({i, j});
    i = j;
  }
  return true;
}

void StableSort(std::vector<std::pair<double, double>>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return XLess(a.first, b.first); });
}

}  // namespace

void MergeRuns(std::vector<double>& xs, std::vector<double>& ys, std::size_t sorted) {
  const std::size_t n = xs.size();
  if (sorted >= n) return;
  std::vector<Run> runs;
  if (sorted > 0) runs.push_back({0, sorted});
  const std::size_t maxRuns = std::min(kMaxWays, (n - sorted) / kMinRunLength + 1);
  if (!FindRuns(xs, ys, sorted, maxRuns, runs)) {
    std::vector<std::pair<double, double>> tail;
    tail.reserve(n - sorted);
    for (std::size_t i = sorted; i < n; ++i) tail.emplace_back(xs[i], ys[i]);
    StableSort(tail);
    for (std::size_t i = sorted; i < n; ++i) std::tie(xs[i], ys[i]) = tail[i - sorted];
    runs.resize(sorted > 0 ? 1 : 0);
    runs.push_back({sorted, n});
  }
  if (runs.size() == 1) return;

  std::vector<double> outX, outY;
  outX.reserve(std::max(n, xs.capacity()));
  outY.reserve(std::max(n, ys.capacity()));
  auto emit = [&](std::size_t i) {
    outX.push_back(xs[i]);
    outY.push_back(ys[i]);
  };
  std::size_t heads = 0;
  const std::size_t slack = kHeadsPerPoint * kMaxWays * 8;
  while (runs.size() > 1) {
    // The least head v, how many heads equal it, and the least head w above it.
    double v = xs[runs[0].At], w = 0;
    std::size_t least = 0, ties = 1;
    bool hasW = false;
    for (std::size_t k = 1; k < runs.size(); ++k) {
      const double h = xs[runs[k].At];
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
    if (ties == 1) {
      // Everything of the least run below the next head comes before all the others.
      Run& r = runs[least];
      while (r.At < r.End && (!hasW || XLess(xs[r.At], w))) emit(r.At++);
    } else {
      // Equal times: run by run, in call order.
      for (Run& r : runs) {
        while (r.At < r.End && Same(xs[r.At], v)) emit(r.At++);
      }
      heads += runs.size();
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.At == r.End; }),
               runs.end());
    if (heads > kHeadsPerPoint * outX.size() + slack) break;
  }
  if (runs.size() == 1) {
    for (std::size_t i = runs[0].At; i < runs[0].End; ++i) emit(i);
  } else if (!runs.empty()) {
    std::vector<std::pair<double, double>> rest;
    for (const Run& r : runs) {
      for (std::size_t i = r.At; i < r.End; ++i) rest.emplace_back(xs[i], ys[i]);
    }
    StableSort(rest);
    for (const auto& [x, y] : rest) {
      outX.push_back(x);
      outY.push_back(y);
    }
  }
  xs.swap(outX);
  ys.swap(outY);
}

}  // namespace chart
