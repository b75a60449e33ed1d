// Puts points that arrived out of x order into place: the result is that of a stable sort by x
// of the points in call order, which is what inserting each point after every point with an x
// not above its own gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "chart/core/XOrder.h"

namespace chart {

// For each place of a merged array, the place its value had before.
using MergeOrder = std::vector<std::size_t>;

// xs[0, sorted) is in x order (XLess); the rest is in call order. Afterwards all of xs is in x
// order; the result says where each value came from, for the values that move with the x (see
// ApplyOrder). Throws std::bad_alloc with xs unchanged when the memory for the merge cannot be
// had. Ascending and strictly descending stretches are taken as runs and merged k ways
// at once (cheap when runs repeat the same times); too many short runs are sorted instead, so
// any order costs O(n log n) at most.
MergeOrder MergeRuns(std::vector<double>& xs, std::size_t sorted);

// Room for `values` in another order: as many elements and at least the same capacity, so the
// reordered array keeps the room for later appends. Allocating it before the merge lets a
// series reorder everything or nothing.
template <class T>
std::vector<T> RoomFor(const std::vector<T>& values) {
  std::vector<T> room;
  room.reserve(values.capacity());
  room.resize(values.size());
  return room;
}

// Puts `values` (one per x) in the order MergeRuns gave, through `room` (from RoomFor), which
// takes the old order.
template <class T>
void ApplyOrder(std::vector<T>& values, const MergeOrder& order, std::vector<T>& room) noexcept {
  const T* from = values.data();
  T* to = room.data();
  for (std::size_t i = 0; i < order.size(); ++i) to[i] = from[order[i]];
  values.swap(room);
}

}  // namespace chart
