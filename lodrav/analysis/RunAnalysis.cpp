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

// The time-weighted mean (trapezoids, the first cut at `from`) of the points from `from` to
// the last. Each term is scaled before it is added, so values near the largest double stay finite.
double MeanOver(const std::vector<Point>& points, double from) {
  const double width = points.back().Time - from;
  double mean = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    if (b.Time <= from || b.Time == a.Time) continue;
    double start = a.Value;
    double startTime = a.Time;
    if (a.Time < from) {
      const double share = (from - a.Time) / (b.Time - a.Time);
      start = a.Value * (1 - share) + b.Value * share;
      startTime = from;
    }
    mean += (start / 2 + b.Value / 2) * ((b.Time - startTime) / width);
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

struct Turn {
  Point At;
  bool Maximum;
};

Point Negated(Point p) { return {p.Time, -p.Value}; }

// The extreme at `i` placed on its parabola, or at the middle of its flat top.
Point Refined(const std::vector<Point>& points, std::size_t i, bool maximum) {
  std::size_t last = i;
  while (last + 1 < points.size() && points[last + 1].Value == points[i].Value) ++last;
  if (last > i) return {(points[i].Time + points[last].Time) / 2, points[i].Value};
  if (maximum) return Vertex(points[i - 1], points[i], points[i + 1]);
  return Negated(Vertex(Negated(points[i - 1]), Negated(points[i]), Negated(points[i + 1])));
}

// The maxima and minima, in turn, that the signal leaves by more than `threshold`: a zigzag
// with that hysteresis. The first point, where no swing ends, is never one; the last extreme,
// not yet left, is not counted.
std::vector<Turn> TurningPoints(const std::vector<Point>& points, double threshold) {
  std::vector<Turn> turns;
  int direction = 0;  // +1 rising towards a maximum, -1 falling towards a minimum, 0 not known
  std::size_t high = 0;
  std::size_t low = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double v = points[i].Value;
    if (direction >= 0 && v > points[high].Value) high = i;
    if (direction <= 0 && v < points[low].Value) low = i;
    if (direction >= 0 && points[high].Value - v > threshold) {
      if (high > 0) turns.push_back({Refined(points, high, true), true});
      direction = -1;
      low = i;
    } else if (direction <= 0 && v - points[low].Value > threshold) {
      if (low > 0) turns.push_back({Refined(points, low, false), false});
      direction = 1;
      high = i;
    }
  }
  return turns;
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

Oscillation MeasureOscillation(const Samples& samples) {
  const std::vector<Point> points = PointsOf(samples);
  Oscillation result;
  if (points.size() < 3) return result;
  double greatest = points.front().Value;
  double least = greatest;
  for (const Point& p : points) {
    greatest = std::fmax(greatest, p.Value);
    least = std::fmin(least, p.Value);
  }
  // Halves first: the range of values near the largest double of both signs overflows.
  const double threshold = 2 * kPeakShare * (greatest / 2 - least / 2);
  const std::vector<Turn> turns = TurningPoints(points, threshold);
  result.TurningPointCount = static_cast<int>(turns.size());
  if (turns.empty()) return result;
  result.LastTurningTime = turns.back().At.Time;

  for (const Turn& turn : turns) result.PeakCount += turn.Maximum ? 1 : 0;

  // Each inner turn's swing, scaled by 1/2 (which leaves ratios as they are) so that values
  // near the largest double cannot overflow on the way.
  std::vector<double> swings(turns.size(), 0);
  std::size_t largest = 0;
  for (std::size_t k = 1; k + 1 < turns.size(); ++k) {
    swings[k] =
        std::fabs(turns[k].At.Value / 2 - turns[k - 1].At.Value / 4 - turns[k + 1].At.Value / 4);
    if (largest == 0 || swings[k] > swings[largest]) largest = k;
  }
  // The free ring: from the largest swing on (with the turn before it, its neighbour), after
  // whatever drove the link; a step or a ramp before it would pass for a swing of its own.
  const std::size_t from = largest > 0 ? largest - 1 : 0;

  // Successive turns alternate, so the maxima and the minima each span every other interval.
  double span = 0;
  double intervals = 0;
  for (const bool maximum : {true, false}) {
    const Turn* first = nullptr;
    const Turn* last = nullptr;
    int count = 0;
    for (std::size_t k = from; k < turns.size(); ++k) {
      if (turns[k].Maximum != maximum) continue;
      if (first == nullptr) first = &turns[k];
      last = &turns[k];
      ++count;
    }
    if (count >= 2) {
      span += last->At.Time - first->At.Time;
      intervals += count - 1;
    }
  }
  if (intervals == 0 || !(span > 0) || !std::isfinite(span / intervals)) return result;
  const double period = span / intervals;
  // A ring turns every half period; turns spaced otherwise are steps and ramps with ripples on
  // them, which have no period to tell.
  for (std::size_t k = from + 1; k < turns.size(); ++k) {
    const double half = turns[k].At.Time - turns[k - 1].At.Time;
    if (std::fabs(half - period / 2) > kEvenness * (period / 2)) return result;
  }
  result.Period = period;
  result.Frequency = 1 / period;

  // ln(swing) against time by least squares.
  std::vector<Point> logSwing;
  for (std::size_t k = std::max<std::size_t>(largest, 1); k + 1 < turns.size(); ++k) {
    if (swings[k] > 0) logSwing.push_back({turns[k].At.Time, std::log(swings[k])});
  }
  if (logSwing.size() < 2) return result;
  double meanTime = 0;
  double meanLog = 0;
  for (const Point& p : logSwing) {
    meanTime += p.Time;
    meanLog += p.Value;
  }
  meanTime /= static_cast<double>(logSwing.size());
  meanLog /= static_cast<double>(logSwing.size());
  double covariance = 0;
  double variance = 0;
  for (const Point& p : logSwing) {
    covariance += (p.Time - meanTime) * (p.Value - meanLog);
    variance += (p.Time - meanTime) * (p.Time - meanTime);
  }
  if (!(variance > 0)) return result;
  const double decrement = -covariance / variance * period;
  if (std::isfinite(decrement)) result.LogDecrement = decrement;
  return result;
}

std::optional<double> SettlingTime(const Samples& samples, double level) {
  const std::vector<Point> points = PointsOf(samples);
  if (points.empty()) return std::nullopt;
  const double band = kSettlingBand * std::fabs(level);
  std::size_t first = 0;  // the first point of the settled tail
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (std::fabs(points[i].Value - level) > band) first = i + 1;
  }
  if (first == points.size()) return std::nullopt;
  return points[first].Time;
}

