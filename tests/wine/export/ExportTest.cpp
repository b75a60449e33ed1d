// The export command of a chart window in a real MDI host: the menu item of the frame's merged menu
// bar runs it, the real save dialog is answered from a timer, and the written files are read back.
// clang-format off
#include <windows.h>  // before commctrl.h, which needs its types
// clang-format on
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/win32/GdiSurface.h"
#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/Graphics.h"
#include "forms/win32/Text.h"
#include "tests/wine/support/Files.h"
#include "tests/wine/support/Host.h"
#include "tests/wine/support/Input.h"

namespace {

constexpr int kFileNameField = 0x47c;  // the name box of the Explorer-style dialog
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;  // pixels as 0x00RRGGBB
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kCurveColours[3] = {kRed, kGreen, kBlue};

// How the save dialog is to be answered, and what was seen of it and of the boxes that followed.
struct DialogScript {
  std::optional<std::wstring> typed;  // put into the name box before answering; none keeps it
  bool confirm = true;                // IDOK, else IDCANCEL

  bool dialogSeen = false;
  std::wstring initialName;  // the name box as the dialog opened
  bool refused = false;      // the dialog was still open after IDOK (and was then cancelled)
  std::vector<std::wstring> boxTexts;  // message boxes seen after the answer, in order
  std::vector<std::wstring> boxTitles;
  bool timedOut = false;

  bool answered = false;
  ULONGLONG started = GetTickCount64();
};

DialogScript* activeScript = nullptr;

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM found) {
  if (IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770")
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> VisibleDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring MessageBoxText(HWND box) {
  std::wstring text;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (_wcsicmp(ClassOf(c).c_str(), L"Static") == 0 && !Text(c).empty()) text += Text(c);
  return text;
}

std::wstring FieldText(HWND dialog, int id) {
  wchar_t buffer[1024] = {};
  GetDlgItemTextW(dialog, id, buffer, 1024);
  return buffer;
}

// Runs from a timer inside whichever modal loop is current (the save dialog, a box over it, or
// the message box of the application's error report) until the command has returned.
void DialogStep() {
  DialogScript* s = activeScript;
  if (!s) return;
  std::vector<HWND> dialogs = VisibleDialogs();
  HWND saveDialog = nullptr;
  bool boxOpen = false;
  for (HWND w : dialogs) {
    if (GetDlgItem(w, kFileNameField)) {
      saveDialog = w;
    } else if (s->answered) {
      s->boxTexts.push_back(MessageBoxText(w));
      s->boxTitles.push_back(Text(w));
      PostMessageW(w, WM_COMMAND, IDOK, 0);
      boxOpen = true;
    }
  }
  if (saveDialog && !boxOpen) {
    if (!s->answered) {
      s->dialogSeen = true;
      s->initialName = FieldText(saveDialog, kFileNameField);
      if (s->typed) SetDlgItemTextW(saveDialog, kFileNameField, s->typed->c_str());
      PostMessageW(saveDialog, WM_COMMAND, s->confirm ? IDOK : IDCANCEL, 0);
      s->answered = true;
    } else if (IsWindowEnabled(saveDialog)) {
      s->refused = true;
      PostMessageW(saveDialog, WM_COMMAND, IDCANCEL, 0);
    }
  }
  // Then every dialog ends, so that the test fails instead of hanging.
  if (GetTickCount64() - s->started > kDialogWaitMs) {
    s->timedOut = true;
    for (HWND w : dialogs) PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  RunSoon(20, DialogStep);
}

UINT FindCommand(HMENU menu, const std::wstring& caption) {
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (UINT id = FindCommand(sub, caption)) return id;
    } else if (caption == text) {
      return GetMenuItemID(menu, i);
    }
  }
  return 0;
}

int CountColour(const forms::BmpImage& image, const chart::Rect& r, std::uint32_t colour) {
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.Height); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.Width); ++x)
      if (image.Pixels[static_cast<size_t>(y) * image.Width + x] == colour) ++n;
  return n;
}

