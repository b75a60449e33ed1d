#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lodrav/core/Selection.h"
#include "tests/native/lodrav/SelectionRules.h"

namespace {

using lodrav::BoxEffect;
using Flags = selection_rules::Flags;
using selection_rules::Expected;

// The window as TChild wires it: a box set to a new state runs its click handler at once, a
// shown tab resyncs the boxes through those handlers.
struct Window {
  int kind = 0;
  int tab = 2;
  Flags boxes{};
  std::array<Flags, 3> active{};
  std::array<std::string, 3> titles{};

  void SetBox(int q, bool ticked) {
    if (boxes[q] == ticked) return;
    boxes[q] = ticked;
    for (const BoxEffect& e : lodrav::BoxClickEffects(q, {boxes, tab, kind})) {
      if (e.What == BoxEffect::Kind::LeftAxisTitle)
        titles[e.Chart] = e.Title;
      else
        active[e.Chart][e.Quantity] = e.Active;
    }
  }
  void Click(int q) { SetBox(q, !boxes[q]); }
  void ShowTab(int t) {
    tab = t;
    for (const lodrav::BoxAssignment& step : lodrav::BoxResync(active[t]))
      SetBox(step.Quantity, step.Ticked);
  }
};

// Events 0-2 click CheckBox1-3, events 3-5 show the tab of Chart1-3.
void Apply(int event, Window& w, Expected& e) {
  if (event < 3) {
    w.Click(event);
    e.Click(event);
  } else {
    w.ShowTab(event - 3);
    e.ShowTab(event - 3);
  }
}

// Every kind (with units or not) x every starting tab (also none selected) x every sequence of up
// to five clicks and tab changes.
TEST(Selection, EveryKindTabAndSequenceFollowsTheRules) {
  constexpr int kEvents = 6, kLength = 5;
  for (int kind : {0, 1, 2, 3}) {
    for (int startTab : {0, 1, 2, -1}) {
      std::function<void(const Window&, const Expected&, std::string, int)> walk =
          [&](const Window& w0, const Expected& e0, std::string path, int depth) {
            if (depth == kLength) return;
            for (int event = 0; event < kEvents; ++event) {
              Window w = w0;
              Expected e = e0;
              Apply(event, w, e);
              const std::string here = path + "CCCTTT"[event] + std::to_string(event % 3 + 1);
              ASSERT_EQ(w.boxes, e.boxes) << here;
              ASSERT_EQ(w.active, e.active) << here;
              ASSERT_EQ(w.titles, e.titles) << here;
              walk(w, e, here + " ", depth + 1);
            }
          };
      SCOPED_TRACE("kind " + std::to_string(kind) + ", tab " + std::to_string(startTab));
      Window w;
      Expected e;
      w.kind = e.kind = kind;
      w.tab = e.tab = startTab;
      walk(w, e, "", 0);
    }
  }
}

// The sequences the window's behaviour spells out, title after each step.
TEST(Selection, TitleAfterEachStepOfAKnownSequence) {
  struct Case {
    int kind;
    std::vector<int> clicks;  // boxes 0-2, on Chart1's tab
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {1, {0, 2, 1, 2, 0, 1}, {"[rad/s]", "[N/m]", "[N/m]", "[rad/s]", "[rad/s]", "[rad/s]"}},
      {2, {0, 2, 1, 2, 0, 1}, {"[m/s]", "[N]", "[N]", "[m/s]", "[m/s]", "[m/s]"}},
      {1, {2, 2}, {"[N/m]", "[N/m]"}},
      {3, {0, 2, 1, 2}, {"", "", "", ""}},
      {0, {0, 1, 2}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Window w;
    w.kind = c.kind;
    w.ShowTab(0);
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      w.Click(c.clicks[i]);
      EXPECT_EQ(w.titles[0], c.titles[i]) << "step " << i;
      EXPECT_EQ(w.active[0][c.clicks[i]], w.boxes[c.clicks[i]]) << "step " << i;
    }
    EXPECT_EQ(w.titles[1], "");
    EXPECT_EQ(w.titles[2], "");
  }
}

// A box ticked on one tab stays with its chart when another tab is shown and comes back with it.
TEST(Selection, EachChartKeepsItsOwnChoice) {
  Window w;
  w.kind = 1;
  w.ShowTab(1);
  w.Click(0);
  w.ShowTab(0);
  EXPECT_EQ(w.boxes, (Flags{false, false, false}));
  EXPECT_EQ(w.active[1], (Flags{true, false, false}));
  w.titles[1] = "";
  w.ShowTab(1);
  EXPECT_EQ(w.boxes, (Flags{true, false, false}));
  EXPECT_EQ(w.titles[1], "[rad/s]");
}

BoxEffect Title(int chart, const char* text) {
  return {BoxEffect::Kind::LeftAxisTitle, chart, text, 0, false};
}
BoxEffect Series(int chart, int quantity, bool active) {
  return {BoxEffect::Kind::SeriesActive, chart, nullptr, quantity, active};
}

// One handler's statements: the title before the series, nothing for a tab that names no chart.
TEST(Selection, EffectsOfOneClickInOrder) {
  struct Case {
    const char* what;
    int box;
    lodrav::BoxInputs in;
    std::vector<BoxEffect> effects;
  };
  const Case cases[] = {
      {"velocity ticked",
       0,
       {{true, false, false}, 1, 1},
       {Title(1, "[rad/s]"), Series(1, 0, true)}},
      {"velocity ticked under a force", 1, {{false, true, true}, 0, 2}, {Series(0, 1, true)}},
      {"velocity cleared", 1, {{true, false, false}, 2, 2}, {Series(2, 1, false)}},
      {"force ticked", 2, {{true, true, true}, 2, 2}, {Title(2, "[N]"), Series(2, 2, true)}},
      {"force cleared over a velocity",
       2,
       {{false, true, false}, 0, 1},
       {Title(0, "[rad/s]"), Series(0, 2, false)}},
      {"force cleared alone", 2, {{false, false, false}, 1, 2}, {Series(1, 2, false)}},
      {"no units for kind 0", 2, {{false, false, true}, 0, 0}, {Series(0, 2, true)}},
      {"no units for kind 3", 0, {{true, false, false}, 1, 3}, {Series(1, 0, true)}},
      {"no tab selected", 0, {{true, false, false}, -1, 1}, {}},
      {"index past the tabs", 2, {{false, false, true}, 3, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lodrav::BoxClickEffects(c.box, c.in), c.effects);
  }
}

TEST(Selection, ResyncClearsInOrderThenTicksTheActive) {
  using Steps = std::vector<lodrav::BoxAssignment>;
  struct Case {
    Flags active;
    Steps steps;
  };
  const Case cases[] = {
      {{false, false, false}, {{0, false}, {1, false}, {2, false}}},
      {{true, false, true}, {{0, false}, {1, false}, {2, false}, {0, true}, {2, true}}},
      {{true, true, true}, {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}, {2, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lodrav::BoxResync(c.active), c.steps);
}

TEST(Selection, ChartOfTheSelectedTab) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, -1}, {3, -1}, {100, -1}};
  for (auto [tab, chart] : cases) EXPECT_EQ(lodrav::ChartOfSelectedTab(tab), chart) << tab;
}

}  // namespace
