// The chart's picture leaving the program: the BMP, PNG, SVG, EMF and CSV files are complete or
// not written (a full disk, a target held open, no folder), the clipboard's bitmap is the BMP's
// picture and its metafile the same picture as vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chart/win32/GdiSurface.h"
#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/DibSection.h"
#include "forms/win32/ImageFile.h"
#include "forms/win32/Metafile.h"
#include "forms/win32/Text.h"
#include "host/sim/ResultCsv.h"
#include "tests/wine/loading/Loading.h"
#include "tests/wine/support/Files.h"

namespace {

// The error a save raised, or "" when it raised none.
template <class Save>
std::string ErrorOf(Save save) {
  try {
    save();
  } catch (const forms::Exception& error) {
    return error.Message();
  }
  return "";
}

// Compared without printing the contents, which may be megabytes.
::testing::AssertionResult SameContent(const std::vector<std::uint8_t>& bytes,
                                       const std::string& expected) {
  if (std::string(bytes.begin(), bytes.end()) == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the file holds " << bytes.size() << " other bytes, not the " << expected.size()
         << " bytes it held";
}

enum class Format { Bmp, Png, Svg, Emf, Csv };
const Format kFormats[] = {Format::Bmp, Format::Png, Format::Svg, Format::Emf, Format::Csv};

const char* NameOf(Format format) {
  const char* names[] = {"BMP", "PNG", "SVG", "EMF", "CSV"};
  return names[static_cast<int>(format)];
}

// The GDI drawing that also notes where each text went (its unrotated or rotated box).
class TextBoxSurface : public chart::GdiSurface {
 public:
  using GdiSurface::GdiSurface;
  void Text(int x, int y, const chart::Font& font, std::string_view text, int angle) override {
    const chart::Size extent = TextExtent(font, text);
    if (angle == 90)
      Boxes.push_back({x, y - extent.Width, x + extent.Height, y});
    else
      Boxes.push_back({x, y, x + extent.Width, y + extent.Height});
    GdiSurface::Text(x, y, font, text, angle);
  }
  std::vector<chart::Rect> Boxes;
};

// A text played back from a metafile or drawn by another renderer is rasterised on its own
// (placed by the glyphs' advances, smoothed otherwise): of the pixels inside the texts' boxes at
// most this many percent may differ from the BMP export; every other pixel must be equal.
constexpr size_t kTextTolerancePercent = 2;

// Pixels of two pictures of one size that differ, inside the texts' boxes and outside them.
struct Difference {
  size_t InTexts = 0, TextPixels = 0, Elsewhere = 0;
};

Difference Compare(const forms::TDibSection& a, const forms::TDibSection& b,
                   const std::vector<chart::Rect>& texts) {
  Difference d;
  std::vector<bool> inText(static_cast<size_t>(a.Width()) * a.Height(), false);
  for (const chart::Rect& r : texts)
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, a.Height()); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, a.Width()); ++x)
        inText[static_cast<size_t>(y) * a.Width() + x] = true;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const bool text = inText[static_cast<size_t>(y) * a.Width() + x];
      const bool differs = a.Pixel(x, y) != b.Pixel(x, y);
      d.TextPixels += text;
      (text ? d.InTexts : d.Elsewhere) += differs;
    }
  }
  return d;
}

int CALLBACK CountRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param) {
  ++(*reinterpret_cast<std::map<DWORD, int>*>(param))[record->iType];
  return 1;
}

// The record types of a metafile and how often each occurs.
std::map<DWORD, int> RecordsOf(HENHMETAFILE metafile) {
  std::map<DWORD, int> records;
  EnumEnhMetaFile(nullptr, metafile, CountRecord, &records, nullptr);
  return records;
}

