#include "chart/core/RunMerge.h"

#include <algorithm>
#include <new>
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
// The same for an interleave of copies, in cache lines.
constexpr std::size_t kPrefetchLines = 4;

// Neither before the other under XLess: equal numbers, or two NaN.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

struct Run {
  std::size_t At;
  std::size_t End;
};

// Every array of a merge, x first: where they are read from and where they are written to.
class Arrays {
 public:
  Arrays(std::vector<double>& xs, const MergedAlong& along) : xs_(xs), along_(along) {}

  // Turns [from, to) of every array round (undone by the same call).
  void Turn(std::size_t from, std::size_t to) {
    Reverse(xs_, from, to);
    for (std::vector<double>* v : along_.Values) Reverse(*v, from, to);
    for (std::vector<std::uint8_t>* t : along_.Tags) Reverse(*t, from, to);
  }

  // Room for every array merged, made before anything is written.
  void MakeRoom() {
    x_ = Room(xs_);
    for (std::vector<double>* v : along_.Values) {
      values_.push_back(Room(*v));
      valuesFrom_.push_back(v->data());
      valuesTo_.push_back(values_.back().data());
    }
    for (std::vector<std::uint8_t>* t : along_.Tags) {
      tags_.push_back(Room(*t));
      tagsFrom_.push_back(t->data());
      tagsTo_.push_back(tags_.back().data());
    }
  }

  const double* X() const { return xs_.data(); }

  // Point i is the next one written.
  void Take(std::size_t i) { Put(i, written_++); }
  // Point j of every run for j below `length`, in run order: point j of run k goes to
  // j * runs + k, and each run is read straight through.
  void TakeLockstep(std::vector<Run>& runs, std::size_t length) {
    const std::size_t ways = runs.size();
    for (std::size_t k = 0; k < ways; ++k) {
      Run& r = runs[k];
      for (std::size_t j = 0; j < length; ++j) Put(r.At + j, written_ + j * ways + k);
      r.At += length;
    }
    written_ += length * ways;
  }
  std::size_t Written() const { return written_; }

  // The merged arrays take the place of the old ones.
  void Finish() noexcept {
    xs_.swap(x_);
    for (std::size_t k = 0; k < values_.size(); ++k) along_.Values[k]->swap(values_[k]);
    for (std::size_t k = 0; k < tags_.size(); ++k) along_.Tags[k]->swap(tags_[k]);
  }

  // Sorts [from, n) of every array stably by x, in place. Allocates before it writes.
  void SortTail(std::size_t from);

 private:
  template <class T>
  static void Reverse(std::vector<T>& v, std::size_t from, std::size_t to) {
    std::reverse(v.begin() + static_cast<std::ptrdiff_t>(from),
                 v.begin() + static_cast<std::ptrdiff_t>(to));
  }
  template <class T>
  static std::vector<T> Room(const std::vector<T>& v) {
    std::vector<T> room;
    room.reserve(std::max(v.size(), v.capacity()));
    room.resize(v.size());
    return room;
  }
  void Put(std::size_t from, std::size_t to) {
    x_[to] = xs_[from];
    for (std::size_t k = 0; k < valuesTo_.size(); ++k) valuesTo_[k][to] = valuesFrom_[k][from];
    for (std::size_t k = 0; k < tagsTo_.size(); ++k) tagsTo_[k][to] = tagsFrom_[k][from];
  }

  std::vector<double>& xs_;
  const MergedAlong& along_;
  std::vector<double> x_;
  std::vector<std::vector<double>> values_;
  std::vector<std::vector<std::uint8_t>> tags_;
  // The same arrays as plain pointers, for the copy of each point.
  std::vector<const double*> valuesFrom_;
  std::vector<double*> valuesTo_;
  std::vector<const std::uint8_t*> tagsFrom_;
  std::vector<std::uint8_t*> tagsTo_;
  std::size_t written_ = 0;
};

using Keyed = std::pair<double, std::size_t>;

void StableSort(std::vector<Keyed>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const Keyed& a, const Keyed& b) { return XLess(a.first, b.first); });
}

void Arrays::SortTail(std::size_t from) {
  const std::size_t n = xs_.size();
  std::vector<Keyed> tail;
  tail.reserve(n - from);
  for (std::size_t i = from; i < n; ++i) tail.push_back({xs_[i], i});
  std::vector<double> values(along_.Values.empty() ? 0 : n - from);
  std::vector<std::uint8_t> tags(along_.Tags.empty() ? 0 : n - from);
  StableSort(tail);
  for (std::vector<double>* v : along_.Values) {
    for (std::size_t i = 0; i < tail.size(); ++i) values[i] = (*v)[tail[i].second];
    std::copy(values.begin(), values.end(), v->begin() + static_cast<std::ptrdiff_t>(from));
  }
  for (std::vector<std::uint8_t>* t : along_.Tags) {
    for (std::size_t i = 0; i < tail.size(); ++i) tags[i] = (*t)[tail[i].second];
    std::copy(tags.begin(), tags.end(), t->begin() + static_cast<std::ptrdiff_t>(from));
  }
  for (std::size_t i = 0; i < tail.size(); ++i) xs_[from + i] = tail[i].first;
}

