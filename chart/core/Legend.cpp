/*
 * Puts each legend setting through SetProperty, so an equal value is silent, a rejected one throws
 * with the field untouched, and an accepted one is stored before the owner hears of it.
 */
#include "chart/core/Legend.h"

#include <utility>

#include "forms/core/Exception.h"

namespace chart {

// Visibility too is reported as Settings, so the owner can't tell from the notice which setting
// changed.
void Legend::Changed() {
  if (owner_ != nullptr) owner_->PartChanged(Change::Settings);
}

// Zero passes and there is no upper limit; -1 throws before `field` is written.
void Legend::SetNotNegative(int& field, int value) {
  SetProperty(
      field, value, [this] { Changed(); },
      [](int v) {
        if (v < 0) throw forms::ERangeError("Legend setting must not be negative");
      });
}

void Legend::SetVisible(bool visible) {
  SetProperty(visible_, visible, [this] { Changed(); });
}

void Legend::SetVertMargin(int pixels) { SetNotNegative(vertMargin_, pixels); }

void Legend::SetHorizMarginPercent(int percent) {
  SetProperty(
      horizMarginPercent_, percent, [this] { Changed(); },
      [](int p) {
        if (p < -100 || p > 100) {
          throw forms::ERangeError("Legend offset must lie between -100 and 100 percent");
        }
      });
}

void Legend::SetColorWidthPercent(int percent) { SetNotNegative(colorWidthPercent_, percent); }

void Legend::SetShadowSize(int pixels) { SetNotNegative(shadowSize_, pixels); }

void Legend::SetEntryFont(const Font& font) {
  SetProperty(font_, font, [this] { Changed(); });
}

void Legend::SetBackColor(Color color) {
  SetProperty(backColor_, color, [this] { Changed(); });
}

void Legend::SetRightAxisMark(std::string mark) {
  SetProperty(rightAxisMark_, std::move(mark), [this] { Changed(); });
}

// The mark is joined on without a separator, so a gap must be part of it: "S" with " (r)" gives "S
// (r)".
std::string Legend::EntryText(const Series& series) const {
  if (series.ValueAxis() == ValueAxis::Right) return series.LegendText() + rightAxisMark_;
  return series.LegendText();
}

}  // namespace chart
