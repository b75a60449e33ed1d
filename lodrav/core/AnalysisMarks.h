// The analysis of a link's run shown on its chart: where each figure of the analysis window
// comes from (the peaks of the oscillation, the static level, the settling band around it and
// the settling time), as marks the chart draws over the link's series.
#pragma once

#include "chart/core/Cursors.h"
#include "lodrav/analysis/RunAnalysis.h"

namespace lodrav {

// The marks of `link`'s analysis (lodrav::analysis::AnalyzeLink) on the series `seriesIndex`:
// the maxima of the oscillation as peaks, the static value as the level, the band of ±5 % of
// |static| around it, and the settling time where there is one. No marks without samples.
chart::ChartMarks MarksOfLink(const analysis::Samples& link, int seriesIndex);

}  // namespace lodrav
