// Series when memory runs out: every allocation of this program can be made to fail, one at a
// time, and each operation then either completes or throws forms::EOutOfMemory having changed
// nothing, and the series go on working once memory is there again.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "chart/core/Series.h"
#include "forms/core/Exception.h"

namespace {

// The allocation that fails: counted down by every allocation while above 0; -1: none fails.
long gFailIn = -1;
// Bytes of the blocks allocated and not freed, and of all blocks allocated.
long long gLiveBytes = 0, gAllocatedBytes = 0;

void* Allocate(std::size_t size) {
  if (gFailIn >= 0 && gFailIn-- == 0) throw std::bad_alloc();
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  gAllocatedBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

void Free(void* p) {
  if (p == nullptr) return;
  gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace chart {
namespace {

std::vector<double> Times(int n, double from, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(from + i * step);
  return v;
}

// What a user can see of a series, read with every allocation allowed.
struct Seen {
  std::vector<double> x, y;
  std::vector<Color> colors;
  double minX, maxX, minY, maxY;
  bool operator==(const Seen& o) const {
    return x == o.x && y == o.y && colors == o.colors && minX == o.minX && maxX == o.maxX &&
           minY == o.minY && maxY == o.maxY;
  }
};

Seen Look(const Series& s) {
  const long failIn = gFailIn;
  gFailIn = -1;
  Seen seen{{}, {}, {}, s.MinXValue(), s.MaxXValue(), s.MinYValue(), s.MaxYValue()};
  for (std::size_t i = 0; i < s.Count(); ++i) {
    seen.x.push_back(s.X(i));
    seen.y.push_back(s.Y(i));
    seen.colors.push_back(s.PointColor(i));
  }
  gFailIn = failIn;
  return seen;
}

// Runs `step` with allocation k failing for k = 0, 1, 2, ... until it completes: each failed
// try must raise EOutOfMemory and leave the counts as they were; returns the tries that failed.
template <class Step>
int UntilItCompletes(Series (&series)[3], Step step) {
  for (int k = 0;; ++k) {
    std::size_t counts[3];
    for (int q = 0; q < 3; ++q) counts[q] = series[q].Count();
    gFailIn = k;
    try {
      step();
      gFailIn = -1;
      return k;
    } catch (const forms::EOutOfMemory& e) {
      gFailIn = -1;
      EXPECT_NE(std::string(e.what()).find("Not enough memory"), std::string::npos) << e.what();
      for (int q = 0; q < 3; ++q) EXPECT_EQ(series[q].Count(), counts[q]) << "try " << k;
    }
    if (k > 1000) {
      ADD_FAILURE() << "never completes";
      return k;
    }
  }
}

// Loads as a chart's runs come (three series sharing their times, each run added to the three
// in turn: ascending, the same times again, decreasing, one series with times of its own),
// reads that merge, and room made ahead, each with every allocation failing in turn: the series
// end as series that never ran out of memory.
TEST(SeriesOutOfMemory, EveryFailedStepChangesNothing) {
  Series limited[3] = {Series("A"), Series("B"), Series("C")};
  Series unlimited[3] = {Series("A"), Series("B"), Series("C")};
  for (int q = 1; q < 3; ++q) limited[q].ShareTimesWith(limited[0]);
  // The same times three times over are merged by interleaving, the third time into copies
  // merged before.
  const std::vector<std::vector<double>> parts = {Times(40, 0, 0.5), Times(40, 0, 0.5),
                                                  Times(40, 0, 0.5), Times(30, 25, -0.5),
                                                  Times(20, 100, 1)};
  const std::vector<double> other = Times(40, -7, 0.25);
  int failed = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (int q = 0; q < 3; ++q) {
      const std::vector<double>& x = p == 3 && q == 2 ? other : parts[p];
      std::vector<double> y(x.size());
      for (std::size_t i = 0; i < y.size(); ++i) y[i] = p * 100.0 + q * 10.0 + i * 0.125;
      const Color color = q == 1 ? clBlue : clDefault;
      failed += UntilItCompletes(limited, [&] { limited[q].MakeRoomFor(x.size()); });
      failed += UntilItCompletes(limited,
                                 [&] { limited[q].AddXYs(x.data(), y.data(), x.size(), color); });
      unlimited[q].AddXYs(x.data(), y.data(), x.size(), color);
    }
    // A read merges what waits, for all the series that share the times.
    failed += UntilItCompletes(limited, [&] { (void)limited[p % 3].XValues(); });
  }
  failed += UntilItCompletes(limited, [&] { limited[0].AddXY(-1, 5); });
  unlimited[0].AddXY(-1, 5);
  failed += UntilItCompletes(limited, [&] { (void)limited[0].Y(0); });
  EXPECT_GT(failed, 20);  // the steps did allocate, and their failures were tried
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    EXPECT_TRUE(Look(limited[q]) == Look(unlimited[q]));
  }
}

// A failed read leaves the waiting points as they were: a later read merges them.
TEST(SeriesOutOfMemory, AFailedMergeKeepsThePoints) {
  Series s("S");
  const std::vector<double> x = Times(300, 0, 0.5), back = Times(300, 149.5, -0.5);
  std::vector<double> y(300);
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = static_cast<double>(i);
  s.AddXYs(x.data(), y.data(), x.size());
  s.AddXYs(back.data(), y.data(), back.size());
  for (long k = 0; k < 4; ++k) {
    gFailIn = k;
    EXPECT_THROW((void)s.XValues(), forms::EOutOfMemory);
    gFailIn = -1;
  }
  const std::vector<double>& merged = s.XValues();
  ASSERT_EQ(merged.size(), 600u);
  for (std::size_t i = 0; i < merged.size(); ++i) EXPECT_EQ(merged[i], (i / 2) * 0.5) << i;
  // Equal times in call order: the ascending run's point first.
  EXPECT_EQ(s.Y(0), 0);
  EXPECT_EQ(s.Y(1), 299);
}

// Three series of one run loaded in `parts` parts of `length` points, read after every part
// when `readEach` (and once at the end); the live bytes they hold and the bytes allocated.
struct Loaded {
  double heldPerPoint, allocatedPerPoint;
};

Loaded LoadInParts(int parts, int length, bool readEach) {
  const long long live = gLiveBytes, allocated = gAllocatedBytes;
  double points = 0;
  {
    Series s[3] = {Series("A"), Series("B"), Series("C")};
    for (int q = 1; q < 3; ++q) s[q].ShareTimesWith(s[0]);
    for (int p = 0; p < parts; ++p) {
      const std::vector<double> x = Times(length, p * length * 0.5, 0.5);
      for (int q = 0; q < 3; ++q) {
        s[q].MakeRoomFor(x.size());
        s[q].AddXYs(x.data(), x.data(), x.size());
      }
      if (readEach) {
        for (const Series& series : s) EXPECT_EQ(series.YValues().size(), series.Count());
      }
    }
    for (const Series& series : s) EXPECT_EQ(series.XValues().back(), (parts * length - 1) * 0.5);
    points = 3.0 * parts * length;
    const double held = static_cast<double>(gLiveBytes - live) / points;
    return {held, static_cast<double>(gAllocatedBytes - allocated) / points};
  }
}

// Growing by doubling leaves capacity unused; once the parts are loaded and read, the three
// series hold little more than their points: 8 bytes a value and 8 a time shared by three.
TEST(SeriesMemory, LoadsInPartsHoldLittleMoreThanTheirPoints) {
  for (int length : {1000, 777, 10000}) {
    SCOPED_TRACE(length);
    const Loaded loaded = LoadInParts(300, length, false);
    EXPECT_LE(loaded.heldPerPoint, 11.0);
    EXPECT_GE(loaded.heldPerPoint, 32.0 / 3);
  }
}

// Reads between the parts, as paints after each load make: what the series copy stays in
// proportion to what they hold, however many parts there are.
TEST(SeriesMemory, ReadsBetweenPartsKeepTheCopiesLinear) {
  for (int parts : {100, 1000}) {
    SCOPED_TRACE(parts);
    const Loaded loaded = LoadInParts(parts, 100, true);
    EXPECT_LE(loaded.allocatedPerPoint, 6 * 32.0 / 3);
  }
}

// The room made for a load stays through a read: the load then allocates nothing.
TEST(SeriesMemory, RoomMadeStaysThroughARead) {
  Series s[3] = {Series("A"), Series("B"), Series("C")};
  for (int q = 1; q < 3; ++q) s[q].ShareTimesWith(s[0]);
  for (int p = 0; p < 9; ++p) {
    const std::vector<double> x = Times(1000, p * 1000.0, 1);
    for (Series& series : s) series.AddXYs(x.data(), x.data(), x.size());
  }
  const std::vector<double> more = Times(5000, 9000, 1);
  for (Series& series : s) series.MakeRoomFor(more.size());
  for (const Series& series : s) EXPECT_EQ(series.YValues().size(), 9000u);
  gFailIn = 0;
  for (Series& series : s) series.AddXYs(more.data(), more.data(), more.size());
  gFailIn = -1;
  for (const Series& series : s) EXPECT_EQ(series.Count(), 14000u);
}

}  // namespace
}  // namespace chart