class PictureFile : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    window_ = Open();
    ASSERT_NE(window_, nullptr);
    run_ = LinearRun(2000, 0.0, 0.002, 3.0);
    for (int i = 0; i < run_.Samples(); ++i) {
      run_.V1(i) = std::sin(i * 0.01);
      run_.V2(i) = -1 + std::cos(i * 0.02);
      run_.Link[static_cast<size_t>(i)] = 2 + std::sin(i * 0.005);
    }
    Load(run_, 1, 2);
    ShowTab(window_, 0);
    for (int box = 1; box <= 3; ++box) Click(Box(window_, box));
    chart_ = ChartOf(window_, 1);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"lodrav-picture-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override {
    RemoveTree(folder_);
    LoadingTest::TearDown();
  }

  std::string Save(Format format, const std::wstring& path) {
    const std::string name = forms::Narrow(path);
    switch (format) {
      case Format::Bmp:
        return ErrorOf([&] { chart_->SaveToBitmapFile(name); });
      case Format::Png:
        return ErrorOf([&] { chart_->SaveToPngFile(name); });
      case Format::Svg:
        return ErrorOf([&] { chart_->SaveToSvgFile(name); });
      case Format::Emf:
        return ErrorOf([&] { chart_->SaveToEmfFile(name); });
      case Format::Csv:
        return ErrorOf([&] { chart_->SaveDataToCsvFile(name, chart::DataRange::WholeRun); });
    }
    return "no such format";
  }

  // The BMP export of the chart on white, drawn again with the boxes of its texts noted.
  std::unique_ptr<forms::TDibSection> WhiteExport(std::vector<chart::Rect>& texts) {
    chart_->SetColor(forms::clWhite);
    const std::wstring path = folder_ + L"\\white.bmp";
    EXPECT_EQ(Save(Format::Bmp, path), "");
    auto picture = std::make_unique<forms::TDibSection>(chart_->Width(), chart_->Height());
    {
      TextBoxSurface surface(picture->Canvas());
      chart_->Model().DrawExport(surface, {chart_->Width(), chart_->Height()});
      texts = surface.Boxes;
    }
    chart_->SetColor(forms::clBtnFace);
    // The file is that picture.
    const forms::BmpImage file = forms::DecodeBmp(ReadFileBytes(path));
    size_t differing = 0;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x)
        differing += file.Pixels[static_cast<size_t>(y) * file.Width + x] != picture->Pixel(x, y);
    EXPECT_EQ(differing, 0u);
    return picture;
  }

  // A metafile played back into a bitmap of the chart's size.
  std::unique_ptr<forms::TDibSection> PlayBack(HENHMETAFILE metafile) {
    auto picture = std::make_unique<forms::TDibSection>(chart_->Width(), chart_->Height());
    const RECT whole{0, 0, chart_->Width(), chart_->Height()};
    FillRect(picture->Canvas(), &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(PlayEnhMetaFile(picture->Canvas(), metafile, &whole));
    return picture;
  }

  // The metafile holds the picture as vectors: its frame the chart's size, lines and texts (one
  // record per text drawn), no bitmap; played back it is the BMP export.
  void ExpectVectorsOfTheExport(HENHMETAFILE metafile) {
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    // The panel covers every pixel (the bounds may take the edge past the last one).
    EXPECT_EQ(header.rclBounds.left, 0);
    EXPECT_EQ(header.rclBounds.top, 0);
    EXPECT_GE(header.rclBounds.right, chart_->Width() - 1);
    EXPECT_LE(header.rclBounds.right, chart_->Width());
    EXPECT_GE(header.rclBounds.bottom, chart_->Height() - 1);
    EXPECT_LE(header.rclBounds.bottom, chart_->Height());
    const std::map<DWORD, int> records = RecordsOf(metafile);
    const auto count = [&](DWORD type) {
      const auto found = records.find(type);
      return found == records.end() ? 0 : found->second;
    };
    EXPECT_GE(count(EMR_POLYLINE16) + count(EMR_POLYLINE), 3);          // the three curves at least
    EXPECT_GE(count(EMR_POLYPOLYLINE16) + count(EMR_POLYPOLYLINE), 1);  // ticks, grid
    for (DWORD bitmap : {EMR_BITBLT, EMR_STRETCHBLT, EMR_STRETCHDIBITS, EMR_SETDIBITSTODEVICE,
                         EMR_MASKBLT, EMR_PLGBLT, EMR_ALPHABLEND, EMR_TRANSPARENTBLT})
      EXPECT_EQ(count(bitmap), 0) << "record type " << bitmap;

    std::vector<chart::Rect> texts;
    const auto exported = WhiteExport(texts);
    EXPECT_EQ(count(EMR_EXTTEXTOUTW), static_cast<int>(texts.size()));
    const auto played = PlayBack(metafile);
    const Difference d = Compare(*exported, *played, texts);
    EXPECT_EQ(d.Elsewhere, 0u);
    EXPECT_LE(d.InTexts * 100, d.TextPixels * kTextTolerancePercent)
        << d.InTexts << " of " << d.TextPixels << " pixels of text differ";
  }

  TChild* window_ = nullptr;
  chart::TChart* chart_ = nullptr;
  SimRun run_{1};
  std::wstring folder_;
};

