#include "forms/win32/Graphics.h"

#include <map>
#include <tuple>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/Text.h"

namespace forms {

COLORREF ColorToRGB(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFFu;
}

HBRUSH ColorBrush(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return GetSysColorBrush(static_cast<int>(color & 0xFF));
  // The caches outlive every static destructor, which may still paint or destroy windows.
  static auto& brushes = *new std::map<TColor, HBRUSH>;
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(color & 0xFFFFFFu);
  return brush;
}

TColor ColorFromValue(const Value& value) {
  static const std::map<std::string, TColor> names = {
      {"clBtnFace", clBtnFace}, {"clWindow", clWindow},      {"clWindowText", clWindowText},
      {"clWhite", clWhite},     {"clBlack", clBlack},        {"clRed", 0x0000FF},
      {"clGreen", 0x008000},    {"clBlue", 0xFF0000},        {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},   {"clNavy", 0x800000},        {"clMaroon", 0x000080},
      {"clYellow", 0x00FFFF},   {"clLime", 0x00FF00},        {"clAqua", 0xFFFF00},
      {"clFuchsia", 0xFF00FF},  {"clBtnShadow", 0x80000010}, {"clHighlight", 0x8000000D}};
  if (value.Kind() == ValueKind::Identifier) {
    auto it = names.find(value.AsIdent());
    if (it == names.end()) throw EFormDescriptionError("unknown colour '" + value.AsIdent() + "'");
    return it->second;
  }
  return static_cast<TColor>(value.AsInt());
}

HFONT TFont::Handle() const {
  using Key = std::tuple<std::string, int, bool, bool>;
  static auto& fonts = *new std::map<Key, HFONT>;
  HFONT& font = fonts[Key(Name, Height, Bold, Italic)];
  if (!font) {
    LOGFONTW lf{};
    lf.lfHeight = -Height;
    lf.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wstring face = Widen(Name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

bool TFont::SetProperty(const std::string& path, const Value& value) {
  if (path == "Name") {
    Name = value.AsString();
  } else if (path == "Height") {
    Height = static_cast<int>(value.AsInt());
    if (Height < 0) Height = -Height;
  } else if (path == "Color") {
    Color = ColorFromValue(value);
  } else if (path == "Style") {
    Bold = Italic = false;
    for (const std::string& s : value.AsSet()) {
      if (s == "fsBold")
        Bold = true;
      else if (s == "fsItalic")
        Italic = true;
      else
        return false;
    }
  } else if (path == "Charset") {
    value.AsIdent();
  } else {
    return false;
  }
  return true;
}

TBitmap::TBitmap(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw ERangeError("Bitmap size must be positive (" + std::to_string(width) + " x " +
                      std::to_string(height) + ")");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!dc_ || !bitmap_) {
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    throw Exception("Out of system resources");
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
}

TBitmap::~TBitmap() {
  SelectObject(dc_, oldBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

const std::uint32_t* TBitmap::Pixels() const {
  GdiFlush();
  return static_cast<const std::uint32_t*>(bits_);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
  std::vector<std::uint8_t> bytes = EncodeBmp(width_, height_, Pixels(), 32);
  HANDLE file = CreateFileW(Widen(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EFCreateError("Cannot create file " + fileName);
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || written != bytes.size()) throw Exception("Stream write error: " + fileName);
}

}  // namespace forms
