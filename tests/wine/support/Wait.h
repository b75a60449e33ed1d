// Waits of the Windows tests: each handles messages until a condition holds or a deadline passes,
// and returns which; none waits a fixed time, so a slow machine only makes a test slower.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// The deadline of a wait for something that this process does itself.
constexpr int kWaitMs = 10000;

// Handles messages until `done` returns true (true) or `timeoutMs` milliseconds have passed
// (false). Between passes it sleeps until a message arrives, at most a few milliseconds, for a
// change that comes without one (another thread, another process).
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs);
// Handles messages until the thread's queue is empty: nothing posted or sent, no input, no
// window to paint, no timer due.
bool PumpUntilIdle(int timeoutMs = kWaitMs);

// Closes a window as a user does (WM_CLOSE) and handles messages until it is gone; false when
// it is still there at the deadline.
bool CloseAndWait(HWND window, int timeoutMs = kWaitMs);

// Makes a window of this thread the foreground window (the main form, else the active window),
// unless one is: real input goes to the foreground thread, and a window of another process (a
// test program still closing its windows) may have taken the foreground meanwhile.
bool EnsureForeground();

// Real input through SendInput, after EnsureForeground, then handles messages until this thread
// has taken the input's last message from its queue (seen by a hook on the thread's message
// retrieval, modal loops included) and the queue is empty; for a pointer move, until the pointer
// is there and the queue is empty. False when that did not happen: the input went to a window of
// another thread or process.
bool SendInputs(const std::vector<INPUT>& inputs);
bool SendKeyChord(const std::vector<WORD>& modifiers, WORD key);
bool SendKey(WORD key, bool down);
bool SendMouseClickAt(POINT screen);
bool SendMouseMove(POINT screen);
bool SendWheel(int notches);
