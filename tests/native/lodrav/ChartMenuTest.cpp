#include <gtest/gtest.h>

#include <set>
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
      {ChartCommand::WholeView, "Pokaż całość", false},
      {ChartCommand::SaveSvg, "Zapisz jako SVG…", false},
      {ChartCommand::SaveEmf, "Zapisz jako EMF…", false},
      {ChartCommand::SaveShownCsv, "Zapisz dane jako CSV…", false},
      {ChartCommand::SaveRunCsv, "Zapisz cały przebieg jako CSV…", false},
  };
  const auto& items = lodrav::ChartMenuItems();
  ASSERT_EQ(items.size(), std::size(expected));
  std::set<unsigned> ids;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].Command, expected[i].command) << i;
    EXPECT_EQ(items[i].Text, expected[i].text) << i;
    EXPECT_EQ(items[i].Checkable, expected[i].checkable) << i;
    const unsigned id = lodrav::MenuId(items[i].Command);
    EXPECT_NE(id, 0u) << "0 is what a dismissed menu returns";
    EXPECT_TRUE(ids.insert(id).second) << i;
    EXPECT_EQ(lodrav::CommandOfMenuId(id), items[i].Command);
  }
  for (unsigned id : {0u, 99u, 0xFFFFFFFFu})
    EXPECT_EQ(lodrav::CommandOfMenuId(id), ChartCommand::None);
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
