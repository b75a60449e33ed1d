/*
 * Collects points in call order and puts them into ascending x only when somebody reads them. The
 * add methods append to parallel arrays, extend the sorted prefix where they can and keep the
 * extremes up to date, so these need no merge. Indexed and array reads go through Settle first,
 * which merges the waiting points. Setters, adds and a Clear that removes points report to the
 * owner, if there is one.
 */
#include "chart/core/Series.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/core/RunMerge.h"
#include "forms/core/Exception.h"

namespace chart {

Series::Series(std::string name, ChangeListener* owner) : name_(std::move(name)), owner_(owner) {}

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

// Must run before the new points go into xs_, whose size here means the points already held. With
// three plain points present, the first own colour makes the tags 0, 0, 0 and then 1.
void Series::AddTags(std::uint8_t tag, std::size_t count) {
  if (palette_.empty()) return;
  // Made at the first point with a colour of its own, for the points before too.
  if (tags_.size() < xs_.size()) {
    tags_.reserve(xs_.capacity());
    tags_.resize(xs_.size(), 0);
  }
  tags_.insert(tags_.end(), count, tag);
}

void Series::AddXY(double x, double y, std::string_view, Color color) {
  // TagOf can throw, so it comes before anything is appended. For x values 1, 2, 5, 3, 4 the
  // prefix stops at 3: the 3 goes back, and the 4 waits because the 3 already does.
  AddTags(TagOf(color), 1);
  // Still in order while nothing waits and x does not go back.
  if (sorted_ == xs_.size() && (xs_.empty() || !XLess(x, xs_.back()))) ++sorted_;
  xs_.push_back(x);
  ys_.push_back(y);
  // The flag lets the first number replace the initial 0; without it, a series of only negative
  // values would report a maximum of 0.
  if (!std::isnan(y)) {
    if (!hasY_ || y < minY_) minY_ = y;
    if (!hasY_ || y > maxY_) maxY_ = y;
    hasY_ = true;
  }
  if (!std::isnan(x)) {
    if (!hasX_ || x < minX_) minX_ = x;
    if (!hasX_ || x > maxX_) maxX_ = x;
    hasX_ = true;
  }
  Changed(Change::PointsAdded);
}

void Series::AddXYs(const double* x, const double* y, std::size_t count, Color color) {
  if (count == 0) return;
  AddTags(TagOf(color), count);
  const std::size_t start = xs_.size();
  xs_.insert(xs_.end(), x, x + count);
  ys_.insert(ys_.end(), y, y + count);
  // The sorted prefix grows while nothing waits and x does not go back.
  if (sorted_ == start) {
    std::size_t i = start;
    if (i == 0) ++i;
    while (i < xs_.size() && !XLess(xs_[i], xs_[i - 1])) ++i;
    sorted_ = i;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isnan(y[i])) {
      if (!hasY_ || y[i] < minY_) minY_ = y[i];
      if (!hasY_ || y[i] > maxY_) maxY_ = y[i];
      hasY_ = true;
    }
    if (!std::isnan(x[i])) {
      if (!hasX_ || x[i] < minX_) minX_ = x[i];
      if (!hasX_ || x[i] > maxX_) maxX_ = x[i];
      hasX_ = true;
    }
  }
  Changed(Change::PointsAdded);
}

void Series::Reserve(std::size_t count) {
  xs_.reserve(count);
  ys_.reserve(count);
  if (!palette_.empty()) tags_.reserve(count);
}

// Const because it changes only the order of storage, not the points. The tags must move with
// their points, so they join the merge once a palette exists.
void Series::Settle() const {
  if (sorted_ == xs_.size()) return;
  if (palette_.empty()) {
    MergeRuns(xs_, ys_, sorted_);
  } else {
    MergeRuns(xs_, ys_, tags_, sorted_);
  }
  sorted_ = xs_.size();
}

void Series::Clear() {
  if (Count() == 0) return;
  xs_ = {};
  ys_ = {};
  tags_ = {};
  palette_ = {};
  sorted_ = 0;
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
  // Checked before the merge, so a bad index costs no sorting.
  CheckIndex(index, Count());
  Settle();
  return xs_[index];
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

// The reference is to the live array: later adds can reallocate it, and a later read can reorder
// it.
const std::vector<double>& Series::XValues() const {
  Settle();
  return xs_;
}

const std::vector<double>& Series::YValues() const {
  Settle();
  return ys_;
}

}  // namespace chart
