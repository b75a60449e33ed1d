// Speed of the series merge and of drawing a full chart into a bitmap-sized raster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"

namespace {

constexpr int kPoints = 10000;

double Time(int i) { return i * 0.001; }

// A second run with the same times merged into a first one, as two loads of one scenario do.
void BM_MergeSecondRun(benchmark::State& state) {
  for (auto _ : state) {
    chart::Series s("S");
    for (int i = 0; i < kPoints; ++i) s.AddXY(Time(i), i);
    for (int i = 0; i < kPoints; ++i) s.AddXY(Time(i), -i);
    benchmark::DoNotOptimize(s.Y(kPoints));
  }
  state.SetItemsProcessed(state.iterations() * 2 * kPoints);
}
BENCHMARK(BM_MergeSecondRun)->Unit(benchmark::kMicrosecond);

// The same through point-by-point insertion into sorted arrays.
void BM_MergeSecondRunPointByPoint(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> xs, ys;
    auto add = [&](double x, double y) {
      const auto at = std::upper_bound(xs.begin(), xs.end(), x);
      ys.insert(ys.begin() + (at - xs.begin()), y);
      xs.insert(at, x);
    };
    for (int i = 0; i < kPoints; ++i) add(Time(i), i);
    for (int i = 0; i < kPoints; ++i) add(Time(i), -i);
    benchmark::DoNotOptimize(ys[kPoints]);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kPoints);
}
BENCHMARK(BM_MergeSecondRunPointByPoint)->Unit(benchmark::kMicrosecond);

void SetUpChart(chart::Chart& c) {
  c.SetTitleText("Rozruch");
  c.SetTitleFont({"Arial", 21, chart::clBlue});
  c.SetBevelInner(chart::BevelStyle::Lowered);
  c.SetBevelWidth(2);
  c.SetBackWallTransparent(true);
  c.BottomAxis().SetTitle("t [s]");
  c.LeftAxis().SetTitle("[m/s]");
  c.Legend().SetHorizMarginPercent(0);
  c.Legend().SetShadowSize(0);
  const chart::Color colors[] = {chart::clRed, chart::clGreen, chart::clBlue};
  for (int q = 0; q < 3; ++q) {
    chart::Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    s.SetSeriesColor(colors[q]);
    for (int i = 0; i < kPoints; ++i) {
      s.AddXY(Time(i), std::sin(Time(i) * (q + 1)) * (q + 1) + 0.2 * std::sin(i * 0.7));
    }
  }
}

void BM_DrawThreeSeriesToRaster(benchmark::State& state) {
  chart::Chart c;
  SetUpChart(c);
  c.SetMaxPointsPerPage(static_cast<int>(state.range(0)));
  chart::RasterSurface surface(1009, 513);
  for (auto _ : state) {
    c.DrawExport(surface, {1009, 513});
    benchmark::DoNotOptimize(surface.Pixels().data());
  }
}
// 0: every point on the page; 27: the first page of the start-up chart.
BENCHMARK(BM_DrawThreeSeriesToRaster)->Arg(0)->Arg(27)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
