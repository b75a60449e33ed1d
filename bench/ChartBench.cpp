// Speed of the chart core beside bare baselines doing the same work, run alternately in one
// process: each operation and its baseline take turns for several rounds and the medians are
// compared. Absolute times are noisy on shared machines; the ratios are the figures.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/DataTable.h"
#include "chart/core/RasterSurface.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;
constexpr int kWidth = 1009, kHeight = 513;  // the chart window's chart
volatile double gSink = 0;                   // keeps results alive

double Milliseconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times `ours` and `baseline` alternately (which goes first alternates too) and prints a row.
void Compare(const char* operation, const char* goal, const std::function<void()>& ours,
             const std::function<void()>& baseline) {
  std::vector<double> a, b;
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2 == 0) {
      a.push_back(Milliseconds(ours));
      b.push_back(Milliseconds(baseline));
    } else {
      b.push_back(Milliseconds(baseline));
      a.push_back(Milliseconds(ours));
    }
  }
  const double ma = Median(a), mb = Median(b);
  std::printf("| %-52s | %10.3f | %10.3f | %6.2f | %-6s |\n", operation, ma, mb, ma / mb, goal);
}

double Time(int i) { return i * 0.001; }
double Wave(int q, int i) {
  return std::sin(Time(i) * (q + 1)) * (q + 1) + 0.2 * std::sin(i * 0.7);
}

// A number as the data table writes it with a point: 15 significant digits, "1.5E-7".
void AppendBare(std::string& text, double v) {
  char buffer[40];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  char* e = std::find(buffer, end, 'e');
  text.append(buffer, e);
  if (e == end) return;
  text += 'E';
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
  text += std::to_string(exponent);
}

// The rows of a chart whose series share their times, all shown.
std::string BareTable(const chart::Chart& c) {
  std::string text = "t [s]";
  for (int q = 0; q < c.SeriesCount(); ++q) text += "\t" + c.Series(q).LegendText();
  text += "\r\n";
  const std::vector<double>& xs = c.Series(0).XValues();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    AppendBare(text, xs[i]);
    for (int q = 0; q < c.SeriesCount(); ++q) {
      text += '\t';
      AppendBare(text, c.Series(q).YValues()[i]);
    }
    text += "\r\n";
  }
  return text;
}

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
  c.OnChange = [] {};  // as the window's control, which only marks itself for repainting
}

// Three series of `n` samples, loaded the way the chart window loads a run.
void LoadRun(chart::Chart& c, int n) {
  const chart::Color colors[] = {chart::clRed, chart::clGreen, chart::clBlue};
  for (int q = 0; q < 3; ++q) {
    chart::Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    s.SetSeriesColor(colors[q]);
    s.Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s.AddXY(Time(i), Wave(q, i), "", colors[q]);
  }
}

void PushBackRun(int n) {
  for (int q = 0; q < 3; ++q) {
    std::vector<double> x, y;
    x.reserve(static_cast<std::size_t>(n));
    y.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      x.push_back(Time(i));
      y.push_back(Wave(q, i));
    }
    gSink = gSink + x.back() + y.back();
  }
}

// `loads` loads of `n` samples into one series; `sameTimes` repeats the times of the first.
void Loads(int loads, int n, bool sameTimes) {
  chart::Series s("S");
  s.Reserve(static_cast<std::size_t>(loads) * static_cast<std::size_t>(n));
  for (int k = 0; k < loads; ++k) {
    const double offset = sameTimes ? 0.0 : k * n * 0.001;
    for (int i = 0; i < n; ++i) s.AddXY(offset + Time(i), k + Wave(0, i));
  }
  gSink = gSink + s.YValues()[s.Count() / 2];
}

void OneRun(int n, bool decreasing) {
  chart::Series s("S");
  s.Reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s.AddXY(Time(decreasing ? n - 1 - i : i), Wave(0, i));
  gSink = gSink + s.YValues()[s.Count() / 2];
}

