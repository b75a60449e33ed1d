// The export command's choices: which chart is written and under which name.
#pragma once

#include <string>

namespace lodrav {

// 0 Chart1, 1 Chart2, any other index (2, or -1 with no tab selected) Chart3.
int ChartToExport(int tabIndex);

// The chosen name with ".BMP" appended, whatever it already ends with.
std::string ExportFileName(const std::string& chosenName);

// The name of a PNG picture: the chosen name, with ".png" appended unless it already ends with
// ".png" in any case.
std::string PngFileName(const std::string& chosenName);

}  // namespace lodrav
