// The wait cursor while a long operation runs on the user-interface thread, which answers no
// WM_SETCURSOR meanwhile, so the cursor set here stays until the operation is over.
#pragma once

#include <windows.h>

namespace forms {

// Shows the wait cursor when made; when the outermost of nested ones goes, the cursor shown
// before it comes back. User-interface thread only.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

  // Whether one is alive.
  static bool Shown();

 private:
  HCURSOR previous_;
};

}  // namespace forms
