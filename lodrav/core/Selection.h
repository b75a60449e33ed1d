// The check boxes' rules. CheckBox1, CheckBox2 and CheckBox3 serve quantities 0, 1 and 2 and act
// on the chart of the selected tab; a tab's show handler sets them to mirror its chart. Each click
// handler is a fixed list of guarded statements, title statements first; none of them changes
// what the guards read, so the inputs are read once and the statements' effects returned in order.
#pragma once

#include <array>
#include <vector>

#include "lodrav/core/Results.h"

namespace lodrav {

// The chart of a selected tab index: 0, 1, 2 name Chart1 to Chart3 (only the last tab is ever
// hidden, so a visible tab's position is its sheet's number minus one); any other index none, -1.
int ChartOfSelectedTab(int tabIndex);

struct BoxInputs {
  std::array<bool, kQuantityCount> Ticked;  // CheckBox1 to CheckBox3 after the change
  int TabIndex;
  int ResultKind;
};

struct BoxEffect {
  enum class Kind { LeftAxisTitle, SeriesActive };
  Kind What;
  int Chart;
  const char* Title;  // LeftAxisTitle
  int Quantity;       // SeriesActive
  bool Active;        // SeriesActive
  bool operator==(const BoxEffect& other) const;
};

// What the click handler of the box of `quantity` does.
std::vector<BoxEffect> BoxClickEffects(int quantity, const BoxInputs& inputs);

// A tab's show handler: every box cleared in order, then ticked in order where its series on the
// shown chart was active. Each change of a box runs that box's click handler.
struct BoxAssignment {
  int Quantity;
  bool Ticked;
  bool operator==(const BoxAssignment& other) const;
};
std::vector<BoxAssignment> BoxResync(const std::array<bool, kQuantityCount>& active);

}  // namespace lodrav
