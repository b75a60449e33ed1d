// The page control under real input: tabs chosen by the mouse and by the arrow keys in any order,
// and the tab row's pixels after a tab is hidden. SendInput and the screen's pixels need the
// desktop to themselves, so this program runs alone.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Form.h"
#include "forms/win32/Streaming.h"
#include "tests/wine/support/Input.h"
#include "tests/wine/support/Wait.h"

namespace {

const char* kPages = R"(object PagesForm: TPagesForm
  Left = 40
  Top = 40
  Width = 560
  Height = 300
  Caption = 'Zakladki'
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 530
    Height = 250
    ActivePage = Sheet3
    object Sheet1: TTabSheet
      Caption = 'Rozruch'
      OnShow = SheetShow
    end
    object Sheet2: TTabSheet
      Caption = 'Hamowanie Opuszczanie'
      OnShow = SheetShow
    end
    object Sheet3: TTabSheet
      Caption = 'Hamowanie Podnoszenie'
      OnShow = SheetShow
    end
  end
end
)";

// A top-level form with one page control of three sheets; every show of a sheet is logged.
class TPagesForm : public forms::TForm {
 public:
  explicit TPagesForm(forms::TComponent* owner) : TForm(owner) {
    forms::RegisterComponentClass<forms::TPageControl>("TPageControl");
    forms::RegisterComponentClass<forms::TTabSheet>("TTabSheet");
    forms::StreamContext context;
    context.Fields["Pages"] = [this](forms::TComponent* c) {
      Pages = dynamic_cast<forms::TPageControl*>(c);
      return Pages != nullptr;
    };
    context.NotifyHandlers["SheetShow"] = [this](forms::TObject* sender) {
      Shown.push_back(static_cast<forms::TTabSheet*>(sender)->TabIndex());
    };
    ReadDescription(kPages, "TPagesForm", context);
  }
  forms::TPageControl* Pages = nullptr;
  std::vector<int> Shown;  // tab index of each sheet shown, in order
};

// A real left click at a screen point.
void MouseClick(POINT screen) {
  EXPECT_TRUE(SendMouseClickAt(screen)) << "the click did not reach the test's window";
}

// A key pressed and released, with Ctrl held around it when `control`.
void KeyPress(WORD vk, bool control = false) {
  EXPECT_TRUE(SendKeyChord(control ? std::vector<WORD>{VK_CONTROL} : std::vector<WORD>{}, vk))
      << "the keys did not reach the test's window";
}

class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TPagesForm(forms::Application);
    form->Show();
    PumpUntilIdle();
    ASSERT_TRUE(IsWindow(form->Handle()));
    SetForegroundWindow(form->Handle());
    PumpUntil([this] { return GetForegroundWindow() == form->Handle(); });
    PumpUntilIdle();
    ASSERT_EQ(GetForegroundWindow(), form->Handle());
    form->Shown.clear();
  }
  void TearDown() override {
    delete form;
    PumpUntilIdle();
  }

  HWND Tabs() const { return form->Pages->Handle(); }
  POINT TabCentre(int index) const { return TabCentreOnScreen(Tabs(), index); }
  int Selected() const { return static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0)); }
  // The tab the control shows selected, the one the page control reports, and the page shown.
  void ExpectTab(int tab, const std::string& how) const {
    EXPECT_EQ(Selected(), tab) << how;
    EXPECT_EQ(form->Pages->TabIndex(), tab) << how;
    ASSERT_NE(form->Pages->ActivePage(), nullptr) << how;
    EXPECT_EQ(form->Pages->ActivePage()->TabIndex(), tab) << how;
    EXPECT_TRUE(IsWindowVisible(form->Pages->ActivePage()->Handle())) << how;
    for (int i = 0; i < form->Pages->PageCount(); ++i) {
      if (form->Pages->Pages(i) != form->Pages->ActivePage()) {
        EXPECT_FALSE(IsWindowVisible(form->Pages->Pages(i)->Handle())) << how << ", page " << i;
      }
    }
  }

  // Pixels on screen in the tab row to the right of the second tab that differ from the
  // control's face colour: where a third tab, and nothing else, may be drawn.
  int StrayPixels() const {
    RECT tab{}, client{};
    SendMessageW(Tabs(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    GetClientRect(Tabs(), &client);
    const int left = tab.right + 3, width = client.right - left, height = tab.bottom - 3;
    if (width <= 0 || height <= 0) return -1;
    HDC screen = GetDC(Tabs());
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, left, 0, SRCCOPY);
    GdiFlush();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const DWORD faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int stray = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)
      if ((pixels[i] & 0xFFFFFF) != faceRgb) ++stray;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(Tabs(), screen);
    return stray;
  }

  TPagesForm* form = nullptr;
};

}  // namespace

