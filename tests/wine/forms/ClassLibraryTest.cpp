// The class library on its own: forms read from descriptions, errors in descriptions, errors inside
// window procedures, check boxes whose state set from code runs their click handler, work run in
// parallel, and text put on the clipboard in parts.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Clipboard.h"
#include "forms/win32/Form.h"
#include "forms/win32/Menus.h"
#include "forms/win32/Parallel.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Streaming.h"

namespace {

void RegisterClasses() {
  forms::RegisterComponentClass<forms::TCheckBox>("TCheckBox");
  forms::RegisterComponentClass<forms::TGroupBox>("TGroupBox");
}

// A small form whose description is given by the test.
class TBoxForm : public forms::TForm {
 public:
  TBoxForm(forms::TComponent* owner, const std::string& description) : TForm(owner) {
    RegisterClasses();
    forms::StreamContext context;
    context.Fields["Box"] = [this](forms::TComponent* c) {
      Box = dynamic_cast<forms::TCheckBox*>(c);
      return Box != nullptr;
    };
    context.NotifyHandlers["BoxClick"] = [this](forms::TObject*) {
      ++clicks;
      if (failOnClick) throw forms::Exception("The handler failed");
    };
    ReadDescription(description, "TBoxForm", context);
  }
  forms::TCheckBox* Box = nullptr;
  int clicks = 0;
  bool failOnClick = false;
};

const char* kGood = R"(object BoxForm: TBoxForm
  Caption = 'Boxes'
  Left = 10
  Top = 10
  Width = 300
  Height = 200
  object Box: TCheckBox
    Left = 8
    Top = 8
    Width = 120
    Height = 17
    Caption = 'Zaznacz'
    OnClick = BoxClick
  end
end
)";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

}  // namespace

TEST(FormDescription, NamesWhatIsUnknownAndWhere) {
  struct Case {
    std::string description;
    std::string message;
  } cases[] = {
      {Replace(kGood, "TCheckBox", "TCheckBoks"),
       "Form description, line 7: unknown class 'TCheckBoks'"},
      {Replace(kGood, "    Left = 8", "    Lewy = 8"),
       "Form description, line 8: unknown property 'Lewy' of TCheckBox"},
      {Replace(kGood, "OnClick = BoxClick", "OnClick = BoxKlik"),
       "Form description, line 13: unknown handler 'BoxKlik'"},
      {Replace(kGood, "object Box: TCheckBox", "object Pudelko: TCheckBox"),
       "Form description: no component for the field 'Box'"},
      {Replace(kGood, "object BoxForm: TBoxForm", "object BoxForm: TOtherForm"),
       "Form description, line 1: the description is of class 'TOtherForm', not 'TBoxForm'"},
      {Replace(kGood, "    Top = 8", "    Top = 'eight'"),
       "Form description, line 9: expected an integer, found string 'eight'"},
  };
  for (const Case& c : cases) {
    try {
      TBoxForm form(forms::Application, c.description);
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const forms::EFormDescriptionError& error) {
      EXPECT_EQ(error.Message().rfind(c.message, 0), 0u) << error.Message();
    }
  }
}

