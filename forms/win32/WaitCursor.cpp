/*
 * Counts live wait cursors, so that nested ones leave restoring the pointer to the last.
 */
#include "forms/win32/WaitCursor.h"

namespace forms {
namespace {

int depth = 0;

}  // namespace

TWaitCursor::TWaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { ++depth; }

TWaitCursor::~TWaitCursor() {
  if (--depth == 0) SetCursor(previous_);
}

bool TWaitCursor::Shown() { return depth > 0; }

}  // namespace forms
