// The chart windows alive and `Child` (lodrav.h), the newest one made: the library's record of
// its windows, kept by the windows themselves as they are made and freed.
#pragma once

class TChild;

// Called as a window is made and as it goes: `Child` must not keep designating a freed window.
void RememberChild(TChild* window);
void ForgetChild(TChild* window);
// The newest chart window alive, or null when none is.
TChild* NewestLiveChild();