// The points of run `r` a little ahead of its head (its last point at most).
inline void PrefetchAhead(const double* x, const Run& r) {
#if defined(__GNUC__)
  __builtin_prefetch(x + std::min(r.At + kPrefetchAhead, r.End - 1));
#else
  (void)x;
  (void)r;
#endif
}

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
// (it holds no equal x, so turning it keeps the order of equal x between runs) and noted in
// `turned`. False when more than `maxRuns` runs are found. Allocates nothing when `runs` and
// `turned` have room for maxRuns + 1 runs.
bool FindRuns(Arrays& arrays, std::size_t n, std::size_t from, std::size_t maxRuns,
              std::vector<Run>& runs, std::vector<Run>& turned) {
  const double* x = arrays.X();
  std::size_t runsFound = 0;
  for (std::size_t i = from; i < n;) {
    std::size_t j = i + 1;
    if (j < n && XLess(x[j], x[j - 1])) {
      while (j < n && XLess(x[j], x[j - 1])) ++j;
      arrays.Turn(i, j);
      turned.push_back({i, j});
    } else {
      while (j < n && !XLess(x[j], x[j - 1])) ++j;
    }
    if (++runsFound > maxRuns) return false;
    runs.push_back({i, j});
    i = j;
  }
  return true;
}

// The least head among the runs, how many heads equal it, and the least head above it.
struct Heads {
  std::size_t Least = 0;
  std::size_t Ties = 1;
  bool HasAbove = false;
  double Above = 0;
};

Heads ReadHeads(const double* x, const std::vector<Run>& runs) {
  Heads h;
  double v = x[runs[0].At];
  PrefetchAhead(x, runs[0]);
  for (std::size_t k = 1; k < runs.size(); ++k) {
    const double head = x[runs[k].At];
    PrefetchAhead(x, runs[k]);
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
// runs left over are returned as they stand. Two runs always pay.
void MergeHeads(Arrays& out, std::vector<Run>& runs) {
  const double* x = out.X();
  std::size_t headsRead = 0;
  const std::size_t slack = kHeadsPerPoint * kMaxWays * 8;
  while (runs.size() > 1) {
    const Heads h = ReadHeads(x, runs);
    headsRead += runs.size();
    const std::size_t lockstep = h.Ties == runs.size() ? LockstepLength(x, runs) : 0;
    if (lockstep > 0) {
      out.TakeLockstep(runs, lockstep);
      headsRead += runs.size();
    } else if (h.Ties == 1) {
      // Everything of the least run below the next head comes before all the others.
      Run& r = runs[h.Least];
      while (r.At < r.End && (!h.HasAbove || XLess(x[r.At], h.Above))) out.Take(r.At++);
    } else {
      // Equal times: run by run, in call order.
      const double v = x[runs[h.Least].At];
      for (Run& r : runs) {
        while (r.At < r.End && Same(x[r.At], v)) out.Take(r.At++);
      }
      headsRead += runs.size();
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.At == r.End; }),
               runs.end());
    if (headsRead > kHeadsPerPoint * out.Written() + slack) return;
  }
}

// The rest of the runs, in order: a run left alone as it is, several by a stable sort.
void TakeRest(Arrays& out, const std::vector<Run>& runs) {
  if (runs.size() == 1) {
    for (std::size_t i = runs[0].At; i < runs[0].End; ++i) out.Take(i);
    return;
  }
  const double* x = out.X();
  std::vector<Keyed> rest;
  for (const Run& r : runs) {
    for (std::size_t i = r.At; i < r.End; ++i) rest.push_back({x[i], i});
  }
  StableSort(rest);
  for (const Keyed& p : rest) out.Take(p.second);
}

