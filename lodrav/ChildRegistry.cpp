/*
 * Lists chart windows in the order they are remembered. Forgetting the window that Child
 * designates sets Child to null and does not move it on to the next newest one.
 */
#include "lodrav/ChildRegistry.h"

#include <algorithm>
#include <vector>

#include "lodrav/lodrav.h"

extern "C" {
TChild* Child = nullptr;
}

namespace {
// Every chart window alive, oldest first.
std::vector<TChild*>& LiveWindows() {
  static std::vector<TChild*> windows;
  return windows;
}
}  // namespace

void RememberChild(TChild* window) { LiveWindows().push_back(window); }

void ForgetChild(TChild* window) {
  auto& live = LiveWindows();
  live.erase(std::remove(live.begin(), live.end(), window), live.end());
  if (Child == window) Child = nullptr;
}

TChild* NewestLiveChild() { return LiveWindows().empty() ? nullptr : LiveWindows().back(); }
