/*
 * Checks the functions that lodrav's window relies on to turn a finished run into charts: which
 * chart and first sample a scenario gets, where each quantity sits in the run's arrays, which runs
 * are refused, and the texts, window sizes and file names that follow. Most tests keep their
 * inputs and expected results in a local table and loop over it, so a new case is one more row.
 * SCOPED_TRACE or a streamed value names the row that failed. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "forms/core/Exception.h"
#include "lodrav/core/Export.h"
#include "lodrav/core/Results.h"
#include "lodrav/core/TimeWindow.h"

namespace {

using lodrav::ChartOfScenario;

// Scenario 1 alone starts at sample 1, which leaves its sample 0 out of the chart. Numbers outside
// 1 to 3 are accepted and land on chart 2 from sample 0, as 7 and both int extremes show, so a
// caller need not check the range first.
TEST(Scenario, ChoosesTheChartAndTheFirstSample) {
  struct Case {
    int scenario, chart, first;
  };
  const Case cases[] = {{1, 0, 1},  {2, 1, 0}, {3, 2, 0},       {0, 2, 0},
                        {-1, 2, 0}, {7, 2, 0}, {INT_MIN, 2, 0}, {INT_MAX, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    EXPECT_EQ(ChartOfScenario(c.scenario).Chart, c.chart);
    EXPECT_EQ(ChartOfScenario(c.scenario).FirstSample, c.first);
  }
}

// Each quantity comes from its own array and row; the rows that are not read hold a marker.
TEST(Scenario, ReadsEachQuantityFromItsRow) {
  std::vector<double> time = {0.0, 0.5, 1.0}, link = {10, 11, 12};
  // Rows are 10000 elements wide: the first velocity starts at 10000 and the second at 30000. The
  // size 30003 is just enough for three samples of that last row, and a read from a wrong row
  // returns -1 or 0 instead of 100 + i or 300 + i.
  std::vector<double> state(30003, -1.0);
  for (int i = 0; i < 3; ++i) {
    state[10000 + i] = 100 + i;
    state[30000 + i] = 300 + i;
  }
  const lodrav::RunArrays run = {time.data(), link.data(), state.data()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lodrav::QuantityValue(run, lodrav::kFirstMassVelocity, i), 100 + i);
    EXPECT_EQ(lodrav::QuantityValue(run, lodrav::kSecondMassVelocity, i), 300 + i);
    EXPECT_EQ(lodrav::QuantityValue(run, lodrav::kLinkForce, i), 10 + i);
  }
  // The last sample of a full run is the last element of the second velocity row.
  std::vector<double> full(40000, 0.0);
  // Sample 9999 of the second velocity is element 30000 + 9999 = 39999, the last of 40000. The
  // time and link arrays still hold three elements, so the read must not touch them at that index.
  full.back() = 42;
  EXPECT_EQ(lodrav::QuantityValue({time.data(), link.data(), full.data()},
                                  lodrav::kSecondMassVelocity, 9999),
            42);
}

TEST(Scenario, RefusesRunsThatCannotBeRead) {
  // One element stands in for every array, although the rows claim up to 10000 samples. The check
  // therefore has to work from the pointers and the counts and must not walk through the samples.
  double x[1] = {0};
  struct Case {
    const char* what;
    lodrav::RunArrays run;
    int first, count;
    const char* error;  // null: accepted
  };
  // The count is judged before the pointers: INT_MAX with null arrays must complain about
  // SampleCount, not about a missing array. Null arrays are accepted when the range from first to
  // count is empty, as with first 1 and count 1, or with a count of -5.
  const Case cases[] = {
      {"a full row", {x, x, x}, 0, 10000, nullptr},
      {"one more than a row", {x, x, x}, 0, 10001, "Rysuj: SampleCount 10001 is more than"},
      {"far more, even without arrays",
       {nullptr, nullptr, nullptr},
       1,
       INT_MAX,
       "Rysuj: SampleCount 2147483647"},
      {"no time array", {nullptr, x, x}, 0, 1, "Rysuj: a sample array is missing"},
      {"no link array", {x, nullptr, x}, 0, 1, "Rysuj: a sample array is missing"},
      {"no state array", {x, x, nullptr}, 0, 1, "Rysuj: a sample array is missing"},
      {"nothing to read from sample 1", {nullptr, nullptr, nullptr}, 1, 1, nullptr},
      {"a negative count", {nullptr, nullptr, nullptr}, 0, -5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.error) {
      EXPECT_NO_THROW(lodrav::CheckRun(c.run, c.first, c.count));
      continue;
    }
    try {
      lodrav::CheckRun(c.run, c.first, c.count);
      ADD_FAILURE() << "accepted";
    } catch (const forms::Exception& e) {
      // rfind with position 0 can match only at the start, so this is a prefix test; the table may
      // leave out the tail of a long message.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
      // The type matters as well as the text: too many samples must arrive as ERangeError, a
      // missing array as some other forms::Exception.
      const bool range = dynamic_cast<const forms::ERangeError*>(&e) != nullptr;
      EXPECT_EQ(range, std::string(c.error).find("SampleCount") != std::string::npos);
    }
  }
}

TEST(Results, OutOfMemoryTextNamesTheRun) {
  EXPECT_EQ(lodrav::OutOfMemoryText(10000),
            "Rysuj: not enough memory to store the run of 10000 samples; nothing of it was loaded");
}

// Building a std::string from a null pointer is undefined, so null becomes a visible marker. It
// also keeps "no text for this kind" distinct from an empty text.
std::string Text(const char* text) { return text ? text : "(unchanged)"; }

TEST(KindTexts, FollowTheKindOfResults) {
  struct Case {
    int kind;
    const char* secondTab;
    const char* titles[3];
    bool hidesThird;
    int titledCharts;
    const char* series[3];
  };
  // A null entry means the kind supplies no text there. Kind 2 gives no caption for the second tab
  // but titles all three charts, and kinds other than 1 and 2 give nothing at all.
  const Case cases[] = {
      {1,
       "Hamowanie",
       {"Rozruch", "Hamowanie", nullptr},
       true,
       2,
       {"omega1 [rad/s]", "omega2 [rad/s]", "M [N/m]"}},
      {2,
       nullptr,
       {"Rozruch", "Hamowanie Opuszczanie", "Hamowanie Podnoszenie"},
       false,
       3,
       {"v1 [m/s]", "v2 [m/s]", "S [N]"}},
      {0, nullptr, {nullptr, nullptr, nullptr}, false, 0, {}},
      {3, nullptr, {nullptr, nullptr, nullptr}, false, 0, {}},
      {-1, nullptr, {nullptr, nullptr, nullptr}, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const lodrav::KindTexts& t = lodrav::TextsOfKind(c.kind);
    EXPECT_EQ(Text(t.SecondTabCaption), Text(c.secondTab));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(t.ChartTitles[i]), Text(c.titles[i])) << i;
    EXPECT_EQ(t.HidesThirdTab, c.hidesThird);
    EXPECT_EQ(t.TitledCharts, c.titledCharts);
    for (int q = 0; q < c.titledCharts; ++q) EXPECT_EQ(Text(t.SeriesTitles[q]), c.series[q]) << q;
  }
}

TEST(KindTexts, UnitsOfTheLeftAxis) {
  struct Case {
    int kind;
    const char* velocity;
    const char* force;
  };
  const Case cases[] = {{1, "[rad/s]", "[N/m]"},
                        {2, "[m/s]", "[N]"},
                        {0, nullptr, nullptr},
                        {3, nullptr, nullptr},
                        {-2, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Text(lodrav::VelocityUnit(c.kind)), Text(c.velocity));
    EXPECT_EQ(Text(lodrav::ForceUnit(c.kind)), Text(c.force));
  }
}

TEST(TimeWindow, PositionSetsThePointsPerPage) {
  struct Case {
    int position, points;
  };
  // The points per page are 10000 minus the position, so 9998 leaves 2 and the end position 10000
  // leaves an empty page.
  const Case cases[] = {{0, 10000}, {1, 9999}, {5000, 5000}, {9998, 2}, {9999, 1}, {10000, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(lodrav::PointsPerPageAt(c.position), c.points) << c.position;
}

TEST(ExportChoice, ChartOfTheTabAndTheName) {
  struct Case {
    int tab, chart;
  };
  // A tab index outside 0 to 2, including -1, falls to chart 2 instead of being refused.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 2}, {3, 2}, {INT_MIN, 2}};
  for (const Case& c : cases) EXPECT_EQ(lodrav::ChartToExport(c.tab), c.chart) << c.tab;

  struct Name {
    const char* chosen;
    const char* written;
  };
  // The extension is added without looking at the name, so x.bmp becomes x.bmp.BMP and an empty
  // name becomes .BMP. The UTF-8 bytes of Polish letters must come through unchanged.
  const Name names[] = {{"C:\\dane\\wynik", "C:\\dane\\wynik.BMP"},
                        {"x.bmp", "x.bmp.BMP"},
                        {"y.BMP", "y.BMP.BMP"},
                        {"", ".BMP"},
                        {"wykres \xc5\x82\xc3\xb3\xc5\xbc", "wykres \xc5\x82\xc3\xb3\xc5\xbc.BMP"}};
  for (const Name& n : names) EXPECT_EQ(lodrav::ExportFileName(n.chosen), n.written);

  // Here the extension is added only if the name does not already end in .png, in any letter case.
  // The dot counts: png becomes png.png, and x.png. ends in a dot, so it becomes x.png..png.
  const Name pictures[] = {
      {"wykres", "wykres.png"}, {"a.png", "a.png"}, {"a.PnG", "a.PnG"}, {"a.bmp", "a.bmp.png"},
      {"png", "png.png"},       {".png", ".png"},   {"", ".png"},       {"x.png.", "x.png..png"}};
  for (const Name& n : pictures) EXPECT_EQ(lodrav::PngFileName(n.chosen), n.written);
}

}  // namespace
