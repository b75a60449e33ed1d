// What the user sees of the check boxes, the series and the left-axis titles, worked out event by
// event from the window's stated rules (not from lodrav/core), for tests to compare a window with.
#pragma once

#include <array>
#include <string>

namespace selection_rules {

using Flags = std::array<bool, 3>;

struct Expected {
  int kind = 0;
  int tab = 2;
  Flags boxes{};
  std::array<Flags, 3> active{};
  std::array<std::string, 3> titles{};

  bool HasUnits() const { return kind == 1 || kind == 2; }
  std::string Velocity() const { return kind == 1 ? "[rad/s]" : "[m/s]"; }
  std::string Force() const { return kind == 1 ? "[N/m]" : "[N]"; }

  // A click on the box of quantity q.
  void Click(int q) {
    boxes[q] = !boxes[q];
    if (tab < 0 || tab > 2) return;
    active[tab][q] = boxes[q];
    if (!HasUnits()) return;
    if (q == 2 && boxes[2]) titles[tab] = Force();
    if (q == 2 && !boxes[2] && (boxes[0] || boxes[1])) titles[tab] = Velocity();
    if (q != 2 && boxes[q] && !boxes[2]) titles[tab] = Velocity();
  }
  // Another tab shown.
  void ShowTab(int t) {
    tab = t;
    boxes = active[t];
    if (!HasUnits()) return;
    if (active[t][2])
      titles[t] = Force();
    else if (active[t][0] || active[t][1])
      titles[t] = Velocity();
  }
};

}  // namespace selection_rules
