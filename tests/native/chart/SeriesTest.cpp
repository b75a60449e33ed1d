#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/core/Series.h"
#include "forms/core/Exception.h"

namespace chart {
namespace {

// One-by-one insertion after the last point whose x is not greater: the order rule itself.
struct ReferencePoint {
  double x, y;
  std::string label;
  // clDefault means the point follows the series colour; ExpectSame resolves it when it compares.
  Color color;
};

void ReferenceAdd(std::vector<ReferencePoint>& points, ReferencePoint p) {
  // upper_bound lands behind points with an equal x, so ties stay in call order: with x 0, 1 in
  // the list, a new 0 goes to index 1. lower_bound would put the newest first. XLess gives NaN a
  // place in the order, which a plain < cannot do.
  auto at = std::upper_bound(points.begin(), points.end(), p.x,
                             [](double x, const ReferencePoint& q) { return XLess(x, q.x); });
  points.insert(at, std::move(p));
}

void ExpectSame(const Series& s, const std::vector<ReferencePoint>& ref) {
  // The counts are compared first so that the indexing below stays inside both sequences. A failed
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(s.Count(), ref.size());
  for (std::size_t i = 0; i < ref.size(); ++i) {
    // NaN is not equal to itself, so a pair of NaN x values has to be accepted separately.
    const bool bothNan = std::isnan(s.X(i)) && std::isnan(ref[i].x);
    ASSERT_TRUE(bothNan || s.X(i) == ref[i].x) << "x at " << i;
    ASSERT_EQ(s.Y(i), ref[i].y) << "y at " << i;  // y identifies the point
    ASSERT_EQ(s.PointColor(i), ref[i].color == clDefault ? s.SeriesColor() : ref[i].color);
  }
}

struct MergeCase {
  // A plain function pointer is enough because the lambdas in the table capture nothing. The
  // generator is passed in, so a sequence depends on the seed of the test and can be repeated.
  const char* name;
  // x of the i-th added point (y is the call number, so ties show their order).
  std::vector<double> (*xs)(std::mt19937&);
};

// Each value is computed from its index rather than by repeated addition, so rounding errors do
// not pile up over a long run. A negative step gives a falling sequence: (200, 100, -0.5) runs
// from 100 down to 0.5.
std::vector<double> Ascending(int n, double from, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(from + i * step);
  return v;
}

std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const MergeCase kMergeCases[] = {
    {"RandomOrder",
     [](std::mt19937& rng) {
       std::vector<double> v;
       std::uniform_int_distribution<int> d(0, 40);  // small range: many equal x
       // 500 points share 41 possible x values, so ties are certain. Halves are exact in binary,
       // so equal draws give equal x.
       for (int i = 0; i < 500; ++i) v.push_back(d(rng) * 0.5);
       return v;
     }},
    {"TwoRunsFromZeroSameTimes",
     [](std::mt19937&) { return Concat(Ascending(300, 0, 0.01), Ascending(300, 0, 0.01)); }},
    {"SecondRunShorterAndInside",
     [](std::mt19937&) { return Concat(Ascending(200, 0, 1), Ascending(50, 10.5, 2)); }},
    {"ThreeRuns",
     [](std::mt19937&) {
       // The third run covers -5 to 94: its first five points go before everything else, and the
       // rest tie with both earlier runs.
       return Concat(Concat(Ascending(100, 0, 1), Ascending(100, 0, 1)), Ascending(100, -5, 1));
     }},
    {"InterleavedRuns",
     [](std::mt19937&) {
       // Alternating between two ascending streams breaks each run after one point.
       std::vector<double> v;
       // Gives 0, -50, 1, -49 and so on. From i = 50 the second stream repeats x values of the
       // first, so ties arise between the streams as well.
       for (int i = 0; i < 200; ++i) {
         v.push_back(i);
         v.push_back(i - 50.0);
       }
       return v;
     }},
    {"Descending", [](std::mt19937&) { return Ascending(200, 100, -0.5); }},
    {"RunsWithRandomGaps",
     [](std::mt19937& rng) {
       std::vector<double> v;
       std::uniform_real_distribution<double> start(-10, 10);
       std::uniform_int_distribution<int> length(1, 60);
       for (int run = 0; run < 12; ++run) {
         // Whole starting points and a step of 0.25 are exact in binary, so runs that overlap meet
         // in true ties instead of near misses.
         const auto r = Ascending(length(rng), std::round(start(rng)), 0.25);
         v.insert(v.end(), r.begin(), r.end());
       }
       return v;
     }},
    {"LongStrictlyDecreasing", [](std::mt19937&) { return Ascending(5000, 1000, -0.125); }},
    {"DecreasingWithEqualPairs",
     [](std::mt19937&) {
       std::vector<double> v;
       // Gives 400, 400, 399, 399 and so on. The pairs must be reversed while the two points of a
       // pair keep their call order, so simply reversing the input would fail here.
       for (int i = 400; i > 0; --i) v.insert(v.end(), {i * 1.0, i * 1.0});
       return v;
     }},
    {"FortyRunsOfTheSameTimes",
     [](std::mt19937&) {
       std::vector<double> v;
       // 12000 points on 300 distinct x values: each x occurs once in every run, so 40 points tie
       // and must come out in run order.
       for (int run = 0; run < 40; ++run) v = Concat(v, Ascending(300, 0, 0.01));
       return v;
     }},
    {"FortyOverlappingRunsWithoutTies",
     [](std::mt19937&) {
       std::vector<double> v;
       // The largest shift is 39 * 1e-4 = 0.0039, less than the step of 0.01, so the runs
       // interleave closely without sharing an x.
       for (int run = 0; run < 40; ++run) v = Concat(v, Ascending(300, run * 1e-4, 0.01));
       return v;
     }},
    {"ManyShortRuns",
     [](std::mt19937& rng) {
       std::vector<double> v;
       std::uniform_int_distribution<int> start(0, 300);
       for (int run = 0; run < 700; ++run) v = Concat(v, Ascending(3, start(rng), 1));
       return v;
     }},
    {"NaNAndInfinities",
     [](std::mt19937&) {
       const double nan = std::numeric_limits<double>::quiet_NaN();
       const double inf = std::numeric_limits<double>::infinity();
       // The expected order of y is 6, 10, 2, 4, 0, 8, 7, 3 and then 1, 5, 9: negative infinity
       // first, positive infinity after the finite values, and the three NaN points last in call
       // order.
       return std::vector<double>{3, nan, 1, inf, 2, nan, -inf, 5, 4, nan, 0};
     }},
};

class SeriesMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SeriesMerge, MatchesOneByOneInsertion) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<double> xs = GetParam().xs(rng);
    Series s("S");
    s.SetSeriesColor(clRed);
    std::vector<ReferencePoint> ref;
    std::uniform_int_distribution<int> pick(0, 9);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double y = static_cast<double>(i);
      const int r = pick(rng);
      // A few points carry a label or a colour of their own; the colour moves with its point.
      const std::string label = r == 0 ? "p" + std::to_string(i) : std::string();
      const Color color = r == 1 ? clBlue : (r == 2 ? clRed : clDefault);
      s.AddXY(xs[i], y, label, color);
      // Red is the series colour here, so the reference keeps it as clDefault; ExpectSame turns it
      // back into the series colour.
      ReferenceAdd(ref, {xs[i], y, label, color == clRed ? clDefault : color});
      // Reads in the middle force merges at arbitrary moments; seed 1 reads only at the end,
      // so all runs wait and are merged at once.
      if (r == 3 && seed > 1) {
        ASSERT_EQ(s.Y(0), s.YValues().front());
      }
    }
    ExpectSame(s, ref);
  }
}

