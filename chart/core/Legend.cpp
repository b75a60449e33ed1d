#include "chart/core/Legend.h"

#include "forms/core/Exception.h"

namespace chart {

namespace {
void CheckNotNegative(int value) {
  if (value < 0) throw forms::ERangeError("Legend setting must not be negative");
}
}  // namespace

void Legend::Changed() {
  if (onChange_) onChange_();
}

void Legend::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void Legend::SetVertMargin(int pixels) {
  CheckNotNegative(pixels);
  if (pixels == vertMargin_) return;
  vertMargin_ = pixels;
  Changed();
}

void Legend::SetHorizMarginPercent(int percent) {
  if (percent < -100 || percent > 100) {
    throw forms::ERangeError("Legend offset must lie between -100 and 100 percent");
  }
  if (percent == horizMarginPercent_) return;
  horizMarginPercent_ = percent;
  Changed();
}

void Legend::SetColorWidthPercent(int percent) {
  CheckNotNegative(percent);
  if (percent == colorWidthPercent_) return;
  colorWidthPercent_ = percent;
  Changed();
}

void Legend::SetShadowSize(int pixels) {
  CheckNotNegative(pixels);
  if (pixels == shadowSize_) return;
  shadowSize_ = pixels;
  Changed();
}

void Legend::SetEntryFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Changed();
}

void Legend::SetBackColor(Color color) {
  if (color == backColor_) return;
  backColor_ = color;
  Changed();
}

}  // namespace chart
