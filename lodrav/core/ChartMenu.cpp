#include "lodrav/core/ChartMenu.h"

#include "lodrav/core/Results.h"

namespace lodrav {

const std::vector<ChartMenuItem>& ChartMenuItems() {
  static const std::vector<ChartMenuItem> items = {
      {ChartCommand::CopyChart, "Kopiuj wykres\tCtrl+C", false},
      {ChartCommand::CopyData, "Kopiuj dane", false},
      {ChartCommand::SavePng, "Zapisz jako PNG…", false},
      {ChartCommand::ForceOnRightAxis, "Siła na osi prawej", true},
      {ChartCommand::RunAnalysis, "Analiza przebiegu…", false},
      {ChartCommand::WholeView, "Pokaż całość", false},
      // After the items a user's hands know by their place.
      {ChartCommand::SaveSvg, "Zapisz jako SVG…", false},
      {ChartCommand::SaveEmf, "Zapisz jako EMF…", false},
      {ChartCommand::SaveShownCsv, "Zapisz dane jako CSV…", false},
      {ChartCommand::SaveRunCsv, "Zapisz cały przebieg jako CSV…", false},
  };
  return items;
}

ChartCommand CommandOfMenuId(unsigned id) {
  for (const ChartMenuItem& item : ChartMenuItems())
    if (MenuId(item.Command) == id) return item.Command;
  return ChartCommand::None;
}

ValueAxisTitles AxisTitles(bool forceOnRightAxis, const std::string& selectionTitle, int kind) {
  if (!forceOnRightAxis || !VelocityUnit(kind)) return {selectionTitle, ""};
  return {VelocityUnit(kind), ForceUnit(kind)};
}

}  // namespace lodrav
