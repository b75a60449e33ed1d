/*
 * Builds INPUT records and injects them through SendInput, so they travel the system's real input
 * path instead of going to a chosen window. TabCentreOnScreen supplies screen points that
 * SendMouseClick can take.
 */
#include "tests/wine/support/Input.h"

#include <commctrl.h>

void KeyChord(const std::vector<WORD>& modifiers, WORD key) {
  std::vector<INPUT> inputs;
  auto add = [&inputs](WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD m : modifiers) add(m, false);
  add(key, false);
  add(key, true);
  // For Ctrl and Shift with S the order is Ctrl, Shift, S down, then S, Shift, Ctrl up.
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) add(*m, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT MouseInput(POINT screen, DWORD flags) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 across the primary screen; adding w / 2 rounds to
  // nearest. At a width of 1920, pixel 0 gives 0, 960 gives 32785 and 1919 gives 65535.
  input.mi.dx = (screen.x * 65535 + w / 2) / (w - 1);
  input.mi.dy = (screen.y * 65535 + h / 2) / (h - 1);
  input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  return input;
}

void SendMouseClick(POINT screen) {
  INPUT inputs[3] = {MouseInput(screen, 0), MouseInput(screen, MOUSEEVENTF_LEFTDOWN),
                     MouseInput(screen, MOUSEEVENTF_LEFTUP)};
  SendInput(3, inputs, sizeof(INPUT));
}

POINT TabCentreOnScreen(HWND tabControl, int index) {
  RECT r{};
  SendMessageW(tabControl, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The item rectangle is in the tab control's client coordinates.
  ClientToScreen(tabControl, &p);
  return p;
}
