// The text of a run's analysis, as the chart window's analysis window shows it and copies it to
// the clipboard: Polish labels, numbers in the given regional format.
#pragma once

#include <string>
#include <vector>

#include "forms/core/NumberFormat.h"
#include "lodrav/analysis/RunAnalysis.h"

namespace lodrav::analysis {

struct ReportSeries {
  std::string Title;  // as the legend names it, with its unit: "S [N]"
  Samples Data;
  bool IsLink = false;  // the link force or torque, which gets the link figures
};

// One line per figure, in the order of `series`; a series without points is left out. Values are
// written like the window's list of extremes (two decimals, grouped), times with three decimals
// (grouped too) and "s", the figures of the oscillation with four significant digits; a figure that
// cannot be had is "—". For example (with ',' and ' ' as separators):
//   Analiza przebiegu: Rozruch
//   S [N]
//     Wartość największa: 25 112,40 (t = 0,128 s)
//     Wartość najmniejsza: 19 620,00 (t = 0,000 s)
//     Wartość końcowa: 19 620,02
//     Wartość statyczna: 19 620,02
//     Współczynnik dynamiczny: 1,28
//     Okres drgań: 0,1789 s
//     Częstotliwość drgań: 5,59 Hz
//     Dekrement logarytmiczny: 0,1536
//     Czas ustalania (±5 %): 1,422 s
// A link that ends outside the ±5 % band around its static value gets " (oszacowanie)" after its
// static value and dynamic factor and a last line that says so in words.
std::vector<std::string> AnalysisReportLines(const std::string& chartTitle,
                                             const std::vector<ReportSeries>& series,
                                             const forms::FormatSettings& settings);

// The analysis window's title: the run (the chart's title) and the chart window it belongs to,
// by its caption and number: "Analiza przebiegu: Rozruch (Lodrav 2)"; without a run title
// "Analiza przebiegu (Lodrav 2)".
std::string AnalysisWindowCaption(const std::string& chartTitle, const std::string& windowCaption,
                                  int windowNumber);

// The lines joined with "\r\n", as the clipboard takes text.
std::string AnalysisReportText(const std::vector<std::string>& lines);

}  // namespace lodrav::analysis
