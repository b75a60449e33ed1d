// Speed and memory of the chart core beside bare baselines, natively. Each row times what a
// user's action costs (a load including its first read, a drawing of the model after a change)
// and the minimal correct way to get the same result, alternately in one process; it prints
// both medians, their ratio and the spread of the per-round ratios. The data is computed before
// any timing. Absolute times are noisy on shared machines; the ratios are the figures.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BareChart.h"
#include "chart/core/Chart.h"
#include "chart/core/DataTable.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/RecordingSurface.h"

// Live heap bytes, for the memory row: every allocation of the process goes through these.
namespace {
std::atomic<long long> gLiveBytes{0};
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using Clock = std::chrono::steady_clock;

int gRounds = 9;
constexpr int kWidth = 1009, kHeight = 513;  // the chart window's chart
constexpr int kSamples = 10000;              // one load of the chart window
volatile double gSink = 0;                   // keeps results alive

double Milliseconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A timed step: prepares what it needs untimed and returns the milliseconds of the work itself.
using Step = std::function<double()>;

// Runs `ours` and `baseline` alternately (which goes first alternates too) and prints a row:
// the medians, their ratio, and the least and greatest ratio of one round.
void Compare(const char* operation, const char* goal, const Step& ours, const Step& baseline) {
  std::vector<double> a, b, ratios;
  for (int round = 0; round < gRounds; ++round) {
    double x = 0, y = 0;
    if (round % 2 == 0) {
      x = ours();
      y = baseline();
    } else {
      y = baseline();
      x = ours();
    }
    a.push_back(x);
    b.push_back(y);
    ratios.push_back(x / y);
  }
  const double ma = Median(a), mb = Median(b);
  std::printf("| %-66s | %9.3f | %9.3f | %5.2f | %4.2f-%4.2f | %-6s |\n", operation, ma, mb,
              ma / mb, *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), goal);
  std::fflush(stdout);
}

// One load of the chart window, computed before any timing: times and three curves.
struct Run {
  std::vector<double> time, curves[3];
  Run(int n, double t0, bool decreasing = false) : time(static_cast<std::size_t>(n)) {
    for (auto& c : curves) c.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double t = bench::RunTime(decreasing ? n - 1 - i : i, t0);
      time[static_cast<std::size_t>(i)] = t;
      for (int q = 0; q < 3; ++q) curves[q][static_cast<std::size_t>(i)] = bench::Curve(q, t);
    }
  }
};

const chart::Color kColors[] = {chart::clRed, chart::clGreen, chart::clBlue};

std::unique_ptr<chart::Chart> NewChart() {
  auto c = std::make_unique<chart::Chart>();
  c->SetTitleText("Rozruch");
  c->SetTitleFont({"Arial", 21, chart::clBlue});
  c->SetBevelInner(chart::BevelStyle::Lowered);
  c->SetBevelWidth(2);
  c->SetBackWallTransparent(true);
  c->BottomAxis().SetTitle("t [s]");
  c->LeftAxis().SetTitle("[m/s]");
  c->Legend().SetHorizMarginPercent(0);
  c->Legend().SetShadowSize(0);
  c->OnChange = [] {};  // as the window's control, which only marks itself for repainting
  for (int q = 0; q < 3; ++q) {
    chart::Series& s = c->AddSeries("Series" + std::to_string(q + 1));
    s.SetSeriesColor(kColors[q]);
    s.SetTitle(q == 2 ? "Siła w linie" : q == 0 ? "Prędkość silnika" : "Prędkość ładunku");
  }
  return c;
}

// What the chart window's load does with a run: each curve appended as one array.
void Load(chart::Chart& c, const Run& run) {
  for (int q = 0; q < 3; ++q) {
    c.Series(q).AddXYs(run.time.data(), run.curves[q].data(), run.time.size(), kColors[q]);
  }
}

// The first read after loads, which pays any merge the loads left.
void FirstRead(const chart::Chart& c) {
  for (int q = 0; q < 3; ++q) gSink = gSink + c.Series(q).XValues().back();
}

// The bare store of a run: one time array and three value arrays, each copied whole.
struct BareStore {
  std::vector<double> time, values[3];
  // Each array reserved and appended whole (a copy of the run's array), the least work that
  // leaves the four arrays.
  void Load(const Run& run, std::size_t total) {
    time.reserve(total);
    for (auto& v : values) v.reserve(total);
    time.insert(time.end(), run.time.begin(), run.time.end());
    for (int q = 0; q < 3; ++q)
      values[q].insert(values[q].end(), run.curves[q].begin(), run.curves[q].end());
  }
};

// `loads` loads into a new chart and the first read, timed; the chart is made untimed.
double TimedLoads(const std::vector<const Run*>& loads) {
  auto c = NewChart();
  const double ms = Milliseconds([&] {
    for (const Run* run : loads) Load(*c, *run);
    FirstRead(*c);
  });
  return ms;
}

