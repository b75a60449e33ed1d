// The chart window in a real MDI host: adoption of the host's application object and its restore
// at unload, windows and Child, closing, the laid-out controls and the merged menu.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/support/Host.h"

namespace {

// Position and size of a control in its parent's client area.
RECT BoundsInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  // A RECT is laid out as two POINTs, so a count of 2 moves both corners from screen to parent
  // coordinates in one call.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The ASSERT leaves only this helper, so after a null handle the calling test goes on with its
// next control. `what` goes into each message because many controls share these lines.
void ExpectBounds(HWND hwnd, int left, int top, int width, int height, const char* what) {
  ASSERT_NE(hwnd, nullptr) << what;
  RECT r = BoundsInParent(hwnd);
  EXPECT_EQ(r.left, left) << what;
  EXPECT_EQ(r.top, top) << what;
  EXPECT_EQ(r.right - r.left, width) << what;
  EXPECT_EQ(r.bottom - r.top, height) << what;
}

// Captions of one menu level, by position. Submenus are not entered; a caller passes GetSubMenu
// for those. GetMenuItemCount gives -1 for a handle that is no menu, so the loop does not run and
// the list is empty.
std::vector<std::wstring> MenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t buffer[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), buffer, 128, MF_BYPOSITION);
    texts.push_back(buffer);
  }
  return texts;
}

// Closing frees the form, so a test must not use `window` after this call; whatever it still
// needs, such as the handle, it has to read before.
void CloseWindow(TChild* window) {
  EXPECT_TRUE(CloseAndWait(window->Handle())) << "the chart window did not close";
}

// Counts the open chart windows through their owner: ShowMDIChildForm makes the adopted
// application object own them, so they are among its components. The cast gives null for
// components of another type.
int CountLibraryWindows(forms::TApplication* app) {
  int n = 0;
  for (int i = 0; i < app->ComponentCount(); ++i)
    if (dynamic_cast<TChild*>(app->Components(i))) ++n;
  return n;
}

}  // namespace

// Follows two application objects through a load and an unload: the one the library makes for
// itself and the host's. In the event log a second value of 1 marks a creation and 0 a
// destruction.
TEST(Embedding, AdoptsTheHostApplicationAndGivesTheOwnOneBackAtUnload) {
  Frame();
  forms::TApplication* host = forms::Application;
  // The log covers the whole process, earlier tests included, so the test compares its growth and
  // not its absolute size.
  size_t before = ApplicationEvents::Log().size();
  Library lib;
  ASSERT_TRUE(lib.Module);
  // Loading made the library's own application object.
  ASSERT_EQ(ApplicationEvents::Log().size(), before + 1);
  forms::TApplication* own = ApplicationEvents::Log().back().first;
  EXPECT_EQ(ApplicationEvents::Log().back().second, 1);
  EXPECT_NE(own, host);

  lib.ShowMDIChildForm(host);
  TChild* first = *lib.Child;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner(), host);
  // A later call with another object ignores it: the adopted object stays in force.
  forms::TApplication other;
  // `other` is a valid object that owns nothing. Had the library switched to it, the new window
  // would be among its components and the count below would be 1.
  lib.ShowMDIChildForm(&other);
  TChild* second = *lib.Child;
  EXPECT_EQ(second->Owner(), host);
  EXPECT_EQ(other.ComponentCount(), 0);
  CloseWindow(second);
  CloseWindow(first);

  // Both windows are closed by now, which is the expected calling order; unloading with open
  // windows has a test of its own.
  lib.Unload();
  // `own` points to a freed object here. It is only compared with the addresses in the log, never
  // followed.
  EXPECT_TRUE(ApplicationEvents::Destroyed(own));
  EXPECT_FALSE(ApplicationEvents::Destroyed(host));
  EXPECT_EQ(forms::Application, host);
  EXPECT_EQ(host->MainForm(), Frame());
}

// ShowMDIChildForm is not called here, so no host object was adopted and there is nothing to
// restore. The library must still free its own object and leave the host's alone.
TEST(Embedding, UnloadWithoutAWindowFreesOnlyTheOwnObject) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  forms::TApplication* own = ApplicationEvents::Log().back().first;
  lib.Unload();
  EXPECT_TRUE(ApplicationEvents::Destroyed(own));
  EXPECT_FALSE(ApplicationEvents::Destroyed(forms::Application));
}

