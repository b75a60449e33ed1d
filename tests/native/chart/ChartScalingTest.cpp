/*
 * Checks which value ranges a chart gives its axes and when it reports a change. While automatic,
 * the bottom axis follows one page of the first active series, or all active series when paging is
 * off, and the left axis covers every point of the active series whatever the page. With no series
 * active, all of them count. Ranges are asked for directly, without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/core/Chart.h"
#include "forms/core/Exception.h"

namespace chart {
namespace {

// Three series with the times 0, 0.1, 0.2, ...; series q has y = (q + 1) * 10 + i and
// `counts[q]` points.
void Fill(Chart& c, const int (&counts)[3]) {
  // Point 3 of series 1 is (0.3, 23). With counts 50, 80 and 30 the y ranges are 10 .. 59, 20 ..
  // 99 and 30 .. 59, and the last times 4.9, 7.9 and 2.9.
  for (int q = 0; q < 3; ++q) {
    Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    for (int i = 0; i < counts[q]; ++i) s.AddXY(i * 0.1, (q + 1) * 10.0 + i);
  }
}

struct PagingCase {
  const char* name;
  int counts[3];
  int perPage;
  bool active[3];
  int page;
  double wantMin, wantMax;  // bottom axis
};

// Page 1 of 27 ends at index 26, x = 2.6; page 2 runs from index 27 to the last point of the 50, x
// = 2.7 .. 4.9. A single point is widened by a tenth of its value, 0.2 giving 0.18 .. 0.22, and by
// 1 when it is 0. In LargeN the first series alone sets the range, so it ends at 4.9 and not at
// 7.9.
const PagingCase kPagingCases[] = {
    {"NoPagingAllSeriesWhenNoneActive", {50, 80, 30}, 0, {false, false, false}, 1, 0, 7.9},
    {"NoPagingActiveSeriesOnly", {50, 80, 30}, 0, {true, false, true}, 1, 0, 4.9},
    {"OnePointPageIsWidened", {50, 80, 30}, 1, {false, false, false}, 1, -1, 1},
    {"OnePointLaterPage", {50, 80, 30}, 1, {false, false, false}, 3, 0.18, 0.22},
    {"FirstPageOf27", {50, 80, 30}, 27, {false, false, false}, 1, 0, 2.6},
    {"SecondPageShortEndsAtLastPoint", {50, 80, 30}, 27, {false, false, false}, 2, 2.7, 4.9},
    {"FewerPointsThanPerPage", {20, 80, 30}, 27, {false, false, false}, 1, 0, 1.9},
    {"FirstActiveSeriesPages", {20, 80, 30}, 27, {false, true, true}, 1, 0, 2.6},
    {"FirstActiveSeriesShort", {50, 80, 10}, 27, {false, false, true}, 1, 0, 0.9},
    {"LargeN", {50, 80, 30}, 10000, {true, true, true}, 1, 0, 4.9},
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, BottomAxisFollowsPageOfPagingSeries) {
  const PagingCase& p = GetParam();
  Chart c;
  Fill(c, p.counts);
  for (int q = 0; q < 3; ++q) c.Series(q).SetActive(p.active[q]);
  c.SetMaxPointsPerPage(p.perPage);
  // Set after the page size, because the page is held within the number of pages at that moment.
  c.SetPage(p.page);
  ASSERT_EQ(c.Page(), p.page);
  const ValueRange r = c.BottomRange();
  EXPECT_NEAR(r.Min, p.wantMin, 1e-9);
  EXPECT_NEAR(r.Max, p.wantMax, 1e-9);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Paging, ::testing::ValuesIn(kPagingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartScaling, LeftAxisCoversAllPointsOfActiveSeriesWhateverThePage) {
  Chart c;
  Fill(c, {50, 80, 30});
  const struct {
    bool active[3];
    double min, max;
  } cases[] = {
      {{false, false, false}, 10, 99},  // none active: every series counts
      {{true, false, false}, 10, 59},  {{false, true, false}, 20, 99},
      {{false, false, true}, 30, 59},  {{true, false, true}, 10, 59},
  };
  for (int perPage : {0, 1, 27}) {
    c.SetMaxPointsPerPage(perPage);
    for (const auto& k : cases) {
      for (int q = 0; q < 3; ++q) c.Series(q).SetActive(k.active[q]);
      EXPECT_EQ(c.LeftRange().Min, k.min) << perPage;
      EXPECT_EQ(c.LeftRange().Max, k.max) << perPage;
    }
  }
}

TEST(ChartScaling, EmptyChartAndEmptySeriesGetDefaultRange) {
  Chart empty;
  EXPECT_EQ(empty.BottomRange().Min, 0);
  EXPECT_EQ(empty.BottomRange().Max, 1);
  EXPECT_EQ(empty.LeftRange().Max, 1);
  EXPECT_EQ(empty.NumPages(), 1);

  Chart c;
  c.AddSeries("A");
  c.SetMaxPointsPerPage(27);
  EXPECT_EQ(c.BottomRange().Min, 0);
  EXPECT_EQ(c.BottomRange().Max, 1);
  EXPECT_EQ(c.NumPages(), 1);
}

TEST(ChartScaling, FlatAndNonFiniteDataStayDrawable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Chart c;
  Series& s = c.AddSeries("A");
  s.AddXY(2, 5);
  // A lone point is widened by a tenth each way: 2 gives 1.8 .. 2.2 and 5 starts at 4.5.
  EXPECT_NEAR(c.BottomRange().Min, 1.8, 1e-12);
  EXPECT_NEAR(c.BottomRange().Max, 2.2, 1e-12);
  EXPECT_EQ(c.LeftRange().Min, 4.5);
  s.AddXY(3, nan);
  s.AddXY(nan, 1);
  // Each coordinate counts on its own: x = 3 is used although its y is NaN, and y = 1 although its
  // x is NaN.
  EXPECT_EQ(c.BottomRange().Max, 3);
  EXPECT_EQ(c.LeftRange().Min, 1);
  s.AddXY(4, inf);
  // Infinity is cut to 1e300, which keeps the width of the range finite.
  EXPECT_EQ(c.LeftRange().Max, 1e300);
  // Paging onto a page whose last x is NaN ends at the greatest number.
  c.SetMaxPointsPerPage(4);
  EXPECT_EQ(c.BottomRange().Max, 4);
}

TEST(ChartScaling, ScaleLastPageOffKeepsAFullPageWidth) {
  Chart c;
  Fill(c, {50, 50, 50});
  c.SetMaxPointsPerPage(27);
  c.SetScaleLastPage(false);
  c.SetPage(2);
  // 23 points at 0.1 spacing from 2.7; a full page would end 26 steps on.
  EXPECT_NEAR(c.BottomRange().Min, 2.7, 1e-12);
  EXPECT_NEAR(c.BottomRange().Max, 2.7 + 2.6, 1e-9);
}

TEST(ChartScaling, PageStaysWithinOneToNumPages) {
  Chart c;
  Fill(c, {100, 10, 10});
  c.SetMaxPointsPerPage(27);
  // 100 points of the first active series at 27 a page fill three pages and leave 19 for a fourth.
  EXPECT_EQ(c.NumPages(), 4);
  c.SetPage(9);
  EXPECT_EQ(c.Page(), 4);
  c.SetPage(-3);
  EXPECT_EQ(c.Page(), 1);
  c.SetPage(4);
  c.SetMaxPointsPerPage(50);  // two pages now
  EXPECT_EQ(c.Page(), 2);
  c.Series(1).SetActive(true);   // all active: still Series1 pages
  c.Series(0).SetActive(false);  // Series2 with 10 points pages now: one page
  // No SetPage call is needed: the current page drops by itself when the paging series gets
  // shorter.
  EXPECT_EQ(c.Page(), 1);
  c.Series(0).SetActive(true);
  EXPECT_EQ(c.Page(), 1) << "a lowered page is not raised again";
  c.SetMaxPointsPerPage(0);
  EXPECT_EQ(c.NumPages(), 1);
}

TEST(ChartScaling, NegativeMaxPointsPerPageThrowsAndChangesNothing) {
  Chart c;
  c.SetMaxPointsPerPage(27);
  // The value is refused before it is stored, so the earlier 27 stays in force.
  EXPECT_THROW(c.SetMaxPointsPerPage(-1), forms::ERangeError);
  EXPECT_EQ(c.MaxPointsPerPage(), 27);
}

TEST(ChartScaling, FixedAxisRangeIsUsedAndRejectsNaN) {
  Chart c;
  Fill(c, {10, 10, 10});
  // Bounds given the wrong way round are swapped, not refused, and setting them ends automatic
  // scaling.
  c.BottomAxis().SetMinMax(5, 1);
  EXPECT_FALSE(c.BottomAxis().Automatic());
  EXPECT_EQ(c.BottomRange().Min, 1);
  EXPECT_EQ(c.BottomRange().Max, 5);
  EXPECT_THROW(c.LeftAxis().SetMinMax(std::nan(""), 1), forms::ERangeError);
  // The refused call must not have switched the axis to fixed bounds.
  EXPECT_TRUE(c.LeftAxis().Automatic());
}

TEST(ChartScaling, OnChangeOnlyForRealChanges) {
  Chart c;
  int calls = 0;
  c.OnChange = [&] { ++calls; };
  Series& s = c.AddSeries("A");
  // Adding a series notifies too, so the counter is cleared before the setters run.
  EXPECT_EQ(calls, 1);
  calls = 0;
  // Every setter once with a new value, once with the same value.
  const std::function<void()> setters[] = {
      [&] { c.SetMaxPointsPerPage(27); },
      [&] { c.SetTitleText("Rozruch"); },
      [&] { c.SetPanelColor(clWhite); },
      [&] { c.SetBackWallTransparent(true); },
      [&] { c.SetBevelInner(BevelStyle::Lowered); },
      [&] { c.SetBevelWidth(2); },
      [&] { c.SetView3D(false); },
      [&] { c.LeftAxis().SetTitle("[m/s]"); },
      [&] { c.LeftAxis().SetLabelsSize(35); },
      [&] { c.BottomAxis().SetTitleSize(22); },
      [&] { c.LeftAxis().SetTickLength(3); },
      [&] { c.Legend().SetVertMargin(2); },
      [&] { c.Legend().SetShadowSize(0); },
      [&] { c.Legend().SetColorWidthPercent(20); },
      [&] { s.SetActive(false); },
      [&] { s.SetTitle("v1 [m/s]"); },
      [&] { s.SetSeriesColor(clBlue); },
      [&] { c.BottomAxis().SetMinMax(0, 1); },
  };
  // Each value must differ from the one the chart starts with, or the first call would not notify;
  // a setter added here needs such a value. The counter is cleared after each pair, so one setter
  // cannot hide another's missing notice.
  for (const auto& set : setters) {
    set();
    EXPECT_EQ(calls, 1);
    set();
    EXPECT_EQ(calls, 1) << "assigning the current value must not notify";
    calls = 0;
  }
  s.AddXY(1, 1);
  EXPECT_EQ(calls, 1);
}

TEST(ChartScaling, SeriesIndexOutsideThrows) {
  Chart c;
  c.AddSeries("A");
  // With one series only index 0 exists; 1 is the first index past the end.
  EXPECT_THROW(c.Series(1), forms::ERangeError);
  EXPECT_THROW(c.Series(-1), forms::ERangeError);
}

}  // namespace
}  // namespace chart
