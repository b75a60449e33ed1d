/*
 * Runs the link analysis once and turns its static level into the level and band a chart draws.
 */
#include "lodrav/core/AnalysisMarks.h"

#include <cmath>

namespace lodrav {

chart::ChartMarks MarksOfLink(const analysis::Samples& link, int seriesIndex) {
  chart::ChartMarks marks;
  marks.SeriesIndex = seriesIndex;
  const std::optional<analysis::LinkAnalysis> found = analysis::AnalyzeLink(link);
  if (!found) return marks;
  // The absolute value keeps the range ascending for a negative level: -200 gives 10, so -210 to
  // -190.
  const double band = analysis::kSettlingBand * std::fabs(found->Static);
  marks.Level = found->Static;
  marks.Band = chart::ValueRange{found->Static - band, found->Static + band};
  marks.SettlingTime = found->SettlingTime;
  return marks;
}

}  // namespace lodrav
