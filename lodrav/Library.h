// What the chart window needs from the library main source.
#pragma once

#include <string>

class TChild;

// Classes that the chart window's description may name.
void RegisterLibraryClasses();
// The chart window's description, compiled into the library.
const std::string& ChildFormDescription();
// Called as a window is made and as it goes: `Child` must not keep designating a freed window.
void RememberChild(TChild* window);
void ForgetChild(TChild* window);
