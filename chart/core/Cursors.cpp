/*
 * Finds the sample times the measuring cursors can stand on and writes the text lines that read
 * them out. The searches are binary ones over each active series' x values, so those must be
 * sorted by XLess. CursorLines first works out how finely the samples lie around the two times,
 * then formats times, distance, inverse and series values through MeasuredNumber, which turns such
 * a fineness into a number of decimals. Nothing is kept between calls: results depend on the
 * model, layout and cursors passed in.
 */
#include "chart/core/Cursors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/core/Readout.h"

namespace chart {

namespace {

constexpr const char* kDash = "\xE2\x80\x94";  // an em dash: no value

// The finite times of a series' x values (NaN sorts last, infinities lie at the ends).
struct FiniteTimes {
  // Iterators into the series' own vector, so they hold only while that vector is unchanged. Begin
  // == End means there is no finite time.
  std::vector<double>::const_iterator Begin, End;
};

FiniteTimes Finite(const std::vector<double>& xs) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The upper bound steps past every -infinity; the lower bound below stops before the first
  // +infinity, and so before the NaNs too.
  const auto begin = std::upper_bound(xs.begin(), xs.end(), -kInf, XLess);
  return {begin, std::lower_bound(begin, xs.end(), kInf, XLess)};
}

// Index of the sample nearest to `t`, or nothing.
std::optional<std::size_t> NearestIndex(const std::vector<double>& xs, double t) {
  const std::size_t at = NearestSample(xs, t);
  // The search's "none" becomes an empty optional here, so that npos can't be used as an index.
  if (at == std::string::npos) return std::nullopt;
  return at;
}

// What tells a time at `t` from its neighbours: the least distance from the sample nearest `t`
// to the next one, over the active series (each its own samples), 0 without.
double SampleSpacing(const ChartModel& model, double t) {
  double spacing = 0;
  for (int i = 0; i < model.SeriesCount(); ++i) {
    const Series& s = model.Series(i);
    if (!s.Active()) continue;
    const std::vector<double>& xs = s.XValues();
    const std::optional<std::size_t> at = NearestIndex(xs, t);
    if (!at) continue;
    const FiniteTimes f = Finite(xs);
    const auto here = xs.begin() + static_cast<std::ptrdiff_t>(*at);
    // Searching for strictly later and strictly earlier times skips repeats of the same time,
    // which would otherwise give a distance of 0. With times 1, 2, 2, 5 and `here` at a 2, the
    // distances are 3 and 1.
    const auto after = std::upper_bound(here, f.End, *here, XLess);
    const auto before = std::lower_bound(f.Begin, here, *here, XLess);
    for (const double d :
         {after != f.End ? *after - *here : 0.0, before != f.Begin ? *here - *(before - 1) : 0.0})
      if (d > 0 && (spacing == 0 || d < spacing)) spacing = d;
  }
  return spacing;
}

std::string WithUnit(std::string number, const std::string& unit) {
  // A dash stands alone, without a unit.
  if (unit.empty() || number == kDash) return number;
  return number + " " + unit;
}

}  // namespace

bool ChartMarks::operator==(const ChartMarks& other) const {
  // Order counts: the same marks in another order compare unequal.
  auto same = [](const std::vector<Mark>& a, const std::vector<Mark>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].Time != b[i].Time || a[i].Value != b[i].Value) return false;
    return true;
  };
  auto sameBand = [&] {
    if (Band.has_value() != other.Band.has_value()) return false;
    return !Band || (Band->Min == other.Band->Min && Band->Max == other.Band->Max);
  };
  return SeriesIndex == other.SeriesIndex && same(Peaks, other.Peaks) &&
         same(Troughs, other.Troughs) && Level == other.Level && sameBand() &&
         SettlingTime == other.SettlingTime;
}

std::optional<double> NearestSampleTime(const ChartModel& model, double t) {
  if (!std::isfinite(t)) return std::nullopt;
  std::optional<double> best;
  for (int i = 0; i < model.SeriesCount(); ++i) {
    const Series& s = model.Series(i);
    if (!s.Active()) continue;
    const std::optional<std::size_t> at = NearestIndex(s.XValues(), t);
    if (!at) continue;
    const double x = s.XValues()[*at];
    const double d = std::fabs(x - t), bestD = best ? std::fabs(*best - t) : 0;
    // The tie rule makes the result independent of series order: for t = 2, a series with a sample
    // at 3 and another with one at 1 give 1, whichever comes first.
    if (!best || d < bestD || (d == bestD && x < *best)) best = x;
  }
  return best;
}

std::optional<double> NeighbourSampleTime(const ChartModel& model, double t, int direction) {
  std::optional<double> best;
  for (int i = 0; i < model.SeriesCount(); ++i) {
    const Series& s = model.Series(i);
    if (!s.Active()) continue;
    const FiniteTimes f = Finite(s.XValues());
    if (f.Begin == f.End) continue;
    // Both searches are strict, so a cursor standing on a sample moves off it, past repeats of its
    // time. A direction of 0 goes backwards.
    if (direction > 0) {
      const auto next = std::upper_bound(f.Begin, f.End, t, XLess);
      if (next != f.End && (!best || *next < *best)) best = *next;
    } else {
      const auto before = std::lower_bound(f.Begin, f.End, t, XLess);
      if (before != f.Begin && (!best || *(before - 1) > *best)) best = *(before - 1);
    }
  }
  return best;
}

