/*
 * Works out what a click on a check box does as a list of effects, without touching a chart
 * itself. The title loops pick the left axis's unit from the ticked boxes, the tab and the result
 * kind; the last loop switches the clicked box's own series. BoxResync gives the order of box
 * changes that makes the boxes mirror a chart.
 */
#include "lodrav/core/Selection.h"

#include <string_view>

namespace lodrav {

namespace {

// The order of the title statements by (result kind, tab) and of the series statements by tab.
struct KindAndTab {
  int Kind;
  int Tab;
};
constexpr KindAndTab kTitleOrder[] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr int kSeriesTabOrder[] = {1, 0, 2};

bool Ticked(const BoxInputs& in, int quantity) {
  return in.Ticked[static_cast<std::size_t>(quantity)];
}

}  // namespace

int ChartOfSelectedTab(int tabIndex) { return tabIndex >= 0 && tabIndex < 3 ? tabIndex : -1; }

// Compares only the fields that the kind of effect uses. Titles are compared as text, not as
// pointers, so a LeftAxisTitle needs a title that is not null.
bool BoxEffect::operator==(const BoxEffect& other) const {
  if (What != other.What || Chart != other.Chart) return false;
  if (What == Kind::SeriesActive) return Quantity == other.Quantity && Active == other.Active;
  return std::string_view(Title) == other.Title;
}

bool BoxAssignment::operator==(const BoxAssignment& other) const {
  return Quantity == other.Quantity && Ticked == other.Ticked;
}

std::vector<BoxEffect> BoxClickEffects(int quantity, const BoxInputs& in) {
  std::vector<BoxEffect> effects;
  const auto title = [&](int tab, const char* text) {
    effects.push_back({BoxEffect::Kind::LeftAxisTitle, tab, text, 0, false});
  };
  const bool own = Ticked(in, quantity);
  const bool force = Ticked(in, kLinkForce);
  const bool velocity = Ticked(in, kFirstMassVelocity) || Ticked(in, kSecondMassVelocity);
  if (quantity == kLinkForce) {
    for (const KindAndTab& s : kTitleOrder)
      if (force && in.TabIndex == s.Tab && in.ResultKind == s.Kind) title(s.Tab, ForceUnit(s.Kind));
    // With the link box cleared, the title goes back to the velocity unit only if a velocity box
    // is still ticked; otherwise no title is written.
    for (const KindAndTab& s : kTitleOrder)
      if (!force && velocity && in.TabIndex == s.Tab && in.ResultKind == s.Kind)
        title(s.Tab, VelocityUnit(s.Kind));
  } else {
    // A velocity box writes its unit only when it is ticked itself and the link box is not, so the
    // force unit takes precedence.
    for (const KindAndTab& s : kTitleOrder)
      if (own && !force && in.TabIndex == s.Tab && in.ResultKind == s.Kind)
        title(s.Tab, VelocityUnit(s.Kind));
  }
  for (int tab : kSeriesTabOrder)
    if (in.TabIndex == tab)
      effects.push_back({BoxEffect::Kind::SeriesActive, tab, nullptr, quantity, own});
  return effects;
}

std::vector<BoxAssignment> BoxResync(const std::array<bool, kQuantityCount>& active) {
  std::vector<BoxAssignment> steps;
  // Active {true, false, true} gives five steps: clear 0, 1 and 2, then tick 0 and 2. Ticking 0
  // writes the velocity unit, which ticking 2 then replaces with the force unit.
  for (int q = 0; q < kQuantityCount; ++q) steps.push_back({q, false});
  for (int q = 0; q < kQuantityCount; ++q)
    if (active[static_cast<std::size_t>(q)]) steps.push_back({q, true});
  return steps;
}

}  // namespace lodrav
