#include "chart/core/Series.h"

#include <cmath>
#include <utility>

#include "forms/core/Exception.h"

namespace chart {

void Series::Store::Push(double x, double y, std::string_view label, Color color) {
  xs.push_back(x);
  ys.push_back(y);
  // The side arrays start at the first point that needs them, filled up to the points before.
  if (!label.empty() || !labels.empty()) {
    labels.resize(xs.size() - 1);
    labels.emplace_back(label);
  }
  if (color != clDefault || !colors.empty()) {
    colors.resize(xs.size() - 1, clDefault);
    colors.push_back(color);
  }
}

Series::Series(std::string name) : name_(std::move(name)) {}

void Series::Changed() {
  if (onChange_) onChange_();
}

void Series::SetTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  Changed();
}

void Series::SetSeriesColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void Series::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  Changed();
}

void Series::AddXY(double x, double y, std::string_view label, Color color) {
  if (color == color_) color = clDefault;
  if (pending_.Size() == 0) {
    if (points_.Size() == 0 || !XLess(x, points_.xs.back())) {
      points_.Push(x, y, label, color);
    } else {
      pending_.Push(x, y, label, color);
    }
  } else {
    if (XLess(x, pending_.xs.back())) MergePending();
    // After a merge the new point is below the series' last x, so it starts a new run.
    if (pending_.Size() == 0 && !XLess(x, points_.xs.back())) {
      points_.Push(x, y, label, color);
    } else {
      pending_.Push(x, y, label, color);
    }
  }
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
  Changed();
}

namespace {

// Stable merge of two x-ordered stores, `a` first on ties, as one-by-one insertion after equal
// x would place them. The side arrays are only walked when one of the stores has them.
template <bool kWithSideArrays>
void MergeInto(const Series::Store& a, const Series::Store& b, Series::Store& out) {
  const std::size_t n = a.Size() + b.Size();
  out.xs.resize(n);
  out.ys.resize(n);
  if (kWithSideArrays) {
    if (!a.labels.empty() || !b.labels.empty()) out.labels.resize(n);
    if (!a.colors.empty() || !b.colors.empty()) out.colors.resize(n, clDefault);
  }
  std::size_t i = 0, j = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const bool fromB = i == a.Size() || (j < b.Size() && XLess(b.xs[j], a.xs[i]));
    const Series::Store& from = fromB ? b : a;
    const std::size_t at = fromB ? j++ : i++;
    out.xs[k] = from.xs[at];
    out.ys[k] = from.ys[at];
    if (kWithSideArrays) {
      if (!out.labels.empty() && !from.labels.empty()) out.labels[k] = from.labels[at];
      if (!out.colors.empty() && !from.colors.empty()) out.colors[k] = from.colors[at];
    }
  }
}

}  // namespace

void Series::MergePending() const {
  if (pending_.Size() == 0) return;
  const bool sideArrays = !points_.labels.empty() || !pending_.labels.empty() ||
                          !points_.colors.empty() || !pending_.colors.empty();
  Store merged;
  if (sideArrays) {
    MergeInto<true>(points_, pending_, merged);
  } else {
    MergeInto<false>(points_, pending_, merged);
  }
  points_ = std::move(merged);
  pending_ = Store();
}

void Series::Clear() {
  if (Count() == 0) return;
  points_ = Store();
  pending_ = Store();
  hasX_ = hasY_ = false;
  minX_ = maxX_ = minY_ = maxY_ = 0;
  Changed();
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
  MergePending();
  return points_.xs[index];
}

double Series::Y(std::size_t index) const {
  CheckIndex(index, Count());
  MergePending();
  return points_.ys[index];
}

Color Series::PointColor(std::size_t index) const {
  CheckIndex(index, Count());
  MergePending();
  if (points_.colors.empty() || points_.colors[index] == clDefault) return color_;
  return points_.colors[index];
}

std::string_view Series::Label(std::size_t index) const {
  CheckIndex(index, Count());
  MergePending();
  if (points_.labels.empty()) return {};
  return points_.labels[index];
}

const std::vector<double>& Series::XValues() const {
  MergePending();
  return points_.xs;
}

const std::vector<double>& Series::YValues() const {
  MergePending();
  return points_.ys;
}

bool Series::HasLabels() const { return !points_.labels.empty() || !pending_.labels.empty(); }

bool Series::HasPointColors() const { return !points_.colors.empty() || !pending_.colors.empty(); }

}  // namespace chart
