// The host reads the data files the chart window writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "chart/core/DataTable.h"
#include "host/sim/ResultCsv.h"

namespace {

sim::ChartTable Read(const std::string& text) {
  std::istringstream input(text);
  return sim::ReadChartCsv(input);
}

// Returns an empty string when the text is accepted, which no expected message equals, so a fault
// that goes unnoticed fails the comparison. Exceptions other than CsvError pass through to the
// test.
std::string ErrorOf(const std::string& text) {
  try {
    Read(text);
  } catch (const sim::CsvError& error) {
    return error.what();
  }
  return "";
}

// A run as the chart window holds it: three series with awkward values and one hole.
void FillChart(chart::Chart& c) {
  const char* titles[] = {"v1 [m/s]", "v2 [m/s]", "S [N]"};
  for (int q = 0; q < 3; ++q) {
    chart::Series& s = c.AddSeries("Series" + std::to_string(q));
    s.SetTitle(titles[q]);
    for (int i = 0; i < 500; ++i) {
      // Most multiples of a third have no exact binary form, so the writer must print enough
      // digits for the same double to come back. The factors 1e-5, 0.1 and 1e3 spread the three
      // series over very different magnitudes.
      const double t = i / 3.0;
      const double v = q == 2 && i == 7 ? std::numeric_limits<double>::quiet_NaN()
                                        : std::sin(t * (q + 1)) * std::pow(10.0, q * 4 - 5);
      s.AddXY(t, v);
    }
  }
}

// Written in the Polish notation and in the C one, read back by the host's reader: the same
// samples, to the last bit, as the chart holds.
TEST(ChartCsv, BothNotationsReadBackAsTheChartsSamples) {
  chart::Chart c;
  FillChart(c);
  const forms::FormatSettings polish{U',', U'\u00A0'}, plain{U'.', U','};
  const std::string written[] = {chart::DataCsv(c, "t [s]", chart::DataRange::WholeRun, polish),
                                 chart::DataCsv(c, "t [s]", chart::DataRange::WholeRun, plain)};
  // No title contains a semicolon, so finding one proves it is the field separator. It is needed
  // where the comma is the decimal mark.
  EXPECT_NE(written[0].find(';'), std::string::npos);
  EXPECT_EQ(written[1].find(';'), std::string::npos);
  for (const std::string& text : written) {
    const sim::ChartTable table = Read(text);
    ASSERT_EQ(table.Names, (std::vector<std::string>{"t [s]", "v1 [m/s]", "v2 [m/s]", "S [N]"}));
    ASSERT_EQ(table.Columns.size(), 4u);
    // Column 0 holds the time, which all three series share, so series q is found in column q + 1.
    for (int q = 0; q < 3; ++q) {
      const chart::Series& s = c.Series(q);
      ASSERT_EQ(table.Columns[q + 1].size(), s.Count());
      for (std::size_t i = 0; i < s.Count(); ++i) {
        EXPECT_EQ(table.Columns[0][i], s.XValues()[i]);
        const double y = s.YValues()[i];
        // NaN compares unequal even to itself, so the hole at sample 7 of the third series needs
        // its own test; EXPECT_EQ would fail on a correct result.
        if (std::isnan(y))
          EXPECT_TRUE(std::isnan(table.Columns[q + 1][i])) << i;
        else
          EXPECT_EQ(table.Columns[q + 1][i], y) << i;
      }
    }
  }
}

TEST(ChartCsv, NotationsQuotesAndHoles) {
  // The quoted name contains the separator and doubled quotes, which stand for single ones. The
  // last row ends right after its semicolon: the empty field still counts as a value and reads as
  // NaN.
  const sim::ChartTable semicolons = Read("t;\"a; \"\"b\"\"\"\r\n0,5;-1,25\r\n1;\r\n");
  EXPECT_EQ(semicolons.Names, (std::vector<std::string>{"t", "a; \"b\""}));
  EXPECT_EQ(semicolons.Columns[0], (std::vector<double>{0.5, 1}));
  EXPECT_EQ(semicolons.Columns[1][0], -1.25);
  EXPECT_TRUE(std::isnan(semicolons.Columns[1][1]));
  const sim::ChartTable commas = Read("t,x\n1e-07,2.5\n");
  EXPECT_EQ(commas.Columns[0], (std::vector<double>{1e-07}));
  EXPECT_EQ(commas.Columns[1], (std::vector<double>{2.5}));
  // One column: the rows tell the notation.
  EXPECT_EQ(Read("t [s]\r\n0,25\r\n").Columns[0], (std::vector<double>{0.25}));
  EXPECT_EQ(Read("t [s]\r\n0.25\r\n").Columns[0], (std::vector<double>{0.25}));
}

TEST(ChartCsv, FaultsNameTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "line 1: the file is empty; expected the column names"},
      {"t;x\r\n1;2;3\r\n", "line 2: expected 2 values, got 3"},
      {"t;x\r\n1.5;2\r\n", "line 2: 't' is not a number ('1.5')"},
      {"t,x\n1,abc\n", "line 2: 'x' is not a number ('abc')"},
      {"t,\"x\n", "line 1: a quoted field does not end"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

}  // namespace