TEST(Windows, ChildDesignatesTheNewestAndRysujFillsOnlyIt) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  TChild* windows[3];
  // The loop variable is a reference to the array element, so each new window's address is kept
  // before the next call moves Child on.
  for (TChild*& w : windows) {
    lib.ShowMDIChildForm(forms::Application);
    w = *lib.Child;
    ASSERT_NE(w, nullptr);
  }
  EXPECT_NE(windows[0], windows[1]);
  EXPECT_NE(windows[1], windows[2]);
  EXPECT_EQ(*lib.Child, windows[2]);
  EXPECT_EQ(CountLibraryWindows(forms::Application), 3);

  // The fifth argument of Rysuj, 2, selects Chart2, and the last, 3, is the number of points,
  // which is why Series(0) must count 3 below. The state array has 40000 values although only a
  // few are drawn: the soak test places curves in it at offsets 10000 and 30000.
  double t[3] = {0, 1, 2}, link[3] = {5, 6, 7};
  std::vector<double> state(40000, 1.0);
  lib.Rysuj(0, t, link, state.data(), 2, 2, 3);
  EXPECT_EQ(windows[2]->Chart2->Series(0)->Count(), 3);
  EXPECT_EQ(windows[0]->Chart2->Series(0)->Count(), 0);
  EXPECT_EQ(windows[1]->Chart2->Series(0)->Count(), 0);

  // Closing an older window leaves Child alone; closing the newest clears it.
  CloseWindow(windows[0]);
  EXPECT_EQ(*lib.Child, windows[2]);
  CloseWindow(windows[2]);
  EXPECT_EQ(*lib.Child, nullptr);
  // windows[1] is still open at this point. Rysuj must raise all the same and not fall back to an
  // older window, since it draws only into the one Child designates.
  try {
    lib.Rysuj(0, t, link, state.data(), 2, 2, 3);
    ADD_FAILURE() << "Rysuj without a window did not raise";
  } catch (const forms::EInvalidOperation& error) {
    EXPECT_NE(error.Message().find("no chart window"), std::string::npos) << error.Message();
  }
  CloseWindow(windows[1]);
  EXPECT_EQ(CountLibraryWindows(forms::Application), 0);

  // A window after all were closed: Child designates it, the adoption is not repeated.
  size_t events = ApplicationEvents::Log().size();
  lib.ShowMDIChildForm(forms::Application);
  ASSERT_NE(*lib.Child, nullptr);
  EXPECT_EQ((*lib.Child)->Owner(), forms::Application);
  EXPECT_EQ(ApplicationEvents::Log().size(), events);
  CloseWindow(*lib.Child);
}

TEST(Windows, ClosingFreesTheWindowAndReleasesItsLibHandle) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  lib.ShowMDIChildForm(forms::Application);
  TChild* window = *lib.Child;
  // The handle is saved now because the form object cannot be asked for it once the window has
  // closed.
  HWND hwnd = window->Handle();
  // A module that nothing else in the process has loaded, so its release can be seen.
  const wchar_t* candidates[] = {L"hid.dll", L"msacm32.dll", L"avifil32.dll", L"mapi32.dll"};
  const wchar_t* spare = nullptr;
  for (const wchar_t* name : candidates)
    if (!spare && !GetModuleHandleW(name)) spare = name;
  ASSERT_NE(spare, nullptr);
  // LoadLibraryW takes the only reference to the module and the window becomes its owner. The test
  // does not free it, so the null from GetModuleHandleW after closing shows that the window did.
  window->SetLibHandle(LoadLibraryW(spare));
  EXPECT_NE(window->LibHandle(), nullptr);
  CloseWindow(window);
  EXPECT_FALSE(IsWindow(hwnd)) << "closed, not minimised";
  EXPECT_EQ(CountLibraryWindows(forms::Application), 0);
  EXPECT_EQ(GetModuleHandleW(spare), nullptr) << "LibHandle was not released";

  // With LibHandle null nothing is released: the library itself stays loaded.
  lib.ShowMDIChildForm(forms::Application);
  CloseWindow(*lib.Child);
  // GetModuleHandleW adds no reference, so this check does not itself keep the library loaded.
  EXPECT_EQ(GetModuleHandleW(L"lodravdll.dll"), lib.Module);
}

