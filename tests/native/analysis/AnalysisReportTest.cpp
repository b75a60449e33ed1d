/*
 * Compares the analysis report, line by line, with complete expected texts for small hand-made
 * series. Each test passes titled samples, a flag that asks for the link figures, and number
 * separators to AnalysisReportLines. Together they cover a link with too few peaks for oscillation
 * figures, one with two peaks, and series without a single point. The joining of lines into one
 * text is checked last. Since whole lines are compared, a change of wording, order, rounding or
 * indentation in the report has to be repeated here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lodrav/analysis/AnalysisReport.h"

namespace lodrav::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A start-up in a few samples: no oscillation to measure, a settled tail.
const double kTime[] = {0, 0.5, 1, 1.5, 2, 2.5, 3};
// The peak gives the dynamic factor 25000.5 / 19620 = 1.274. The 5 % band around 19620 is 18639 to
// 20601: 21000 at t = 1 is still outside and 19700 at t = 1.5 inside, hence settling at 1.500 s.
// The least value occurs three times, and the report gives the first, at t = 0.
const double kLink[] = {19620, 25000.5, 21000, 19700, 19650, 19620, 19620};
// The greatest value, 1.0012, prints as 1.00 just like the final one; only its time, 2.500 s,
// shows that the right sample was found.
const double kSpeed[] = {0, 0.25, 0.5, 0.75, 1, 1.0012, 1};
// With every value a hole the series has no points, and its title is missing from the expected
// lines as well.
const double kHoles[] = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};

// The length is fixed, so an array passed here must hold seven values, one for each element of
// kTime.
Samples Of(const double* values) { return {kTime, values, 7}; }

TEST(AnalysisReport, ListsEachSeriesWithPointsAndTheLinkFiguresInTheRegionalFormat) {
  // The series without points stands between the other two, so the expected lines also show that
  // skipping it does not disturb what follows. Only the last is flagged as a link and gets the
  // lines from the static value on.
  const std::vector<ReportSeries> series = {
      {"V1 [m/s]", Of(kSpeed), false},
      {"V2 [m/s]", Of(kHoles), false},
      {"S [N]", Of(kLink), true},
  };
  // Both cases use the same series and differ only in the separators, which must reach times and
  // factors as well as values.
  const struct {
    const char* Name;
    forms::FormatSettings Settings;
    std::vector<std::string> Lines;
  } cases[] = {
      {"point and comma",
       {U'.', U','},
       {
           "Analiza przebiegu: Rozruch",
           "V1 [m/s]",
           "  Wartość największa: 1.00 (t = 2.500 s)",
           "  Wartość najmniejsza: 0.00 (t = 0.000 s)",
           "  Wartość końcowa: 1.00",
           "S [N]",
           "  Wartość największa: 25,000.50 (t = 0.500 s)",
           "  Wartość najmniejsza: 19,620.00 (t = 0.000 s)",
           "  Wartość końcowa: 19,620.00",
           "  Wartość statyczna: 19,620.00",
           "  Współczynnik dynamiczny: 1.274",
           "  Okres drgań: \u2014",
           "  Częstotliwość drgań: \u2014",
           "  Dekrement logarytmiczny: \u2014",
           "  Czas ustalania (±5 %): 1.500 s",
       }},
      {"comma and no-break space",
       {U',', U'\u00A0'},
       {
           "Analiza przebiegu: Rozruch",
           "V1 [m/s]",
           "  Wartość największa: 1,00 (t = 2,500 s)",
           "  Wartość najmniejsza: 0,00 (t = 0,000 s)",
           "  Wartość końcowa: 1,00",
           "S [N]",
           "  Wartość największa: 25\u00A0000,50 (t = 0,500 s)",
           "  Wartość najmniejsza: 19\u00A0620,00 (t = 0,000 s)",
           "  Wartość końcowa: 19\u00A0620,00",
           "  Wartość statyczna: 19\u00A0620,00",
           "  Współczynnik dynamiczny: 1,274",
           "  Okres drgań: \u2014",
           "  Częstotliwość drgań: \u2014",
           "  Dekrement logarytmiczny: \u2014",
           "  Czas ustalania (±5 %): 1,500 s",
       }},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since both run through the same assertion.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnalysisReportLines("Rozruch", series, c.Settings), c.Lines);
  }
}

TEST(AnalysisReport, OscillationFiguresAppearWithTwoPeaks) {
  // Two peaks of the deviation from 10, at t = 1 (+4) and t = 3 (+2): period 2 s, ln 2.
  const double time[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // From t = 4 on the link rests at 10, which gives the final and static values. The factor is 14
  // / 10 = 1.4, the frequency 1 / 2 s = 0.5 Hz and the decrement ln(4 / 2) = 0.6931. The band is
  // 9.5 to 10.5, and 12 at t = 3 is the last sample outside it, so settling is at t = 4.
  const double link[] = {10, 14, 10, 12, 10, 10, 10, 10, 10, 10, 10,
                         10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  const std::vector<std::string> lines =
      AnalysisReportLines("", {{"M [Nm]", {time, link, 21}, true}}, {U',', U' '});
  // Values and times keep fixed decimals, as in 14,00 and 4,000, while the factor, period and
  // frequency drop trailing zeros.
  const std::vector<std::string> expected = {
      "Analiza przebiegu",
      "M [Nm]",
      "  Wartość największa: 14,00 (t = 1,000 s)",
      "  Wartość najmniejsza: 10,00 (t = 0,000 s)",
      "  Wartość końcowa: 10,00",
      "  Wartość statyczna: 10,00",
      "  Współczynnik dynamiczny: 1,4",
      "  Okres drgań: 2 s",
      "  Częstotliwość drgań: 0,5 Hz",
      "  Dekrement logarytmiczny: 0,6931",
      "  Czas ustalania (±5 %): 4,000 s",
  };
  EXPECT_EQ(lines, expected);
}

TEST(AnalysisReport, WithoutPointsTheReportSaysSoAndJoinsLinesForTheClipboard) {
  // Two ways to have no points: samples that are all holes, and an empty sample set. One shared
  // line replaces both series, titles included.
  const std::vector<std::string> lines = AnalysisReportLines(
      "Hamowanie", {{"S [N]", Of(kHoles), true}, {"V1 [m/s]", {}, false}}, {U'.', U','});
  const std::vector<std::string> expected = {"Analiza przebiegu: Hamowanie",
                                             "  Brak punktów do analizy."};
  EXPECT_EQ(lines, expected);
  // The line break goes between lines only; none follows the last.
  EXPECT_EQ(AnalysisReportText(lines),
            "Analiza przebiegu: Hamowanie\r\n  Brak punktów do analizy.");
  EXPECT_EQ(AnalysisReportText({}), "");
}

}  // namespace
}  // namespace lodrav::analysis
