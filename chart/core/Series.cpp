#include "chart/core/Series.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "chart/core/RunMerge.h"
#include "forms/core/Exception.h"

namespace chart {

namespace {

// The least and greatest number of an array, NaN skipped (a NaN fails every comparison); none
// when Min > Max. Of equal values (0 and -0) the first is kept, as a loop taking each value in
// turn would; the array is taken in four quarters at once, combined in order, so that no
// comparison waits on the one before.
struct Range {
  double Min = HUGE_VAL;
  double Max = -HUGE_VAL;
  bool Any() const { return Min <= Max; }
};

Range RangeOf(const double* v, std::size_t n) {
  Range part[4];
  const std::size_t quarter = n / 4;
  for (std::size_t i = 0; i < quarter; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      const double a = v[k * quarter + i];
      part[k].Min = a < part[k].Min ? a : part[k].Min;
      part[k].Max = a > part[k].Max ? a : part[k].Max;
    }
  }
  Range r;
  for (const Range& p : part) {
    r.Min = p.Min < r.Min ? p.Min : r.Min;
    r.Max = p.Max > r.Max ? p.Max : r.Max;
  }
  for (std::size_t i = 4 * quarter; i < n; ++i) {
    r.Min = v[i] < r.Min ? v[i] : r.Min;
    r.Max = v[i] > r.Max ? v[i] : r.Max;
  }
  return r;
}

// Whether every value is XLess than the next one.
bool StrictlyAscending(const double* v, std::size_t n) {
  bool strict = true;
  for (std::size_t i = 1; i < n; ++i) strict &= XLess(v[i - 1], v[i]);
  return strict;
}

// Gives back the capacity of `v` beyond its size or `keep` elements, whichever is more, when that
// is more than a 32nd of its size. Nothing changes when the memory for the copy cannot be had.
template <class T>
void Fit(std::vector<T>& v, std::size_t keep) {
  const std::size_t want = std::max(v.size(), keep);
  if (v.capacity() <= want + v.size() / 32) return;
  try {
    std::vector<T> fitted;
    fitted.reserve(want);
    fitted.assign(v.begin(), v.end());
    v.swap(fitted);
  } catch (const std::bad_alloc&) {
  }
}

// Widens extremes kept as `has`, `lo`, `hi` by those of a range added after them.
void Widen(bool& has, double& lo, double& hi, const Range& r) {
  if (!r.Any()) return;
  if (!has || r.Min < lo) lo = r.Min;
  if (!has || r.Max > hi) hi = r.Max;
  has = true;
}

}  // namespace

// The x values of one or more series. Series share them while each has added the same x in the
// same order: the first to add a stretch appends it here, the others find it already there and
// only count it. Xs[0, Sorted) is in x order, the rest in call order; a read merges the rest,
// moving every member's y (and colour tags) with the x. A member behind the others (it has not
// added all of Xs yet) takes a copy of its part before anything moves or before it reads.
struct Series::Times {
  std::vector<double> Xs;
  std::size_t Sorted = 0;
  std::vector<const Series*> Members;
  // The extremes of the stretch appended last, Xs[LastAt, LastAt + LastCount), for the members
  // that add the same x after the first (LastCount 0: none known).
  std::size_t LastAt = 0, LastCount = 0;
  Range LastRange;
  // While Block is not 0, Xs holds Copies copies of one block of Block strictly ascending x,
  // each bit for bit the same: loads that repeat the first one's times. The first Merged of
  // them are merged (Xs[0, Merged * Block) in x order), the others follow in call order, and a
  // read merges them by interleaving (see InterleaveCopies).
  std::size_t Block = 0, Copies = 0, Merged = 0;
  // X values appended since a member last read, and the count room was made for.
  std::size_t AddedSinceRead = 0, RoomFor = 0;

