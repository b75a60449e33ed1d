#include "chart/core/RunMerge.h"

#include <new>
#include <numeric>
#include <tuple>
#include <utility>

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
// Reading many runs at once defeats the hardware's stream detection; asking for each run's
// next lines ahead keeps the merge from waiting on memory.
constexpr std::size_t kPrefetchAhead = 32;

// Neither before the other under XLess: equal numbers, or two NaN.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

struct Run {
  std::size_t At;
  std::size_t End;
};

// The x values being merged (descending stretches already turned round) and the place each had.
struct Source {
  const double* X;
  const std::size_t* From;
};

// The points of run `r` a little ahead of its head (its last point at most).
inline void PrefetchAhead(const Source& s, const Run& r) {
  const std::size_t at = std::min(r.At + kPrefetchAhead, r.End - 1);
#if defined(__GNUC__)
  __builtin_prefetch(s.X + at);
  __builtin_prefetch(s.From + at);
#else
  (void)s;
  (void)at;
#endif
}

// The merged x values and their places before, written in order.
class Merged {
 public:
  Merged(std::size_t n, std::size_t capacity) {
    x_.reserve(std::max(n, capacity));
    x_.resize(n);
    from_.resize(n);
  }
  void Take(const Source& s, std::size_t i) {
    x_[written_] = s.X[i];
    from_[written_] = s.From[i];
    ++written_;
  }
  // Point j of every run for j below `length`, in run order: point j of run k goes to
  // j * runs + k, and each run is read straight through.
  void TakeLockstep(const Source& s, std::vector<Run>& runs, std::size_t length) {
    const std::size_t ways = runs.size();
    for (std::size_t k = 0; k < ways; ++k) {
      Run& r = runs[k];
      for (std::size_t j = 0; j < length; ++j) {
        x_[written_ + j * ways + k] = s.X[r.At + j];
        from_[written_ + j * ways + k] = s.From[r.At + j];
      }
      r.At += length;
    }
    written_ += length * ways;
  }
  std::size_t Written() const { return written_; }
  void MoveTo(std::vector<double>& xs, MergeOrder& from) {
    xs.swap(x_);
    from.swap(from_);
  }

 private:
  std::vector<double> x_;
  MergeOrder from_;
  std::size_t written_ = 0;
};

// Length of the stretch, up to kLockstepBlock, over which every run holds the same strictly
// increasing times, with the next point of each run (if any) above them; 0 when there is none.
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
// than `maxRuns` runs are found. The stretches turned round go to `turned`. Allocates nothing
// when `runs` and `turned` have room for maxRuns + 1 runs.
bool FindRuns(std::vector<double>& xs, MergeOrder& places, std::size_t from, std::size_t maxRuns,
              std::vector<Run>& runs, std::vector<Run>& turned) {
  const std::size_t n = xs.size();
  std::size_t runsFound = 0;
  for (std::size_t i = from; i < n;) {
    std::size_t j = i + 1;
    if (j < n && XLess(xs[j], xs[j - 1])) {
      while (j < n && XLess(xs[j], xs[j - 1])) ++j;
      std::reverse(xs.begin() + i, xs.begin() + j);
      std::reverse(places.begin() + i, places.begin() + j);
      turned.push_back({i, j});
    } else {
      while (j < n && !XLess(xs[j], xs[j - 1])) ++j;
    }
    if (++runsFound > maxRuns) return false;
    runs.push_back({i, j});
    i = j;
  }
  return true;
}

using Point = std::pair<double, std::size_t>;

void StableSort(std::vector<Point>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const Point& a, const Point& b) { return XLess(a.first, b.first); });
}

// Sorts [from, n) of xs (and their places) in place: stably, by x.
void SortTail(std::vector<double>& xs, MergeOrder& places, std::size_t from) {
  std::vector<Point> tail;
  tail.reserve(xs.size() - from);
  for (std::size_t i = from; i < xs.size(); ++i) tail.push_back({xs[i], places[i]});
  StableSort(tail);
  for (std::size_t i = from; i < xs.size(); ++i) std::tie(xs[i], places[i]) = tail[i - from];
}

// The least head among the runs, how many heads equal it, and the least head above it.
struct Heads {
  std::size_t Least = 0;
  std::size_t Ties = 1;
  bool HasAbove = false;
  double Above = 0;
};