// A target that cannot be replaced keeps its content, the error names it, and no partial file
// stays beside it.
TEST_F(PictureFile, ATargetThatCannotBeReplacedIsKeptAndNothingIsLeftBeside) {
  const std::string old = "an older picture";
  struct Case {
    const char* what;
    const wchar_t* name;
    bool existing;  // a file of that name with `old` in it
    bool hold;      // held open without sharing while saving
    bool folder;    // a folder of that name
    bool readOnly;  // the existing file is read-only
  };
  const Case cases[] = {
      {"held open without sharing", L"held.png", true, true, false, false},
      {"read-only file", L"locked.bmp", true, false, false, true},
      {"folder of that name", L"folder.bmp", false, false, true, false},
      {"folder that does not exist", L"nope\\x.bmp", false, false, false, false},
  };
  for (Format format : kFormats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " (" + NameOf(format) + ")");
      const std::wstring path = folder_ + L"\\" + c.name;
      if (c.existing) WriteFileBytes(path, old);
      if (c.folder) {
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
      }
      if (c.readOnly) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
      HANDLE held = c.hold ? CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                           : INVALID_HANDLE_VALUE;
      ASSERT_EQ(held != INVALID_HANDLE_VALUE, c.hold);
      const std::set<std::wstring> before = FilesIn(folder_);

      EXPECT_EQ(Save(format, path), "Cannot create file " + forms::Narrow(path));

      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      EXPECT_EQ(FilesIn(folder_), before);
      if (c.existing) {
        EXPECT_TRUE(SameContent(ReadFileBytes(path), old));
      }
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (c.folder) RemoveDirectoryW(path.c_str());
      DeleteFileW(path.c_str());
    }
  }
}

// A successful save replaces an older, longer file whole: nothing of it stays at the end.
TEST_F(PictureFile, ASuccessfulSaveReplacesTheOlderFileWhole) {
  const std::wstring path = folder_ + L"\\chart.bmp";
  WriteFileBytes(path, std::string(3000000, 'z'));
  EXPECT_EQ(Save(Format::Bmp, path), "");
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 54u + 1009u * 513u * 4u);
  const forms::BmpImage image = forms::DecodeBmp(bytes);
  EXPECT_EQ(image.Width, 1009);
  EXPECT_EQ(image.Height, 513);
  // The fourth byte of every 32-bit pixel is 0, as readers of BI_RGB files expect.
  for (size_t at = 54 + 3; at < bytes.size(); at += 4) ASSERT_EQ(bytes[at], 0) << at;
  EXPECT_EQ(FilesIn(folder_), std::set<std::wstring>{L"chart.bmp"});
}

// Run by export-onto-full-disk with LODRAV_SMALL_FOLDER naming a folder on a file system too
// small for the picture: the write fails midway, the old file is untouched and the error says
// which file and why.
TEST_F(PictureFile, AFullDiskKeepsTheOldFile) {
  const char* small = std::getenv("LODRAV_SMALL_FOLDER");
  if (!small || !*small) GTEST_SKIP() << "LODRAV_SMALL_FOLDER is not set";
  const std::wstring folder = Utf16(small);
  const std::wstring path = folder + L"\\x.bmp.BMP";
  std::string old(200000, '\0');
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>('a' + i % 26);
  WriteFileBytes(path, old);

  EXPECT_EQ(Save(Format::Bmp, path),
            "Cannot write file " + forms::Narrow(path) + ": the disk is full");

  EXPECT_TRUE(SameContent(ReadFileBytes(path), old));
  EXPECT_EQ(FilesIn(folder), std::set<std::wstring>{L"x.bmp.BMP"});
  // The space comes back: a small picture fits where the large one did not.
  EXPECT_EQ(Save(Format::Png, folder + L"\\x.png"), "");
  DeleteFileW(path.c_str());
  DeleteFileW((folder + L"\\x.png").c_str());
}

// The clipboard holds the picture the BMP export writes of the chart on white, pixel for pixel,
// as a bottom-up 32-bit DIB; the screen keeps its grey panel.
TEST_F(PictureFile, TheClipboardHoldsTheExportedPicture) {
  chart_->SetColor(forms::clWhite);
  const std::wstring path = folder_ + L"\\white.bmp";
  ASSERT_EQ(Save(Format::Bmp, path), "");
  chart_->SetColor(forms::clBtnFace);
  const forms::BmpImage exported = forms::DecodeBmp(ReadFileBytes(path));

  chart_->CopyToClipboard();

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 1009);
  EXPECT_EQ(header->biHeight, 513);
  EXPECT_EQ(header->biBitCount, 32);
  EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
  // Read through the BMP reader: the DIB is a BMP file without its 14-byte file header.
  const size_t bits = 1009u * 513u * 4u;
  const auto* dib = reinterpret_cast<const std::uint8_t*>(header);
  std::vector<std::uint8_t> file(14 + sizeof(BITMAPINFOHEADER) + bits, 0);
  file[0] = 'B';
  file[1] = 'M';
  file[10] = 54;
  std::copy(dib, dib + sizeof(BITMAPINFOHEADER) + bits, file.begin() + 14);
  GlobalUnlock(data);
  CloseClipboard();
  const forms::BmpImage copied = forms::DecodeBmp(file);
  ASSERT_EQ(copied.Width, exported.Width);
  ASSERT_EQ(copied.Height, exported.Height);
  size_t differing = 0;
  for (size_t i = 0; i < copied.Pixels.size(); ++i)
    differing += copied.Pixels[i] != exported.Pixels[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(copied.Pixels[10 * 1009 + 10], 0xFFFFFFu);  // white ground
  EXPECT_EQ(chart_->Color(), forms::clBtnFace);
  EXPECT_EQ(chart_->Model().PanelColor(), forms::clBtnFace);
}