  void Leave(const Series* member) {
    Members.erase(std::find(Members.begin(), Members.end(), member));
  }
  // Drops what no member holds any more.
  void Trim() {
    std::size_t held = 0;
    for (const Series* m : Members) held = std::max(held, m->Count());
    if (held == Xs.size() && held != 0) return;
    if (held == 0) {
      Xs = {};
      RoomFor = 0;
    } else {
      Xs.resize(held);
    }
    Sorted = std::min(Sorted, Xs.size());
    LastCount = 0;
    Block = 0;
  }
  // Whether `x` is the block of copies, bit for bit.
  bool IsBlock(const double* x) const {
    if (Merged <= 1) return std::memcmp(Xs.data(), x, Block * sizeof(double)) == 0;
    if (Copies > Merged) {
      return std::memcmp(Xs.data() + Merged * Block, x, Block * sizeof(double)) == 0;
    }
    for (std::size_t j = 0; j < Block; ++j) {
      if (std::memcmp(&Xs[j * Merged], x + j, sizeof(double)) != 0) return false;
    }
    return true;
  }
  // Appends `count` x values, grows the sorted prefix while it reaches the end, and notes the
  // stretch's extremes and whether it repeats the block of copies.
  void Append(const double* x, std::size_t count) {
    const std::size_t start = Xs.size();
    const bool strict = StrictlyAscending(x, count);
    if (start == 0) {
      Block = strict ? count : 0;
      Copies = Merged = Block != 0 ? 1 : 0;
    } else if (Block != 0 && count == Block && start == Copies * Block && IsBlock(x)) {
      ++Copies;
    } else {
      Block = 0;
    }
    Xs.insert(Xs.end(), x, x + count);
    if (Sorted == start) {
      if (strict && (start == 0 || !XLess(Xs[start], Xs[start - 1]))) {
        Sorted = Xs.size();
      } else {
        std::size_t i = start == 0 ? 1 : start;
        while (i < Xs.size() && !XLess(Xs[i], Xs[i - 1])) ++i;
        Sorted = std::min(i, Xs.size());
      }
    }
    AddedSinceRead += count;
    LastAt = start;
    LastCount = count;
    LastRange = RangeOf(x, count);
  }
};

Series::Series(std::string name, ChangeListener* owner)
    : name_(std::move(name)), times_(std::make_shared<Times>()), owner_(owner) {
  times_->Members.push_back(this);
}

Series::~Series() { times_->Leave(this); }

void Series::ShareTimesWith(Series& other) {
  if (times_ == other.times_ || Count() != 0) return;
  times_->Leave(this);
  times_ = other.times_;
  times_->Members.push_back(this);
}

void Series::KeepOwnTimes() const {
  if (times_->Members.size() == 1) {
    times_->Trim();
    return;
  }
  if (ys_.capacity() > storageLimit_ / sizeof(double)) throw std::bad_alloc();
  auto own = std::make_shared<Times>();
  own->Xs.reserve(ys_.capacity());
  own->Xs.assign(times_->Xs.begin(), times_->Xs.begin() + static_cast<std::ptrdiff_t>(Count()));
  own->Sorted = std::min(times_->Sorted, Count());
  const Times& from = *times_;
  if (from.Block != 0 && Count() % from.Block == 0 && Count() / from.Block >= from.Merged) {
    own->Block = from.Block;
    own->Copies = Count() / from.Block;
    own->Merged = from.Merged;
  }
  own->Members.push_back(this);
  times_->Leave(this);
  times_ = std::move(own);
}

void Series::Changed(Change change) {
  if (owner_ != nullptr) owner_->PartChanged(change);
}

void Series::SetTitle(std::string title) {
  SetProperty(title_, std::move(title), [this] { Changed(); });
}

void Series::SetSeriesColor(Color color) {
  SetProperty(color_, color, [this] { Changed(); });
}

void Series::SetActive(bool active) {
  SetProperty(active_, active, [this] { Changed(Change::Keyed); });
}

void Series::SetValueAxis(chart::ValueAxis axis) {
  SetProperty(axis_, axis, [this] { Changed(); });
}

