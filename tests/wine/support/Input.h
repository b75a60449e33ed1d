// Real keyboard input for the tests that run alone (their CTest entry is EXCLUSIVE): the keys go
// to whichever window has the focus on the shared desktop.
#pragma once

#include <windows.h>

#include <vector>

// How long a test waits for a dialog or menu it drives to appear and close, by the clock: the
// first file dialog of a fresh prefix runs the test's timer while it is still hidden, for over
// 10 s on a loaded machine.
constexpr ULONGLONG kDialogWaitMs = 60000;

// Presses `modifiers` in order, then `key`, and releases them in the reverse order, in one
// SendInput call. Callers pump messages afterwards.
void KeyChord(const std::vector<WORD>& modifiers, WORD key);

// An absolute mouse event at a screen point: a move there, with `flags` (a button going down or
// up) on top.
INPUT MouseInput(POINT screen, DWORD flags);
// A left click at a screen point (moved there, pressed, released), in one SendInput call.
// Callers pump messages afterwards.
void SendMouseClick(POINT screen);
// The centre of a tab of a tab control, in screen coordinates.
POINT TabCentreOnScreen(HWND tabControl, int index);
