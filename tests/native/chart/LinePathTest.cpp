#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "chart/core/LinePath.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

std::set<std::pair<int, int>> Lit(const RasterSurface& s) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.PixelAt(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

TEST(LinePath, DenseColumnsDrawTheSamePixelsAsEveryPoint) {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 15);
  // Tall enough that nothing is clipped: this compares the column reduction alone.
  const Rect area{0, 0, 200, 400};
  RasterSurface reduced(200, 400), full(200, 400);
  RecordingSurface calls;
  std::vector<Point> all;
  {
    LinePath path(reduced, area, clWhite);
    LinePath counted(calls, area, clWhite);
    for (int i = 0; i < 5000; ++i) {
      const double x = 10 + i * 0.036;  // about 28 points per column
      const double y = 200 + 30 * std::sin(i * 0.01) + noise(rng);
      path.Add(x, y);
      counted.Add(x, y);
      all.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }
    path.Finish();
    counted.Finish();
  }
  full.Polyline(all.data(), all.size(), clWhite, 1);
  // The reduced path also draws the final pixel; add it to the reference.
  full.FillRect({all.back().X, all.back().Y, all.back().X + 1, all.back().Y + 1}, clWhite);
  std::set<std::pair<int, int>> want = Lit(full), got = Lit(reduced);
  // The extension of the last point may light one pixel more.
  std::size_t extra = 0;
  for (const auto& p : got) extra += want.count(p) == 0;
  for (const auto& p : want) EXPECT_EQ(got.count(p), 1u) << p.first << "," << p.second;
  EXPECT_LE(extra, 1u);

  std::size_t vertices = 0;
  for (const DrawCall& c : calls.Calls()) vertices += c.Points.size();
  EXPECT_LE(vertices, 4u * 181 + 2);  // at most four per column
}

TEST(LinePath, NonFiniteYBreaksTheLine) {
  RecordingSurface s;
  {
    LinePath path(s, {0, 0, 100, 100}, clRed);
    path.Add(1, 10);
    path.Add(2, 20);
    path.Add(3, std::numeric_limits<double>::quiet_NaN());
    path.Add(4, 20);
    path.Add(5, std::numeric_limits<double>::infinity());
    path.Add(6, 30);
    path.Add(7, 40);
    path.Finish();
  }
  const auto lines = s.CallsOf(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->Points.front().X, 1);
  EXPECT_EQ(lines[1]->Points.front().X, 4);  // a lone point still shows
  EXPECT_EQ(lines[2]->Points.front().X, 6);
}

TEST(LinePath, FarAwayPointsAreClippedWithoutChangingTheSlope) {
  RecordingSurface s;
  {
    LinePath path(s, {0, 0, 100, 100}, clRed);
    // A line through (0, 50) and (50, 0) continued far beyond the box.
    path.Add(-1e9, 50 + 1e9);
    path.Add(1e9, 50 - 1e9);
    path.Finish();
  }
  const auto lines = s.CallsOf(DrawCall::Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  for (const Point& p : lines[0]->Points) {
    EXPECT_GE(p.X, -1);
    EXPECT_LE(p.X, 100);
    EXPECT_NEAR(p.X + p.Y, 50, 2);
  }
}

TEST(LinePath, SegmentOutsideDrawsNothing) {
  RecordingSurface s;
  {
    LinePath path(s, {0, 0, 100, 100}, clRed);
    path.Add(10, -50);
    path.Add(90, -10);
    path.Finish();
  }
  EXPECT_TRUE(s.CallsOf(DrawCall::Kind::Polyline).empty());
}

}  // namespace
}  // namespace chart
