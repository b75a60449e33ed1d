// The interleave of copies of one block of times beside the general merge: for every table
// case both give the same arrays, bit for bit, moved values and colour tags included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "chart/core/RunMerge.h"

namespace chart {
namespace {

struct CopiesCase {
  const char* name;
  std::vector<double> block;  // strictly ascending
  std::size_t copies;
  std::size_t merged;  // copies merged before (1: none)
  bool tags;           // colour tags move too
  bool ownCapacities;  // the arrays have capacities of their own
};

std::vector<double> Ascending(int n, double from, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(from + i * step);
  return v;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const CopiesCase kCopiesCases[] = {
    {"TwoCopies", Ascending(300, 0, 0.01), 2, 1, false, false},
    {"HundredCopies", Ascending(257, 0, 1), 100, 1, false, false},
    {"OnePointBlock", {4.5}, 7, 1, false, false},
    {"NaNAndInfinitiesInTheBlock", {-kInf, -1, -0.0, 2, kInf, kNaN}, 9, 1, true, false},
    {"MergedBeforeThenMore", Ascending(123, -5, 0.5), 11, 4, true, false},
    {"AllButOneMergedBefore", Ascending(64, 0, 1), 6, 5, false, false},
    {"WithColourTags", Ascending(500, 10, 0.25), 13, 1, true, false},
    {"CapacitiesOfTheirOwn", Ascending(77, 0, 3), 5, 2, true, true},
};

// The merged layout of `merged` copies followed by the others in call order.
std::vector<double> Laid(const CopiesCase& c) {
  std::vector<double> xs;
  for (double x : c.block) xs.insert(xs.end(), c.merged, x);
  for (std::size_t r = c.merged; r < c.copies; ++r)
    xs.insert(xs.end(), c.block.begin(), c.block.end());
  return xs;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

class InterleaveCopiesTest : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(InterleaveCopiesTest, GivesWhatTheGeneralMergeGives) {
  const CopiesCase& c = GetParam();
  std::vector<double> xs[2] = {Laid(c), Laid(c)};
  const std::size_t n = xs[0].size();
  std::vector<double> values[2][3];
  std::vector<std::uint8_t> tags[2];
  for (int w = 0; w < 2; ++w) {
    for (int q = 0; q < 3; ++q) {
      // Each value names its place before the merge, so any misplaced one shows.
      for (std::size_t i = 0; i < n; ++i) values[w][q].push_back(q * 1e6 + static_cast<double>(i));
      if (c.ownCapacities) values[w][q].reserve(n + 10 * (q + 1));
    }
    if (c.tags) {
      for (std::size_t i = 0; i < n; ++i) tags[w].push_back(static_cast<std::uint8_t>(i % 251));
    }
  }
  MergedAlong along[2];
  for (int w = 0; w < 2; ++w) {
    for (auto& v : values[w]) along[w].Values.push_back(&v);
    if (c.tags) along[w].Tags.push_back(&tags[w]);
  }
  std::size_t capacities[3];
  for (int q = 0; q < 3; ++q) capacities[q] = values[0][q].capacity();

  InterleaveCopies(xs[0], c.block.size(), c.merged, along[0]);
  MergeRuns(xs[1], c.merged * c.block.size(), along[1]);

  EXPECT_TRUE(SameBits(xs[0], xs[1]));
  for (int q = 0; q < 3; ++q) {
    EXPECT_TRUE(SameBits(values[0][q], values[1][q])) << "values " << q;
    EXPECT_GE(values[0][q].capacity(), capacities[q]) << "capacity " << q;
  }
  EXPECT_EQ(tags[0], tags[1]);
}

INSTANTIATE_TEST_SUITE_P(Blocks, InterleaveCopiesTest, ::testing::ValuesIn(kCopiesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
