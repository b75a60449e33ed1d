// The column-wise drawing of a dense series draws exactly the pixels of drawing every point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/SeriesPainter.h"

namespace chart {
namespace {

// Builds a dense series, draws its chart once to get a layout, then paints the line alone on two
// white surfaces, once by columns and once point by point, and demands equal pixels. The cases
// cover noise, spikes, holes, a zoomed time range and values outside a fixed range. Data, layout,
// clip and colour are shared, so the mode is the only difference.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
       // Samples 0 to 996 are holes, 997 to 4984 have values, and so on in turns of 4985, so the
       // series also begins with a gap.
       return (i / 997) % 5 == 0 ? kNaN : std::cos(i * 3e-4) + Noise(rng);
     }},
    {"ZoomedIntoTheMiddle", 300000,
     [](int i, std::mt19937& rng) { return std::sin(i * 1e-3) + Noise(rng); }, 0.31, 0.47},
    {"ValuesBeyondTheFixedRange", 100000,
     [](int i, std::mt19937& rng) { return 3 * std::sin(i * 2e-4) + Noise(rng); }, 0, 1, true},
    {"HugeSpikesOnAFixedRange", 100000,
     [](int i, std::mt19937& rng) { return i % 4001 == 0 ? 1e300 : Noise(rng); }, 0, 1, true},
};

class Decimation : public ::testing::TestWithParam<DenseCase> {};

TEST_P(Decimation, ColumnsDrawTheSamePixelsAsEveryPoint) {
  const DenseCase& d = GetParam();
  // A fixed seed gives the same noise on each run, so a failing column can be found again.
  std::mt19937 rng(7);
  Chart c;
  Series& s = c.AddSeries("S");
  for (int i = 0; i < d.points; ++i) s.AddXY(i * 0.001, d.y(i, rng));
  const double last = (d.points - 1) * 0.001;
  // For ZoomedIntoTheMiddle the data end at 299.999, so the axis runs from about 93 to 141.
  if (d.from != 0 || d.to != 1) c.BottomAxis().SetMinMax(last * d.from, last * d.to);
  if (d.fixedValues) c.LeftAxis().SetMinMax(-2, 2);
  RasterSurface ground(700, 400, 0xFFFFFF);
  c.Draw(ground, {700, 400});
  const ChartLayout& layout = c.Layout();
  ASSERT_LT(layout.PlotRect.Width() * 2, d.points) << "dense enough to decimate";

  RasterSurface columns(700, 400, 0xFFFFFF), everyPoint(700, 400, 0xFFFFFF);
  // The enum needs its chart:: prefix because the fixture class here has the same name.
  for (auto [surface, mode] : {std::pair{&columns, chart::Decimation::Columns},
                               std::pair{&everyPoint, chart::Decimation::EveryPoint}}) {
    surface->SetClip(layout.PlotRect);
    PaintSeriesLine(*surface, layout, s.XValues(), s.YValues(), ValueAxis::Left, clRed, mode);
  }
  int drawn = 0;
  for (int x = 0; x < 700; ++x) {
    for (int y = 0; y < 400; ++y) {
      ASSERT_EQ(columns.PixelAt(x, y), everyPoint.PixelAt(x, y)) << "column " << x << " row " << y;
      drawn += everyPoint.PixelAt(x, y) != 0xFFFFFFu;
    }
  }
  // Two blank surfaces would match as well, so more than one pixel per plot column, on average,
  // has to be lit.
  EXPECT_GT(drawn, layout.PlotRect.Width());
}

INSTANTIATE_TEST_SUITE_P(Series, Decimation, ::testing::ValuesIn(kDenseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
