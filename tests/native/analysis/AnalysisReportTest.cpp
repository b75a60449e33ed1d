/*
 * Compares whole analysis reports, line by line, with literal Polish text, so wording, order,
 * rounding and separators are all pinned. Samples come from the short arrays below or from curves
 * built inside a test, and go through AnalysisReportLines with the separators to use. The figures
 * are computed by the real analysis, so a changed rule for the final mean, the settling band or
 * the turning points fails here as well as a changed word. The last tests cover the joined text
 * and the window caption. The tests share only constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lodrav/analysis/AnalysisReport.h"

namespace lodrav::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A start-up in a few samples: no oscillation to measure, a settled tail.
const double kTime[] = {0, 0.5, 1, 1.5, 2, 2.5, 3};
// The peak is the only turn, too few for a period, hence the dashes in the report. The band is 5 %
// of 19620, or 981: 21000 at t = 1 is the last value outside, so the link settles at 1.5 s. The
// dynamic factor is 25000.5 / 19620 = 1.274.
const double kLink[] = {19620, 25000.5, 21000, 19700, 19650, 19620, 19620};
// The greatest value, 1.0012, prints as 1.00 just like the final one; its time of 2.5 s shows that
// the right sample was picked.
const double kSpeed[] = {0, 0.25, 0.5, 0.75, 1, 1.0012, 1};
const double kHoles[] = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};

// The count is fixed, so every array passed here needs seven values to match kTime; a shorter one
// would be read past its end.
Samples Of(const double* values) { return {kTime, values, 7}; }

// V2 has holes only and must vanish from between its neighbours, heading included. The flag on S
// adds the link figures, which V1 goes without.
TEST(AnalysisReport, ListsEachSeriesWithPointsAndTheLinkFiguresInTheRegionalFormat) {
  const std::vector<ReportSeries> series = {
      {"V1 [m/s]", Of(kSpeed), false},
      {"V2 [m/s]", Of(kHoles), false},
      {"S [N]", Of(kLink), true},
  };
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
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnalysisReportLines("Rozruch", series, c.Settings), c.Lines);
  }
}

TEST(AnalysisReport, OscillationFiguresAppearWithFourTurningPoints) {
  // Flat turns of 18, 6, 12, 9, 10.5 around 10, centred at t = 2, 5, 8, 11, 14, each half as far
  // out as the one before: maxima 6 s apart, swings 9, 4.5, 2.25 (from the midpoint of the
  // neighbours), so the swing falls by 4 a period: decrement ln 4.
  std::vector<double> time;
  // The same count serves both arrays, so there must be a time for each of the 23 link values.
  for (int i = 0; i <= 22; ++i) time.push_back(i);
  const std::vector<double> link = {10, 18,   18,   18,   6,  6,  6,  12, 12, 12, 9, 9,
                                    9,  10.5, 10.5, 10.5, 10, 10, 10, 10, 10, 10, 10};
  const std::vector<std::string> lines = AnalysisReportLines(
      "", {{"M [Nm]", {time.data(), link.data(), time.size()}, true}}, {U',', U' '});
  // Values keep two decimals and times three, while the factor, period, frequency and decrement
  // drop trailing zeros: 6 and 1,8 beside 0,1667. The band is 9.5 to 10.5 with its edges inside,
  // so 9 at t = 12 is the last value outside and settling is at 13 s.
  const std::vector<std::string> expected = {
      "Analiza przebiegu",
      "M [Nm]",
      "  Wartość największa: 18,00 (t = 1,000 s)",
      "  Wartość najmniejsza: 6,00 (t = 4,000 s)",
      "  Wartość końcowa: 10,00",
      "  Wartość statyczna: 10,00",
      "  Współczynnik dynamiczny: 1,8",
      "  Okres drgań: 6 s",
      "  Częstotliwość drgań: 0,1667 Hz",
      "  Dekrement logarytmiczny: 1,386",
      "  Czas ustalania (±5 %): 13,000 s",
  };
  EXPECT_EQ(lines, expected);
}

TEST(AnalysisReport, ARunThatEndsOutsideTheBandSaysWhichFiguresAreEstimates) {
  // 10 + 4 sin(pi t) without decay, to t = 20: still ringing at its end, 40 % out; the last 5 %
  // are the half-wave below 10.
  std::vector<double> time, link;
  for (int i = 0; i <= 2000; ++i) {
    time.push_back(i * 0.01);
    link.push_back(10 + 4 * std::sin(3.14159265358979323846 * i * 0.01));
  }
  const std::vector<std::string> lines = AnalysisReportLines(
      "Hamowanie", {{"S [N]", {time.data(), link.data(), time.size()}, true}}, {U',', U' '});
  // The final value is the mean from t = 19 on, about 10 - 4 * 2 / pi, while the static value is
  // taken over whole periods and stays 10; the factor is thus 14 / 10. The very last sample is
  // back at 10, yet no settling time is given, because the run still rings. The closing note is
  // one line: its three literals join.
  const std::vector<std::string> expected = {
      "Analiza przebiegu: Hamowanie",
      "S [N]",
      "  Wartość największa: 14,00 (t = 0,500 s)",
      "  Wartość najmniejsza: 6,00 (t = 1,500 s)",
      "  Wartość końcowa: 7,48",
      "  Wartość statyczna: 10,00 (oszacowanie)",
      "  Współczynnik dynamiczny: 1,4 (oszacowanie)",
      "  Okres drgań: 2 s",
      "  Częstotliwość drgań: 0,5 Hz",
      "  Dekrement logarytmiczny: 0",
      "  Czas ustalania (±5 %): \u2014",
      "  Przebieg nie ustalił się w paśmie ±5 % do końca: wartość statyczna i współczynnik "
      "dynamiczny są oszacowaniem (wartość statyczna to średnia z pełnych okresów drgań na "
      "końcu).",
  };
  EXPECT_EQ(lines, expected);
}

TEST(AnalysisReport, WithoutPointsTheReportSaysSoAndJoinsLinesForTheClipboard) {
  const std::vector<std::string> lines = AnalysisReportLines(
      "Hamowanie", {{"S [N]", Of(kHoles), true}, {"V1 [m/s]", {}, false}}, {U'.', U','});
  const std::vector<std::string> expected = {"Analiza przebiegu: Hamowanie",
                                             "  Brak punktów do analizy."};
  EXPECT_EQ(lines, expected);
  // Lines are parted by CR LF, the line end of Windows clipboard text, with none after the last.
  EXPECT_EQ(AnalysisReportText(lines),
            "Analiza przebiegu: Hamowanie\r\n  Brak punktów do analizy.");
  EXPECT_EQ(AnalysisReportText({}), "");
}

TEST(AnalysisReport, TheWindowsTitleNamesTheRunAndItsChartWindow) {
  EXPECT_EQ(AnalysisWindowCaption("Rozruch", "Lodrav", 2), "Analiza przebiegu: Rozruch (Lodrav 2)");
  EXPECT_EQ(AnalysisWindowCaption("Hamowanie Opuszczanie", "Lodrav", 11),
            "Analiza przebiegu: Hamowanie Opuszczanie (Lodrav 11)");
  // Without a run name the colon goes too, as in the report's own title.
  EXPECT_EQ(AnalysisWindowCaption("", "Lodrav", 1), "Analiza przebiegu (Lodrav 1)");
}

}  // namespace
}  // namespace lodrav::analysis
