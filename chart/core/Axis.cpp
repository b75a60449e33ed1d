/*
 * Setters store a value and report it to one of two listeners: title, labels, ticks and grid go to
 * the owner, the value range to the view owner. The range is reached through a pointer that
 * BindRange can redirect, so an axis may edit a range kept elsewhere.
 */
#include "chart/core/Axis.h"

#include <cmath>
#include <utility>

#include "forms/core/Exception.h"

namespace chart {

void Axis::Changed() {
  if (owner_ != nullptr) owner_->PartChanged(Change::Settings);
}

template <typename T, typename U>
void Axis::Set(T& field, U&& value) {
  SetProperty(field, std::forward<U>(value), [this] { Changed(); });
}

// Zero passes the check; for the title and labels sizes it means the size is worked out.
void Axis::SetPixels(int& field, int pixels) {
  SetProperty(
      field, pixels, [this] { Changed(); },
      [](int p) {
        if (p < 0) throw forms::ERangeError("Axis size must not be negative");
      });
}

void Axis::SetTitle(std::string title) {
  // Reports Change::Keyed rather than Change::Settings, so it cannot go through Set.
  SetProperty(title_, std::move(title), [this] {
    if (owner_ != nullptr) owner_->PartChanged(Change::Keyed);
  });
}
void Axis::SetTitleFont(const Font& font) { Set(titleFont_, font); }
void Axis::SetLabelsFont(const Font& font) { Set(labelsFont_, font); }
void Axis::SetTitleSize(int pixels) { SetPixels(titleSize_, pixels); }
void Axis::SetLabelsSize(int pixels) { SetPixels(labelsSize_, pixels); }
void Axis::SetLabelsMultiLine(bool multiLine) { Set(labelsMultiLine_, multiLine); }
void Axis::SetLabelsFormat(std::string format) { Set(labelsFormat_, std::move(format)); }
void Axis::SetTickLength(int pixels) { SetPixels(tickLength_, pixels); }
void Axis::SetTickInnerLength(int pixels) { SetPixels(tickInnerLength_, pixels); }
void Axis::SetMinorTickLength(int pixels) { SetPixels(minorTickLength_, pixels); }
void Axis::SetGridVisible(bool visible) { Set(gridVisible_, visible); }

bool AxisRange::Fix(double minimum, double maximum) {
  // Two fields and Automatic at once, so the order is spelled out: equal, check, assign, report.
  if (!Automatic && minimum == Minimum && maximum == Maximum) return false;
  if (std::isnan(minimum) || std::isnan(maximum)) {
    throw forms::ERangeError("Axis range must be a number");
  }
  // Must follow the NaN check, since NaN compares false and would slip past.
  if (minimum > maximum) std::swap(minimum, maximum);
  // Repeated for swapped ends: with 2..8 already fixed, Fix(8, 2) passes the first test but stops
  // here.
  if (!Automatic && minimum == Minimum && maximum == Maximum) return false;
  Automatic = false;
  Minimum = minimum;
  Maximum = maximum;
  return true;
}

void Axis::BindRange(AxisRange* range, ChangeListener* viewOwner, const ValueRange* used) {
  // Keeps range_ non-null, as the getters dereference it unchecked. No values are copied and no
  // listener is told.
  range_ = range != nullptr ? range : &ownRange_;
  viewOwner_ = viewOwner;
  used_ = used;
}

void Axis::RangeChanged() {
  if (viewOwner_ != nullptr) viewOwner_->PartChanged(Change::View);
}

void Axis::SetAutomatic(bool automatic) {
  // Minimum and Maximum keep their values when the flag changes.
  SetProperty(range_->Automatic, automatic, [this] { RangeChanged(); });
}

void Axis::SetMinMax(double minimum, double maximum) {
  if (range_->Fix(minimum, maximum)) RangeChanged();
}

}  // namespace chart
