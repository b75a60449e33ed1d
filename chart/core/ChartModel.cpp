/*
 * Holds what is drawn and reports each change to one owner. Setters go through SetProperty, and
 * their callbacks end in PartChanged, which raises the version counters before passing the change
 * on, so an owner that asks for a version or key at once sees the new one. DrawnKey combines the
 * content counter with the active flags and axis titles by value. Paging and the range series are
 * worked out from the series on each call.
 */
#include "chart/core/ChartModel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "forms/core/Exception.h"

namespace chart {

bool ModelKey::operator==(const ModelKey& other) const {
  return Content == other.Content && Active == other.Active &&
         std::equal(AxisTitles, AxisTitles + 3, other.AxisTitles);
}

ChartModel::ChartModel(ChangeListener* owner) : owner_(nullptr) {
  // The right axis draws no grid over the left one's unless asked to. The owner hears of no
  // change before the model is made: it may still be making itself.
  right_.SetGridVisible(false);
  owner_ = owner;
}

void ChartModel::PartChanged(Change change) {
  ++version_;
  // A Keyed change leaves the content counter alone, so whatever it alters in the picture must be
  // held in the key itself; otherwise an outdated picture would still match.
  if (change != Change::Keyed) ++contentVersion_;
  if (owner_ != nullptr) owner_->PartChanged(change);
}

void ChartModel::Changed() { PartChanged(Change::Settings); }

ModelKey ChartModel::DrawnKey() const {
  // The titles go in as left, bottom, right, and the comparison covers exactly these three.
  ModelKey key{contentVersion_, {}, {left_.Title(), bottom_.Title(), right_.Title()}};
  key.Active.reserve(series_.size());
  for (const auto& s : series_) key.Active.push_back(s->Active());
  return key;
}

chart::Series& ChartModel::AddSeries(std::string name) {
  ChangeListener* owner = this;
  // Each series has its own allocation, so references handed out earlier stay valid when the list
  // grows.
  series_.push_back(std::make_unique<chart::Series>(std::move(name), owner));
  // The series of a run hold the same times: stored once while they stay the same.
  if (series_.size() > 1) series_.back()->ShareTimesWith(*series_.front());
  // Reported only once the series is in the list, so that the owner counts it.
  Changed();
  return *series_.back();
}

chart::Series& ChartModel::Series(int index) {
  return const_cast<chart::Series&>(std::as_const(*this).Series(index));
}

const chart::Series& ChartModel::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) {
    // Both overloads end here, so a negative index or one past the last series throws for either.
    throw forms::ERangeError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *series_[static_cast<std::size_t>(index)];
}

void ChartModel::SetTitleText(std::string text) {
  SetProperty(titleText_, std::move(text), [this] { Changed(); });
}

void ChartModel::SetTitleFont(const Font& font) {
  SetProperty(titleFont_, font, [this] { Changed(); });
}

void ChartModel::SetPanelColor(Color color) {
  SetProperty(panelColor_, color, [this] { Changed(); });
}

void ChartModel::SetBevelOuter(BevelStyle style) {
  SetProperty(bevelOuter_, style, [this] { Changed(); });
}

void ChartModel::SetBevelInner(BevelStyle style) {
  SetProperty(bevelInner_, style, [this] { Changed(); });
}

void ChartModel::SetBevelWidth(int pixels) {
  SetProperty(
      bevelWidth_, pixels, [this] { Changed(); },
      [](int p) {
        // Zero is allowed; only negative widths throw.
        if (p < 0) throw forms::ERangeError("Bevel width must not be negative");
      });
}

void ChartModel::SetView3D(bool view3D) {
  SetProperty(view3D_, view3D, [this] { Changed(); });
}

void ChartModel::SetBackWallColor(Color color) {
  SetProperty(backWallColor_, color, [this] { Changed(); });
}

void ChartModel::SetBackWallTransparent(bool transparent) {
  SetProperty(backWallTransparent_, transparent, [this] { Changed(); });
}

// Paging shows only through the time range it gives, which the picture key holds itself.
void ChartModel::SetMaxPointsPerPage(int points) {
  SetProperty(
      maxPointsPerPage_, points, [this] { PartChanged(Change::Keyed); },
      [](int p) {
        // Zero is valid and means no paging: NumPages then gives 1.
        if (p < 0) throw forms::ERangeError("MaxPointsPerPage must not be negative");
      });
}

void ChartModel::SetScaleLastPage(bool scale) {
  SetProperty(scaleLastPage_, scale, [this] { PartChanged(Change::Keyed); });
}

// The first active series decides the paging. With all of them hidden the first one still does, so
// the page count does not collapse; null only without any series.
const chart::Series* ChartModel::PagingSeries() const {
  for (const auto& s : series_) {
    if (s->Active()) return s.get();
  }
  return series_.empty() ? nullptr : series_.front().get();
}

std::vector<const chart::Series*> ChartModel::RangeSeries() const {
  std::vector<const chart::Series*> active, all;
  for (const auto& s : series_) {
    all.push_back(s.get());
    if (s->Active()) active.push_back(s.get());
  }
  // Hiding every series falls back to all of them, so the ranges still have data to go by. The
  // pointers belong to the model.
  return active.empty() ? all : active;
}

int ChartModel::NumPages() const {
  const chart::Series* paging = PagingSeries();
  // Also keeps the division below from dividing by zero.
  if (maxPointsPerPage_ == 0 || paging == nullptr) return 1;
  const std::size_t n = static_cast<std::size_t>(maxPointsPerPage_);
  // Rounds up: 101 points at 50 a page give (101 + 49) / 50 = 3 pages. An empty series gives 0,
  // which the clamp raises to 1.
  const std::size_t pages = (paging->Count() + n - 1) / n;
  return static_cast<int>(std::clamp<std::size_t>(pages, 1, std::numeric_limits<int>::max()));
}

bool ChartModel::RightAxisShown() const {
  for (const auto& s : series_) {
    // A hidden series does not bring up the right axis, even when it is assigned to it.
    if (s->Active() && s->ValueAxis() == ValueAxis::Right) return true;
  }
  return false;
}

}  // namespace chart
