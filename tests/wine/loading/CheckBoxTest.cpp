// The three check boxes clicked as a user clicks them: which series of the shown chart they switch,
// the left-axis unit they write, and how showing a tab brings them in line with its chart.
#include <random>
#include <string>
#include <vector>

#include "tests/native/lodrav/SelectionRules.h"
#include "tests/wine/loading/Loading.h"

using CheckBoxTest = LoadingTest;

namespace {

struct Step {
  int Box;            // 1, 2, 3: a click toggles it
  const char* Title;  // left-axis title of the shown chart afterwards
};

struct Sequence {
  const char* Name;
  int Kind;
  std::vector<Step> Steps;
};

}  // namespace

TEST_F(CheckBoxTest, ClickSequencesOnTheFirstTab) {
  const Sequence sequences[] = {
      {"rotational",
       1,
       {{1, "[rad/s]"},
        {3, "[N/m]"},
        {2, "[N/m]"},
        {3, "[rad/s]"},
        {1, "[rad/s]"},
        {2, "[rad/s]"}}},
      {"translational",
       2,
       {{1, "[m/s]"}, {3, "[N]"}, {2, "[N]"}, {3, "[m/s]"}, {1, "[m/s]"}, {2, "[m/s]"}}},
      {"other kind", 3, {{1, ""}, {3, ""}, {2, ""}, {3, ""}, {1, ""}, {2, ""}}},
      {"force only", 1, {{3, "[N/m]"}, {3, "[N/m]"}}},
      {"velocity after force", 2, {{3, "[N]"}, {2, "[N]"}, {1, "[N]"}, {2, "[N]"}, {3, "[m/s]"}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.Name);
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun run = LinearRun(20);
    Load(run, 1, sequence.Kind);
    Load(run, 2, sequence.Kind);
    ShowTab(window, 0);
    ASSERT_EQ(SelectedTab(window), 0);
    bool ticked[3] = {false, false, false};
    int step = 0;
    for (const Step& s : sequence.Steps) {
      ++step;
      Click(Box(window, s.Box));
      ticked[s.Box - 1] = !ticked[s.Box - 1];
      for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(Ticked(Box(window, q + 1)), ticked[q]) << "step " << step << " box " << q + 1;
        EXPECT_EQ(window->Chart1->Series(q)->Active(), ticked[q])
            << "step " << step << " series " << q + 1;
        EXPECT_FALSE(window->Chart2->Series(q)->Active()) << "step " << step;
        EXPECT_FALSE(window->Chart3->Series(q)->Active()) << "step " << step;
      }
      EXPECT_EQ(window->Chart1->LeftAxisTitle(), s.Title) << "step " << step;
      EXPECT_EQ(window->Chart2->LeftAxisTitle(), "") << "step " << step;
      EXPECT_EQ(window->Chart3->LeftAxisTitle(), "") << "step " << step;
    }
    Close(window);
  }
}

TEST_F(CheckBoxTest, TickedBeforeAnyLoadDrawsTheLaterRunWithoutATitle) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  ShowTab(window, 0);
  Click(window->CheckBox1);
  EXPECT_TRUE(window->Series1->Active());
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "");
  SimRun run = LinearRun(10);
  Load(run, 1, 2);
  EXPECT_TRUE(window->Series1->Active());
  EXPECT_EQ(window->Series1->Count(), 9);
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "");
}

TEST_F(CheckBoxTest, ShowingATabMirrorsItsChart) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(10);
  for (int scenario = 1; scenario <= 3; ++scenario) Load(run, scenario, 1);
  ASSERT_EQ(TabCount(window), 3);  // the last rotational load showed the third tab again

  ShowTab(window, 1);
  Click(window->CheckBox1);
  EXPECT_TRUE(window->Series4->Active());
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[rad/s]");

  ShowTab(window, 0);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(Ticked(Box(window, b))) << "CheckBox" << b;
  for (int q = 0; q < 3; ++q) EXPECT_FALSE(window->Chart1->Series(q)->Active());
  EXPECT_TRUE(window->Series4->Active());

  // A translational load rewrites no title; showing Chart2's tab again writes the new unit.
  Load(run, 3, 2);
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[rad/s]");
  ShowTab(window, 1);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_FALSE(Ticked(window->CheckBox2));
  EXPECT_FALSE(Ticked(window->CheckBox3));
  EXPECT_TRUE(window->Series4->Active());
  EXPECT_FALSE(window->Series5->Active());
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[m/s]");
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "");

  // Force and first-mass velocity active: both boxes ticked, the force unit shown.
  Click(window->CheckBox3);
  ShowTab(window, 2);
  ShowTab(window, 1);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_FALSE(Ticked(window->CheckBox2));
  EXPECT_TRUE(Ticked(window->CheckBox3));
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[N]");
  for (int q = 0; q < 3; ++q) {
    EXPECT_FALSE(window->Chart1->Series(q)->Active());
    EXPECT_FALSE(window->Chart3->Series(q)->Active());
  }
}