// Compares the live Win32 controls with the designed layout, mostly by asking the windows
// themselves, so a property that was stored but never reached its control is noticed. Positions
// are relative to each control's own parent.
TEST(Layout, ControlsStandWhereTheDescriptionPutsThem) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  lib.ShowMDIChildForm(forms::Application);
  TChild* w = *lib.Child;
  HWND window = w->Handle();
  EXPECT_EQ(Text(window), L"Lodrav");
  EXPECT_EQ(GetParent(window), Frame()->ClientHandle());
  EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));

  HWND tabs = w->PageControl1->Handle();
  EXPECT_EQ(ClassOf(tabs), L"SysTabControl32");
  ExpectBounds(tabs, 1, 112, 1020, 585, "PageControl1");
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  const wchar_t* captions[3] = {L"Rozruch", L"Hamowanie opuszczanie", L"Hamowanie podnoszenie"};
  for (int i = 0; i < 3; ++i) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), captions[i]);
  }
  // The index counts from 0, so 2 is the third tab; its sheet must be the visible one.
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(IsWindowVisible(w->TabSheet3->Handle()));
  EXPECT_FALSE(IsWindowVisible(w->TabSheet1->Handle()));

  // Captions are compared exactly, trailing blanks included: GroupBox1 and GroupBox2 end in one,
  // GroupBox3 and GroupBox4 do not. A null className skips the class check, as for the charts.
  struct Box {
    forms::TWinControl* control;
    const wchar_t* className;
    std::string caption;
    int left, top, width, height;
  } boxes[] = {
      {w->GroupBox1, L"Button", "Dane na lodravie ", 16, 8, 169, 89},
      {w->CheckBox1, L"Button", "Prędkość pierwszej masy", 8, 16, 145, 17},
      {w->CheckBox2, L"Button", "Prędkość drugiej masy", 8, 40, 137, 17},
      {w->CheckBox3, L"Button", "Siła w więzi sprężystej", 8, 64, 137, 17},
      {w->ListBox1, L"ListBox", "", 192, 14, 145, 84},
      {w->GroupBox2, L"Button", "Czas symulacji ", 0, 0, 1009, 41},
      {w->GroupBox3, L"Button", "Czas symulacji", 0, 0, 1009, 41},
      {w->GroupBox4, L"Button", "Czas symulacji", 0, 0, 1009, 41},
      {w->Chart1, nullptr, "", 0, 40, 1009, 513},
      {w->Chart2, nullptr, "", 0, 40, 1009, 513},
      {w->Chart3, nullptr, "", 0, 40, 1009, 513},
  };
  for (const Box& b : boxes) {
    HWND h = b.control->Handle();
    if (b.className) {
      // Windows treats class names without regard to case, so the comparison does too.
      EXPECT_EQ(_wcsicmp(ClassOf(h).c_str(), b.className), 0) << b.control->Name();
    }
    EXPECT_EQ(Text(h), Utf16(b.caption)) << b.control->Name();
    ExpectBounds(h, b.left, b.top, b.width, b.height, b.control->Name().c_str());
  }
  for (forms::TTrackBar* bar : {w->TrackBar1, w->TrackBar2, w->TrackBar3}) {
    HWND h = bar->Handle();
    EXPECT_EQ(ClassOf(h), L"msctls_trackbar32");
    ExpectBounds(h, 2, 15, 1005, 24, bar->Name().c_str());
    EXPECT_EQ(SendMessageW(h, TBM_GETRANGEMIN, 0, 0), 0);
    // The soak test counts points per page down from this same 10000: once a bar has moved, its
    // chart shows 10000 - Position.
    EXPECT_EQ(SendMessageW(h, TBM_GETRANGEMAX, 0, 0), 10000);
    EXPECT_EQ(SendMessageW(h, TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessageW(h, TBM_GETLINESIZE, 0, 0), 1);
    EXPECT_EQ(SendMessageW(h, TBM_GETPAGESIZE, 0, 0), 2);
  }
  for (forms::TCheckBox* box : {w->CheckBox1, w->CheckBox2, w->CheckBox3})
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // The list is painted on the window's grey, not on white.
  HDC dc = GetDC(w->ListBox1->Handle());
  // The message a list box sends to its parent before painting. Sending it by hand yields the
  // brush the parent would supply, so the colour can be checked without reading pixels.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(w->ListBox1->Handle()), WM_CTLCOLORLISTBOX,
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w->ListBox1->Handle())));
  ReleaseDC(w->ListBox1->Handle(), dc);
  LOGBRUSH lb{};
  ASSERT_TRUE(GetObjectW(brush, sizeof lb, &lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(SendMessageW(w->ListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
  // Without LBS_SORT the lines stay in the order in which they were added.
  EXPECT_EQ(GetWindowLongW(w->ListBox1->Handle(), GWL_STYLE) & LBS_SORT, 0);

  // Tab order: the page control, the shown page's track bar, the check boxes, the list.
  std::vector<forms::TWinControl*> stops;
  // TrackBar1 and TrackBar2 must be missing from the result, as their pages are hidden while the
  // third tab is selected.
  w->CollectTabStops(stops);
  std::vector<forms::TWinControl*> expected = {w->PageControl1, w->TrackBar3, w->CheckBox1,
                                               w->CheckBox2,    w->CheckBox3, w->ListBox1};
  EXPECT_EQ(stops, expected);

  // All nine series switched off; the charts' settings.
  for (chart::TChart* chart : {w->Chart1, w->Chart2, w->Chart3}) {
    // Fatal on a mismatch, because the lines below index the series up to 2.
    ASSERT_EQ(chart->SeriesCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(chart->Series(i)->Active()) << chart->Name() << i;
    EXPECT_EQ(chart->Series(0)->SeriesColor(), 0x0000FFu);
    EXPECT_EQ(chart->Series(1)->SeriesColor(), 0x008000u);
    EXPECT_EQ(chart->Series(2)->SeriesColor(), 0xFF0000u);
    EXPECT_EQ(chart->TitleText(), "");
    EXPECT_EQ(chart->LeftAxisTitle(), "");
    EXPECT_EQ(chart->Model().BottomAxis().Title(), "t [s]");
    EXPECT_EQ(chart->Color(), forms::clBtnFace);
  }
  // These are the designed page sizes. The track bars already stand at 0, yet 10000 - 0 does not
  // apply until a bar is moved.
  EXPECT_EQ(w->Chart1->MaxPointsPerPage(), 27);
  EXPECT_EQ(w->Chart2->MaxPointsPerPage(), 0);
  EXPECT_EQ(w->Chart3->MaxPointsPerPage(), 0);
  EXPECT_EQ(w->Chart1->Model().LeftAxis().LabelsSize(), 35);
  EXPECT_EQ(w->Chart3->Model().LeftAxis().TickLength(), 4);
  EXPECT_EQ(w->ResultKind(), 0);
  EXPECT_EQ(w->LibHandle(), nullptr);
  CloseWindow(w);
}

TEST(Menu, TheWindowsMenuIsMergedIntoTheFrameWhileItIsActive) {
  TestFrame* frame = Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  HWND frameWindow = frame->Handle();
  auto own = MenuTexts(GetMenu(frameWindow));
  EXPECT_EQ(own, (std::vector<std::wstring>{L"Plik", L"Okno"}));

  lib.ShowMDIChildForm(forms::Application);
  PumpUntilIdle();
  HMENU bar = GetMenu(frameWindow);
  std::vector<std::wstring> merged = MenuTexts(bar);
  // A maximised child would add its system menu; ours is not maximised.
  EXPECT_EQ(merged, (std::vector<std::wstring>{L"Plik", L"Okno"}));
  // The bar still has two items and the first now holds only the window's entry, so the window's
  // "Plik" took the place of the frame's instead of standing beside it.
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0)), (std::vector<std::wstring>{L"Eksportuj lodrav"}));
  // The frame's window list still works: the window shows in "Okno".
  auto windowList = MenuTexts(GetSubMenu(bar, 1));
  // Searched as a substring, because Windows puts a number before each title in an MDI window
  // list.
  EXPECT_NE(
      std::find_if(windowList.begin(), windowList.end(),
                   [](const std::wstring& s) { return s.find(L"Lodrav") != std::wstring::npos; }),
      windowList.end());

  CloseWindow(*lib.Child);
  PumpUntilIdle();
  // The bar is fetched again rather than reusing the earlier handle, as the frame's menu may have
  // changed with the close.
  bar = GetMenu(frameWindow);
  EXPECT_EQ(MenuTexts(bar), own);
  // The captions on the bar are the same with and without a chart window, so this submenu is what
  // proves that the frame's own menu is back.
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0)), (std::vector<std::wstring>{L"Nowy"}));
}

TEST(Embedding, UnloadingWithOpenWindowsClosesThemFirst) {
  Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  lib.ShowMDIChildForm(forms::Application);
  lib.ShowMDIChildForm(forms::Application);
  // Only the newest window's handle is kept; the component count below covers the other one.
  HWND hwnd = (*lib.Child)->Handle();
  ASSERT_EQ(CountLibraryWindows(forms::Application), 2);
  // From here on lib.Child points into an unloaded module, so the checks use only the saved handle
  // and the host's own objects.
  lib.Unload();  // outside the calling order: the windows must not outlive their code
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(CountLibraryWindows(forms::Application), 0);
  PumpUntilIdle();
  EXPECT_EQ(MenuTexts(GetMenu(Frame()->Handle())), (std::vector<std::wstring>{L"Plik", L"Okno"}));
}
