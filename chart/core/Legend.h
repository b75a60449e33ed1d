// The legend below the plotting area: one entry per active series, a colour swatch and its text.
#pragma once

#include <string>

#include "chart/core/Property.h"
#include "chart/core/Series.h"
#include "chart/core/Surface.h"

namespace chart {

class Legend {
 public:
  explicit Legend(ChangeListener* owner = nullptr) : owner_(owner) {}
  Legend(const Legend&) = delete;
  Legend& operator=(const Legend&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Gap in pixels between the plotting area and the legend; 0 = 4 % of the height of the
  // drawing area as laid out so far.
  int VertMargin() const { return vertMargin_; }
  void SetVertMargin(int pixels);
  // Horizontal offset of the legend from the centre, in percent of the width left free beside
  // it (positive: to the right).
  int HorizMarginPercent() const { return horizMarginPercent_; }
  void SetHorizMarginPercent(int percent);
  // Width of the colour swatch: this percentage of the widest entry text, plus 4 pixels.
  int ColorWidthPercent() const { return colorWidthPercent_; }
  void SetColorWidthPercent(int percent);
  // Offset of the shadow below and right of the frame; 0 = no shadow.
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int pixels);
  const Font& EntryFont() const { return font_; }
  void SetEntryFont(const Font& font);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);
  // Appended to the entry of each series drawn against the right axis, so the legend says which
  // axis a curve is read on; empty (the default) appends nothing.
  const std::string& RightAxisMark() const { return rightAxisMark_; }
  void SetRightAxisMark(std::string mark);
  // The text of the entry of `series`: its legend text, with the mark for the right axis.
  std::string EntryText(const Series& series) const;

 private:
  void Changed();
  void SetNotNegative(int& field, int value);

  bool visible_ = true;
  int vertMargin_ = 0;
  int horizMarginPercent_ = 10;
  int colorWidthPercent_ = 12;
  int shadowSize_ = 3;
  Font font_{"Arial", 11, clBlack};
  Color backColor_ = clWhite;
  std::string rightAxisMark_;
  ChangeListener* owner_;
};

}  // namespace chart
