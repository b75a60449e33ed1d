#include "lodrav/analysis/RunAnalysis.h"

#include <cmath>
#include <vector>

namespace lodrav::analysis {
namespace {

struct Point {
  double Time;
  double Value;
};

// The samples without their holes.
std::vector<Point> PointsOf(const Samples& samples) {
  std::vector<Point> points;
  if (samples.Time == nullptr || samples.Value == nullptr) return points;
  points.reserve(samples.Count);
  for (std::size_t i = 0; i < samples.Count; ++i) {
    const double t = samples.Time[i];
    const double v = samples.Value[i];
    if (std::isfinite(t) && std::isfinite(v)) points.push_back({t, v});
  }
  return points;
}

double FinalValue(const std::vector<Point>& points) {
  const double start = points.front().Time;
  const double end = points.back().Time;
  const double from = end - kFinalShare * (end - start);
  // A running mean with each term divided first, so that values near the largest double (of
  // either sign) cannot overflow as their sum or difference would.
  double mean = 0;
  double count = 0;
  for (const Point& p : points) {
    if (p.Time >= from) {
      count += 1;
      mean += p.Value / count - mean / count;
    }
  }
  return mean;
}

// The vertex of the parabola through three points, when it lies between the outer two and is a
// finite point (values near the largest double can overflow on the way); else the middle point
// itself.
Point Vertex(const Point& a, const Point& b, const Point& c) {
  const double ta = a.Time - b.Time;
  const double tc = c.Time - b.Time;
  const double da = a.Value - b.Value;
  const double dc = c.Value - b.Value;
  // y - y_b = p (t - t_b)^2 + q (t - t_b) through both outer points.
  const double denominator = ta * tc * (ta - tc);
  if (denominator == 0) return b;
  const double p = (da * tc - dc * ta) / denominator;
  const double q = (dc * ta * ta - da * tc * tc) / denominator;
  if (!(p < 0)) return b;
  const double offset = -q / (2 * p);
  if (!(offset >= ta && offset <= tc)) return b;
  const Point vertex{b.Time + offset, b.Value + q * offset / 2};
  if (!std::isfinite(vertex.Time) || !std::isfinite(vertex.Value)) return b;
  return vertex;
}

}  // namespace

std::optional<SeriesSummary> Summarize(const Samples& samples) {
  const std::vector<Point> points = PointsOf(samples);
  if (points.empty()) return std::nullopt;
  SeriesSummary summary;
  summary.PointCount = points.size();
  summary.Greatest = summary.Least = points.front().Value;
  summary.GreatestTime = summary.LeastTime = points.front().Time;
  for (const Point& p : points) {
    if (p.Value > summary.Greatest) {
      summary.Greatest = p.Value;
      summary.GreatestTime = p.Time;
    }
    if (p.Value < summary.Least) {
      summary.Least = p.Value;
      summary.LeastTime = p.Time;
    }
  }
  summary.Final = FinalValue(points);
  return summary;
}

Oscillation MeasureOscillation(const Samples& samples, double level) {
  std::vector<Point> deviation = PointsOf(samples);
  double largest = 0;
  for (Point& p : deviation) {
    p.Value -= level;
    largest = std::fmax(largest, std::fabs(p.Value));
  }
  const double threshold = kPeakShare * largest;

  std::vector<Point> peaks;
  const std::size_t n = deviation.size();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (!(deviation[i].Value > deviation[i - 1].Value)) continue;
    // A flat top counts once, at its middle.
    std::size_t last = i;
    while (last + 1 < n && deviation[last + 1].Value == deviation[i].Value) ++last;
    if (last + 1 < n && deviation[last + 1].Value < deviation[i].Value &&
        deviation[i].Value > threshold) {
      if (last == i) {
        peaks.push_back(Vertex(deviation[i - 1], deviation[i], deviation[i + 1]));
      } else {
        peaks.push_back({(deviation[i].Time + deviation[last].Time) / 2, deviation[i].Value});
      }
    }
    i = last;
  }

  Oscillation result;
  result.PeakCount = static_cast<int>(peaks.size());
  if (peaks.size() < 2) return result;
  const double intervals = static_cast<double>(peaks.size() - 1);
  const double period = (peaks.back().Time - peaks.front().Time) / intervals;
  if (period > 0) {
    result.Period = period;
    result.Frequency = 1 / period;
  }
  // The mean of the successive ratios' logarithms: the first over the last peak.
  result.LogDecrement = std::log(peaks.front().Value / peaks.back().Value) / intervals;
  return result;
}

std::optional<double> SettlingTime(const Samples& samples, double final) {
  const std::vector<Point> points = PointsOf(samples);
  if (points.empty()) return std::nullopt;
  const double band = kSettlingBand * std::fabs(final);
  std::size_t first = 0;  // the first point of the settled tail
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (std::fabs(points[i].Value - final) > band) first = i + 1;
  }
  if (first == points.size()) return std::nullopt;
  return points[first].Time;
}

std::optional<LinkAnalysis> AnalyzeLink(const Samples& samples) {
  const std::optional<SeriesSummary> summary = Summarize(samples);
  if (!summary) return std::nullopt;
  LinkAnalysis link;
  link.Summary = *summary;
  link.Static = summary->Final;
  link.Greatest = summary->Greatest;
  if (link.Static != 0) {
    const double factor = link.Greatest / link.Static;
    if (std::isfinite(factor)) link.DynamicFactor = factor;
  }
  link.Oscillation = MeasureOscillation(samples, link.Static);
  link.SettlingTime = SettlingTime(samples, link.Static);
  return link;
}

}  // namespace lodrav::analysis
