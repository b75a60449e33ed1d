#include "lodrav/core/Export.h"

namespace lodrav {

int ChartToExport(int tabIndex) { return tabIndex == 0 || tabIndex == 1 ? tabIndex : 2; }

std::string ExportFileName(const std::string& chosenName) { return chosenName + ".BMP"; }

}  // namespace lodrav
