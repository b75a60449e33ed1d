/*
 * Pumps the thread's message loop until a condition holds, and injects real keyboard and mouse
 * input whose arrival it can confirm. Each wait goes through PumpUntil, which alternates message
 * handling with a test of the condition. The key, click and wheel helpers build INPUT records for
 * SendInputs, which brings this thread to the foreground, hooks message retrieval, injects the
 * batch and pumps until the batch's last message has been taken. The hook and the waiting code
 * share one pointer, so one batch is tracked at a time.
 */
#include "tests/wine/support/Wait.h"

#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "tests/wine/support/Input.h"

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    forms::Application->ProcessMessages();
    if (done()) return true;
    // The deadline is tested after the condition, so even a timeout of 0 handles one pass of
    // messages and checks once.
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(timeoutMs)) return false;
    // With no handles this wakes on new input only; messages already noted by an earlier queue
    // check do not wake it, so the 5 ms limit also bounds that case.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

bool PumpUntilIdle(int timeoutMs) {
  // The high word tells what is in the queue now; the low word would tell only what was added
  // since the last check.
  return PumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, timeoutMs);
}

bool CloseAndWait(HWND window, int timeoutMs) {
  SendMessageW(window, WM_CLOSE, 0, 0);
  return PumpUntil([window] { return !IsWindow(window); }, timeoutMs);
}

namespace {

// The last message that a batch of input makes, which this thread has taken from its queue
// when it has taken all of them: seen through a hook on the thread's message retrieval (modal
// loops of menus and dialogs included).
struct LastMessage {
  UINT Messages[2] = {};  // the client-area message and its non-client or system twin
  WPARAM Key = 0;         // for keys: the virtual key; 0 for the mouse
  bool Seen = false;
};
// Points at a local of SendInputs while it waits, and is null otherwise.
LastMessage* expected = nullptr;

LRESULT CALLBACK NoteRetrieved(int code, WPARAM removal, LPARAM lParam) {
  // The hook also runs for peeks that leave the message queued; counting those would end the wait
  // too early.
  if (code == HC_ACTION && removal == PM_REMOVE && expected && !expected->Seen) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if ((message.message == expected->Messages[0] || message.message == expected->Messages[1]) &&
        (!expected->Key || message.wParam == expected->Key))
      expected->Seen = true;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

// The message of the last event of `inputs`.
LastMessage LastMessageOf(const INPUT& input) {
  LastMessage last;
  if (input.type == INPUT_KEYBOARD) {
    const bool up = input.ki.dwFlags & KEYEVENTF_KEYUP;
    // While Alt is held, a key arrives as the WM_SYSKEY form, so either twin counts.
    last.Messages[0] = up ? WM_KEYUP : WM_KEYDOWN;
    last.Messages[1] = up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    last.Key = input.ki.wVk;
  } else if (input.mi.dwFlags & MOUSEEVENTF_LEFTUP) {
    last.Messages[0] = WM_LBUTTONUP, last.Messages[1] = WM_NCLBUTTONUP;
  } else if (input.mi.dwFlags & MOUSEEVENTF_RIGHTUP) {
    last.Messages[0] = WM_RBUTTONUP, last.Messages[1] = WM_NCRBUTTONUP;
  } else if (input.mi.dwFlags & MOUSEEVENTF_LEFTDOWN) {
    last.Messages[0] = WM_LBUTTONDOWN, last.Messages[1] = WM_NCLBUTTONDOWN;
  } else if (input.mi.dwFlags & MOUSEEVENTF_WHEEL) {
    last.Messages[0] = last.Messages[1] = WM_MOUSEWHEEL;
  } else {
    // Reached only when no button or wheel flag matched, since a click's event may carry the move
    // flag as well.
    last.Messages[0] = WM_MOUSEMOVE, last.Messages[1] = WM_NCMOUSEMOVE;
  }
  return last;
}

}  // namespace

bool EnsureForeground() {
  auto ours = [] {
    HWND foreground = GetForegroundWindow();
    // Any window of this thread will do, so an open dialog keeps the foreground.
    return foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
  };
  if (ours()) return true;
  forms::TForm* main = forms::Application->MainForm();
  HWND target = main && main->HandleAllocated() ? main->Handle() : GetActiveWindow();
  if (!target) return false;
  // Windows may refuse this request, so the result comes from checking the foreground again.
  SetForegroundWindow(target);
  return PumpUntil(ours);
}

bool SendInputs(const std::vector<INPUT>& inputs) {
  // Returning here also keeps back() below from being called on an empty vector.
  if (inputs.empty()) return PumpUntilIdle();
  if (!EnsureForeground()) return false;
  LastMessage last = LastMessageOf(inputs.back());
  // The target is set and the hook installed before the input is sent, so the last message cannot
  // be taken unnoticed.
  expected = &last;
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, NoteRetrieved, nullptr, GetCurrentThreadId());
  SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
  const bool handled = PumpUntil([&last] { return last.Seen; }) && PumpUntilIdle();
  UnhookWindowsHookEx(hook);
  expected = nullptr;
  return handled;
}

namespace {
INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}
}  // namespace

// For Ctrl and C the batch is Ctrl down, C down, C up, Ctrl up, so the wait ends on the release of
// Ctrl.
bool SendKeyChord(const std::vector<WORD>& modifiers, WORD key) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    inputs.push_back(KeyInput(*m, true));
  return SendInputs(inputs);
}

bool SendKey(WORD key, bool down) { return SendInputs({KeyInput(key, !down)}); }

bool SendMouseClickAt(POINT screen) {
  return SendInputs({MouseInput(screen, 0), MouseInput(screen, MOUSEEVENTF_LEFTDOWN),
                     MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

// The pointer may move onto a window of another process, whose thread gets the move: the wait
// is for the pointer's place instead.
bool SendMouseMove(POINT screen) {
  if (!EnsureForeground()) return false;
  INPUT input = MouseInput(screen, 0);
  SendInput(1, &input, sizeof input);
  return PumpUntil([screen] {
    POINT at{};
    GetCursorPos(&at);
    return at.x == screen.x && at.y == screen.y && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0;
  });
}

bool SendWheel(int notches) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Negative notches wrap in the unsigned field: -2 gives -240, stored as its two's complement.
  input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  return SendInputs({input});
}
