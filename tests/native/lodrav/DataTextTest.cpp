/*
 * Builds tab-separated tables from columns of samples and compares the whole text, header and line
 * ends included. Each test lists its columns and range, Table turns the columns into views, and
 * DataTable merges them by time into rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lodrav/core/DataText.h"

namespace {

using lodrav::DataColumn;

struct Column {
  std::string title;
  std::vector<double> time, value;
  // The view borrows the vectors, so the Column must outlive it. The count comes from time alone;
  // value must be at least as long.
  DataColumn View() const { return {title, time.data(), value.data(), time.size()}; }
};

std::string Table(const std::vector<Column>& columns, double from, double to,
                  forms::FormatSettings settings = {}) {
  std::vector<DataColumn> views;
  for (const Column& c : columns) views.push_back(c.View());
  return lodrav::DataTable("t [s]", views, from, to, settings);
}

// Both limits belong to the range: 0.5 to 1 gives two rows, 0.6 to 0.9 only the header. Thousands
// are never grouped here, even when the settings have a separator, so 1234.5 reads 1234,5 in
// Polish.
TEST(DataTable, RowsOfTheShownRange) {
  const Column v1 = {"v1 [m/s]", {0, 0.5, 1, 1.5}, {0.25, 1234.5, -2, 3}};
  const Column s = {"S [N]", {0, 0.5, 1, 1.5}, {19620, 20000.125, 1e-7, 4}};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double from, to;
    forms::FormatSettings settings;
    std::string text;
  };
  const forms::FormatSettings polish = {U',', U'\u00a0'};
  const Case cases[] = {
      {"the whole run",
       -inf,
       inf,
       {},
       "t [s]\tv1 [m/s]\tS [N]\r\n0\t0.25\t19620\r\n0.5\t1234.5\t20000.125\r\n1\t-2\t1E-7\r\n"
       "1.5\t3\t4\r\n"},
      {"both ends included",
       0.5,
       1,
       {},
       "t [s]\tv1 [m/s]\tS [N]\r\n0.5\t1234.5\t20000.125\r\n1\t-2\t1E-7\r\n"},
      {"between two samples", 0.6, 0.9, {}, "t [s]\tv1 [m/s]\tS [N]\r\n"},
      {"the regional decimal separator and no grouping", 0.5, 0.5, polish,
       "t [s]\tv1 [m/s]\tS [N]\r\n0,5\t1234,5\t20000,125\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Table({v1, s}, c.from, c.to, c.settings), c.text);
  }
}

// Rows are the union of the columns' times: {0, 2} and {1, 2} give 0, 1 and 2, with an empty cell
// where a column has no sample. A repeated time is matched one by one: a holds 2 and 3 at time 1
// and b holds 9 once, so the first row pairs 2 with 9 and the second leaves b empty.
TEST(DataTable, SeriesOfOtherTimesHolesAndRepeatedTimes) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<Column> columns;
    std::string text;
  };
  const Case cases[] = {
      {"no series", {}, "t [s]\r\n"},
      {"a series without points", {{"a", {}, {}}}, "t [s]\ta\r\n"},
      {"other times leave cells empty",
       {{"a", {0, 2}, {1, 3}}, {"b", {1, 2}, {5, 6}}},
       "t [s]\ta\tb\r\n0\t1\t\r\n1\t\t5\r\n2\t3\t6\r\n"},
      {"a time held twice gives two rows",
       {{"a", {0, 1, 1}, {1, 2, 3}}, {"b", {1}, {9}}},
       "t [s]\ta\tb\r\n0\t1\t\r\n1\t2\t9\r\n1\t3\t\r\n"},
      {"a time that is no number gives no row; a value that is none is written",
       {{"a", {nan, 0, 1}, {7, nan, 2}}},
       "t [s]\ta\r\n0\tNAN\r\n1\t2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Table(c.columns, -1e300, 1e300), c.text);
  }
}

}  // namespace