// Whole arrays appended at once give the series point-by-point insertion gives, in every order,
// with the colour kept per point where it is not the series colour.
TEST_P(SeriesMerge, ArraysAppendedAtOnceMatchPointByPoint) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<double> xs = GetParam().xs(rng);
    std::vector<double> ys(xs.size());
    // Every seventh y from index 3 on (3, 10, 17) is NaN, so these points must travel with their x
    // and be skipped by the extremes.
    for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = i % 7 == 3 ? std::nan("") : i * 0.5;
    Series bulk("B"), single("S");
    // Zero is a possible length, so empty appends are tried too. They leave `from` where it is,
    // and the loop goes on with the next draw.
    std::uniform_int_distribution<std::size_t> part(0, 80);
    std::uniform_int_distribution<int> pick(0, 3);
    for (std::size_t from = 0; from < xs.size();) {
      const std::size_t n = std::min(part(rng), xs.size() - from);
      const Color color = pick(rng) == 0 ? clBlue : clDefault;
      bulk.AddXYs(xs.data() + from, ys.data() + from, n, color);
      // The same slice with the same colour goes in point by point, which keeps both series at
      // equal contents after each round.
      for (std::size_t i = from; i < from + n; ++i) single.AddXY(xs[i], ys[i], "", color);
      from += n;
      // Reads in the middle merge the waiting runs at arbitrary moments.
      if (seed > 1 && pick(rng) == 1) {
        ASSERT_EQ(bulk.Count(), bulk.XValues().size());
      }
    }
    ASSERT_EQ(bulk.Count(), single.Count());
    for (std::size_t i = 0; i < xs.size(); ++i) {
      ASSERT_TRUE(bulk.X(i) == single.X(i) || (std::isnan(bulk.X(i)) && std::isnan(single.X(i))))
          << "x at " << i;
      ASSERT_TRUE(bulk.Y(i) == single.Y(i) || (std::isnan(bulk.Y(i)) && std::isnan(single.Y(i))))
          << "y at " << i;
      ASSERT_EQ(bulk.PointColor(i), single.PointColor(i)) << "colour at " << i;
    }
    EXPECT_EQ(bulk.HasXValues(), single.HasXValues());
    EXPECT_EQ(bulk.HasYValues(), single.HasYValues());
    EXPECT_EQ(bulk.MinXValue(), single.MinXValue());
    EXPECT_EQ(bulk.MaxXValue(), single.MaxXValue());
    EXPECT_EQ(bulk.MinYValue(), single.MinYValue());
    EXPECT_EQ(bulk.MaxYValue(), single.MaxYValue());
  }
}

