// Real keyboard input for the tests that run alone (their CTest entry is EXCLUSIVE): the keys go
// to whichever window has the focus on the shared desktop.
#pragma once

#include <windows.h>

#include <vector>

// Presses `modifiers` in order, then `key`, and releases them in the reverse order, in one
// SendInput call. Callers pump messages afterwards.
void KeyChord(const std::vector<WORD>& modifiers, WORD key);
