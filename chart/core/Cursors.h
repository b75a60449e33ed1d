// Two measuring cursors, as an oscilloscope has: each stands on a sample time of the chart's
// active series, one of them is the active one that the keys move. The box beside them reads
// the times, their distance and its inverse, and each active series' value at both cursors with
// the difference. Also the marks a caller puts on the chart to show where its figures came from
// (peaks, a level, a band around it, a time), and the peaks the cursors jump to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/core/ChartLayout.h"
#include "chart/core/ChartModel.h"
#include "forms/core/NumberFormat.h"

namespace chart {

// Where the two cursors stand (sample times) and which of them the keys move (0 or 1).
struct CursorPair {
  double Time[2] = {0, 0};
  int Active = 0;
  bool operator==(const CursorPair& other) const {
    return Time[0] == other.Time[0] && Time[1] == other.Time[1] && Active == other.Active;
  }
  bool operator!=(const CursorPair& other) const { return !(*this == other); }
};

// Marks on one series, in its values and the chart's times; drawn while that series is.
struct ChartMarks {
  int SeriesIndex = 0;
  struct Mark {
    double Time = 0, Value = 0;
  };
  // The maxima, each drawn as a small diamond (the cursors jump to them), and the minima, drawn
  // alike.
  std::vector<Mark> Peaks;
  std::vector<Mark> Troughs;
  std::optional<double> Level;         // a horizontal line
  std::optional<ValueRange> Band;      // a band between two values, drawn by its edges
  std::optional<double> SettlingTime;  // a vertical line
  bool operator==(const ChartMarks& other) const;
  bool operator!=(const ChartMarks& other) const { return !(*this == other); }
};

// The sample time of the active series (with a finite time) nearest to `t`, the earlier of two
// equally near; nothing when no active series has a sample.
std::optional<double> NearestSampleTime(const ChartModel& model, double t);
// The next sample time after `t` (direction > 0) or before it (< 0) among the active series;
// nothing at the end.
std::optional<double> NeighbourSampleTime(const ChartModel& model, double t, int direction);

// How a measured number is written: `value` to the decimals `resolution` (the least difference
// worth telling apart) needs, in the regional format with grouping. UTF-8.
std::string MeasuredNumber(double value, double resolution, const forms::FormatSettings& settings);

// The unit in the last "[...]" of an axis or series title ("v1 [m/s]" -> "m/s"), or "".
std::string UnitOfTitle(const std::string& title);

// The cursor box's lines, for `layout` (the chart's last drawing of `model`):
//   "t1 = 1,250 s", "t2 = 2,500 s", "Δt = 1,250 s", "1/Δt = 0,8000 Hz" ("—" when Δt is 0),
//   then per active series with samples "<name>: <at t1> | <at t2> | Δ <difference>", each with
//   the series' unit, the value being that of the series' sample nearest the cursor. (Plain
//   digits, not subscripts: the window's font has none under Wine's substitutes.)
// Times are written to the sample spacing at the cursors, values to one pixel row of their
// axis; the time unit comes from the bottom axis title ("s" gives "Hz" for 1/Δt).
std::vector<std::string> CursorLines(const ChartModel& model, const ChartLayout& layout,
                                     const CursorPair& cursors,
                                     const forms::FormatSettings& settings);

}  // namespace chart