std::optional<LinkAnalysis> AnalyzeLink(const Samples& samples) {
  const std::optional<SeriesSummary> summary = Summarize(samples);
  if (!summary) return std::nullopt;
  LinkAnalysis link;
  link.Summary = *summary;
  link.Greatest = summary->Greatest;
  link.Oscillation = MeasureOscillation(samples);
  link.Static = summary->Final;
  const std::vector<Point> points = PointsOf(samples);
  const double end = points.back().Time;
  const std::optional<double>& period = link.Oscillation.Period;
  if (period && *link.Oscillation.LastTurningTime > end - *period) {
    // Still ringing: a part of a period would weigh one half-wave more than the other.
    const double tail = kFinalShare * (end - points.front().Time);
    const double window = std::fmax(1.0, std::floor(tail / *period)) * *period;
    if (window <= end - points.front().Time) {
      link.Static = MeanOver(points, end - window);
      link.StaticFromWholePeriods = true;
    }
  }
  if (link.Static != 0) {
    const double factor = link.Greatest / link.Static;
    if (std::isfinite(factor)) link.DynamicFactor = factor;
  }
  link.SettlingTime = SettlingTime(samples, link.Static);
  // A ring that still leaves the band passes through it twice a period: a tail inside it that
  // is shorter than a period is no settling.
  if (link.SettlingTime && period && end - *link.SettlingTime < *period) link.SettlingTime.reset();
  link.Settled = link.SettlingTime.has_value();
  return link;
}

}  // namespace lodrav::analysis