// Point j of copy r goes to j * copies + r. The copies are read a cache line of each at a time
// (the lines then serve the next points of every copy), the output written straight through.
template <class T>
void InterleaveInto(const T* in, T* out, std::size_t block, std::size_t merged,
                    std::size_t copies) {
  constexpr std::size_t kLine = 64 / sizeof(T) > 0 ? 64 / sizeof(T) : 1;
  const T* const rest = in + merged * block;  // copy merged + c begins at rest + c * block
  const std::size_t fresh = copies - merged;
  for (std::size_t from = 0; from < block; from += kLine) {
    const std::size_t to = std::min(block, from + kLine);
#if defined(__GNUC__)
    const std::size_t ahead = std::min(from + kPrefetchLines * kLine, block - 1);
    for (std::size_t c = 0; c < fresh; ++c) __builtin_prefetch(rest + c * block + ahead);
#endif
    for (std::size_t j = from; j < to; ++j) {
      T* o = out + j * copies;
      const T* done = in + j * merged;
      for (std::size_t r = 0; r < merged; ++r) o[r] = done[r];
      o += merged;
      const T* q = rest + j;
      for (std::size_t c = 0; c < fresh; ++c) o[c] = q[c * block];
    }
  }
}

// The arrays of one element type that an interleave writes. When they all have the capacity of
// `spare` (an array whose storage is free to be written) no new array is needed: each array's
// old storage, once interleaved out of, takes the next array's points, and the last one is left
// in `spare`. Otherwise each gets a new one.
template <class T>
class Relay {
 public:
  explicit Relay(std::vector<std::vector<T>*> arrays) : arrays_(std::move(arrays)) {}

  void MakeRoom(std::vector<T>* spare) {
    if (arrays_.empty()) return;
    bool same = spare != nullptr && spare->size() == arrays_[0]->size();
    for (const std::vector<T>* a : arrays_)
      same &= spare != nullptr && a->capacity() == spare->capacity();
    if (same) {
      spare_ = spare;
      return;
    }
    room_.reserve(arrays_.size());
    for (const std::vector<T>* a : arrays_) {
      std::vector<T> r;
      r.reserve(std::max(a->size(), a->capacity()));
      r.resize(a->size());
      room_.push_back(std::move(r));
    }
  }

  void Interleave(std::size_t block, std::size_t merged, std::size_t copies) noexcept {
    for (std::size_t k = 0; k < arrays_.size(); ++k) {
      std::vector<T>& to = spare_ != nullptr ? *spare_ : room_[k];
      InterleaveInto(arrays_[k]->data(), to.data(), block, merged, copies);
      arrays_[k]->swap(to);
    }
  }

 private:
  std::vector<std::vector<T>*> arrays_;
  std::vector<T>* spare_ = nullptr;
  std::vector<std::vector<T>> room_;
};

}  // namespace

void InterleaveCopies(std::vector<double>& xs, std::size_t block, std::size_t merged,
                      const MergedAlong& along) {
  if (block == 0) return;
  const std::size_t copies = xs.size() / block;
  if (copies <= std::max<std::size_t>(merged, 1)) return;
  // The copies hold the same bits, so the merged times are each time of the block `copies`
  // times over: written from the block alone, the times' storage is free to take the values
  // of another array first.
  std::vector<double> times(block);
  const std::size_t stride = std::max<std::size_t>(merged, 1);
  for (std::size_t j = 0; j < block; ++j) times[j] = xs[j * stride];
  Relay<double> values(along.Values);
  Relay<std::uint8_t> tags(along.Tags);
  values.MakeRoom(&xs);
  tags.MakeRoom(nullptr);
  values.Interleave(block, merged, copies);
  tags.Interleave(block, merged, copies);
  double* out = xs.data();
  for (std::size_t j = 0; j < block; ++j)
    std::fill(out + j * copies, out + (j + 1) * copies, times[j]);
}

void MergeRuns(std::vector<double>& xs, std::size_t sorted, const MergedAlong& along) {
  const std::size_t n = xs.size();
  if (sorted >= n) return;
  // A first point alone is no run of its own: it may begin a descending one (a run loaded
  // backwards), which is then only turned round.
  if (sorted == 1) sorted = 0;
  Arrays arrays(xs, along);
  std::vector<Run> runs, turned;
  runs.reserve(kMaxWays + 2);
  turned.reserve(kMaxWays + 1);
  if (sorted > 0) runs.push_back({0, sorted});
  const std::size_t maxRuns = std::min(kMaxWays, (n - sorted) / kMinRunLength + 1);
  const bool found = FindRuns(arrays, n, sorted, maxRuns, runs, turned);
  try {
    if (!found) {
      // Once the tail is sorted, the two runs left merge without allocating.
      arrays.SortTail(sorted);
      turned.clear();
      runs.resize(sorted > 0 ? 1 : 0);
      runs.push_back({sorted, n});
    }
    // One run: turning its descending stretches round was all it took.
    if (runs.size() == 1) return;
    arrays.MakeRoom();
    MergeHeads(arrays, runs);
    if (!runs.empty()) TakeRest(arrays, runs);
  } catch (const std::bad_alloc&) {
    // The stretches turned round are put back: everything is as it was.
    for (const Run& r : turned) arrays.Turn(r.At, r.End);
    throw;
  }
  arrays.Finish();
}

}  // namespace chart
