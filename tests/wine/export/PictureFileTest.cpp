// The chart's picture leaving the program: the BMP and PNG files are complete or not written (a
// full disk, a target held open, no folder), and the clipboard's bitmap is the BMP's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/Text.h"
#include "tests/wine/loading/Loading.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty())
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& content) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << forms::Narrow(path);
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, content.size()) << forms::Narrow(path);
}

std::set<std::wstring> FilesIn(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

void RemoveTree(const std::wstring& folder) {
  for (const std::wstring& name : FilesIn(folder)) {
    const std::wstring path = folder + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
      RemoveTree(path);
    else
      DeleteFileW(path.c_str());
  }
  RemoveDirectoryW(folder.c_str());
}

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

enum class Format { Bmp, Png };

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
    if (format == Format::Bmp) return ErrorOf([&] { chart_->SaveToBitmapFile(name); });
    return ErrorOf([&] { chart_->SaveToPngFile(name); });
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
  for (Format format : {Format::Bmp, Format::Png}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (format == Format::Bmp ? " (BMP)" : " (PNG)"));
      const std::wstring path = folder_ + L"\\" + c.name;
      if (c.existing) WriteBytes(path, old);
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
        EXPECT_TRUE(SameContent(ReadBytes(path), old));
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
  WriteBytes(path, std::string(3000000, 'z'));
  EXPECT_EQ(Save(Format::Bmp, path), "");
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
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
  WriteBytes(path, old);

  EXPECT_EQ(Save(Format::Bmp, path),
            "Cannot write file " + forms::Narrow(path) + ": the disk is full");

  EXPECT_TRUE(SameContent(ReadBytes(path), old));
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
  const forms::BmpImage exported = forms::DecodeBmp(ReadBytes(path));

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

// Run by png-read-with-imagemagick: writes the chart on white as chart.bmp and as chart.png into
// LODRAV_PICTURE_FOLDER (the script compares the two with a reader that is not ours).
TEST_F(PictureFile, ForAnotherReader) {
  const char* target = std::getenv("LODRAV_PICTURE_FOLDER");
  if (!target || !*target) GTEST_SKIP() << "LODRAV_PICTURE_FOLDER is not set";
  const std::wstring folder = Utf16(target);
  chart_->SetColor(forms::clWhite);
  EXPECT_EQ(Save(Format::Bmp, folder + L"\\chart.bmp"), "");
  chart_->SetColor(forms::clBtnFace);
  EXPECT_EQ(Save(Format::Png, folder + L"\\chart.png"), "");
}

}  // namespace
