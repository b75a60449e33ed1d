// Rysuj through the export: which chart a scenario fills and from which sample, the texts each
// kind of results sets, points and colours, merging of repeated loads, the tab effects of a
// rotational load, and the errors.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/Exception.h"
#include "tests/wine/loading/Loading.h"

using RysujTest = LoadingTest;

namespace {

// What a series holds, as (x, y) pairs in its order.
std::vector<std::pair<double, double>> Points(const chart::TFastLineSeries* series) {
  // The doubles are copied unrounded and the tests compare them exactly, so a value altered on its
  // way into the series fails the comparison.
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < series->Count(); ++i)
    points.emplace_back(series->Data().X(static_cast<size_t>(i)),
                        series->Data().Y(static_cast<size_t>(i)));
  return points;
}

// What a load of `run` from sample `first` puts into series q.
std::vector<std::pair<double, double>> Expected(const SimRun& run, int first, int q) {
  // q picks the quantity in series order: 0 is v1, 1 is v2 and 2 is the link value. When first is
  // not below the sample count the result is empty, as for a one-sample run read from sample 1.
  std::vector<std::pair<double, double>> points;
  for (int i = first; i < run.Samples(); ++i) {
    const double y = q == 0 ? run.V1(i) : q == 1 ? run.V2(i) : run.Link[static_cast<size_t>(i)];
    points.emplace_back(run.Time[static_cast<size_t>(i)], y);
  }
  return points;
}

}  // namespace

TEST_F(RysujTest, ScenarioChoosesChartFirstSampleAndShowsTheTab) {
  struct Case {
    int Scenario;
    int Chart;
    int FirstSample;
  };
  // Scenarios 1 and 2 have charts of their own; the other values tried, negative and large ones
  // included, go to Chart3. Scenario 1 is the one that leaves out sample 0.
  const Case cases[] = {{1, 1, 1}, {2, 2, 0}, {0, 3, 0}, {3, 3, 0}, {-1, 3, 0}, {7, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scenario " + std::to_string(c.Scenario));
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    // A rotational start-up run of one sample hides the third tab and adds nothing.
    SimRun none = LinearRun(1);
    // Starting with the tab hidden gives the later tab checks their meaning: a load for Chart3 has
    // to bring it back, while the others must leave two tabs.
    Load(none, 1, 1);
    ASSERT_EQ(TabCount(window), 2);

    // Six samples from 0.5 in steps of 0.1 give five points for scenario 1 and six for the others.
    // The two charts not addressed must stay empty.
    SimRun run = LinearRun(6, 0.5, 0.1);
    Load(run, c.Scenario, 2);
    for (int chart = 1; chart <= 3; ++chart)
      for (int q = 0; q < 3; ++q) {
        const auto points = Points(ChartOf(window, chart)->Series(q));
        const auto expected =
            chart == c.Chart ? Expected(run, c.FirstSample, q) : decltype(points){};
        EXPECT_EQ(points, expected) << "chart " << chart << " q " << q;
      }
    EXPECT_EQ(TabCount(window), c.Chart == 3 ? 3 : 2);
    EXPECT_EQ(window->TabSheet3->TabVisible(), c.Chart == 3);
    if (c.Chart == 3) {
      EXPECT_EQ(TabCaption(window, 2), L"Hamowanie podnoszenie");
    }
    // Showing a tab again never selects it.
    EXPECT_EQ(SelectedTab(window), 1);
    Close(window);
  }
}

TEST_F(RysujTest, TextsFollowTheKindOfResults) {
  const std::vector<std::string> untitled(9, "");
  // The last three legends are empty because a rotational load leaves Chart3's series untitled in
  // a new window.
  const std::vector<std::string> rotational = {"omega1 [rad/s]",
                                               "omega2 [rad/s]",
                                               "M [N/m]",
                                               "omega1 [rad/s]",
                                               "omega2 [rad/s]",
                                               "M [N/m]",
                                               "",
                                               "",
                                               ""};
  const std::vector<std::string> translational = {"v1 [m/s]", "v2 [m/s]", "S [N]",
                                                  "v1 [m/s]", "v2 [m/s]", "S [N]",
                                                  "v1 [m/s]", "v2 [m/s]", "S [N]"};
  struct Case {
    int Kind;
    std::vector<std::wstring> Captions;  // of the visible tabs
    std::string Titles[3];
    const std::vector<std::string>* Legends;
  };
  // Kinds 0 and 5 stand for values other than 1 and 2: the tab captions stay as the window opened
  // with them, and titles and legends are blank. Captions and chart titles differ in letter case,
  // so both are spelled out.
  const Case cases[] = {
      {1, {L"Rozruch", L"Hamowanie"}, {"Rozruch", "Hamowanie", ""}, &rotational},
      {2,
       {L"Rozruch", L"Hamowanie opuszczanie", L"Hamowanie podnoszenie"},
       {"Rozruch", "Hamowanie Opuszczanie", "Hamowanie Podnoszenie"},
       &translational},
      {0,
       {L"Rozruch", L"Hamowanie opuszczanie", L"Hamowanie podnoszenie"},
       {"", "", ""},
       &untitled},
      {5,
       {L"Rozruch", L"Hamowanie opuszczanie", L"Hamowanie podnoszenie"},
       {"", "", ""},
       &untitled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.Kind));
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun run = LinearRun(4);
    // Scenario 2 is used because a load for Chart3 would show the third tab again and spoil the
    // count of two expected for kind 1.
    Load(run, 2, c.Kind);
    EXPECT_EQ(window->ResultKind(), c.Kind);
    // This must be fatal, since the loop below indexes Captions by the window's own tab count.
    ASSERT_EQ(TabCount(window), static_cast<int>(c.Captions.size()));
    for (int i = 0; i < TabCount(window); ++i) EXPECT_EQ(TabCaption(window, i), c.Captions[i]);
    for (int chart = 1; chart <= 3; ++chart)
      EXPECT_EQ(ChartOf(window, chart)->TitleText(), c.Titles[chart - 1]) << "Chart" << chart;
    // s counts the series across the charts in threes: s = 7 is Chart3 (7 / 3 + 1) and its series
    // 1 (7 % 3), named Series8 in the failure text.
    for (int s = 0; s < 9; ++s)
      EXPECT_EQ(ChartOf(window, s / 3 + 1)->Series(s % 3)->Title(), (*c.Legends)[s])
          << "Series" << s + 1;
    // Every kind loads its points; none switches a series on.
    EXPECT_EQ(Points(window->Series6), Expected(run, 0, 2));
    for (int q = 0; q < 3; ++q) EXPECT_FALSE(window->Chart2->Series(q)->Active());
    Close(window);
  }
}

