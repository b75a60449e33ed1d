// Values read off the chart at a pixel column, the placement of their box, and the shown data
// as text for a spreadsheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chart/core/DataTable.h"
#include "chart/core/Readout.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

// Reads sample values off a drawn chart at a pixel column, formats them as lines, places their
// box, and writes the shown samples as tab-separated text. The fixture draws once in SetUp,
// because turning times into columns and back needs a layout. Its two active series are sampled at
// different times and one has NaN values, so nearest samples, missing values and empty cells can
// be checked on the same data.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A decimal comma and a space between thousands.
const forms::FormatSettings kComma{U',', U' '};

// v1 sampled every 0.5 s from 0 to 10; S every 0.25 s from 0.125; an inactive third series.
class ChartReadout : public ::testing::Test {
 protected:
  void SetUp() override {
    Series& v = chart_.AddSeries("Series1");
    v.SetTitle("v1 [m/s]");
    for (int i = 0; i <= 20; ++i) v.AddXY(i * 0.5, i * 1.5);
    Series& s = chart_.AddSeries("Series2");
    s.SetTitle("S [N]");
    // Samples 2, 5, 8 and so on are NaN: i = 8 falls at 2.125, while i = 9 gives -9000 at 2.375.
    for (int i = 0; i < 40; ++i) s.AddXY(0.125 + i * 0.25, i % 3 == 2 ? kNaN : -1000.0 * i);
    Series& hidden = chart_.AddSeries("Series3");
    hidden.AddXY(1, 1);
    hidden.SetActive(false);
    RecordingSurface surface;
    chart_.Draw(surface, {700, 400});
  }
  int Column(double t) const { return static_cast<int>(std::lround(chart_.XPixelOf(t))); }

  Chart chart_;
};

TEST_F(ChartReadout, NearestSampleOfEachActiveSeries) {
  // At 2.8, for instance, v1 has samples at 2.5 and 3.0; 3.0 is nearer and gives 9.
  struct Case {
    double cursorTime;
    double v1Time, v1;
    double sTime, s;
  } cases[] = {
      {0, 0, 0, 0.125, 0},
      {2.1, 2.0, 6.0, 2.125, kNaN},  // S's sample at 2.125 has no value
      {2.4, 2.5, 7.5, 2.375, -9000},
      {2.8, 3.0, 9.0, 2.875, kNaN},
      {10, 10, 30, 9.875, -39000},
      {6.1, 6.0, 18.0, 6.125, -24000},
  };
  for (const Case& c : cases) {
    const std::optional<Readout> r = ReadoutAt(chart_, Column(c.cursorTime));
    ASSERT_TRUE(r.has_value()) << c.cursorTime;
    ASSERT_EQ(r->Values.size(), 2u) << "the inactive series is left out";
    // Column rounds to a whole pixel, so the time read back may be off by up to half a pixel's
    // worth.
    EXPECT_NEAR(r->Time, c.cursorTime, 0.02);
    EXPECT_EQ(r->Values[0].Title, "v1 [m/s]");
    EXPECT_EQ(r->Values[0].Time, c.v1Time) << c.cursorTime;
    EXPECT_EQ(r->Values[0].Value, c.v1) << c.cursorTime;
    EXPECT_EQ(r->Values[1].Title, "S [N]");
    EXPECT_EQ(r->Values[1].Time, c.sTime) << c.cursorTime;
    // NaN is not equal to itself, so it needs its own check.
    if (std::isnan(c.s)) {
      EXPECT_TRUE(std::isnan(r->Values[1].Value));
    } else {
      EXPECT_EQ(r->Values[1].Value, c.s) << c.cursorTime;
    }
    EXPECT_FALSE(r->SameTime);
    // The marked point sits on the sample, not under the cursor.
    EXPECT_EQ(r->Values[0].At.X, Column(c.v1Time));
  }
}

TEST_F(ChartReadout, OutsideThePlotThereIsNone) {
  const Rect plot = chart_.PlotRect();
  EXPECT_FALSE(ReadoutAt(chart_, plot.Left - 1).has_value());
  // Right is exclusive: the last column that gives a readout is Right - 1.
  EXPECT_FALSE(ReadoutAt(chart_, plot.Right).has_value());
  EXPECT_TRUE(ReadoutAt(chart_, plot.Right - 1).has_value());
}

