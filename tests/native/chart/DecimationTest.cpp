// The column-wise drawing of a dense series draws exactly the pixels of drawing every point, also
// when it takes the extremes of whole blocks of values from their scans made beforehand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/SeriesPainter.h"

namespace chart {
namespace {

// Paints one series' line onto separate 700 x 400 rasters and compares them pixel by pixel, the
// picture made from every point being the reference. Each comparison first lets the chart draw
// itself, because the layout that PaintSeriesLine needs is read from the chart afterwards. The
// parameterised test tries the column mode without blocks and with blocks built directly from the
// values, over data chosen to be awkward. The other test takes the blocks from the series itself
// and repeats the comparison after each change to its values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// y is called once per point in rising i with one shared generator, so a value may depend on how
// many random numbers the earlier points drew.
struct DenseCase {
  const char* name;
  int points;
  double (*y)(int i, std::mt19937& rng);
  // A fixed time range as fractions of the data's (1, 1: automatic), and a fixed value range.
  double from = 0, to = 1;
  bool fixedValues = false;
};

double Noise(std::mt19937& rng) { return std::uniform_real_distribution<double>(-1, 1)(rng); }

const DenseCase kDenseCases[] = {
    {"NoisySine", 200000,
     [](int i, std::mt19937& rng) { return std::sin(i * 1e-4) + 0.3 * Noise(rng); }},
    {"ThreePointsPerColumn", 1800, [](int i, std::mt19937& rng) { return i % 7 + Noise(rng); }},
    {"SpikesAndSteps", 100000,
     [](int i, std::mt19937&) { return i % 9973 == 0 ? 50.0 : (i / 20000) * 1.0; }},
    {"NaNHoles", 100000,
     [](int i, std::mt19937& rng) {
       // Holes are 997 points long and come every 4985: points 0 to 996 are NaN, then 4985 to
       // 5981, so the series also starts inside a hole.
       return (i / 997) % 5 == 0 ? kNaN : std::cos(i * 3e-4) + Noise(rng);
     }},
    {"ZoomedIntoTheMiddle", 300000,
     [](int i, std::mt19937& rng) { return std::sin(i * 1e-3) + Noise(rng); }, 0.31, 0.47},
    {"ValuesBeyondTheFixedRange", 100000,
     [](int i, std::mt19937& rng) { return 3 * std::sin(i * 2e-4) + Noise(rng); }, 0, 1, true},
    {"HugeSpikesOnAFixedRange", 100000,
     [](int i, std::mt19937& rng) { return i % 4001 == 0 ? 1e300 : Noise(rng); }, 0, 1, true},
    {"InfinitiesAndSignedZeros", 150000,
     [](int i, std::mt19937& rng) {
       // Tested before the zeros, so a multiple of both 5003 and 7 is infinite. The signs
       // alternate: point 0 gives minus infinity, 5003 plus, 10006 minus.
       if (i % 5003 == 0)
         return i % 2 ? std::numeric_limits<double>::infinity()
                      : -std::numeric_limits<double>::infinity();
       // Point 7 gives 0.0 and point 14 gives -0.0, which compare equal although their sign bits
       // differ.
       if (i % 7 == 0) return i % 2 ? 0.0 : -0.0;
       return Noise(rng);
     },
     0, 1, true},
};

// The fixture hides the enumeration of the same name inside this namespace, hence the qualified
// chart::Decimation below.
class Decimation : public ::testing::TestWithParam<DenseCase> {};

TEST_P(Decimation, ColumnsDrawTheSamePixelsAsEveryPoint) {
  const DenseCase& d = GetParam();
  // The fixed seed gives the same data on each run, so a differing pixel can be reproduced.
  std::mt19937 rng(7);
  Chart c;
  Series& s = c.AddSeries("S");
  for (int i = 0; i < d.points; ++i) s.AddXY(i * 0.001, d.y(i, rng));
  const double last = (d.points - 1) * 0.001;
  // Fractions 0 and 1 leave the axis automatic. For 300000 points last is 299.999, so 0.31 to 0.47
  // shows about 93 to 141, some 48000 points.
  if (d.from != 0 || d.to != 1) c.BottomAxis().SetMinMax(last * d.from, last * d.to);
  if (d.fixedValues) c.LeftAxis().SetMinMax(-2, 2);
  // Drawn only to get the layout; its pixels are not compared.
  RasterSurface ground(700, 400, 0xFFFFFF);
  c.Draw(ground, {700, 400});
  const ChartLayout& layout = c.Layout();
  ASSERT_LT(layout.PlotRect.Width() * 2, d.points) << "dense enough to decimate";

  ValueBlocks blocks;
  blocks.Build(s.YValues().data(), s.YValues().size());
  RasterSurface columns(700, 400, 0xFFFFFF), everyPoint(700, 400, 0xFFFFFF),
      fromBlocks(700, 400, 0xFFFFFF);
  struct Way {
    RasterSurface* Surface;
    chart::Decimation Mode;
    const ValueBlocks* Blocks;
  };
  for (const Way& way : {Way{&columns, chart::Decimation::Columns, nullptr},
                         Way{&everyPoint, chart::Decimation::EveryPoint, nullptr},
                         Way{&fromBlocks, chart::Decimation::Columns, &blocks}}) {
    way.Surface->SetClip(layout.PlotRect);
    PaintSeriesLine(*way.Surface, layout, s.XValues(), s.YValues(), ValueAxis::Left, clRed,
                    way.Mode, [&way] { return way.Blocks; });
  }
  // Guards against an empty success: three blank surfaces would match too, so the reference must
  // have more coloured pixels than the plot has columns.
  int drawn = 0;
  for (int x = 0; x < 700; ++x) {
    for (int y = 0; y < 400; ++y) {
      ASSERT_EQ(columns.PixelAt(x, y), everyPoint.PixelAt(x, y)) << "column " << x << " row " << y;
      ASSERT_EQ(fromBlocks.PixelAt(x, y), everyPoint.PixelAt(x, y))
          << "from blocks: column " << x << " row " << y;
      drawn += everyPoint.PixelAt(x, y) != 0xFFFFFFu;
    }
  }
  EXPECT_GT(drawn, layout.PlotRect.Width());
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Series, Decimation, ::testing::ValuesIn(kDenseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long series' blocks are made again after each change of its values (points appended, more
// points merged in, the series cleared and loaded anew): drawn from them, its line stays that
// of every point.
TEST(SeriesBlocks, FollowTheValuesThroughLoadsMergesAndClears) {
  std::mt19937 rng(11);
  Chart c;
  Series& s = c.AddSeries("S");
  auto load = [&](double scale, double offset, int n) {
    std::vector<double> x(static_cast<std::size_t>(n)), y(x.size());
    for (int i = 0; i < n; ++i) {
      x[static_cast<std::size_t>(i)] = offset + i * 0.001;
      y[static_cast<std::size_t>(i)] = scale * std::sin(i * 3e-4) + Noise(rng);
    }
    s.AddXYs(x.data(), y.data(), x.size());
  };
  // A failed ASSERT leaves only this lambda, so the later steps still run; the trace tells which
  // step failed.
  auto expectEveryPoint = [&](const char* when) {
    SCOPED_TRACE(when);
    RasterSurface ground(700, 400, 0xFFFFFF);
    c.Draw(ground, {700, 400});  // the chart's own drawing asks for the blocks
    const ChartLayout& layout = c.Layout();
    const ValueBlocks* blocks = s.YBlocks();
    ASSERT_NE(blocks, nullptr);
    RasterSurface fromBlocks(700, 400, 0xFFFFFF), everyPoint(700, 400, 0xFFFFFF);
    // The cast gives both tuples the same type, without which the braced list could not be
    // deduced.
    for (auto [surface, mode, from] : {std::tuple{&fromBlocks, chart::Decimation::Columns, blocks},
                                       std::tuple{&everyPoint, chart::Decimation::EveryPoint,
                                                  static_cast<const ValueBlocks*>(nullptr)}}) {
      surface->SetClip(layout.PlotRect);
      PaintSeriesLine(*surface, layout, s.XValues(), s.YValues(), ValueAxis::Left, clRed, mode,
                      [from = from] { return from; });
    }
    for (int x = 0; x < 700; ++x)
      for (int y = 0; y < 400; ++y)
        ASSERT_EQ(fromBlocks.PixelAt(x, y), everyPoint.PixelAt(x, y))
            << "column " << x << " row " << y;
  };
  load(1, 0, 100000);
  expectEveryPoint("after a load");
  load(2, 100, 50000);  // appended after them
  expectEveryPoint("after points appended");
  // Times 20 to 119.999 overlap the first load and also the start of the second, which begins at
  // 100.
  load(3, 20, 100000);  // merged in between the first load's points
  expectEveryPoint("after a merge");
  s.Clear();
  // Same count and times as the first load but other values, so blocks kept from that load would
  // draw a different line.
  load(-2, 0, 100000);
  expectEveryPoint("after a clear and a load of as many points");
  EXPECT_EQ(c.AddSeries("Short").YBlocks(), nullptr) << "a short series has none";
}

}  // namespace
}  // namespace chart
