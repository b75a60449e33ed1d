/*
 * Supplies the chart menu's fixed item table and decides, from a state snapshot the caller fills
 * in, which items can act and which carry a check mark. The functions change nothing themselves,
 * so the answers are only as fresh as that snapshot. The axis titles are worked out separately,
 * from the kind of results and the units that belong to it.
 */
#include "lodrav/core/ChartMenu.h"

#include "lodrav/core/Results.h"

namespace lodrav {

const std::vector<ChartMenuItem>& ChartMenuItems() {
  // Built on the first call and shared afterwards, so the returned reference stays valid between
  // calls.
  static const std::vector<ChartMenuItem> items = {
      {ChartCommand::CopyChart, "Kopiuj wykres\tCtrl+C", false},
      {ChartCommand::CopyData, "Kopiuj dane", false},
      {ChartCommand::SavePng, "Zapisz jako PNG…", false},
      {ChartCommand::ForceOnRightAxis, "Siła na osi prawej", true},
      {ChartCommand::RunAnalysis, "Analiza przebiegu…", false},
      {ChartCommand::WholeView, "Pokaż całość\tHome", false},
      // After the items a user's hands know by their place.
      {ChartCommand::SaveSvg, "Zapisz jako SVG…", false},
      {ChartCommand::SaveEmf, "Zapisz jako EMF…", false},
      {ChartCommand::SaveShownCsv, "Zapisz dane jako CSV…", false},
      {ChartCommand::SaveRunCsv, "Zapisz cały przebieg jako CSV…", false},
      {ChartCommand::PreviousView, "Poprzedni widok\tBackspace", false},
      {ChartCommand::MeasuringCursors, "Kursory pomiarowe", true},
      {ChartCommand::AnalysisMarks, "Analiza na wykresie", true},
  };
  return items;
}

bool ItemEnabled(ChartCommand command, const ChartMenuState& state) {
  switch (command) {
    case ChartCommand::CopyChart:
    case ChartCommand::SavePng:
    case ChartCommand::SaveSvg:
    case ChartCommand::SaveEmf:
    case ChartCommand::SaveRunCsv:
    case ChartCommand::RunAnalysis:
      return state.Loaded;
    case ChartCommand::CopyData:
    case ChartCommand::SaveShownCsv:
      return state.Drawn;
    case ChartCommand::ForceOnRightAxis:
      return true;
    case ChartCommand::WholeView:
      return state.Zoomed;
    case ChartCommand::PreviousView:
      return state.CanGoBack;
    case ChartCommand::MeasuringCursors:
      // The second condition keeps the item usable for switching the cursors off after the last
      // drawn series is unticked.
      return state.Drawn || state.CursorsShown;
    case ChartCommand::AnalysisMarks:
      return state.LinkDrawn || state.MarksShown;
    case ChartCommand::None:
      break;
  }
  return false;
}

bool ItemChecked(ChartCommand command, const ChartMenuState& state) {
  switch (command) {
    case ChartCommand::ForceOnRightAxis:
      return state.ForceOnRightAxis;
    case ChartCommand::MeasuringCursors:
      return state.CursorsShown;
    case ChartCommand::AnalysisMarks:
      return state.MarksShown;
    default:
      return false;
  }
}

ValueAxisTitles AxisTitles(bool forceOnRightAxis, const std::string& selectionTitle, int kind) {
  // The unit is tested for null before it becomes a std::string, which must not be built from a
  // null pointer. ForceUnit has units for the same kinds, 1 and 2, so it needs no test: kind 2
  // gives "[m/s]" and "[N]".
  if (!forceOnRightAxis || !VelocityUnit(kind)) return {selectionTitle, ""};
  return {VelocityUnit(kind), ForceUnit(kind)};
}

}  // namespace lodrav