void ExpectEqualSeries(const Series& a, const Series& b) {
  ASSERT_EQ(a.Count(), b.Count());
  ASSERT_EQ(a.XValues().size(), a.Count());
  ASSERT_EQ(a.YValues().size(), a.Count());
  for (std::size_t i = 0; i < a.Count(); ++i) {
    ASSERT_TRUE(a.X(i) == b.X(i) || (std::isnan(a.X(i)) && std::isnan(b.X(i)))) << "x at " << i;
    ASSERT_TRUE(a.Y(i) == b.Y(i) || (std::isnan(a.Y(i)) && std::isnan(b.Y(i)))) << "y at " << i;
    ASSERT_EQ(a.PointColor(i), b.PointColor(i)) << "colour at " << i;
  }
  EXPECT_EQ(a.MinXValue(), b.MinXValue());
  EXPECT_EQ(a.MaxXValue(), b.MaxXValue());
  EXPECT_EQ(a.MinYValue(), b.MinYValue());
  EXPECT_EQ(a.MaxYValue(), b.MaxYValue());
}

// Three series that share their times, loaded as the runs of a chart are (each part added to
// the three in turn), read in the middle, with now and then one series going its own way or
// emptied, hold exactly what three series of their own hold after the same calls.
TEST_P(SeriesMerge, SharedTimesHoldWhatSeriesOfTheirOwnHold) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<double> xs = GetParam().xs(rng);
    Series shared[3] = {Series("A"), Series("B"), Series("C")};
    Series own[3] = {Series("A"), Series("B"), Series("C")};
    for (int q = 1; q < 3; ++q) shared[q].ShareTimesWith(shared[0]);
    std::vector<double> ys[3];
    for (int q = 0; q < 3; ++q) {
      for (std::size_t i = 0; i < xs.size(); ++i) ys[q].push_back(q * 1000.0 + i);
    }
    const std::vector<double> otherXs(xs.rbegin(), xs.rend());
    std::uniform_int_distribution<std::size_t> part(1, 60);
    std::uniform_int_distribution<int> pick(0, 11);
    for (std::size_t from = 0; from < xs.size();) {
      const std::size_t n = std::min(part(rng), xs.size() - from);
      const int event = pick(rng);
      for (int q = 0; q < 3; ++q) {
        // Series C sometimes adds other times; B is sometimes emptied first.
        const double* x = event == 0 && q == 2 ? otherXs.data() + from : xs.data() + from;
        if (event == 1 && q == 1) {
          shared[q].Clear();
          own[q].Clear();
        }
        const Color color = event == 2 && q == 0 ? clBlue : clDefault;
        shared[q].AddXYs(x, ys[q].data() + from, n, color);
        own[q].AddXYs(x, ys[q].data() + from, n, color);
        // A read between the series of one part: the others are behind.
        if (event == 3 && q == 0 && seed > 1) {
          ASSERT_EQ(shared[0].XValues().size(), shared[0].Count());
        }
      }
      if (event == 4 && seed > 1) {
        ASSERT_EQ(shared[2].YValues().size(), shared[2].Count());
      }
      from += n;
    }
    for (int q = 0; q < 3; ++q) ExpectEqualSeries(shared[q], own[q]);
  }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Orders, SeriesMerge, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads of a chart's run (three series sharing their times, each load added to the three in