TEST_F(PageControlTest, MouseAndArrowKeysChooseTabsInAnyOrder) {
  // Each step is a click on a tab or an arrow key on the focused tab row; a tab that changes
  // runs its show handler once, a step that changes nothing runs none.
  struct Step {
    const char* What;
    int Click;  // tab clicked, or -1 for the key
    WORD Key;
    int Tab;               // selected afterwards
    bool Control = false;  // Ctrl held with the key
  };
  const Step steps[] = {
      {"click 0", 0, 0, 0},
      {"click 1", 1, 0, 1},
      {"Right", -1, VK_RIGHT, 2},
      {"click 0 after Right", 0, 0, 0},
      {"click 1", 1, 0, 1},
      {"click 2", 2, 0, 2},
      {"Left", -1, VK_LEFT, 1},
      {"Left", -1, VK_LEFT, 0},
      {"Left at the first", -1, VK_LEFT, 0},
      {"click 2 soon after one on 2 (a double click)", 2, 0, 2},
      {"Right at the last", -1, VK_RIGHT, 2},
      {"click 1", 1, 0, 1},
      {"Right", -1, VK_RIGHT, 2},
      {"click 2 again", 2, 0, 2},
      {"Left", -1, VK_LEFT, 1},
      {"click 0", 0, 0, 0},
      {"Right", -1, VK_RIGHT, 1},
      {"click 1 again", 1, 0, 1},
      {"Ctrl+Tab", -1, VK_TAB, 2, true},
      {"click 0 after Ctrl+Tab", 0, 0, 0},
      {"Ctrl+Tab", -1, VK_TAB, 1, true},
      {"Right after Ctrl+Tab", -1, VK_RIGHT, 2},
      {"Ctrl+Tab at the last", -1, VK_TAB, 0, true},
      {"click 2", 2, 0, 2},
  };
  int previous = Selected();
  for (const Step& s : steps) {
    form->Shown.clear();
    if (s.Click >= 0) {
      MouseClick(TabCentre(s.Click));
    } else {
      ASSERT_EQ(GetFocus(), Tabs()) << s.What;
      KeyPress(s.Key, s.Control);
    }
    ExpectTab(s.Tab, s.What);
    const std::vector<int> expected =
        s.Tab == previous ? std::vector<int>{} : std::vector<int>{s.Tab};
    EXPECT_EQ(form->Shown, expected) << s.What;
    previous = s.Tab;
  }
}

TEST_F(PageControlTest, AHiddenTabLeavesNothingDrawnInTheTabRow) {
  // As a chart window does when rotational results arrive after it showed all three tabs: the
  // second caption gets shorter and the third tab (selected and painted) is hidden.
  ASSERT_EQ(Selected(), 2);
  UpdateWindow(form->Handle());
  PumpUntilIdle();
  ASSERT_GT(StrayPixels(), 0) << "the third tab should be drawn before it is hidden";
  form->Pages->Pages(1)->SetCaption("Hamowanie");
  form->Pages->Pages(2)->SetTabVisible(false);
  PumpUntilIdle();
  ExpectTab(1, "after hiding the selected third tab");
  EXPECT_EQ(StrayPixels(), 0) << "pixels of the hidden tab are left to the right of the last tab";
  // Shown again, it is drawn again.
  form->Pages->Pages(2)->SetTabVisible(true);
  PumpUntilIdle();
  EXPECT_GT(StrayPixels(), 0);
}

TEST_F(PageControlTest, TabsHiddenAndShownBeforeTheSelectedOneKeepItSelected) {
  // The selected third tab stays selected, wherever the tabs before it come and go; a click then
  // still chooses the tab under it.
  ASSERT_EQ(Selected(), 2);
  struct Step {
    int Sheet;
    bool Visible;
    int Tab;  // of the third sheet afterwards
  };
  const Step steps[] = {{0, false, 1}, {1, false, 0}, {0, true, 1}, {1, true, 2}};
  for (const Step& s : steps) {
    const std::string how =
        std::string(s.Visible ? "showing" : "hiding") + " sheet " + std::to_string(s.Sheet + 1);
    form->Pages->Pages(s.Sheet)->SetTabVisible(s.Visible);
    PumpUntilIdle();
    EXPECT_EQ(form->Pages->ActivePage(), form->Pages->Pages(2)) << how;
    ExpectTab(s.Tab, how);
  }
  EXPECT_TRUE(form->Shown.empty());
  MouseClick(TabCentre(0));
  ExpectTab(0, "click after the tabs came back");
}
