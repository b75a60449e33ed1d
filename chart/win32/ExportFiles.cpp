// The chart's vector pictures (the export's drawing through a metafile DC and through the chart
// core's SVG surface) and its data file.
#include "chart/core/SvgSurface.h"
#include "chart/win32/Chart.h"
#include "chart/win32/GdiSurface.h"
#include "forms/core/NumberFormat.h"
#include "forms/win32/WholeFile.h"

namespace chart {

forms::TEnhMetafile TChart::ExportMetafile() {
  forms::TMetafileCanvas canvas(Width(), Height(), model_.TitleText());
  {
    GdiSurface surface(canvas.Canvas(), &gdiObjects_);
    DrawOnWhitePanel(surface);
  }
  return canvas.Close();
}

void TChart::SaveToEmfFile(const std::string& fileName) {
  forms::SaveEmfFile(ExportMetafile(), fileName);
}

std::string TChart::ExportSvg() {
  // Measured by GDI in the fonts the screen uses, so every text stands where it stands there.
  const forms::ScopedMemoryDC dc;
  GdiSurface metrics(dc.Get(), &gdiObjects_);
  SvgSurface svg({Width(), Height()}, metrics);
  DrawOnWhitePanel(svg);
  return svg.Document();
}

void TChart::SaveToSvgFile(const std::string& fileName) {
  const std::string document = ExportSvg();
  forms::WriteWholeFile(fileName, {{document.data(), document.size()}});
}

void TChart::SaveDataToCsvFile(const std::string& fileName, DataRange range) const {
  const std::string text =
      DataCsv(model_, model_.BottomAxis().Title(), range, forms::DefaultFormatSettings());
  forms::WriteWholeFile(fileName, {{text.data(), text.size()}});
}

}  // namespace chart