// "Kopiuj wykres" puts the picture beside the bitmap as an enhanced metafile.
TEST_F(PictureFile, TheClipboardHoldsTheChartAsVectorsBesideTheBitmap) {
  chart_->CopyToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  // A copy: the clipboard's own handle is valid only while it is open.
  forms::TEnhMetafile metafile(
      CopyEnhMetaFileW(static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), nullptr));
  CloseClipboard();
  ASSERT_NE(metafile.Get(), nullptr);
  ExpectVectorsOfTheExport(metafile.Get());
  EXPECT_EQ(chart_->Model().PanelColor(), forms::clBtnFace);
}

TEST_F(PictureFile, AnEmfFileReadsBackAsTheExportedPicture) {
  const std::wstring path = folder_ + L"\\chart.emf";
  ASSERT_EQ(Save(Format::Emf, path), "");
  forms::TEnhMetafile metafile(GetEnhMetaFileW(path.c_str()));
  ASSERT_NE(metafile.Get(), nullptr);
  ExpectVectorsOfTheExport(metafile.Get());
  EXPECT_EQ(FilesIn(folder_), (std::set<std::wstring>{L"chart.emf", L"white.bmp"}));
}

// Run by svg-read-with-rsvg and csv-read-back: writes into LODRAV_PICTURE_FOLDER the chart on
// white as chart.bmp, chart.png and chart.svg, the boxes of its texts as chart.texts (left top
// right bottom, a line each), its metafile played back as chart-emf.bmp and its whole run as
// chart.csv in the process's regional format (the scripts compare them with readers that are
// not ours).
TEST_F(PictureFile, ForAnotherReader) {
  const char* target = std::getenv("LODRAV_PICTURE_FOLDER");
  if (!target || !*target) GTEST_SKIP() << "LODRAV_PICTURE_FOLDER is not set";
  const std::wstring folder = Utf16(target);
  std::vector<chart::Rect> texts;
  const auto exported = WhiteExport(texts);
  chart_->SetColor(forms::clWhite);
  EXPECT_EQ(Save(Format::Bmp, folder + L"\\chart.bmp"), "");
  chart_->SetColor(forms::clBtnFace);
  EXPECT_EQ(Save(Format::Png, folder + L"\\chart.png"), "");
  EXPECT_EQ(Save(Format::Svg, folder + L"\\chart.svg"), "");
  EXPECT_EQ(Save(Format::Csv, folder + L"\\chart.csv"), "");
  std::string boxes;
  for (const chart::Rect& r : texts)
    boxes += std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) +
             " " + std::to_string(r.Bottom) + "\n";
  WriteFileBytes(folder + L"\\chart.texts", boxes);
  const auto played = PlayBack(chart_->ExportMetafile().Get());
  forms::SaveBmpFile(*played, forms::Narrow(folder + L"\\chart-emf.bmp"));
}

// Run by csv-read-back after ForAnotherReader ran once under a Polish and once under the C
// locale: LODRAV_CSV_FILES names the two data files, which the demo host's reader reads as the
// same samples, the chart's own.
TEST_F(PictureFile, DataFilesOfBothNotationsReadBackAsTheChartsSamples) {
  const char* files = std::getenv("LODRAV_CSV_FILES");
  if (!files || !*files) GTEST_SKIP() << "LODRAV_CSV_FILES is not set";
  const std::string both = files;
  const std::size_t split = both.find(';');
  ASSERT_NE(split, std::string::npos) << both;
  for (const std::string& path : {both.substr(0, split), both.substr(split + 1)}) {
    SCOPED_TRACE(path);
    const sim::ChartTable table = sim::LoadChartCsvFile(path);
    ASSERT_EQ(table.Names, (std::vector<std::string>{"t [s]", "v1 [m/s]", "v2 [m/s]", "S [N]"}));
    for (int q = 0; q < 3; ++q) {
      const chart::Series& series = chart_->Series(q)->Data();
      ASSERT_EQ(table.Columns[0].size(), series.Count());
      size_t differing = 0;
      for (size_t i = 0; i < series.Count(); ++i)
        differing += table.Columns[0][i] != series.XValues()[i] ||
                     table.Columns[q + 1][i] != series.YValues()[i];
      EXPECT_EQ(differing, 0u) << "series " << q;
    }
  }
}

}  // namespace