TEST(CheckBox, AStateSetFromCodeRunsTheClickHandlerOnlyWhenItChanges) {
  TBoxForm form(forms::Application, kGood);
  form.Show();
  form.Box->SetChecked(true);
  EXPECT_EQ(form.clicks, 1);
  form.Box->SetChecked(true);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(SendMessageW(form.Box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // A user's click toggles the real button and runs the same handler once.
  SendMessageW(form.Box->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.clicks, 2);
  EXPECT_FALSE(form.Box->Checked());
}

// While held, the button keeps the state it had; the handlers run for every change and see the
// box's own state; at the end the button shows the last state.
TEST(CheckBox, AHeldStateRunsEveryHandlerAndShowsOnlyTheLastState) {
  struct Case {
    const char* name;
    bool start;
    std::vector<bool> changes;
  } cases[] = {
      {"ClearedAndTickedAgain", true, {false, true}},
      {"Cleared", true, {false}},
      {"Ticked", false, {true}},
      {"TickedClearedTicked", false, {true, false, true}},
  };
  for (const Case& c : cases) {
    TBoxForm form(forms::Application, kGood);
    form.Show();
    form.Box->SetChecked(c.start);
    const int before = form.clicks;
    const LRESULT shown = c.start ? BST_CHECKED : BST_UNCHECKED;
    {
      const forms::TCheckBox::HeldState held({form.Box});
      for (bool state : c.changes) {
        form.Box->SetChecked(state);
        EXPECT_EQ(form.Box->Checked(), state) << c.name;
        EXPECT_EQ(SendMessageW(form.Box->Handle(), BM_GETCHECK, 0, 0), shown) << c.name;
      }
    }
    EXPECT_EQ(form.clicks - before, static_cast<int>(c.changes.size())) << c.name;
    EXPECT_EQ(SendMessageW(form.Box->Handle(), BM_GETCHECK, 0, 0),
              c.changes.back() ? BST_CHECKED : BST_UNCHECKED)
        << c.name;
    // A user's click after the scope toggles from the state shown.
    SendMessageW(form.Box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.Box->Checked(), !c.changes.back()) << c.name;
  }
}

TEST(WindowProcedure, AnErrorGoesToTheApplicationAndTheWindowStaysUsable) {
  TBoxForm form(forms::Application, kGood);
  form.Show();
  std::vector<std::string> reported;
  forms::Application->OnException = [&](const std::exception& e) { reported.push_back(e.what()); };
  form.failOnClick = true;
  SendMessageW(form.Box->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(reported, std::vector<std::string>{"The handler failed"});
  EXPECT_TRUE(IsWindow(form.Handle()));
  form.failOnClick = false;
  SendMessageW(form.Box->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(form.clicks, 2);
  forms::Application->OnException = nullptr;
}

namespace {

// What a window's destruction messages find bound to the window, seen from outside the library
// (a subclass of our own on the window).
struct DestroyWatch {
  bool sawDestroy = false;
  forms::TWinControl* boundAtDestroy = nullptr;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* watch = reinterpret_cast<DestroyWatch*>(data);
    if (message == WM_DESTROY) {
      watch->sawDestroy = true;
      watch->boundAtDestroy = forms::TWinControl::FromHandle(hwnd);
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, Proc, 1);
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  void Watch(HWND hwnd) { SetWindowSubclass(hwnd, Proc, 1, reinterpret_cast<DWORD_PTR>(this)); }
};

}  // namespace

TEST(TearDown, AWindowDestroyedByItsObjectNoLongerReachesIt) {
  // Freed from code, a form and a control are unbound before their windows go; a window that
  // goes while its object lives (the parent's window destroyed) still reaches that object.
  {
    auto* form = new TBoxForm(forms::Application, kGood);
    form->Show();
    DestroyWatch formWatch, boxWatch;
    formWatch.Watch(form->Handle());
    boxWatch.Watch(form->Box->Handle());
    forms::TCheckBox* box = form->Box;
    delete form;
    EXPECT_TRUE(formWatch.sawDestroy);
    EXPECT_EQ(formWatch.boundAtDestroy, nullptr) << "the form's window found its freed object";
    EXPECT_TRUE(boxWatch.sawDestroy);
    // The box was alive while its parent's window went.
    EXPECT_EQ(boxWatch.boundAtDestroy, box);
  }
  {
    TBoxForm form(forms::Application, kGood);
    form.Show();
    DestroyWatch boxWatch;
    HWND boxWindow = form.Box->Handle();
    boxWatch.Watch(boxWindow);
    delete form.Box;
    EXPECT_TRUE(boxWatch.sawDestroy);
    EXPECT_EQ(boxWatch.boundAtDestroy, nullptr) << "the box's window found its freed object";
    EXPECT_FALSE(IsWindow(boxWindow));
  }
}

namespace {

void HandleQueuedMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A form that a close frees, as an MDI child's close handler decides.
TBoxForm* FreedOnClose() {
  auto* form = new TBoxForm(forms::Application, kGood);
  form->OnClose = [](forms::TObject*, forms::TCloseAction& action) {
    action = forms::TCloseAction::caFree;
  };
  form->Show();
  return form;
}

}  // namespace

TEST(ModalLoop, AReleaseInsideNestedLoopsWaitsForTheOutermostThenTheMessageLoop) {
  TBoxForm* form = FreedOnClose();
  HWND hwnd = form->Handle();
  {
    forms::TForm::ModalLoop outer(form->Box);  // the loop of the form a component belongs to
    EXPECT_TRUE(outer.FormStays());
    {
      forms::TForm::ModalLoop inner(form);
      // A close dispatched inside the loops, as a dialog's loop dispatches a posted WM_CLOSE.
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      HandleQueuedMessages();
      EXPECT_TRUE(IsWindow(hwnd));
      EXPECT_FALSE(inner.FormStays());
      EXPECT_TRUE(form->Releasing());
    }
    HandleQueuedMessages();
    EXPECT_TRUE(IsWindow(hwnd)) << "freed before the outermost loop returned";
    EXPECT_FALSE(outer.FormStays());
  }
  // Not inside the code that opened the loop either: by the message loop, after it.
  EXPECT_TRUE(IsWindow(hwnd));
  HandleQueuedMessages();
  EXPECT_FALSE(IsWindow(hwnd)) << "the form was not freed";
}

namespace {

// Answers the open popup menu from a timer: what it showed, then the keys.
struct MenuAnswer {
  std::vector<UINT> keys;
  HWND closeFirst = nullptr;  // a window to post WM_CLOSE to while the menu is open
  std::vector<bool> checks;
  bool seen = false;
};
MenuAnswer* menuAnswer = nullptr;

// The popup menu this program shows (other programs on the desktop may show theirs).
HWND OwnVisibleMenu() {
  for (HWND w = FindWindowW(L"#32768", nullptr); w;
       w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = OwnVisibleMenu();
  if (!menuAnswer || !menu) return;  // the timer comes again
  KillTimer(nullptr, id);
  MenuAnswer& a = *menuAnswer;
  a.seen = true;
  HMENU items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
  for (int i = 0; items && i < GetMenuItemCount(items); ++i)
    a.checks.push_back(GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED);
  if (a.closeFirst) PostMessageW(a.closeFirst, WM_CLOSE, 0, 0);
  for (UINT key : a.keys) {
    PostMessageW(menu, WM_KEYDOWN, key, 0);
    PostMessageW(menu, WM_KEYUP, key, 0xC0000000);
  }
}

}  // namespace

TEST(PopupMenu, RunsTheChosenItemUnlessItsFormWasClosedMeanwhile) {
  struct Case {
    const char* what;
    bool closed;
    int clicks;
  };
  const Case cases[] = {{"chosen", false, 1}, {"chosen after a close", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBoxForm* form = FreedOnClose();
    HWND hwnd = form->Handle();
    auto* menu = new forms::TPopupMenu(form);
    int clicks = 0;
    for (const char* caption : {"Pierwsza", "Druga"}) {
      auto* item = new forms::TMenuItem(menu);
      item->SetCaption(caption);
      item->OnClick = [&clicks](forms::TObject*) { ++clicks; };
      menu->Add(item);
    }
    menu->Items(1)->SetChecked(true);
    MenuAnswer answer;
    answer.keys = {VK_DOWN, VK_DOWN, VK_RETURN};
    if (c.closed) answer.closeFirst = hwnd;
    menuAnswer = &answer;
    SetTimer(nullptr, 0, 20, AnswerMenu);
    RECT r;
    GetWindowRect(hwnd, &r);
    menu->Popup(r.left + 40, r.top + 40);
    menuAnswer = nullptr;
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(answer.checks, (std::vector<bool>{false, true}));
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_TRUE(IsWindow(hwnd)) << "freed inside the code that opened the menu";
    HandleQueuedMessages();
    EXPECT_EQ(IsWindow(hwnd) != FALSE, !c.closed);
    if (IsWindow(hwnd)) delete form;
  }
}

// Every part runs once, all at the same time (each waits until all have begun, so each has a
// thread of its own), the first on the calling thread; the first error in the parts' order comes
// back once all have finished.
TEST(Parallel, RunsEveryPartOnceAtTheSameTimeAndRaisesTheFirstError) {
  constexpr std::size_t kParts = 6;
  std::vector<DWORD> threads(kParts);
  std::vector<LONG> runs(kParts);
  volatile LONG begun = 0;
  bool together = true;
  std::string error;
  try {
    forms::RunInParallel(kParts, [&](std::size_t k) {
      threads[k] = GetCurrentThreadId();
      InterlockedIncrement(&runs[k]);
      InterlockedIncrement(&begun);
      const ULONGLONG deadline = GetTickCount64() + 10000;
      while (begun < static_cast<LONG>(kParts) && GetTickCount64() < deadline) SwitchToThread();
      if (begun < static_cast<LONG>(kParts)) together = false;
      if (k == 4 || k == 2) throw forms::Exception("part " + std::to_string(k));
    });
  } catch (const forms::Exception& e) {
    error = e.Message();
  }
  EXPECT_EQ(error, "part 2");
  EXPECT_TRUE(together) << "the parts did not run at the same time";
  for (std::size_t k = 0; k < kParts; ++k) EXPECT_EQ(runs[k], 1) << "part " << k;
  EXPECT_EQ(threads[0], GetCurrentThreadId());
  EXPECT_EQ(std::set<DWORD>(threads.begin(), threads.end()).size(), kParts);
  EXPECT_GE(forms::ProcessorCount(), 1u);
}

// Text in parts, some empty and some not ASCII, is the text they make joined.
TEST(Clipboard, TextInPartsIsTheJoinedText) {
  forms::CopyTextToClipboard(
      nullptr, std::vector<std::string_view>{"t [s]\tS [N] (o\xC5\x9B prawa)\r\n", "", "1\t2\r\n",
                                             "3\t\xE2\x82\xAC\r\n"});
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  EXPECT_EQ(text, L"t [s]\tS [N] (o\u015B prawa)\r\n1\t2\r\n3\t\u20AC\r\n");
}
