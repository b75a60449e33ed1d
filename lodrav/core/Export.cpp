/*
 * Maps a tab to the chart it exports and completes the file names chosen for saving.
 */
#include "lodrav/core/Export.h"

namespace lodrav {

int ChartToExport(int tabIndex) { return tabIndex == 0 || tabIndex == 1 ? tabIndex : 2; }

std::string ExportFileName(const std::string& chosenName) { return chosenName + ".BMP"; }

const ChartFileType& FileTypeOf(ChartFile file) {
  static const ChartFileType types[kChartFileKinds] = {
      {".png", "PNG (*.png)|*.png"},
      {".svg", "SVG (*.svg)|*.svg"},
      {".emf", "EMF (*.emf)|*.emf"},
      {".csv", "CSV (*.csv)|*.csv"},
  };
  // The enum value is the index, so the table's rows must follow the order of ChartFile.
  return types[static_cast<int>(file)];
}

std::string ChartFileName(const std::string& chosenName, ChartFile file) {
  const std::string ending = FileTypeOf(file).Ending;
  // Guards the subtraction below, which would wrap for a name shorter than the ending.
  if (chosenName.size() >= ending.size()) {
    bool same = true;
    for (std::size_t i = 0; i < ending.size(); ++i) {
      const char c = chosenName[chosenName.size() - ending.size() + i];
      // Only the name's ASCII capitals are lowered, so the table's endings must be lower case:
      // "a.PNG" is kept.
      same = same && (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == ending[i];
    }
    if (same) return chosenName;
  }
  return chosenName + ending;
}

}  // namespace lodrav