TEST_F(ChartReadout, LinesUseTheDecimalSeparatorAndNameEachSamplesTime) {
  const std::optional<Readout> r = ReadoutAt(chart_, Column(2.1));
  ASSERT_TRUE(r.has_value());
  const std::vector<std::string> lines = ReadoutLines(*r, "t =", "s", kComma);
  ASSERT_EQ(lines.size(), 3u);
  // v1 every 0.5 s, S every 0.25 s: one decimal tells either's samples apart; the left axis
  // spans about 40 000 over some 350 rows, so whole units.
  EXPECT_EQ(lines[1], "v1 [m/s]: 6 (t = 2,0 s)");
  EXPECT_EQ(lines[2], "S [N]: \xE2\x80\x94 (t = 2,1 s)");

  // One series only: its sample's time heads the box, without brackets.
  chart_.Series(1).SetActive(false);
  RecordingSurface surface;
  chart_.Draw(surface, {700, 400});
  const std::optional<Readout> one = ReadoutAt(chart_, Column(2.6));
  ASSERT_TRUE(one.has_value());
  EXPECT_TRUE(one->SameTime);
  // The left axis now spans 0 .. 30 (about 0.09 a row): two decimals.
  EXPECT_EQ(ReadoutLines(*one, "t =", "s", kComma),
            (std::vector<std::string>{"t = 2,5 s", "v1 [m/s]: 7,50"}));
  EXPECT_EQ(ReadoutLines(*one, "t =", "", kComma),
            (std::vector<std::string>{"t = 2,5", "v1 [m/s]: 7,50"}));
}

TEST(ReadoutNumbers, ValuesAreGroupedToTheirAxisResolutionAndTimesToTheSampleSpacing) {
  const forms::FormatSettings polish{U',', U'\u00A0'};
  const forms::FormatSettings c{U'.', U','};
  const struct {
    const char* Name;
    double Step;         // between samples, from t = 0
    double Base, Slope;  // the value at sample i: Base + Slope * i
    int Sample;          // the one read
    const char* Polish;
    const char* C;
  } cases[] = {
      // 1 ms samples, a force from 179 012 344 N rising 1000 N a sample: the axis spans 1e7 N
      // over 314 rows, 31 847 N a row.
      {"a large force", 0.001, 179012344, 1000, 4660, "t = 4,660 s|S: 183\u00A0672\u00A0344",
       "t = 4.660 s|S: 183,672,344"},
      // 1e-8 over 314 rows: 3.2e-11 a row, down to the 11th decimal.
      {"a tiny value", 0.001, 1.80695e-5, 1e-12, 0, "t = 0,000 s|S: 1,80695E-5",
       "t = 0.000 s|S: 1.80695E-5"},
      {"a tiny value on a coarser axis", 0.001, 1.80695e-5, 1e-9, 0, "t = 0,000 s|S: 1,807E-5",
       "t = 0.000 s|S: 1.807E-5"},
      // 100 N over 314 rows: 0.32 N a row, one decimal.
      {"a link force", 0.01, 10636.27, 0.01, 0, "t = 0,00 s|S: 10\u00A0636,3",
       "t = 0.00 s|S: 10,636.3"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    Chart chart;
    Series& s = chart.AddSeries("S");
    s.SetTitle("S");
    for (int i = 0; i <= 10000; ++i) s.AddXY(i * k.Step, k.Base + k.Slope * i);
    // A few pixels a sample, so the column of the sample reads it.
    chart.BottomAxis().SetMinMax(k.Sample * k.Step, (k.Sample + 100) * k.Step);
    RecordingSurface surface;
    chart.Draw(surface, {700, 400});
    const std::optional<Readout> r =
        ReadoutAt(chart, static_cast<int>(std::lround(chart.XPixelOf(k.Sample * k.Step))));
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->Values.size(), 1u);
    ASSERT_EQ(r->Values[0].Time, k.Sample * k.Step);
    auto joined = [](const std::vector<std::string>& lines) {
      std::string text;
      for (const std::string& l : lines) text += (text.empty() ? "" : "|") + l;
      return text;
    };
    EXPECT_EQ(joined(ReadoutLines(*r, "t =", "s", polish)), k.Polish);
    EXPECT_EQ(joined(ReadoutLines(*r, "t =", "s", c)), k.C);
  }
}

TEST(ReadoutBox, StaysInsideTheChartAndOffTheCursorPoint) {
  const Rect chart{0, 0, 1009, 513};
  // Some boxes leave one way out. The 300 x 480 box is too tall to clear a cursor at y = 40 and
  // too wide for the 109 pixels to its right, so it must go left; the 950 x 40 box at (100, 480)
  // has to go above.
  struct Case {
    Point cursor;
    Size box;
  } cases[] = {
      {{500, 250}, {150, 60}},  {{1000, 250}, {150, 60}}, {{500, 505}, {150, 60}},
      {{1005, 510}, {150, 60}}, {{2, 2}, {150, 60}},      {{900, 40}, {300, 480}},
      {{100, 480}, {950, 40}},  {{504, 256}, {490, 250}}, {{60, 300}, {1000, 20}},
  };
  for (const Case& c : cases) {
    const Rect r = PlaceReadoutBox(c.box, c.cursor, chart);
    EXPECT_EQ(r.Width(), c.box.Width);
    EXPECT_EQ(r.Height(), c.box.Height);
    EXPECT_GE(r.Left, chart.Left) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_GE(r.Top, chart.Top) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_LE(r.Right, chart.Right) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_LE(r.Bottom, chart.Bottom) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_FALSE(r.Contains(c.cursor)) << c.cursor.X << "," << c.cursor.Y;
  }
  // Where there is room it goes below and right of the cursor.
  const Rect usual = PlaceReadoutBox({150, 60}, {500, 250}, chart);
  EXPECT_EQ(usual.Left, 500 + kReadoutOffset);
  EXPECT_EQ(usual.Top, 250 + kReadoutOffset);
}

