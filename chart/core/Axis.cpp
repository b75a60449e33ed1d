#include "chart/core/Axis.h"

#include <cmath>
#include <utility>

#include "forms/core/Exception.h"

namespace chart {

void Axis::Changed() {
  if (onChange_) onChange_();
}

void Axis::CheckPixels(int pixels) {
  if (pixels < 0) throw forms::ERangeError("Axis size must not be negative");
}

namespace {
// Equal value -> nothing; otherwise assign and report.
template <typename T, typename U>
bool Assign(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}
}  // namespace

void Axis::SetTitle(std::string title) {
  if (Assign(title_, std::move(title))) Changed();
}
void Axis::SetTitleFont(const Font& font) {
  if (Assign(titleFont_, font)) Changed();
}
void Axis::SetLabelsFont(const Font& font) {
  if (Assign(labelsFont_, font)) Changed();
}
void Axis::SetTitleSize(int pixels) {
  CheckPixels(pixels);
  if (Assign(titleSize_, pixels)) Changed();
}
void Axis::SetLabelsSize(int pixels) {
  CheckPixels(pixels);
  if (Assign(labelsSize_, pixels)) Changed();
}
void Axis::SetLabelsMultiLine(bool multiLine) {
  if (Assign(labelsMultiLine_, multiLine)) Changed();
}
void Axis::SetLabelsFormat(std::string format) {
  if (Assign(labelsFormat_, std::move(format))) Changed();
}
void Axis::SetTickLength(int pixels) {
  CheckPixels(pixels);
  if (Assign(tickLength_, pixels)) Changed();
}
void Axis::SetTickInnerLength(int pixels) {
  CheckPixels(pixels);
  if (Assign(tickInnerLength_, pixels)) Changed();
}
void Axis::SetMinorTickLength(int pixels) {
  CheckPixels(pixels);
  if (Assign(minorTickLength_, pixels)) Changed();
}
void Axis::SetGridVisible(bool visible) {
  if (Assign(gridVisible_, visible)) Changed();
}
void Axis::SetAutomatic(bool automatic) {
  if (Assign(automatic_, automatic)) Changed();
}

void Axis::SetMinMax(double minimum, double maximum) {
  if (std::isnan(minimum) || std::isnan(maximum)) {
    throw forms::ERangeError("Axis range must be a number");
  }
  if (minimum > maximum) std::swap(minimum, maximum);
  if (!automatic_ && minimum == minimum_ && maximum == maximum_) return;
  automatic_ = false;
  minimum_ = minimum;
  maximum_ = maximum;
  Changed();
}

}  // namespace chart
