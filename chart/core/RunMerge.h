// Puts points that arrived out of x order into place: the result is that of a stable sort by x
// of the points in call order, which is what inserting each point after every point with an x
// not above its own gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/core/XOrder.h"

namespace chart {

// The arrays that move with the x: one value (or colour tag) per x each, as many as the x.
struct MergedAlong {
  std::vector<std::vector<double>*> Values;
  std::vector<std::vector<std::uint8_t>*> Tags;
};

// xs[0, sorted) is in x order (XLess); the rest is in call order. Afterwards all of xs is in x
// order and every array of `along` moved with it. Ascending and strictly descending stretches
// are taken as runs (a descending one turned round in place) and merged k ways at once (cheap
// when runs repeat the same times); too many short runs are sorted instead, so any order costs
// O(n log n) at most. Throws std::bad_alloc with everything unchanged when the memory for the
// merge cannot be had. The merged arrays keep at least the capacity they had.
void MergeRuns(std::vector<double>& xs, std::size_t sorted, const MergedAlong& along);

// The same result as MergeRuns(xs, merged * block, along) when xs holds whole copies of one
// block of `block` strictly ascending (XLess) times, each copy bit for bit the same: the first
// `merged` of them already merged (the block's point j of copy r at j * merged + r), the others
// after them in call order. Every copy then holds the same times in the same places, so the
// merge is a plain interleave (point j of copy r goes to j * copies + r) without comparing any
// x. Throws std::bad_alloc with everything unchanged when the memory cannot be had. The merged
// arrays keep at least the capacity they had.
void InterleaveCopies(std::vector<double>& xs, std::size_t block, std::size_t merged,
                      const MergedAlong& along);

}  // namespace chart
