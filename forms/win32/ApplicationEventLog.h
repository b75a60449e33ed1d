// The record of application objects that test hosts read; not part of what a host builds on.
#pragma once

namespace forms {

class TApplication;

// A program that exports a variable of this type under this name (extern "C") gets every
// application object created (Created = 1) or destroyed (0) in any module of the process written
// into it; test hosts use it. It is written, not called: a DLL's own object is made and freed
// while the loader lock is held, when no code of another module may run.
struct ApplicationEventLog {
  static constexpr int kCapacity = 4096;
  struct Event {
    TApplication* Application;
    int Created;
  };
  volatile long Count;  // events recorded; those past the capacity are counted, not kept
  Event Events[kCapacity];
};
constexpr const char* kApplicationEventLogName = "FormsApplicationEventLog";

}  // namespace forms