TEST_F(ChartReadout, ShownDataAsTabSeparatedRows) {
  chart_.BottomAxis().SetMinMax(1.0, 2.0);
  const std::string text = ShownDataText(chart_, "t [s]", kComma);
  EXPECT_EQ(text,
            "t [s]\tv1 [m/s]\tS [N]\r\n"
            "1\t3\t\r\n"
            "1,125\t\t-4000\r\n"
            "1,375\t\t\r\n"  // the NaN value: an empty cell
            "1,5\t4,5\t\r\n"
            "1,625\t\t-6000\r\n"
            "1,875\t\t-7000\r\n"
            "2\t6\t\r\n");
}

TEST(DataTable, EqualTimesFillRowsAndLargeNumbersAreNotGrouped) {
  Chart c;
  Series& a = c.AddSeries("A");
  a.AddXY(0, 1234567.25);
  a.AddXY(0, 2);  // a second load with the same time
  a.AddXY(1, -0.001);
  Series& b = c.AddSeries("B");
  b.AddXY(0, 5);
  forms::FormatSettings dot;
  EXPECT_EQ(ShownDataText(c, "t", dot),
            "t\tA\tB\r\n"
            "0\t1234567.25\t5\r\n"
            "0\t2\t\r\n"
            "1\t-0.001\t\r\n");
  EXPECT_EQ(ShownDataText(c, "t", kComma).find("1 234"), std::string::npos);
}

// The table written in parts joins to the table written whole, at every number of parts: long
// runs of one time array, runs of different times, equal times, NaN values, a shown part of the
// time range and an inactive series.
TEST(DataTable, PartsJoinToTheWholeTable) {
  struct Case {
    const char* Name;
    std::function<void(Chart&)> Fill;
  };
  const Case cases[] = {
      {"three series sharing 100 000 times",
       [](Chart& c) {
         for (int q = 0; q < 3; ++q) {
           Series& s = c.AddSeries("S" + std::to_string(q));
           for (int i = 0; i < 100000; ++i) s.AddXY(i * 1e-3, std::sin(i * 1e-3 * (q + 1)));
         }
       }},
      {"different times, equal times and NaN values",
       [](Chart& c) {
         Series& a = c.AddSeries("A");
         Series& b = c.AddSeries("B");
         for (int i = 0; i < 60000; ++i) {
           a.AddXY(i * 0.5, i % 7 == 0 ? kNaN : i * 1.5);
           if (i % 3 == 0) a.AddXY(i * 0.5, -1.0);  // a second sample at the same time
           b.AddXY(0.25 + i * 0.75, -1000.0 * i);
         }
       }},
      {"a part of the time range shown, one series inactive",
       [](Chart& c) {
         for (int q = 0; q < 3; ++q) {
           Series& s = c.AddSeries("S" + std::to_string(q));
           for (int i = 0; i < 80000; ++i) s.AddXY(i * 0.01, i * (q + 1.0));
           s.SetActive(q != 1);
         }
         c.BottomAxis().SetMinMax(123.456, 654.321);
       }},
      {"a short table", [](Chart& c) { c.AddSeries("A").AddXY(1, 2); }},
      {"nothing shown", [](Chart& c) { c.AddSeries("A"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    Chart chart;
    test.Fill(chart);
    const std::string whole = ShownDataText(chart, "t [s]", kComma);
    for (std::size_t parts : {1u, 2u, 3u, 7u, 16u}) {
      SCOPED_TRACE(parts);
      const ShownDataParts table(chart, "t [s]", kComma, parts);
      EXPECT_LE(table.Count(), parts);
      std::string joined = table.Header();
      for (std::size_t k = 0; k < table.Count(); ++k) joined += table.Part(k);
      // Where the texts part (the whole texts are too long for a message).
      const auto differ = std::mismatch(joined.begin(), joined.end(), whole.begin(), whole.end());
      const auto at = static_cast<std::size_t>(differ.first - joined.begin());
      EXPECT_TRUE(joined.size() == whole.size() && at == joined.size())
          << "from character " << at << ": \"" << joined.substr(at, 40) << "\" instead of \""
          << whole.substr(at, 40) << "\"";
    }
  }
  // A long table is split as asked: a part for each processor.
  Chart chart;
  cases[0].Fill(chart);
  EXPECT_EQ(ShownDataParts(chart, "t [s]", kComma, 7).Count(), 7u);
}

}  // namespace
}  // namespace chart