// The search runs before the limit check, so a full palette still accepts a colour it already
// holds. Tags are palette index plus one: the first colour gets 1 and the 255th gets 255, which
// just fits the byte.
std::uint8_t Series::TagOf(Color color) {
  if (color == clDefault || color == color_) return 0;
  const auto known = std::find(palette_.begin(), palette_.end(), color);
  if (known == palette_.end() && palette_.size() == kMaxPointColors) {
    throw forms::ERangeError("A series holds at most 255 point colours of its own");
  }
  if (known == palette_.end()) palette_.push_back(color);
  return static_cast<std::uint8_t>(std::find(palette_.begin(), palette_.end(), color) -
                                   palette_.begin() + 1);
}

void Series::AddTags(std::uint8_t tag, std::size_t count) {
  if (palette_.empty()) return;
  // Made at the first point with a colour of its own, for the points before too.
  if (tags_.size() < Count()) {
    tags_.reserve(ys_.capacity());
    tags_.resize(Count(), 0);
  }
  tags_.insert(tags_.end(), count, tag);
}

void Series::AddXY(double x, double y, std::string_view, Color color) { AddXYs(&x, &y, 1, color); }

template <class T>
void Series::Grow(std::vector<T>& v, std::size_t count) const {
  if (v.capacity() - v.size() >= count) return;
  const std::size_t capacity = std::max(v.size() + count, 2 * v.size());
  if (capacity > storageLimit_ / sizeof(T)) throw std::bad_alloc();
  v.reserve(capacity);
}

void Series::SetStorageLimit(std::size_t bytes) { storageLimit_ = bytes; }

void Series::AddXYs(const double* x, const double* y, std::size_t count, Color color) {
  if (count == 0) return;
  const std::size_t start = Count();
  bool appended = false;
  Range xRange;
  try {
    AddTags(TagOf(color), count);
    Times& times = *times_;
    if (times.Xs.size() == start) {
      Grow(times.Xs, count);
      times.Append(x, count);
      appended = true;
      xRange = times.LastRange;
    } else if (times.Xs.size() - start < count ||
               std::memcmp(times.Xs.data() + start, x, count * sizeof(double)) != 0) {
      // Another series went ahead with other x: this one goes on with x of its own.
      KeepOwnTimes();
      Grow(times_->Xs, count);
      times_->Append(x, count);
      appended = true;
      xRange = times_->LastRange;
    } else {
      // The same x as the series that added them: their extremes are known when that series
      // added them in one stretch too.
      xRange =
          times.LastAt == start && times.LastCount == count ? times.LastRange : RangeOf(x, count);
    }
    Grow(ys_, count);
    ys_.insert(ys_.end(), y, y + count);
  } catch (const std::bad_alloc&) {
    if (appended) {
      Times& times = *times_;
      times.Xs.resize(start);
      times.Sorted = std::min(times.Sorted, start);
      times.LastCount = 0;
      if (times.Block != 0) {
        if (start == 0) {
          times.Block = 0;
        } else if (times.Copies * times.Block > start) {
          --times.Copies;
        }
      }
    }
    if (tags_.size() > start) tags_.resize(start);
    throw forms::EOutOfMemory(OutOfMemoryText(count));
  }
  addedSinceRead_ += count;
  ++revision_;
  Widen(hasY_, minY_, maxY_, RangeOf(y, count));
  Widen(hasX_, minX_, maxX_, xRange);
  Changed(Change::PointsAdded);
}

std::string Series::OutOfMemoryText(std::size_t count) const {
  return "Not enough memory for " + std::to_string(count) + " more points in series " + name_;
}

void Series::Reserve(std::size_t count) {
  times_->Xs.reserve(count);
  ys_.reserve(count);
  if (!palette_.empty()) tags_.reserve(count);
  roomFor_ = std::max(roomFor_, count);
  times_->RoomFor = std::max(times_->RoomFor, count);
}

void Series::MakeRoomFor(std::size_t count) {
  try {
    Grow(ys_, count);
    if (times_->Xs.size() == Count()) {
      Grow(times_->Xs, count);
      times_->RoomFor = std::max(times_->RoomFor, Count() + count);
    }
    if (!palette_.empty()) Grow(tags_, count);
    roomFor_ = std::max(roomFor_, Count() + count);
  } catch (const std::bad_alloc&) {
    throw forms::EOutOfMemory(OutOfMemoryText(count));
  }
}