TEST_F(RysujTest, RotationalLoadForTheThirdScenarioKeepsItsTexts) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun first = LinearRun(3);
  Load(first, 3, 2);
  SimRun second = LinearRun(5, 1.0);
  Load(second, 3, 1);
  EXPECT_EQ(window->ResultKind(), 1);
  // Hidden in step 2, shown again with its points at the end, not selected.
  EXPECT_EQ(TabCount(window), 3);
  // The window opened with index 2 selected. Hiding that tab moved the selection to index 1, and
  // showing it again does not move it back.
  EXPECT_EQ(SelectedTab(window), 1);
  // Three points of the first run plus five of the second: a load adds to what the chart holds.
  EXPECT_EQ(window->Series7->Count(), 8);
  // Chart3 keeps the texts of the earlier translational load, while Series1 on Chart1 takes the
  // rotational legend, although the load was for Chart3.
  EXPECT_EQ(window->Chart3->TitleText(), "Hamowanie Podnoszenie");
  EXPECT_EQ(window->Series7->Title(), "v1 [m/s]");
  EXPECT_EQ(window->Series9->Title(), "S [N]");
  EXPECT_EQ(window->Series1->Title(), "omega1 [rad/s]");
}

TEST_F(RysujTest, SampleCountBounds) {
  struct Case {
    int Scenario;
    int SampleCount;
    int Points;
  };
  // A start-up run starts at sample 1; counts not above the first sample add nothing.
  const Case cases[] = {{1, 1, 0}, {1, 3, 2},  {1, 0, 0},        {2, 1, 1},
                        {2, 0, 0}, {2, -5, 0}, {3, 10000, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scenario " + std::to_string(c.Scenario) + ", SampleCount " +
                 std::to_string(c.SampleCount));
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun none = LinearRun(1);
    Load(none, 1, 1);  // hides the third tab
    // The run is longer than or equal to each count tried, so the count argument alone decides how
    // much is read. 10000 is also the length of one row of the state history. With scenario 1 and
    // a count of 3, samples 1 and 2 are added.
    SimRun run = LinearRun(10000);
    Load(run, c.Scenario, 2, c.SampleCount);
    chart::TChart* chart = ChartOf(window, c.Scenario);
    for (int q = 0; q < 3; ++q) EXPECT_EQ(chart->Series(q)->Count(), c.Points) << "q " << q;
    if (c.Points > 0) {
      EXPECT_EQ(chart->Series(2)->Data().X(0), run.Time[c.Scenario == 1 ? 1 : 0]);
    }
    // The tab must be visible even in the cases that add no points.
    EXPECT_TRUE((c.Scenario == 1   ? window->TabSheet1
                 : c.Scenario == 2 ? window->TabSheet2
                                   : window->TabSheet3)
                    ->TabVisible());
    Close(window);
  }
}

