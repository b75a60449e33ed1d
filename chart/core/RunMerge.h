// Puts points that arrived out of x order into place: the result is that of a stable sort by x
// of the points in call order, which is what inserting each point after every point with an x
// not above its own gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chart {

// xs[0, sorted) is in x order (XLess); the rest is in call order. Afterwards all of xs is in x
// order and ys moved with it. Ascending and strictly descending stretches are taken as runs and
// merged k ways at once (cheap when runs repeat the same times); too many short runs are sorted
// instead, so any order costs O(n log n) at most.
void MergeRuns(std::vector<double>& xs, std::vector<double>& ys, std::size_t sorted);
// The same with a tag per point that moves with it.
void MergeRuns(std::vector<double>& xs, std::vector<double>& ys, std::vector<std::uint8_t>& tags,
               std::size_t sorted);

}  // namespace chart