void Series::Settle() const {
  try {
    // A series behind the others of its run reads x of its own.
    if (times_->Xs.size() != Count()) KeepOwnTimes();
    Times& times = *times_;
    if (times.Sorted == times.Xs.size()) {
      GiveBackSlack();
      return;
    }
    const std::vector<const Series*> members = times.Members;
    for (const Series* m : members) {
      if (m->Count() != times.Xs.size()) m->KeepOwnTimes();
    }
    MergedAlong along;
    for (const Series* m : times.Members) {
      ++m->revision_;
      along.Values.push_back(&m->ys_);
      if (!m->palette_.empty()) along.Tags.push_back(&m->tags_);
    }
    if (times.Block != 0 && times.Copies * times.Block == times.Xs.size()) {
      InterleaveCopies(times.Xs, times.Block, times.Merged, along);
      times.Merged = times.Copies;
    } else {
      MergeRuns(times.Xs, times.Sorted, along);
      times.Block = 0;
    }
    times.Sorted = times.Xs.size();
    times.LastCount = 0;
  } catch (const std::bad_alloc&) {
    throw forms::EOutOfMemory("Not enough memory to put the points of series " + name_ +
                              " in order");
  }
  GiveBackSlack();
}

// Growing by doubling leaves up to as much capacity again unused. A read gives back what is
// beyond the points and the room made for more, once at least half of the points were added
// since the read before: the copy that takes then costs at most two copies per point added, so
// loads stay linear however they alternate with reads, and after a load of many parts the
// arrays hold little more than their points. A copy that finds no memory is left out.
void Series::GiveBackSlack() const {
  if (addedSinceRead_ != 0) {
    if (2 * addedSinceRead_ >= Count()) {
      Fit(ys_, roomFor_);
      if (!tags_.empty()) Fit(tags_, roomFor_);
    }
    addedSinceRead_ = 0;
  }
  Times& times = *times_;
  if (times.AddedSinceRead != 0) {
    if (2 * times.AddedSinceRead >= times.Xs.size()) Fit(times.Xs, times.RoomFor);
    times.AddedSinceRead = 0;
  }
}

void Series::Clear() {
  if (Count() == 0) return;
  ys_ = {};
  tags_ = {};
  palette_ = {};
  blocks_ = {};
  ++revision_;
  addedSinceRead_ = roomFor_ = 0;
  times_->Trim();
  hasX_ = hasY_ = false;
  minX_ = maxX_ = minY_ = maxY_ = 0;
  Changed(Change::PointsRemoved);
}

namespace {
void CheckIndex(std::size_t index, std::size_t count) {
  if (index >= count) {
    throw forms::ERangeError("List index out of bounds (" + std::to_string(index) + ")");
  }
}
}  // namespace

double Series::X(std::size_t index) const {
  CheckIndex(index, Count());
  Settle();
  return times_->Xs[index];
}

double Series::Y(std::size_t index) const {
  CheckIndex(index, Count());
  Settle();
  return ys_[index];
}

Color Series::PointColor(std::size_t index) const {
  CheckIndex(index, Count());
  Settle();
  const std::uint8_t tag = palette_.empty() ? 0 : tags_[index];
  return tag == 0 ? color_ : palette_[tag - 1u];
}

const std::vector<double>& Series::XValues() const {
  Settle();
  return times_->Xs;
}

const std::vector<double>& Series::YValues() const {
  Settle();
  return ys_;
}

const ValueBlocks* Series::YBlocks() const {
  const std::vector<double>& ys = YValues();
  if (ys.size() < ValueBlocks::kLeastValues) return nullptr;
  if (blocksAt_ != revision_) {
    try {
      blocks_.Build(ys.data(), ys.size());
      blocksAt_ = revision_;
    } catch (const std::bad_alloc&) {
      blocks_ = {};
      blocksAt_ = ~std::uint64_t{0};
      return nullptr;
    }
  }
  return &blocks_;
}

}  // namespace chart