TEST_F(RysujTest, EveryPointTakesTheColourOfChart1sSeries) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  // Chart2 and Chart3 get different colours from these, so a point coloured after its own chart's
  // series would fail the test.
  const chart::Color chart1[3] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
  for (int q = 0; q < 3; ++q) {
    window->Chart1->Series(q)->Data().SetSeriesColor(chart1[q]);
    window->Chart2->Series(q)->Data().SetSeriesColor(RGB(1, 2, 3));
    window->Chart3->Series(q)->Data().SetSeriesColor(RGB(4, 5, 6));
  }
  SimRun run = LinearRun(4);
  for (int scenario = 1; scenario <= 3; ++scenario) Load(run, scenario, 2);
  for (int chart = 1; chart <= 3; ++chart)
    for (int q = 0; q < 3; ++q) {
      const chart::Series& series = ChartOf(window, chart)->Series(q)->Data();
      // Without points the loop below would check nothing. The start-up load gives three here, the
      // other two give four.
      ASSERT_GT(series.Count(), 0u);
      for (size_t i = 0; i < series.Count(); ++i)
        EXPECT_EQ(series.PointColor(i), chart1[q]) << "chart " << chart << " q " << q << " i " << i;
    }
}

TEST_F(RysujTest, RepeatedLoadsMergeByTimeInCallOrder) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  // Run a covers 0 to 0.10 and run b 0 to 0.08, with opposite signs, so the order of two points at
  // the same time can be told from their values.
  SimRun a = LinearRun(6, 0.0, 0.02, 1.0);
  SimRun b = LinearRun(9, 0.0, 0.01, -1.0);  // equal times at 0, 0.02, 0.04, 0.06, 0.08
  Load(a, 2, 2);
  Load(b, 2, 2);
  for (int q = 0; q < 3; ++q) {
    const auto ea = Expected(a, 0, q), eb = Expected(b, 0, q);
    std::vector<std::pair<double, double>> merged;
    // std::merge puts elements of the first range before equal ones of the second, and the
    // comparison looks at time alone: at time 0, v1 = 1 from a precedes -1 from b. The shared
    // times match exactly because the double 0.02 is twice the double 0.01.
    std::merge(ea.begin(), ea.end(), eb.begin(), eb.end(), std::back_inserter(merged),
               [](const auto& l, const auto& r) { return l.first < r.first; });
    EXPECT_EQ(Points(window->Chart2->Series(q)), merged) << "q " << q;
  }
}

TEST_F(RysujTest, RotationalThenTranslationalKeepsTheBrakingCaptionAndTheHiddenTab) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(3);
  struct Step {
    int Scenario;
    int Kind;
    int Tabs;
  };
  // The first step hides the third tab and shortens the second caption. The translational loads
  // that follow undo neither, and the tab returns with the last step, which loads Chart3.
  const Step steps[] = {{1, 1, 2}, {2, 2, 2}, {1, 2, 2}, {2, 1, 2}, {1, 2, 2}, {3, 2, 3}};
  for (const Step& s : steps) {
    Load(run, s.Scenario, s.Kind);
    EXPECT_EQ(TabCount(window), s.Tabs) << "after scenario " << s.Scenario << " kind " << s.Kind;
    EXPECT_EQ(TabCaption(window, 1), L"Hamowanie");
  }
  EXPECT_EQ(TabCaption(window, 2), L"Hamowanie podnoszenie");
  // The title, unlike the caption, follows the latest kind: the fourth step is rotational, and the
  // translational loads after it set this text again even though they fill other charts.
  EXPECT_EQ(window->Chart2->TitleText(), "Hamowanie Opuszczanie");
}