// The bare way to draw dense series: one pass per series binning each point into its pixel
// column by x, then a polyline through each column's first, least, greatest and last point.
void MinMaxColumns(chart::RasterSurface& surface, const chart::Chart& c) {
  surface.FillRect({0, 0, kWidth, kHeight}, chart::clWhite);
  const chart::Rect plot{60, 30, kWidth - 20, kHeight - 60};
  const int width = plot.Width();
  std::vector<chart::Point> line;
  for (int q = 0; q < c.SeriesCount(); ++q) {
    const chart::Series& s = c.Series(q);
    const std::vector<double>& xs = s.XValues();
    const std::vector<double>& ys = s.YValues();
    const double x0 = xs.front(), xScale = (width - 1) / (xs.back() - x0);
    const double y0 = s.MinYValue(), yScale = (plot.Height() - 1) / (s.MaxYValue() - y0);
    auto row = [&](double y) { return plot.Bottom - 1 - static_cast<int>((y - y0) * yScale); };
    line.clear();
    int column = -1;
    double first = 0, least = 0, greatest = 0, last = 0;
    auto flush = [&] {
      if (column < 0) return;
      const int x = plot.Left + column;
      line.push_back({x, row(first)});
      line.push_back({x, row(greatest)});
      line.push_back({x, row(least)});
      line.push_back({x, row(last)});
    };
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const int col = static_cast<int>((xs[i] - x0) * xScale);
      const double y = ys[i];
      if (col != column) {
        flush();
        column = col;
        first = least = greatest = y;
      }
      least = std::min(least, y);
      greatest = std::max(greatest, y);
      last = y;
    }
    flush();
    surface.Polyline(line.data(), line.size(), s.SeriesColor(), 1);
  }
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

}  // namespace

int main() {
  gSink = gSink + Wave(0, 0);
  std::printf("| %-52s | %10s | %10s | %6s | %-6s |\n", "operation", "ours ms", "base ms", "ratio",
              "goal");
  std::printf("|---|---|---|---|---|\n");

  Compare(
      "load 3 x 10^4 samples / push_back into x[] and y[]", "<= 2",
      [] {
        for (int r = 0; r < 20; ++r) {
          chart::Chart c;
          SetUpChart(c);
          LoadRun(c, 10000);
          gSink = gSink + c.Series(2).YValues().back();
        }
      },
      [] {
        for (int r = 0; r < 20; ++r) PushBackRun(10000);
      });
  Compare(
      "100 loads of 10^4 same times / ascending times", "<= 1.5", [] { Loads(100, 10000, true); },
      [] { Loads(100, 10000, false); });
  Compare(
      "one run of 10^4 decreasing times / ascending", "<= 2",
      [] {
        for (int r = 0; r < 20; ++r) OneRun(10000, true);
      },
      [] {
        for (int r = 0; r < 20; ++r) OneRun(10000, false);
      });

  chart::Chart dense;
  SetUpChart(dense);
  LoadRun(dense, 1000000);
  chart::RasterSurface surface(kWidth, kHeight);
  Compare(
      "draw 3 x 10^6 points / min-max column scan + polyline", "<= 1.3",
      [&] {
        dense.DrawExport(surface, {kWidth, kHeight});
      },
      [&] { MinMaxColumns(surface, dense); });

  // "Kopiuj dane" of 10^6 rows: the table's text beside a bare loop writing the same rows, each
  // number by std::to_chars at 15 digits with the exponent written as the table writes it.
  const forms::FormatSettings point{U'.', U','};
  const std::string table = chart::ShownDataText(dense, "t [s]", point);
  const std::string bare = BareTable(dense);
  std::printf("(the two tables are %s, %zu bytes)\n", table == bare ? "equal" : "DIFFERENT",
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
        gSink = gSink + static_cast<double>(chart::ShownDataText(dense, "t [s]", point).size());
      },
      [&] { gSink = gSink + static_cast<double>(BareTable(dense).size()); });

  Scaling("Load (3 series, ascending, read once)", [](int n) {
    return Milliseconds([n] {
      chart::Chart c;
      SetUpChart(c);
      LoadRun(c, n);
      gSink = gSink + c.Series(0).YValues().back();
    });
  });
  Scaling("Paint (3 series, all points on the page)", [](int n) {
    static chart::Chart* c = nullptr;
    static int loaded = 0;
    if (loaded != n) {
      delete c;
      c = new chart::Chart;
      SetUpChart(*c);
      LoadRun(*c, n);
      loaded = n;
    }
    chart::RasterSurface s(kWidth, kHeight);
    return Milliseconds([&] { c->DrawExport(s, {kWidth, kHeight}); });
  });
  return 0;
}