std::string MeasuredNumber(double value, double resolution, const forms::FormatSettings& settings) {
  if (!std::isfinite(value)) return kDash;
  int decimals = 3;
  // The decimals reach the resolution's leading digit: 0.02 gives 2, and 50 gives -1, clamped to
  // 0. The 1e-9 keeps a power of ten whose logarithm falls just short of a whole number from
  // gaining a decimal. Without a usable resolution it stays at 3.
  if (std::isfinite(resolution) && resolution > 0)
    decimals = std::clamp(static_cast<int>(-std::floor(std::log10(resolution) + 1e-9)), 0, 12);
  return forms::FloatToStrF(value, forms::FloatFormat::Number, 15, decimals, settings);
}

std::string UnitOfTitle(const std::string& title) {
  const std::size_t close = title.rfind(']');
  if (close == std::string::npos) return "";
  // Searching back from the last ']' pairs it with the nearest '[' before it.
  const std::size_t open = title.rfind('[', close);
  if (open == std::string::npos) return "";
  return title.substr(open + 1, close - open - 1);
}

std::vector<std::string> CursorLines(const ChartModel& model, const ChartLayout& layout,
                                     const CursorPair& cursors,
                                     const forms::FormatSettings& settings) {
  const std::string timeUnit = UnitOfTitle(model.BottomAxis().Title());
  const double t1 = cursors.Time[0], t2 = cursors.Time[1];
  const double dt = t2 - t1;
  // A time to the spacing of the samples it stands between; Δt to the finer of the two.
  const double r1 = SampleSpacing(model, t1), r2 = SampleSpacing(model, t2);
  // A spacing of 0 means unknown, so it must not win the minimum.
  const double rdt = r1 == 0 ? r2 : (r2 == 0 ? r1 : std::min(r1, r2));
  std::vector<std::string> lines;
  lines.push_back("t1 = " + WithUnit(MeasuredNumber(t1, r1, settings), timeUnit));
  lines.push_back("t2 = " + WithUnit(MeasuredNumber(t2, r2, settings), timeUnit));
  lines.push_back("\xCE\x94t = " + WithUnit(MeasuredNumber(dt, rdt, settings), timeUnit));
  std::string inverse = kDash;
  if (dt != 0) {
    // To the change one sample's step of Δt makes in it.
    const double f = 1 / std::fabs(dt);
    // With Δt = 1.25 and a spacing of 0.001, f is 0.8 and the step about 0.00064, which gives four
    // decimals: 0.8000. Where the spacing is unknown or not below Δt, a thousandth of f serves
    // instead.
    const double step = rdt > 0 && rdt < std::fabs(dt) ? f - 1 / (std::fabs(dt) + rdt) : f / 1000;
    // The number keeps the sign of dt, so it is negative when the second cursor stands before the
    // first.
    inverse = WithUnit(MeasuredNumber(1 / dt, step, settings),
                       timeUnit == "s" ? "Hz" : (timeUnit.empty() ? "" : "1/" + timeUnit));
  }
  lines.push_back("1/\xCE\x94t = " + inverse);
  for (int i = 0; i < model.SeriesCount(); ++i) {
    const Series& s = model.Series(i);
    if (!s.Active()) continue;
    const std::optional<std::size_t> a = NearestIndex(s.XValues(), t1);
    const std::optional<std::size_t> b = NearestIndex(s.XValues(), t2);
    if (!a || !b) continue;
    const std::string unit = UnitOfTitle(s.LegendText());
    const ValueRange& range = layout.ValueAxisLayout(s.ValueAxis()).Range;
    // The range's ends lie on the first and last pixel rows, hence one step fewer than rows: 101
    // rows over 0 to 10 give 0.1 a row, so one decimal. The minimum of 1 avoids dividing by zero
    // in a plot squeezed flat.
    const int rows = std::max(1, layout.PlotRect.Height() - 1);
    const double row = (range.Max - range.Min) / rows;
    // A NaN at either cursor makes the difference NaN as well, and both are then written as a
    // dash.
    const double v1 = s.YValues()[*a], v2 = s.YValues()[*b];
    std::string name = s.LegendText();
    if (!unit.empty()) {
      // "v1 [m/s]" reads "v1", the unit following each number.
      const std::size_t open = name.rfind('[');
      name = name.substr(0, open);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      // A legend text that is nothing but a unit is kept whole, so the line still has a name.
      if (name.empty()) name = s.LegendText();
    }
    lines.push_back(name + ": " + WithUnit(MeasuredNumber(v1, row, settings), unit) + " | " +
                    WithUnit(MeasuredNumber(v2, row, settings), unit) + " | \xCE\x94 " +
                    WithUnit(MeasuredNumber(v2 - v1, row, settings), unit));
  }
  return lines;
}

}  // namespace chart
