// The fonts of the Wine prefix the programs run in (script/wine-prefix): caption buttons draw
// their Marlett symbols, not the letters that stand for them, and the forms' "MS Sans Serif" stays
// a TrueType face with the Polish letters.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A caption button drawn into a bitmap, as the window manager part of Windows draws it.
class ButtonPicture {
 public:
  explicit ButtonPicture(UINT state) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT r{0, 0, kSize, kSize};
    drawn_ = DrawFrameControl(dc_, &r, DFC_CAPTION, state);
    GdiFlush();
    pixels_ = static_cast<const std::uint32_t*>(bits);
  }
  ~ButtonPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  ButtonPicture(const ButtonPicture&) = delete;
  ButtonPicture& operator=(const ButtonPicture&) = delete;

  bool Drawn() const { return drawn_ != FALSE; }
  // Dark pixels inside the button's edges: the symbol.
  bool Ink(int x, int y) const {
    if (x < kEdge || y < kEdge || x >= kSize - kEdge || y >= kSize - kEdge) return false;
    const std::uint32_t p = pixels_[y * kSize + x];
    return ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
  }
  RECT InkBounds() const {
    RECT b{kSize, kSize, -1, -1};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (Ink(x, y)) {
          b.left = std::min<LONG>(b.left, x);
          b.top = std::min<LONG>(b.top, y);
          b.right = std::max<LONG>(b.right, x + 1);
          b.bottom = std::max<LONG>(b.bottom, y + 1);
        }
    return b;
  }
  // Ink within one pixel of (x, y).
  bool InkNear(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Ink(x + dx, y + dy)) return true;
    return false;
  }
  int InkInRow(int y, int from, int to) const {
    int n = 0;
    for (int x = from; x < to; ++x) n += Ink(x, y);
    return n;
  }

  static constexpr int kSize = 48;
  static constexpr int kEdge = 3;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  BOOL drawn_ = FALSE;
  const std::uint32_t* pixels_ = nullptr;
};

std::string Describe(const RECT& b) {
  return "ink " + std::to_string(b.left) + "," + std::to_string(b.top) + " to " +
         std::to_string(b.right) + "," + std::to_string(b.bottom);
}

// Without Marlett the buttons show "0", "1" and "r" in the fallback face: an upright oval, a
// figure one without a frame, a letter with nothing at its lower right.
TEST(PrefixFonts, CaptionButtonsDrawTheirSymbols) {
  {
    SCOPED_TRACE("minimise: a flat bar");
    ButtonPicture button(DFCS_CAPTIONMIN);
    ASSERT_TRUE(button.Drawn());
    const RECT b = button.InkBounds();
    ASSERT_GT(b.right, b.left) << "no symbol";
    EXPECT_LT(2 * (b.bottom - b.top), b.right - b.left) << Describe(b);
  }
  {
    SCOPED_TRACE("maximise: a frame, inked across its top and bottom rows");
    ButtonPicture button(DFCS_CAPTIONMAX);
    ASSERT_TRUE(button.Drawn());
    const RECT b = button.InkBounds();
    ASSERT_GT(b.right, b.left) << "no symbol";
    const int width = b.right - b.left;
    EXPECT_GT(width, 4) << Describe(b);
    EXPECT_EQ(button.InkInRow(b.top, b.left, b.right), width) << Describe(b);
    EXPECT_EQ(button.InkInRow(b.bottom - 1, b.left, b.right), width) << Describe(b);
  }
  {
    SCOPED_TRACE("close: a cross, inked at the four corners of its bounds");
    ButtonPicture button(DFCS_CAPTIONCLOSE);
    ASSERT_TRUE(button.Drawn());
    const RECT b = button.InkBounds();
    ASSERT_GT(b.right, b.left) << "no symbol";
    EXPECT_TRUE(button.InkNear(b.left, b.top)) << Describe(b);
    EXPECT_TRUE(button.InkNear(b.right - 1, b.top)) << Describe(b);
    EXPECT_TRUE(button.InkNear(b.left, b.bottom - 1)) << Describe(b);
    EXPECT_TRUE(button.InkNear(b.right - 1, b.bottom - 1)) << Describe(b);
    EXPECT_TRUE(button.InkNear((b.left + b.right) / 2, (b.top + b.bottom) / 2)) << Describe(b);
  }
}

struct FaceCase {
  const wchar_t* Requested;
  const wchar_t* Text;  // every character must have a glyph
};

// Marlett is found by name, and registering it changed nothing for the face of the forms.
TEST(PrefixFonts, FacesResolveAsTheFormsNeedThem) {
  const FaceCase cases[] = {
      {L"Marlett", L"01r"},
      {L"MS Sans Serif", L"Prędkość drugiej masy, siła w więzi sprężystej: ĄĘÓŁŻŹĆŃŚ"},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Requested);
    LOGFONTW request{};
    request.lfHeight = -11;
    request.lfCharSet = DEFAULT_CHARSET;
    wcscpy(request.lfFaceName, c.Requested);
    if (std::wstring(c.Requested) == L"Marlett") request.lfCharSet = SYMBOL_CHARSET;
    HFONT font = CreateFontIndirectW(&request);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE) << "a raster face";
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    if (std::wstring(c.Requested) == L"Marlett") {
      EXPECT_STREQ(face, L"Marlett");
    }
    const std::wstring text = c.Text;
    std::vector<WORD> glyphs(text.size());
    ASSERT_EQ(GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
              text.size());
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i << " in " << face;
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

}  // namespace