TEST_F(CheckBoxTest, SameQuantityOnTwoCharts) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(10);
  Load(run, 1, 2);
  Load(run, 2, 2);
  ShowTab(window, 0);
  Click(window->CheckBox1);
  ShowTab(window, 1);
  EXPECT_FALSE(Ticked(window->CheckBox1));
  Click(window->CheckBox1);
  ShowTab(window, 0);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_TRUE(window->Series1->Active());
  EXPECT_TRUE(window->Series4->Active());
  ShowTab(window, 1);
  EXPECT_TRUE(Ticked(window->CheckBox1));
  EXPECT_TRUE(window->Series4->Active());
  EXPECT_TRUE(window->Series1->Active());
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "[m/s]");
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[m/s]");
}

TEST_F(CheckBoxTest, ATabWithNothingActiveKeepsItsTitle) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(10);
  Load(run, 1, 1);
  ShowTab(window, 0);
  Click(window->CheckBox3);
  Click(window->CheckBox3);
  ASSERT_EQ(window->Chart1->LeftAxisTitle(), "[N/m]");
  ShowTab(window, 1);
  ShowTab(window, 0);
  for (int b = 1; b <= 3; ++b) EXPECT_FALSE(Ticked(Box(window, b))) << "CheckBox" << b;
  EXPECT_EQ(window->Chart1->LeftAxisTitle(), "[N/m]");
  // Ticking force on a chart whose run was never loaded still writes the unit.
  ShowTab(window, 1);
  Click(window->CheckBox3);
  EXPECT_EQ(window->Series6->Count(), 0);
  EXPECT_EQ(window->Chart2->LeftAxisTitle(), "[N/m]");
}

TEST_F(CheckBoxTest, WhileTheThirdTabIsHiddenOnlyTheFirstTwoChartsChange) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(10);
  Load(run, 1, 1);
  ASSERT_EQ(TabCount(window), 2);
  for (int tab = 0; tab < 2; ++tab) {
    ShowTab(window, tab);
    ASSERT_EQ(SelectedTab(window), tab);
    for (int b = 1; b <= 3; ++b) Click(Box(window, b));
    for (int q = 0; q < 3; ++q)
      EXPECT_TRUE(ChartOf(window, tab + 1)->Series(q)->Active()) << "tab " << tab << " q " << q;
    EXPECT_EQ(ChartOf(window, tab + 1)->LeftAxisTitle(), "[N/m]");
  }
  for (int q = 0; q < 3; ++q) EXPECT_FALSE(window->Chart3->Series(q)->Active()) << "q " << q;
  EXPECT_EQ(window->Chart3->LeftAxisTitle(), "");
}

// The wiring of boxes, tabs, series and titles over a long seeded sequence of clicks on the boxes
// and the tabs, against the rules worked out event by event: each box as the button shows it,
// every series' Active flag and every chart's left-axis title after each click.
TEST_F(CheckBoxTest, ASeededSequenceOfClicksOnBoxesAndTabsFollowsTheRules) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun run = LinearRun(20);
    // Rotational results come as two runs, and their load hides the third tab.
    const int tabs = kind == 1 ? 2 : 3;
    for (int scenario = 1; scenario <= tabs; ++scenario) Load(run, scenario, kind);
    ASSERT_EQ(TabCount(window), tabs);
    chart::TChart* charts[3] = {window->Chart1, window->Chart2, window->Chart3};
    selection_rules::Expected expected;
    expected.kind = kind;
    expected.tab = SelectedTab(window);
    std::mt19937 random(static_cast<unsigned>(kind));
    std::string path;
    for (int event = 0; event < 120; ++event) {
      const int choice = static_cast<int>(random() % static_cast<unsigned>(3 + tabs));
      if (choice < 3) {
        Click(Box(window, choice + 1));
        expected.Click(choice);
        path += "box" + std::to_string(choice + 1) + " ";
      } else {
        // A click on the tab already shown shows nothing new.
        ShowTab(window, choice - 3);
        if (choice - 3 != expected.tab) expected.ShowTab(choice - 3);
        path += "tab" + std::to_string(choice - 2) + " ";
      }
      ASSERT_EQ(SelectedTab(window), expected.tab) << path;
      for (int q = 0; q < 3; ++q)
        ASSERT_EQ(Ticked(Box(window, q + 1)), expected.boxes[q]) << path << "box " << q + 1;
      for (int c = 0; c < 3; ++c) {
        for (int q = 0; q < 3; ++q)
          ASSERT_EQ(charts[c]->Series(q)->Active(), expected.active[c][q])
              << path << "chart " << c + 1 << " series " << q;
        ASSERT_EQ(charts[c]->LeftAxisTitle(), expected.titles[c]) << path << "chart " << c + 1;
      }
    }
    Close(window);
  }
}
