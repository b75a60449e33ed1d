// How the parts of a chart (axes, legend, series) report changes to the model that owns them,
// and the model and the view state to the chart; and the one order every property setter follows.
#pragma once

#include <utility>

namespace chart {

// What changed: the chart keeps its paging and layout cache in step with it.
enum class Change {
  Settings,     // anything drawn differently
  PointsAdded,  // a series grew: pages can only become more
  PointsRemoved,
  // A value the chart's picture key holds itself: a series shown or hidden, an axis title.
  Keyed,
  // The view state (page, axis ranges): the model is as it was.
  View,
};

// Implemented by the model and the chart; a part without an owner (a series on its own) reports
// to nobody.
class ChangeListener {
 public:
  virtual void PartChanged(Change change) = 0;

 protected:
  virtual ~ChangeListener() = default;
};

struct NoCheck {
  template <typename U>
  void operator()(const U&) const {}
};

// Setter order: an equal value changes nothing; otherwise `check` may throw before anything is
// assigned; then the field is assigned and `changed` reports it.
template <typename T, typename U, typename Changed, typename Check = NoCheck>
void SetProperty(T& field, U&& value, Changed&& changed, Check&& check = {}) {
  if (field == value) return;
  check(value);
  field = std::forward<U>(value);
  changed();
}

}  // namespace chart
