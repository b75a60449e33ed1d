// The context menu of a chart: its commands and their Polish texts, in the menu's order, and the
// axis titles of a chart whose link force or torque may be drawn against a right axis.
#pragma once

#include <string>
#include <vector>

namespace lodrav {

enum class ChartCommand : int {
  None = 0,
  CopyChart,
  CopyData,
  SavePng,
  ForceOnRightAxis,
  RunAnalysis,
  WholeView,
  SaveSvg,
  SaveEmf,
  SaveShownCsv,
  SaveRunCsv
};

struct ChartMenuItem {
  ChartCommand Command;
  const char* Text;  // UTF-8; a tab before the shortcut
  bool Checkable;    // shows the chart's state with a check mark
};

const std::vector<ChartMenuItem>& ChartMenuItems();

// The menu's command id of an item and back; ids not in the menu give None.
inline unsigned MenuId(ChartCommand command) { return static_cast<unsigned>(command); }
ChartCommand CommandOfMenuId(unsigned id);

// Appended to the legend entry of the series drawn against the right axis.
constexpr const char* kRightAxisMark = " (oś prawa)";

// The value axes' titles of a chart. `selectionTitle` is what the check boxes' rules wrote for
// the left axis. Off, the chart shows exactly that and no right axis title; on, the left axis
// keeps the velocities' unit and the right one the force or torque's unit, for kinds that have
// units (otherwise the left title stays the rules' and the right one empty).
struct ValueAxisTitles {
  std::string Left;
  std::string Right;
};
ValueAxisTitles AxisTitles(bool forceOnRightAxis, const std::string& selectionTitle, int kind);

}  // namespace lodrav
