// The export command's choices: which chart is written and under which name.
#pragma once

#include <string>

namespace lodrav {

// 0 Chart1, 1 Chart2, any other index (2, or -1 with no tab selected) Chart3.
int ChartToExport(int tabIndex);

// The chosen name with ".BMP" appended, whatever it already ends with.
std::string ExportFileName(const std::string& chosenName);

// The files the charts' context menu saves, each through a save dialog of its own.
enum class ChartFile : int { Png = 0, Svg, Emf, Csv };
constexpr int kChartFileKinds = 4;

struct ChartFileType {
  const char* Ending;  // ".png"
  const char* Filter;  // the save dialog's filter
};
const ChartFileType& FileTypeOf(ChartFile file);

// The name of a saved file: the chosen name, with the kind's ending appended unless it already
// ends with it in any case.
std::string ChartFileName(const std::string& chosenName, ChartFile file);
inline std::string PngFileName(const std::string& chosenName) {
  return ChartFileName(chosenName, ChartFile::Png);
}

}  // namespace lodrav