// The drawing of a chart with its series lines left out: what the bare paint writes besides the
// lines (panel, bevels, grid, axes, texts, legend), recorded from the chart's own drawing.
std::vector<chart::DrawCall> Decor(const chart::Chart& c) {
  chart::RecordingSurface recording;
  c.DrawExport(recording, {kWidth, kHeight});
  const chart::Rect plot = c.ComputeLayout(recording, {kWidth, kHeight}).PlotRect;
  std::vector<chart::DrawCall> decor;
  for (const chart::DrawCall& call : recording.Calls()) {
    const bool line = call.What == chart::DrawCall::Kind::Polyline && call.Clip &&
                      call.Clip->Left == plot.Left && call.Clip->Top == plot.Top &&
                      call.Clip->Right == plot.Right && call.Clip->Bottom == plot.Bottom;
    if (!line) decor.push_back(call);
  }
  return decor;
}

void Replay(const std::vector<chart::DrawCall>& calls, chart::Surface& surface) {
  for (const chart::DrawCall& call : calls) {
    switch (call.What) {
      case chart::DrawCall::Kind::FillRect:
        surface.FillRect(call.Area, call.DrawColor);
        break;
      case chart::DrawCall::Kind::Polyline:
        surface.Polyline(call.Points.data(), call.Points.size(), call.DrawColor, call.PenWidth);
        break;
      case chart::DrawCall::Kind::DottedPolyline:
        surface.DottedPolyline(call.Points.data(), call.Points.size(), call.DrawColor);
        break;
      case chart::DrawCall::Kind::Text:
        surface.Text(call.At.X, call.At.Y, call.TextFont, call.Text, call.Angle);
        break;
      case chart::DrawCall::Kind::SetClip:
        surface.SetClip(call.Area);
        break;
      case chart::DrawCall::Kind::ResetClip:
        surface.ResetClip();
        break;
    }
  }
}

// The bare drawing of the same chart: the decor, then per series the min/max per pixel column
// found by binary search, as one polyline each, in the plot's clip.
void BareDraw(chart::Surface& surface, const std::vector<chart::DrawCall>& decor,
              const chart::Chart& c, const chart::ChartLayout& layout,
              std::vector<chart::Point>& line) {
  Replay(decor, surface);
  const chart::Rect& plot = layout.PlotRect;
  surface.SetClip(plot);
  for (int q = 0; q < c.SeriesCount(); ++q) {
    const chart::Series& s = c.Series(q);
    const bench::View view = bench::ViewOf(layout);
    line.clear();
    bench::MinMaxColumns(s.XValues().data(), s.YValues().data(), s.Count(), view,
                         [&](int x, int y) {
                           line.push_back({x, y});
                         });
    surface.Polyline(line.data(), line.size(), s.SeriesColor(), 1);
  }
  surface.ResetClip();
}

// Growth order between sizes n and 10 n: log10 of the time ratio (1 = linear).
void Scaling(const char* what, const std::function<double(int)>& timeOf) {
  std::printf("\n%s\n| points per series | ms | growth order |\n|---|---|---|\n", what);
  double previous = 0;
  for (int n = 1000; n <= 1000000; n *= 10) {
    std::vector<double> t;
    for (int round = 0; round < 5; ++round) t.push_back(timeOf(n));
    const double m = Median(t);
    if (previous > 0) {
      std::printf("| %d | %.3f | %.2f |\n", n, m, std::log10(m / previous));
    } else {
      std::printf("| %d | %.3f | |\n", n, m);
    }
    previous = m;
  }
}

// Parts of 10^4 samples making `points` per series, ascending.
std::vector<Run> Parts(int points) {
  std::vector<Run> parts;
  for (int done = 0; done < points; done += kSamples) {
    parts.emplace_back(std::min(kSamples, points - done), bench::RunTime(done));
  }
  return parts;
}