// turn) that repeat the times of the first load, or nearly: whether they are merged by the
// interleave of copies or by the general merge, every series holds what one-by-one insertion
// gives and is bit for bit the series of its own that took the same calls.
struct RepeatCase {
  const char* name;
  std::vector<std::vector<double>> loads;  // the times of each load
  std::vector<std::size_t> readsAfter;     // loads after which the series are read
  std::size_t ownWayAt;                    // series C adds other times at this load (or never)
};

std::vector<std::vector<double>> Repeated(const std::vector<double>& times, int loads) {
  return std::vector<std::vector<double>>(static_cast<std::size_t>(loads), times);
}

std::vector<std::vector<double>> With(std::vector<std::vector<double>> loads, std::size_t load,
                                      std::size_t at, double x) {
  loads[load][at] = x;
  return loads;
}

std::vector<std::vector<double>> Then(std::vector<std::vector<double>> loads,
                                      const std::vector<double>& more) {
  loads.push_back(more);
  return loads;
}

const std::size_t kNever = static_cast<std::size_t>(-1);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const RepeatCase kRepeatCases[] = {
    {"FiftyIdenticalLoads", Repeated(Ascending(120, 0, 0.5), 50), {}, kNever},
    {"IdenticalLoadsReadBetween", Repeated(Ascending(60, 1, 0.25), 12), {0, 1, 4, 5, 9}, kNever},
    {"OneLoadDiffersInOneTime", With(Repeated(Ascending(80, 0, 1), 9), 5, 40, 40.5), {}, kNever},
    {"OneLoadDiffersAfterAReadInOneTime",
     With(Repeated(Ascending(80, 0, 1), 9), 6, 79, 100),
     {3},
     kNever},
    {"NegativeZeroForZero", With(Repeated(Ascending(30, -10, 1), 6), 2, 10, -0.0), {}, kNever},
    {"NaNEndsEachLoad", Repeated(Concat(Ascending(40, 0, 1), {kNaN}), 9), {2}, kNever},
    {"NaNTimeInTheMiddle",
     Repeated(Concat(Ascending(20, 0, 1), Concat({kNaN}, Ascending(20, 30, 1))), 5),
     {},
     kNever},
    {"NaNTimeInOneLoad", With(Repeated(Ascending(40, 0, 1), 7), 3, 39, kNaN), {}, kNever},
    {"AShorterLoadAtTheEnd",
     Then(Repeated(Ascending(50, 0, 2), 8), Ascending(20, 0, 2)),
     {3},
     kNever},
    {"ALaterLoadAfterCopies",
     Then(Repeated(Ascending(50, 0, 2), 8), Ascending(50, 1000, 1)),
     {},
     kNever},
    {"OnePointLoads", Repeated({3.5}, 20), {4}, kNever},
    {"OneSeriesGoesItsOwnWay", Repeated(Ascending(70, 0, 1), 10), {2}, 6},
    {"OwnWayAfterReads", Repeated(Ascending(70, 0, 1), 10), {2, 6, 7}, 8},
};

class SeriesRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(SeriesRepeats, HoldWhatTheGeneralMergeGives) {
  const RepeatCase& c = GetParam();
  const std::vector<std::vector<double>>& loads = c.loads;
  Series shared[3] = {Series("A"), Series("B"), Series("C")};
  Series own[3] = {Series("A"), Series("B"), Series("C")};
  for (int q = 1; q < 3; ++q) shared[q].ShareTimesWith(shared[0]);
  std::vector<ReferencePoint> ref[3];
  int call = 0;
  for (std::size_t l = 0; l < loads.size(); ++l) {
    for (int q = 0; q < 3; ++q) {
      std::vector<double> x = loads[l];
      if (q == 2 && l == c.ownWayAt) {
        for (double& v : x) v = -v;
      }
      std::vector<double> y;
      for (std::size_t i = 0; i < x.size(); ++i) {
        // A NaN now and then, skipped by the extremes; the others name their call.
        y.push_back((call + static_cast<int>(i)) % 17 == 5 ? kNaN : q * 1e6 + call * 1e3 + i);
      }
      ++call;
      const Color color = l % 3 == 1 && q == 1 ? clBlue : clDefault;
      shared[q].AddXYs(x.data(), y.data(), x.size(), color);
      own[q].AddXYs(x.data(), y.data(), x.size(), color);
      for (std::size_t i = 0; i < x.size(); ++i) ReferenceAdd(ref[q], {x[i], y[i], "", color});
    }
    if (std::find(c.readsAfter.begin(), c.readsAfter.end(), l) != c.readsAfter.end()) {
      for (int q = 0; q < 3; ++q) ASSERT_EQ(shared[q].XValues().size(), shared[q].Count());
    }
  }
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    ASSERT_EQ(shared[q].Count(), ref[q].size());
    for (std::size_t i = 0; i < ref[q].size(); ++i) {
      const double x = shared[q].X(i), y = shared[q].Y(i);
      ASSERT_TRUE(std::memcmp(&x, &ref[q][i].x, sizeof x) == 0) << "x at " << i;
      ASSERT_TRUE(std::memcmp(&y, &ref[q][i].y, sizeof y) == 0) << "y at " << i;
      ASSERT_EQ(shared[q].PointColor(i),
                ref[q][i].color == clDefault ? shared[q].SeriesColor() : ref[q][i].color);
    }
    ExpectEqualSeries(shared[q], own[q]);
    EXPECT_EQ(shared[q].HasYValues(), own[q].HasYValues());
  }
}

