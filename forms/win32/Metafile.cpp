#include "forms/win32/Metafile.h"

#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Text.h"
#include "forms/win32/WholeFile.h"

namespace forms {

TMetafileCanvas::TMetafileCanvas(int width, int height, const std::string& description) {
  if (width <= 0 || height <= 0)
    throw ERangeError("Metafile size must be positive (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
  HDC screen = GetDC(nullptr);
  // The frame is in hundredths of a millimetre of the reference device and, like the bounds,
  // takes its right and bottom edges inclusive.
  const double mmPerPixelX =
      static_cast<double>(GetDeviceCaps(screen, HORZSIZE)) / GetDeviceCaps(screen, HORZRES);
  const double mmPerPixelY =
      static_cast<double>(GetDeviceCaps(screen, VERTSIZE)) / GetDeviceCaps(screen, VERTRES);
  const RECT frame{0, 0, static_cast<LONG>(width * mmPerPixelX * 100 + 0.5) - 1,
                   static_cast<LONG>(height * mmPerPixelY * 100 + 0.5) - 1};
  // The description is the program's name and the picture's, each ending in a null.
  std::wstring text = L"lodrav";
  text += L'\0';
  text += Widen(description);
  text += L'\0';
  dc_ = CreateEnhMetaFileW(screen, nullptr, &frame, text.c_str());
  ReleaseDC(nullptr, screen);
  if (!dc_) throw Exception("Not enough memory for the chart's metafile");
}

TMetafileCanvas::~TMetafileCanvas() {
  if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
}

TEnhMetafile TMetafileCanvas::Close() {
  HDC dc = std::exchange(dc_, nullptr);
  TEnhMetafile metafile(dc ? CloseEnhMetaFile(dc) : nullptr);
  if (!metafile.Get()) throw Exception("Not enough memory for the chart's metafile");
  return metafile;
}

void SaveEmfFile(const TEnhMetafile& metafile, const std::string& fileName) {
  const UINT size = GetEnhMetaFileBits(metafile.Get(), 0, nullptr);
  std::vector<BYTE> bits(size);
  if (size == 0 || GetEnhMetaFileBits(metafile.Get(), size, bits.data()) != size)
    throw Exception("Cannot write file " + fileName + ": the picture cannot be stored as EMF");
  WriteWholeFile(fileName, {{bits.data(), bits.size()}});
}

}  // namespace forms