// Bytes a point of a chart's storage: the live heap the loads leave (vector capacity included)
// and the bytes the arrays hold (a time array shared by series counted once).
void MemoryRow(int points) {
  const std::vector<Run> parts = Parts(points);
  const long long before = gLiveBytes;
  auto c = NewChart();
  for (const Run& part : parts) Load(*c, part);
  FirstRead(*c);
  const long long used = gLiveBytes - before;
  std::vector<const std::vector<double>*> times;
  double held = 0;
  for (int q = 0; q < 3; ++q) {
    const chart::Series& s = c->Series(q);
    held += static_cast<double>(s.YValues().size() * sizeof(double));
    if (std::find(times.begin(), times.end(), &s.XValues()) == times.end()) {
      times.push_back(&s.XValues());
      held += static_cast<double>(s.XValues().size() * sizeof(double));
    }
  }
  std::printf(
      "\nmemory of 3 x %d points loaded in parts of 10^4: %.2f B a point held, %.2f B a "
      "point allocated (live heap, capacity included); goal <= 11\n",
      points, held / (3.0 * points), static_cast<double>(used) / (3.0 * points));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gRounds = std::max(1, std::atoi(argv[1]));
  std::printf("| %-66s | %9s | %9s | %5s | %9s | %-6s |\n", "operation / baseline", "ours ms",
              "base ms", "ratio", "spread", "goal");
  std::printf("|---|---|---|---|---|---|\n");

  const Run one(kSamples, 0), down(kSamples, 0, true);
  Compare(
      "load 3 x 10^4 + first read / each array reserved and copied (1 time + 3 values)", "<= 2",
      [&] {
        double ms = 0;
        for (int r = 0; r < 20; ++r) ms += TimedLoads({&one});
        return ms;
      },
      [&] {
        double ms = 0;
        for (int r = 0; r < 20; ++r) {
          BareStore store;
          ms += Milliseconds([&] { store.Load(one, one.time.size()); });
          gSink = gSink + store.values[2].back();
        }
        return ms;
      });

  std::vector<Run> later;
  for (int k = 0; k < 100; ++k) later.emplace_back(kSamples, k * 10.0);
  std::vector<const Run*> same(100, &one), ascending;
  for (const Run& r : later) ascending.push_back(&r);
  Compare(
      "100 loads of 3 x 10^4, same times + first read / ascending times + first read", "<= 1.2",
      [&] { return TimedLoads(same); }, [&] { return TimedLoads(ascending); });
  Compare(
      "one load, decreasing times + first read / ascending + first read", "<= 2",
      [&] { return TimedLoads({&down}); }, [&] { return TimedLoads({&one}); });

  {
    const std::vector<Run> parts = Parts(3000000);
    auto dense = NewChart();
    for (const Run& part : parts) Load(*dense, part);
    FirstRead(*dense);
    chart::RasterSurface surface(kWidth, kHeight);
    const std::vector<chart::DrawCall> decor = Decor(*dense);
    const chart::ChartLayout layout = dense->ComputeLayout(surface, {kWidth, kHeight});
    std::vector<chart::Point> line;
    // The first draw after a load makes each series' blocks of extremes; a draw after a view
    // change (a wheel or track-bar step) finds them made.
    Compare(
        "first draw of 3 x 3 x 10^6 points after their load (blocks made) / bare min/max "
        "per column + polyline",
        "<= 1.0",
        [&] {
          auto fresh = NewChart();
          for (const Run& part : parts) Load(*fresh, part);
          FirstRead(*fresh);
          return Milliseconds([&] { fresh->DrawExport(surface, {kWidth, kHeight}); });
        },
        [&] { return Milliseconds([&] { BareDraw(surface, decor, *dense, layout, line); }); });
    Compare(
        "draw of 3 x 3 x 10^6 points again, blocks kept (a view change) / bare min/max per "
        "column + polyline",
        "<= 1.0",
        [&] { return Milliseconds([&] {
                dense->DrawExport(surface, {kWidth, kHeight});
              }); },
        [&] { return Milliseconds([&] { BareDraw(surface, decor, *dense, layout, line); }); });
  }
  MemoryRow(3000000);

  {
    // "Kopiuj dane" of 10^6 rows: the table's text beside a bare loop writing the same rows, each
    // number by std::to_chars at 15 digits with the exponent written as the table writes it.
    auto rows = NewChart();
    for (const Run& part : Parts(1000000)) Load(*rows, part);
    FirstRead(*rows);
    const forms::FormatSettings point{U'.', U','};
    const std::string table = chart::ShownDataText(*rows, "t [s]", point);
    const std::string bare = bench::BareTable(*rows);
    std::printf("\n(the two tables are %s, %zu bytes)\n", table == bare ? "equal" : "DIFFERENT",
                table.size());
    if (table != bare) {
      std::size_t at = 0;
      while (at < table.size() && table[at] == bare[at]) ++at;
      const std::size_t from = at > 40 ? at - 40 : 0;
      std::printf("[%s]\n[%s]\n", table.substr(from, 80).c_str(), bare.substr(from, 80).c_str());
    }
    Compare(
        "copy data, 10^6 rows x 3 series / bare to_chars rows", "<= 500 ms",
        [&] {
          return Milliseconds([&] {
            gSink = gSink + static_cast<double>(chart::ShownDataText(*rows, "t [s]", point).size());
          });
        },
        [&] {
          return Milliseconds(
              [&] { gSink = gSink + static_cast<double>(bench::BareTable(*rows).size()); });
        });
  }

  Scaling("Load (3 series, ascending, parts of 10^4, first read included)", [](int n) {
    const std::vector<Run> parts = Parts(n);
    auto c = NewChart();
    return Milliseconds([&] {
      for (const Run& part : parts) Load(*c, part);
      FirstRead(*c);
    });
  });
  Scaling("Draw (3 series, all points in view)", [](int n) {
    static std::unique_ptr<chart::Chart> c;
    static int loaded = 0;
    if (loaded != n) {
      c = NewChart();
      for (const Run& part : Parts(n)) Load(*c, part);
      loaded = n;
    }
    chart::RasterSurface s(kWidth, kHeight);
    return Milliseconds([&] { c->DrawExport(s, {kWidth, kHeight}); });
  });
  return 0;
}