Heads ReadHeads(const Source& s, const std::vector<Run>& runs) {
  Heads h;
  double v = s.X[runs[0].At];
  PrefetchAhead(s, runs[0]);
  for (std::size_t k = 1; k < runs.size(); ++k) {
    const double head = s.X[runs[k].At];
    PrefetchAhead(s, runs[k]);
    if (XLess(head, v)) {
      h.Above = v;
      h.HasAbove = true;
      v = head;
      h.Least = k;
      h.Ties = 1;
    } else if (!XLess(v, head)) {
      ++h.Ties;
    } else if (!h.HasAbove || XLess(head, h.Above)) {
      h.Above = head;
      h.HasAbove = true;
    }
  }
  return h;
}

// Takes points from the runs' heads while more than one run is left and the merge pays; the
// runs left over are returned as they stand.
void MergeHeads(const Source& s, std::vector<Run>& runs, Merged& out) {
  std::size_t headsRead = 0;
  const std::size_t slack = kHeadsPerPoint * kMaxWays * 8;
  while (runs.size() > 1) {
    const Heads h = ReadHeads(s, runs);
    headsRead += runs.size();
    const std::size_t lockstep = h.Ties == runs.size() ? LockstepLength(s.X, runs) : 0;
    if (lockstep > 0) {
      out.TakeLockstep(s, runs, lockstep);
      headsRead += runs.size();
    } else if (h.Ties == 1) {
      // Everything of the least run below the next head comes before all the others.
      Run& r = runs[h.Least];
      while (r.At < r.End && (!h.HasAbove || XLess(s.X[r.At], h.Above))) out.Take(s, r.At++);
    } else {
      // Equal times: run by run, in call order.
      const double v = s.X[runs[h.Least].At];
      for (Run& r : runs) {
        while (r.At < r.End && Same(s.X[r.At], v)) out.Take(s, r.At++);
      }
      headsRead += runs.size();
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.At == r.End; }),
               runs.end());
    if (headsRead > kHeadsPerPoint * out.Written() + slack) return;
  }
}

// The rest of the runs, in order: a run left alone as it is, several by a stable sort.
void TakeRest(const Source& s, const std::vector<Run>& runs, Merged& out) {
  if (runs.size() == 1) {
    for (std::size_t i = runs[0].At; i < runs[0].End; ++i) out.Take(s, i);
    return;
  }
  std::vector<Point> rest;
  for (const Run& r : runs) {
    for (std::size_t i = r.At; i < r.End; ++i) rest.push_back({s.X[i], s.From[i]});
  }
  StableSort(rest);
  for (const Point& p : rest) out.Take({&p.first, &p.second}, 0);
}

}  // namespace

MergeOrder MergeRuns(std::vector<double>& xs, std::size_t sorted) {
  const std::size_t n = xs.size();
  MergeOrder places(n);
  std::iota(places.begin(), places.end(), std::size_t{0});
  if (sorted >= n) return places;
  std::vector<Run> runs, turned;
  runs.reserve(kMaxWays + 2);
  turned.reserve(kMaxWays + 1);
  if (sorted > 0) runs.push_back({0, sorted});
  const std::size_t maxRuns = std::min(kMaxWays, (n - sorted) / kMinRunLength + 1);
  const bool found = FindRuns(xs, places, sorted, maxRuns, runs, turned);
  try {
    if (!found) {
      // Allocates before it writes; once the tail is sorted, the two runs left merge without
      // allocating (a merge of two runs always pays).
      SortTail(xs, places, sorted);
      turned.clear();
      runs.resize(sorted > 0 ? 1 : 0);
      runs.push_back({sorted, n});
    }
    if (runs.size() == 1) return places;
    const Source source{xs.data(), places.data()};
    Merged out(n, xs.capacity());
    MergeHeads(source, runs, out);
    if (!runs.empty()) TakeRest(source, runs, out);
    out.MoveTo(xs, places);
  } catch (const std::bad_alloc&) {
    // The stretches turned round are put back: xs is as it was.
    for (const Run& r : turned) {
      std::reverse(xs.begin() + static_cast<std::ptrdiff_t>(r.At),
                   xs.begin() + static_cast<std::ptrdiff_t>(r.End));
    }
    throw;
  }
  return places;
}

}  // namespace chart