std::uint32_t ButtonFacePixel() {
  COLORREF c = GetSysColor(COLOR_BTNFACE);
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Three runs of 2000 samples whose curves are apart, so each colour can be found in the picture.
struct Samples {
  std::vector<double> time = std::vector<double>(2000);
  std::vector<double> link = std::vector<double>(2000);
  std::vector<double> state = std::vector<double>(40000);
  Samples() {
    for (int i = 0; i < 2000; ++i) {
      time[i] = i * 0.002;
      link[i] = 3 + std::sin(time[i] * 5);
      state[10000 + i] = 1 + 0.5 * std::cos(time[i] * 3);
      state[30000 + i] = -2 + std::sin(time[i] * 2);
    }
  }
};

class ChartExport : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = Frame();
    ASSERT_TRUE(lib_.Module);
    lib_.ShowMDIChildForm(forms::Application);
    PumpUntilIdle();
    child_ = *lib_.Child;
    ASSERT_NE(child_, nullptr);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"lodrav-export-" + std::to_wstring(GetCurrentProcessId()) +
              L"-" + Utf16(::testing::UnitTest::GetInstance()->current_test_info()->name());
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    forms::Application->OnException = [this](const std::exception& error) {
      errors_.push_back(error.what());
      fileCreateErrors_ += dynamic_cast<const forms::EFCreateError*>(&error) != nullptr;
    };
  }

  void TearDown() override {
    forms::Application->OnException = nullptr;
    if (child_ && IsWindow(child_->Handle())) {
      EXPECT_TRUE(CloseAndWait(child_->Handle()));
    }
    RemoveTree(folder_);
  }

  std::wstring In(const std::wstring& name) const { return folder_ + L"\\" + name; }

  // Loads all three runs as translational results (every tab visible).
  void LoadAll(int kind = 2) {
    for (int scenario = 1; scenario <= 3; ++scenario)
      lib_.Rysuj(0, samples_.time.data(), samples_.link.data(), samples_.state.data(), scenario,
                 kind, 2000);
    PumpUntilIdle();
  }

  void SelectTab(int index) {
    ClickTab(child_->PageControl1->Handle(), index);
    PumpUntilIdle();
  }

  void Tick(forms::TCheckBox* box) {
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    PumpUntilIdle();
  }

  // Chooses the menu item as the user would and answers the dialog by `script`.
  DialogScript Export(DialogScript script) {
    UINT command = FindCommand(GetMenu(frame_->Handle()), L"Eksportuj lodrav");
    EXPECT_NE(command, 0u) << "no export item in the frame's menu bar";
    activeScript = &script;
    RunSoon(20, DialogStep);
    SendMessageW(frame_->Handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    activeScript = nullptr;
    EXPECT_TRUE(script.dialogSeen) << "the save dialog did not open";
    EXPECT_FALSE(script.timedOut) << "the dialog or a box did not close";
    return script;
  }
  DialogScript ExportAs(const std::wstring& typed) {
    DialogScript s;
    s.typed = typed;
    return Export(s);
  }

  forms::BmpImage Decoded(const std::wstring& path) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    try {
      return forms::DecodeBmp(bytes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << forms::Narrow(path) << ": " << e.what();
      return {};
    }
  }

  chart::ChartLayout LayoutOf(chart::TChart* chart) {
    forms::TBitmap scratch(chart->Width(), chart->Height());
    chart::GdiSurface surface(scratch.Canvas());
    return chart->Model().ComputeLayout(surface, {chart->Width(), chart->Height()});
  }

  // The chart's panel as the screen shows it, just inside the bevels, once it has painted.
  std::uint32_t PanelOnScreen(chart::TChart* chart) {
    RedrawWindow(chart->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(chart->Handle());
    COLORREF c = GetPixel(dc, 6, 6);
    ReleaseDC(chart->Handle(), dc);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

  TestFrame* frame_ = nullptr;
  Library lib_;
  TChild* child_ = nullptr;
  std::wstring folder_;
  Samples samples_;
  std::vector<std::string> errors_;
  int fileCreateErrors_ = 0;
};

TEST_F(ChartExport, WritesTheChartOfTheSelectedTab) {
  LoadAll();
  chart::TChart* charts[3] = {child_->Chart1, child_->Chart2, child_->Chart3};
  forms::TCheckBox* boxes[3] = {child_->CheckBox1, child_->CheckBox2, child_->CheckBox3};
  // Each chart draws one curve of its own colour: red on the first, green, blue on the third.
  for (int tab = 0; tab < 3; ++tab) {
    SelectTab(tab);
    Tick(boxes[tab]);
  }
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    SelectTab(tab);
    ASSERT_EQ(child_->PageControl1->TabIndex(), tab);
    std::wstring name = L"tab" + std::to_wstring(tab) + L".bmp";
    ExportAs(In(name));
    forms::BmpImage image = Decoded(In(name + L".BMP"));
    ASSERT_EQ(image.Width, 1009);
    ASSERT_EQ(image.Height, 513);
    chart::Rect plot = LayoutOf(charts[tab]).PlotRect;
    for (int c = 0; c < 3; ++c) {
      if (c == tab)
        EXPECT_GT(CountColour(image, plot, kCurveColours[c]), 200) << "colour " << c;
      else
        EXPECT_EQ(CountColour(image, plot, kCurveColours[c]), 0) << "colour " << c;
    }
    EXPECT_EQ(charts[tab]->Color(), forms::clBtnFace);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ChartExport, WithTheThirdTabHiddenTheIndexNamesTheFirstTwoCharts) {
  for (int scenario = 1; scenario <= 2; ++scenario)
    lib_.Rysuj(0, samples_.time.data(), samples_.link.data(), samples_.state.data(), scenario, 1,
               2000);
  PumpUntilIdle();
  ASSERT_FALSE(child_->TabSheet3->TabVisible());
  ASSERT_EQ(SendMessageW(child_->PageControl1->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
  SelectTab(0);
  Tick(child_->CheckBox1);  // red on Chart1
  SelectTab(1);
  Tick(child_->CheckBox2);  // green on Chart2
  chart::TChart* charts[2] = {child_->Chart1, child_->Chart2};
  for (int tab = 0; tab < 2; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    SelectTab(tab);
    ASSERT_EQ(child_->PageControl1->TabIndex(), tab);
    std::wstring name = L"kind1-" + std::to_wstring(tab) + L".bmp";
    ExportAs(In(name));
    forms::BmpImage image = Decoded(In(name + L".BMP"));
    chart::Rect plot = LayoutOf(charts[tab]).PlotRect;
    EXPECT_GT(CountColour(image, plot, kCurveColours[tab]), 200);
    EXPECT_EQ(CountColour(image, plot, kCurveColours[1 - tab]), 0);
    EXPECT_EQ(CountColour(image, plot, kBlue), 0);
  }
}

// The picture is a standard BMP of the chart's laid-out size, on white, with the active curves,
// the blue title and a legend swatch per curve, though the window shows only part of the chart.
TEST_F(ChartExport, WritesAStandardBitmapOfTheWholeChartOnWhite) {
  LoadAll();
  SelectTab(0);
  Tick(child_->CheckBox1);
  Tick(child_->CheckBox2);
  Tick(child_->CheckBox3);
  SetWindowPos(child_->Handle(), nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOMOVE);
  PumpUntilIdle();
  RECT client{};
  GetClientRect(child_->Handle(), &client);
  ASSERT_LT(client.right, 1009);
  ASSERT_LT(client.bottom, 513);

  ExportAs(In(L"whole"));
  std::vector<std::uint8_t> bytes = ReadFileBytes(In(L"whole.bmp.BMP"));
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Read32(bytes, 2), bytes.size());  // bfSize
  EXPECT_EQ(Read32(bytes, 14), 40u);          // biSize
  EXPECT_EQ(static_cast<int>(Read32(bytes, 18)), 1009);
  EXPECT_EQ(static_cast<int>(Read32(bytes, 22)), 513);  // positive: rows bottom-up
  EXPECT_EQ(bytes[26] | (bytes[27] << 8), 1);           // planes
  const int depth = bytes[28] | (bytes[29] << 8);
  EXPECT_TRUE(depth == 24 || depth == 32) << depth;
  EXPECT_EQ(Read32(bytes, 30), 0u);  // BI_RGB
  const std::uint32_t rowBytes = (1009u * depth / 8 + 3) / 4 * 4;
  EXPECT_EQ(Read32(bytes, 10) + rowBytes * 513, bytes.size());  // pixels right after the headers

  forms::BmpImage image = Decoded(In(L"whole.bmp.BMP"));
  ASSERT_EQ(image.Width, 1009);
  ASSERT_EQ(image.Height, 513);
  chart::ChartLayout layout = LayoutOf(child_->Chart1);
  const std::uint32_t face = ButtonFacePixel();
  ASSERT_NE(face, kWhite);
  // The panel inside the bevels, above the title, and the plotting area are white, not grey.
  chart::Rect margin{4, 4, 1009 - 4, layout.TitleRect.Top};
  ASSERT_GT(margin.Height(), 0);
  EXPECT_EQ(CountColour(image, margin, kWhite), margin.Width() * margin.Height());
  const chart::Rect& plot = layout.PlotRect;
  EXPECT_GT(CountColour(image, plot, kWhite), plot.Width() * plot.Height() * 8 / 10);
  EXPECT_EQ(CountColour(image, {0, 0, 1009, 513}, face), 0);
  for (std::uint32_t colour : kCurveColours) EXPECT_GT(CountColour(image, plot, colour), 200);
  EXPECT_GT(CountColour(image, layout.TitleRect, kBlue), 20);
  ASSERT_EQ(layout.Entries.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(CountColour(image, layout.Entries[i].Swatch, kCurveColours[i]), 0) << i;
  // The screen keeps its grey panel.
  EXPECT_EQ(child_->Chart1->Color(), forms::clBtnFace);
}

TEST_F(ChartExport, AChartWithoutActiveSeriesHasTitleAxesAndAnEmptyLegend) {
  LoadAll();
  SelectTab(2);
  ExportAs(In(L"empty.bmp"));
  forms::BmpImage image = Decoded(In(L"empty.bmp.BMP"));
  ASSERT_EQ(image.Width, 1009);
  chart::ChartLayout layout = LayoutOf(child_->Chart3);
  EXPECT_TRUE(layout.Entries.empty());
  const chart::Rect whole{0, 0, 1009, 513};
  EXPECT_GT(CountColour(image, layout.TitleRect, kBlue), 20);
  EXPECT_EQ(CountColour(image, whole, kBlue), CountColour(image, layout.TitleRect, kBlue));
  EXPECT_EQ(CountColour(image, whole, kRed), 0);
  EXPECT_EQ(CountColour(image, whole, kGreen), 0);
  // Axis lines just outside the plotting area, on its left and below it, and their labels.
  const chart::Rect& plot = layout.PlotRect;
  chart::Rect leftAxis{plot.Left - 2, plot.Top, plot.Left, plot.Bottom};
  chart::Rect bottomAxis{plot.Left, plot.Bottom, plot.Right, plot.Bottom + 2};
  EXPECT_GT(CountColour(image, leftAxis, 0), plot.Height() / 2);
  EXPECT_GT(CountColour(image, bottomAxis, 0), plot.Width() / 2);
  chart::Rect labels{4, plot.Top, plot.Left - 2, plot.Bottom};
  EXPECT_GT(CountColour(image, labels, 0), 20);
}

// Wine's dialog takes the extension of the selected filter ("*.bmp" gives "bmp") for a name typed
// without one; the handler then appends ".BMP" to whatever the dialog returned, whatever it ends
// with, and touches no file of the chosen name.
TEST_F(ChartExport, AppendsBmpToTheNameTheDialogReturns) {
  LoadAll();
  SelectTab(0);
  Tick(child_->CheckBox1);
  const std::string plain = "a file of the chosen name";
  const std::string picture = "an older picture";
  const std::string stale(3000000, 'z');  // longer than the export: replacing must truncate it
  struct Case {
    const wchar_t* typed;
    std::vector<std::pair<std::wstring, std::string>> existing;
    std::set<std::wstring> after;
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"wynik", {{L"wynik", plain}}, {L"wynik", L"wynik.bmp.BMP"}, L"wynik.bmp.BMP"},
      {L"x.bmp",
       {{L"x.bmp", picture}, {L"x.bmp.BMP", stale}},
       {L"x.bmp", L"x.bmp.BMP"},
       L"x.bmp.BMP"},
      {L"y.BMP", {}, {L"y.BMP.BMP"}, L"y.BMP.BMP"},
      {L"dane.txt", {}, {L"dane.txt.BMP"}, L"dane.txt.BMP"},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(forms::Narrow(c.typed));
    const std::wstring folder = In(L"row" + std::to_wstring(row++));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    for (const auto& [name, content] : c.existing) WriteFileBytes(folder + L"\\" + name, content);

    ExportAs(folder + L"\\" + c.typed);
    EXPECT_EQ(FilesIn(folder), c.after);
    for (const auto& [name, content] : c.existing) {
      if (name == c.written) continue;
      std::vector<std::uint8_t> bytes = ReadFileBytes(folder + L"\\" + name);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content) << forms::Narrow(name);
    }
    const std::vector<std::uint8_t> bytes = ReadFileBytes(folder + L"\\" + c.written);
    EXPECT_EQ(bytes.size(), Read32(bytes, 2));
    forms::BmpImage image = Decoded(folder + L"\\" + c.written);
    EXPECT_EQ(image.Width, 1009);
    EXPECT_EQ(image.Height, 513);
    EXPECT_EQ(child_->SaveDialog1->FileName, "");
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ChartExport, EveryExportStartsWithAnEmptyNameAndCancellingWritesNothing) {
  LoadAll();
  DialogScript first = ExportAs(In(L"first"));
  EXPECT_EQ(first.initialName, L"");
  DialogScript second = ExportAs(In(L"second"));
  EXPECT_EQ(second.initialName, L"");
  EXPECT_EQ(FilesIn(folder_), (std::set<std::wstring>{L"first.bmp.BMP", L"second.bmp.BMP"}));

  DialogScript cancelled;
  cancelled.typed = In(L"never");
  cancelled.confirm = false;
  cancelled = Export(cancelled);
  EXPECT_EQ(cancelled.initialName, L"");
  EXPECT_EQ(FilesIn(folder_), (std::set<std::wstring>{L"first.bmp.BMP", L"second.bmp.BMP"}));
  EXPECT_EQ(child_->SaveDialog1->FileName, "");
  EXPECT_EQ(child_->Chart3->Color(), forms::clBtnFace);
  EXPECT_TRUE(cancelled.boxTexts.empty());
  EXPECT_TRUE(errors_.empty());
}

// A file that cannot be created: the error reaches the application's handler with the export
// name, the chart stays white on screen and the dialog keeps the chosen name (also through a
// cancel and a turn of the tabs) until the next export works, which makes it grey again and
// empties the name.
TEST_F(ChartExport, AFileThatCannotBeCreatedIsReportedAndTheWindowCarriesOn) {
  LoadAll();
  SelectTab(1);
  Tick(child_->CheckBox2);
  HANDLE held = CreateFileW(In(L"held.bmp.BMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(held, "held", 4, &written, nullptr);
  ASSERT_TRUE(CreateDirectoryW(In(L"folder.bmp.BMP").c_str(), nullptr));
  struct Case {
    const char* what;
    std::wstring typed;
    std::wstring chosen;  // as the dialog returns it
  };
  const Case cases[] = {
      {"folder that does not exist", In(L"nope\\f"), In(L"nope\\f.bmp")},
      {"control character in the name", In(L"a\tb"), In(L"a\tb.bmp")},
      {"file held open without sharing", In(L"held.bmp"), In(L"held.bmp")},
      {"folder of the export name", In(L"folder.bmp"), In(L"folder.bmp")},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    fileCreateErrors_ = 0;
    const std::set<std::wstring> before = FilesIn(folder_);
    DialogScript failed = ExportAs(c.typed);
    const std::string exportName = forms::Narrow(c.chosen) + ".BMP";
    EXPECT_EQ(errors_, std::vector<std::string>{"Cannot create file " + exportName});
    EXPECT_EQ(fileCreateErrors_, 1);
    EXPECT_TRUE(failed.boxTexts.empty());
    EXPECT_EQ(child_->Chart2->Color(), forms::clWhite);
    EXPECT_EQ(PanelOnScreen(child_->Chart2), kWhite);
    EXPECT_EQ(child_->SaveDialog1->FileName, forms::Narrow(c.chosen));
    EXPECT_EQ(FilesIn(folder_), before);

    // Still usable: the tabs turn, and the dialog opens with the chosen name's file part.
    SelectTab(0);
    EXPECT_EQ(child_->PageControl1->TabIndex(), 0);
    SelectTab(1);
    DialogScript cancelled;
    cancelled.confirm = false;
    cancelled = Export(cancelled);
    EXPECT_EQ(cancelled.initialName, c.chosen.substr(c.chosen.rfind(L'\\') + 1));
    EXPECT_EQ(child_->SaveDialog1->FileName, forms::Narrow(c.chosen));
    EXPECT_EQ(PanelOnScreen(child_->Chart2), kWhite);

    const std::wstring next = L"next" + std::to_wstring(row++);
    DialogScript retried = ExportAs(In(next));
    EXPECT_EQ(retried.initialName, c.chosen.substr(c.chosen.rfind(L'\\') + 1));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(child_->SaveDialog1->FileName, "");
    EXPECT_EQ(child_->Chart2->Color(), forms::clBtnFace);
    EXPECT_EQ(PanelOnScreen(child_->Chart2), ButtonFacePixel());
    forms::BmpImage image = Decoded(In(next + L".bmp.BMP"));
    EXPECT_GT(CountColour(image, LayoutOf(child_->Chart2).PlotRect, kGreen), 200);
  }
  CloseHandle(held);
  std::vector<std::uint8_t> kept = ReadFileBytes(In(L"held.bmp.BMP"));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "held");
}

// Without OnException the application shows the error in a message box over the frame.
TEST_F(ChartExport, WithoutAnErrorHandlerTheFailureIsShownInAMessageBox) {
  LoadAll();
  forms::Application->OnException = nullptr;
  DialogScript failed = ExportAs(In(L"missing\\g"));
  const std::string exportName = forms::Narrow(In(L"missing\\g.bmp")) + ".BMP";
  ASSERT_EQ(failed.boxTexts.size(), 1u);
  EXPECT_EQ(failed.boxTexts[0], Utf16("Cannot create file " + exportName));
  EXPECT_EQ(failed.boxTitles[0], Utf16(forms::Application->Title));
  EXPECT_TRUE(IsWindow(child_->Handle()));
  EXPECT_EQ(child_->Chart3->Color(), forms::clWhite);
  EXPECT_EQ(child_->SaveDialog1->FileName, forms::Narrow(In(L"missing\\g.bmp")));

  DialogScript retried = ExportAs(In(L"ok"));
  EXPECT_EQ(retried.initialName, L"g.bmp");
  EXPECT_TRUE(retried.boxTexts.empty());
  EXPECT_EQ(FilesIn(folder_), std::set<std::wstring>{L"ok.bmp.BMP"});
  EXPECT_EQ(child_->SaveDialog1->FileName, "");
  EXPECT_EQ(child_->Chart3->Color(), forms::clBtnFace);
}

// Wine's dialog itself refuses names with / : < > | (it says so in a box of its own and stays
// open), so they never reach the export; cancelling then leaves everything as it was.
TEST_F(ChartExport, NamesTheDialogRefusesNeverReachTheExport) {
  LoadAll();
  for (const wchar_t* name : {L"a<b", L"a|b", L"a>b"}) {
    SCOPED_TRACE(forms::Narrow(name));
    DialogScript s = ExportAs(In(name));
    EXPECT_TRUE(s.refused);
    ASSERT_EQ(s.boxTexts.size(), 1u);
    EXPECT_NE(s.boxTexts[0].find(L"< > |"), std::wstring::npos) << forms::Narrow(s.boxTexts[0]);
    EXPECT_TRUE(FilesIn(folder_).empty());
    EXPECT_EQ(child_->SaveDialog1->FileName, "");
    EXPECT_EQ(child_->Chart3->Color(), forms::clBtnFace);
  }
  EXPECT_TRUE(errors_.empty());
}

// Run by export-read-by-imagemagick: exports a chart with three curves to the name given in
// LODRAV_EXPORT_NAME (the script then reads the file with a reader of its own).
TEST_F(ChartExport, ForAnotherReader) {
  const char* target = std::getenv("LODRAV_EXPORT_NAME");
  if (!target || !*target) GTEST_SKIP() << "LODRAV_EXPORT_NAME is not set";
  LoadAll();
  SelectTab(2);
  Tick(child_->CheckBox1);
  Tick(child_->CheckBox2);
  Tick(child_->CheckBox3);
  ExportAs(Utf16(target));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
