// One axis of the chart: its title, labels, ticks and value range.
#pragma once

#include <string>

#include "chart/core/Property.h"
#include "chart/core/Surface.h"
#include "chart/core/Ticks.h"

namespace chart {

class Axis {
 public:
  // `owner` hears of every change; `used` is where the owner keeps the range its last layout
  // used (null: the axis reports 0..1).
  explicit Axis(ChangeListener* owner = nullptr, const ValueRange* used = nullptr)
      : owner_(owner), used_(used) {}
  Axis(const Axis&) = delete;
  Axis& operator=(const Axis&) = delete;

  // Title caption; the left axis writes it upwards.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  const Font& TitleFont() const { return titleFont_; }
  void SetTitleFont(const Font& font);
  const Font& LabelsFont() const { return labelsFont_; }
  void SetLabelsFont(const Font& font);

  // Pixels kept for the title across the axis (height below the bottom axis, width beside the
  // left one); 0 = from the title font.
  int TitleSize() const { return titleSize_; }
  void SetTitleSize(int pixels);
  // Pixels kept for the labels across the axis; 0 = the largest label.
  int LabelsSize() const { return labelsSize_; }
  void SetLabelsSize(int pixels);
  // A label is broken into lines at each blank.
  bool LabelsMultiLine() const { return labelsMultiLine_; }
  void SetLabelsMultiLine(bool multiLine);
  // Format of the labels for forms::FormatFloat.
  const std::string& LabelsFormat() const { return labelsFormat_; }
  void SetLabelsFormat(std::string format);

  // Tick lengths in pixels: outside the plotting area, inside it, and minor ticks outside.
  int TickLength() const { return tickLength_; }
  void SetTickLength(int pixels);
  int TickInnerLength() const { return tickInnerLength_; }
  void SetTickInnerLength(int pixels);
  int MinorTickLength() const { return minorTickLength_; }
  void SetMinorTickLength(int pixels);

  // Dotted grid lines across the plotting area at the major ticks.
  bool GridVisible() const { return gridVisible_; }
  void SetGridVisible(bool visible);

  // Automatic: the chart works the range out from the series; otherwise Minimum..Maximum.
  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool automatic);
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  // Fixes the range and turns Automatic off. NaN throws forms::ERangeError; reversed ends are
  // swapped; infinite or equal ends are made drawable at layout (see NormalizeRange).
  void SetMinMax(double minimum, double maximum);

  // The range actually used by the last layout.
  double UsedMinimum() const { return used_ != nullptr ? used_->Min : 0.0; }
  double UsedMaximum() const { return used_ != nullptr ? used_->Max : 1.0; }

 private:
  void Changed();
  template <typename T, typename U>
  void Set(T& field, U&& value);
  void SetPixels(int& field, int pixels);

  std::string title_;
  Font titleFont_{"Arial", 11, clBlack};
  Font labelsFont_{"Arial", 11, clBlack};
  int titleSize_ = 0;
  int labelsSize_ = 0;
  bool labelsMultiLine_ = false;
  std::string labelsFormat_ = "#,##0.###";
  int tickLength_ = 4;
  int tickInnerLength_ = 0;
  int minorTickLength_ = 2;
  bool gridVisible_ = true;
  bool automatic_ = true;
  double minimum_ = 0;
  double maximum_ = 0;
  ChangeListener* owner_;
  const ValueRange* used_;
};

}  // namespace chart
