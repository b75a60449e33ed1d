/*
 * Turns colour and font descriptions into GDI objects and provides an off-screen bitmap that can
 * be saved as a BMP file. Brushes and fonts are made on first use and shared through caches that
 * own them, so callers must not delete the handles. Each bitmap instead owns its DC and pixels and
 * frees them itself.
 */
#include "forms/win32/Graphics.h"

#include <map>
#include <tuple>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// The caches outlive every static destructor, which may still paint or destroy windows; their
// objects are freed by the module's shutdown, and a later use makes them again.
std::map<TColor, HBRUSH>& Brushes() {
  static auto& brushes = *new std::map<TColor, HBRUSH>;
  return brushes;
}

using FontKey = std::tuple<std::string, int, bool, bool>;
std::map<FontKey, HFONT>& Fonts() {
  static auto& fonts = *new std::map<FontKey, HFONT>;
  return fonts;
}

}  // namespace

COLORREF ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return color & 0xFFFFFFu;
}

HBRUSH ColorBrush(TColor color) {
  // System brushes belong to the system and stay out of the cache, which deletes what it holds.
  if (IsSystemColor(color)) return GetSysColorBrush(SystemColorIndex(color));
  // A new entry starts null and the reference writes into the map, so a failed creation is tried
  // again next time.
  HBRUSH& brush = Brushes()[color];
  if (!brush) brush = CreateSolidBrush(color & 0xFFFFFFu);
  return brush;
}

HFONT FontHandle(const TFont& description) {
  HFONT& font =
      Fonts()[FontKey(description.Name, description.Height, description.Bold, description.Italic)];
  if (!font) {
    const LOGFONTW lf = LogicalFont(description);
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

LOGFONTW LogicalFont(const TFont& font) {
  LOGFONTW lf{};
  // A negative height asks for character height without internal leading: 13 becomes -13.
  lf.lfHeight = -font.Height;
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = Widen(font.Name);
  // Names longer than 31 characters are cut to fit the field with its NUL.
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return lf;
}

// Handles given out earlier are invalid after this; clearing the maps lets later calls create new
// ones.
void FreeGraphicsCache() {
  for (auto& entry : Brushes()) DeleteObject(entry.second);
  Brushes().clear();
  for (auto& entry : Fonts()) DeleteObject(entry.second);
  Fonts().clear();
}

TBitmap::TBitmap(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw ERangeError("Bitmap size must be positive (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // The negative height stores the top row first, so Pixels starts at the upper left corner.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!dc_ || !bitmap_) {
    // The destructor does not run when the constructor throws, so whatever was created is freed
    // here.
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    throw Exception("Out of system resources");
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
}

TBitmap::~TBitmap() {
  // The bitmap is deselected before deletion, since GDI does not delete one still selected in a
  // DC.
  SelectObject(dc_, oldBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

const std::uint32_t* TBitmap::Pixels() const {
  GdiFlush();
  return static_cast<const std::uint32_t*>(bits_);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
  // Encoding comes before the file is opened, so a failure there leaves an existing file
  // untouched.
  std::vector<std::uint8_t> bytes = EncodeBmp(width_, height_, Pixels(), 32);
  HANDLE file = CreateFileW(Widen(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EFCreateError("Cannot create file " + fileName);
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as a failure too, and it is reported after the handle is closed.
  if (!ok || written != bytes.size()) throw Exception("Stream write error: " + fileName);
}

}  // namespace forms