TEST_F(RysujTest, RotationalLoadHidingTheShownTabRefreshesFromChart2BeforeItsPoints) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(SelectedTab(window), 2);
  SimRun before = LinearRun(5, 0.0, 0.01, 1.0);
  Load(before, 2, 2);
  // The first mass's velocity ticked on Chart2's tab, then back to the third tab.
  ShowTab(window, 1);
  Click(window->CheckBox1);
  // The boxes reflect the chart on the shown tab, so CheckBox1 is clear here while Series4 on
  // Chart2 stays switched on.
  ShowTab(window, 2);
  ASSERT_FALSE(Ticked(window->CheckBox1));
  ASSERT_EQ(window->Chart2->LeftAxisTitle(), "[m/s]");
  // Ten times the scale makes these points easy to spot: had the list included them, its largest
  // link value would be 4030 instead of 403.
  SimRun during = LinearRun(5, 1.0, 0.01, 10.0);
  Load(during, 2, 1);

  EXPECT_EQ(TabCount(window), 2);
  EXPECT_EQ(SelectedTab(window), 1);
  EXPECT_FALSE(window->TabSheet3->TabVisible());
  // Chart2 as it was before this call, with the labels of the new kind.
  const std::vector<std::wstring> lines = {
      L"Mmax = 403.00 [Nm]",       L"Mmin = 3.00 [Nm]",          L"omega1max = 3.00 [rad/s]",
      L"omega1min = 1.00 [rad/s]", L"omega2max = -2.00 [rad/s]", L"omege2min = -3.00 [rad/s]"};
  EXPECT_EQ(List(window), lines);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_FALSE(Ticked(window->CheckBox2));
  EXPECT_TRUE(window->Series4->Active());
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[rad/s]");
  // Five old points and five new ones: the new points did arrive, after the list had been
  // refreshed.
  EXPECT_EQ(window->Series4->Count(), 10);
}

TEST_F(RysujTest, NoWindowRaisesAndChangesNothing) {
  SimRun run = LinearRun(3);
  ASSERT_EQ(*lib.Child, nullptr);  // before the first ShowMDIChildForm
  // The exception leaves Load before its Pump call.
  EXPECT_THROW(Load(run, 1, 2), forms::EInvalidOperation);

  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  Close(window);
  ASSERT_EQ(*lib.Child, nullptr);
  // A try block is used instead of EXPECT_THROW so that the message can be read: it has to name
  // the export that opens a window.
  try {
    Load(run, 1, 2);
    ADD_FAILURE() << "Rysuj into a closed window did not raise";
  } catch (const forms::EInvalidOperation& error) {
    EXPECT_NE(error.Message().find("ShowMDIChildForm"), std::string::npos) << error.Message();
  }
}

TEST_F(RysujTest, TooManySamplesRaisesBeforeAnythingChanges) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  // One sample more than a row holds: the last v1 value lands at State index 20000, where row 2
  // begins.
  SimRun run = LinearRun(10001);
  const auto list = List(window);
  EXPECT_THROW(Load(run, 1, 1, 10001), forms::ERangeError);
  // Kind 1 would have changed the result kind, hidden the third tab and set captions and titles,
  // so these checks show that the count is tested before any of that.
  EXPECT_EQ(window->ResultKind(), 0);
  EXPECT_EQ(TabCount(window), 3);
  EXPECT_EQ(SelectedTab(window), 2);
  EXPECT_EQ(TabCaption(window, 1), L"Hamowanie opuszczanie");
  EXPECT_EQ(window->Chart1->TitleText(), "");
  EXPECT_EQ(window->Series1->Title(), "");
  EXPECT_EQ(window->Series1->Count(), 0);
  EXPECT_EQ(List(window), list);
  // The window still takes a valid run afterwards.
  Load(run, 1, 1, 10000);
  // Sample 0 is left out of a start-up run, hence 9999 points from 10000 samples.
  EXPECT_EQ(window->Series1->Count(), 9999);
}

TEST_F(RysujTest, MissingArraysRaiseOnlyWhenSamplesWouldBeRead) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  // Rysuj is called directly because Load passes a run's own arrays. With scenario 1 and a count
  // of 1 reading would start past the end, so null arrays are accepted and the kind is still set.
  lib.Rysuj(0, nullptr, nullptr, nullptr, 1, 2, 1);
  Pump();
  EXPECT_EQ(window->ResultKind(), 2);
  EXPECT_EQ(window->Series1->Count(), 0);
  // Scenario 2 starts at sample 0, so five samples would be read. The error comes before kind 1
  // takes effect: the kind stays 2 and the third tab stays visible.
  EXPECT_THROW(lib.Rysuj(0, nullptr, nullptr, nullptr, 2, 1, 5), forms::EInvalidOperation);
  EXPECT_EQ(window->ResultKind(), 2);
  EXPECT_EQ(TabCount(window), 3);
}
