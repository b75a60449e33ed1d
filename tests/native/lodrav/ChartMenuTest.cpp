#include <gtest/gtest.h>

#include <string>

#include "lodrav/core/ChartMenu.h"

namespace {

using lodrav::ChartCommand;

TEST(ChartMenu, ItemsInOrderWithDistinctIds) {
  struct Item {
    ChartCommand command;
    std::string text;
    bool checkable;
  };
  const Item expected[] = {
      {ChartCommand::CopyChart, "Kopiuj wykres\tCtrl+C", false},
      {ChartCommand::CopyData, "Kopiuj dane", false},
      {ChartCommand::SavePng, "Zapisz jako PNG…", false},
      {ChartCommand::ForceOnRightAxis, "Siła na osi prawej", true},
      {ChartCommand::RunAnalysis, "Analiza przebiegu…", false},
      {ChartCommand::WholeView, "Pokaż całość\tHome", false},
      {ChartCommand::SaveSvg, "Zapisz jako SVG…", false},
      {ChartCommand::SaveEmf, "Zapisz jako EMF…", false},
      {ChartCommand::SaveShownCsv, "Zapisz dane jako CSV…", false},
      {ChartCommand::SaveRunCsv, "Zapisz cały przebieg jako CSV…", false},
      {ChartCommand::PreviousView, "Poprzedni widok\tBackspace", false},
      {ChartCommand::MeasuringCursors, "Kursory pomiarowe", true},
      {ChartCommand::AnalysisMarks, "Analiza na wykresie", true},
  };
  const auto& items = lodrav::ChartMenuItems();
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].Command, expected[i].command) << i;
    EXPECT_EQ(items[i].Text, expected[i].text) << i;
    EXPECT_EQ(items[i].Checkable, expected[i].checkable) << i;
  }
}

// Greyed where an item cannot act; the check marks follow the chart's settings.
TEST(ChartMenu, StatesOfTheItems) {
  using State = lodrav::ChartMenuState;
  State empty;
  State loaded;
  loaded.Loaded = true;
  State drawn = loaded;
  drawn.Drawn = true;
  State link = drawn;
  link.LinkDrawn = true;
  State zoomed = drawn;
  zoomed.Zoomed = zoomed.CanGoBack = true;
  State back = drawn;  // the whole view again, the zoom remembered
  back.CanGoBack = true;
  State measuring;  // the series unticked while the cursors and marks show
  measuring.Loaded = measuring.CursorsShown = measuring.MarksShown = true;
  measuring.ForceOnRightAxis = true;
  struct Case {
    const char* what;
    State state;
    // Per item in the menu's order: CopyChart, CopyData, SavePng, ForceOnRightAxis,
    // RunAnalysis, WholeView, SaveSvg, SaveEmf, SaveShownCsv, SaveRunCsv, PreviousView,
    // MeasuringCursors, AnalysisMarks.
    std::string enabled, checked;
  };
  const Case cases[] = {
      {"nothing loaded", empty, "0001000000000", "0000000000000"},
      {"loaded, nothing ticked", loaded, "1011101101000", "0000000000000"},
      {"velocities ticked", drawn, "1111101111010", "0000000000000"},
      {"the link ticked", link, "1111101111011", "0000000000000"},
      {"zoomed", zoomed, "1111111111110", "0000000000000"},
      {"whole view after a zoom", back, "1111101111110", "0000000000000"},
      {"cursors and marks shown, nothing ticked", measuring, "1011101101011", "0001000000011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string enabled, checked;
    for (const lodrav::ChartMenuItem& item : lodrav::ChartMenuItems()) {
      enabled += lodrav::ItemEnabled(item.Command, c.state) ? '1' : '0';
      checked += lodrav::ItemChecked(item.Command, c.state) ? '1' : '0';
    }
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(checked, c.checked);
  }
  EXPECT_FALSE(lodrav::ItemEnabled(ChartCommand::None, link));
}

// Off, the chart shows the check boxes' left-axis title and nothing on the right; on, the
// velocities' unit on the left and the link's on the right, for kinds with units.
TEST(ChartMenu, AxisTitlesWithTheForceOnTheRightAxis) {
  struct Case {
    bool on;
    const char* selection;
    int kind;
    const char* left;
    const char* right;
  };
  // Kinds 1 and 2 have units, so when on they override the selection: "[N]" with kind 2 gives
  // [m/s] left and [N] right. Kinds 0 and 3 have none, so the left title stays the selection.
  const Case cases[] = {
      {false, "[N]", 2, "[N]", ""},         {false, "", 1, "", ""},
      {false, "[rad/s]", 3, "[rad/s]", ""}, {true, "[N]", 2, "[m/s]", "[N]"},
      {true, "", 2, "[m/s]", "[N]"},        {true, "[N/m]", 1, "[rad/s]", "[N/m]"},
      {true, "[m/s]", 0, "[m/s]", ""},      {true, "", 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.on) + " " + c.selection + " " + std::to_string(c.kind));
    const lodrav::ValueAxisTitles titles = lodrav::AxisTitles(c.on, c.selection, c.kind);
    EXPECT_EQ(titles.Left, c.left);
    EXPECT_EQ(titles.Right, c.right);
  }
}

}  // namespace
