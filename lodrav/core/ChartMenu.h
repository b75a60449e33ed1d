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
  SaveRunCsv,
  PreviousView,
  MeasuringCursors,
  AnalysisMarks
};

struct ChartMenuItem {
  ChartCommand Command;
  const char* Text;  // UTF-8; a tab before the shortcut
  bool Checkable;    // shows the chart's state with a check mark
};

const std::vector<ChartMenuItem>& ChartMenuItems();

// The chart as the menu opens on it, which the items' states are read from.
struct ChartMenuState {
  bool Loaded = false;     // some series of the chart has points
  bool Drawn = false;      // some active (ticked) series has points
  bool LinkDrawn = false;  // the link's series is active and has points
  bool Zoomed = false;     // the view is not the whole one
  bool CanGoBack = false;  // the view history holds a view
  bool ForceOnRightAxis = false;
  bool CursorsShown = false;
  bool MarksShown = false;
};

// Whether an item can act: one that cannot is greyed. Copying or saving the picture, the whole
// run's data and the analysis need points; the shown data and the cursors a ticked series with
// points (the
// cursors can always be taken away); the marks the link drawn (or taken away); the whole view
// a zoom; the previous view a remembered one. The right-axis setting can always change.
bool ItemEnabled(ChartCommand command, const ChartMenuState& state);
// Whether a check item shows its check mark.
bool ItemChecked(ChartCommand command, const ChartMenuState& state);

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