INSTANTIATE_TEST_SUITE_P(Loads, SeriesRepeats, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The series of a chart keep one time array while they add the same times, merged or not, and
// a series that adds other times gets an array of its own.
TEST(Series, SeriesOfOneRunStoreTheirTimesOnce) {
  Series a("A"), b("B"), c("C");
  b.ShareTimesWith(a);
  c.ShareTimesWith(a);
  const std::vector<double> t = Ascending(100, 0, 0.5), back = Ascending(100, 49.5, -0.5);
  const std::vector<double> y = Ascending(100, 7, 1);
  for (const std::vector<double>* times : {&t, &t, &back}) {
    for (Series* s : {&a, &b, &c}) s->AddXYs(times->data(), y.data(), times->size());
  }
  EXPECT_EQ(&a.XValues(), &b.XValues());
  EXPECT_EQ(&a.XValues(), &c.XValues());
  EXPECT_EQ(a.Count(), 300u);
  c.AddXY(1000, 1);
  a.AddXY(-1, 1);
  EXPECT_NE(&a.XValues(), &c.XValues());
  EXPECT_EQ(c.X(c.Count() - 1), 1000);
  EXPECT_EQ(a.X(0), -1);
  EXPECT_EQ(b.Count(), 300u);
  EXPECT_EQ(b.X(299), 49.5);
}

TEST(Series, EqualTimesKeepCallOrder) {
  Series s("S");
  s.AddXY(0, 1);
  s.AddXY(1, 2);
  s.AddXY(0, 3);  // second run starting at the same times
  s.AddXY(1, 4);
  // Both points at 0 (y 1 and 3) come before both points at 1 (y 2 and 4), each pair in call
  // order.
  EXPECT_EQ(s.YValues(), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_EQ(s.XValues(), (std::vector<double>{0, 0, 1, 1}));
}

TEST(Series, PointColoursOnlyWhenAPointNeedsOne) {
  Series s("S");
  s.SetSeriesColor(clGreen);
  // Naming the series colour explicitly does not count as a colour of the point's own, so
  // HasPointColors stays false below.
  for (int i = 0; i < 10; ++i) s.AddXY(i, i, "", clGreen);
  s.AddXY(-1, 0, "a label", clDefault);
  EXPECT_FALSE(s.HasPointColors());
  EXPECT_EQ(s.PointColor(3), clGreen);

  // 21 is the largest x, so this point is the last one and is found at Count() - 1.
  s.AddXY(21, 0, "", clBlue);
  EXPECT_TRUE(s.HasPointColors());
  EXPECT_EQ(s.PointColor(s.Count() - 1), clBlue);
  // A point without a colour of its own follows the series colour.
  s.SetSeriesColor(clRed);
  EXPECT_EQ(s.PointColor(0), clRed);
}

TEST(Series, ColoursBeyondThePaletteThrowAndAddNothing) {
  Series s("S");
  for (std::size_t c = 1; c <= Series::kMaxPointColors; ++c) {
    s.AddXY(static_cast<double>(c), 0, "", static_cast<Color>(0x100 + c));
  }
  // The refused point has y = 1, so a largest y still at 0 afterwards shows that no part of it was
  // stored.
  EXPECT_THROW(s.AddXY(0, 1, "", 0x123456), forms::ERangeError);
  EXPECT_EQ(s.Count(), Series::kMaxPointColors);
  EXPECT_EQ(s.MaxYValue(), 0);
  // A colour already held still goes in.
  s.AddXY(-1, 1, "", 0x107);
  // The new point at x = -1 takes index 0 and moves the others up by one, so the last palette
  // colour is now at index kMaxPointColors.
  EXPECT_EQ(s.PointColor(0), 0x107u);
  EXPECT_EQ(s.PointColor(Series::kMaxPointColors), 0x100 + Series::kMaxPointColors);
}

TEST(Series, ExtremesSkipNaNAndAreZeroWhenEmpty) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Series s("S");
  EXPECT_EQ(s.MaxYValue(), 0);
  EXPECT_EQ(s.MinXValue(), 0);
  // A point of NaNs counts as a point but supplies no extreme, so the answers stay 0 as for an
  // empty series.
  s.AddXY(nan, nan);
  EXPECT_EQ(s.Count(), 1u);
  EXPECT_EQ(s.MaxYValue(), 0);
  EXPECT_EQ(s.MaxXValue(), 0);
  s.AddXY(2, -3);
  s.AddXY(1, 7);
  s.AddXY(5, nan);
  EXPECT_EQ(s.MinYValue(), -3);
  EXPECT_EQ(s.MaxYValue(), 7);
  EXPECT_EQ(s.MinXValue(), 1);
  // The point (5, NaN) still counts for the x range although its y is skipped.
  EXPECT_EQ(s.MaxXValue(), 5);
  // The NaN x stays last.
  EXPECT_TRUE(std::isnan(s.X(3)));
  EXPECT_EQ(s.X(0), 1);

  s.Clear();
  EXPECT_EQ(s.Count(), 0u);
  EXPECT_EQ(s.MinYValue(), 0);
  EXPECT_EQ(s.MaxXValue(), 0);
}

TEST(Series, IndexOutsideThrowsRangeError) {
  Series s("S");
  EXPECT_THROW(s.X(0), forms::ERangeError);
  s.AddXY(1, 1);
  // With one point held, 1 is the first index outside.
  EXPECT_THROW(s.Y(1), forms::ERangeError);
  EXPECT_THROW(s.PointColor(5), forms::ERangeError);
}

TEST(Series, LegendTextFallsBackToName) {
  Series s("Series1");
  EXPECT_EQ(s.LegendText(), "Series1");
  s.SetTitle("v1 [m/s]");
  EXPECT_EQ(s.LegendText(), "v1 [m/s]");
}

}  // namespace
}  // namespace chart
