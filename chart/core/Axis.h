// One axis of the chart: its title, labels and ticks (model), and its value range (view state).
#pragma once

#include <string>

#include "chart/core/Property.h"
#include "chart/core/Surface.h"
#include "chart/core/Ticks.h"

namespace chart {

// The range an axis is drawn with: worked out from the series (Automatic) or fixed. It is view
// state (see ChartView): a zoom sets it, the view history brings it back.
struct AxisRange {
  bool Automatic = true;
  double Minimum = 0, Maximum = 0;

  // Fixes the range and turns Automatic off. NaN throws forms::ERangeError; reversed ends are
  // swapped. False when the range was fixed at these ends already.
  bool Fix(double minimum, double maximum);
  bool operator==(const AxisRange& other) const {
    return Automatic == other.Automatic && Minimum == other.Minimum && Maximum == other.Maximum;
  }
  bool operator!=(const AxisRange& other) const { return !(*this == other); }
};

class Axis {
 public:
  // `owner` (the model) hears of every change of the axis' settings.
  explicit Axis(ChangeListener* owner = nullptr) : owner_(owner) {}
  Axis(const Axis&) = delete;
  Axis& operator=(const Axis&) = delete;

  // The range below is kept in `range` (a chart's view state), whose changes `viewOwner` hears
  // of as Change::View; `used` is where the chart keeps the range its last layout used. An axis
  // that is not bound keeps a range of its own and reports 0..1 as used.
  void BindRange(AxisRange* range, ChangeListener* viewOwner, const ValueRange* used);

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
  bool Automatic() const { return range_->Automatic; }
  void SetAutomatic(bool automatic);
  double Minimum() const { return range_->Minimum; }
  double Maximum() const { return range_->Maximum; }
  // Fixes the range and turns Automatic off. NaN throws forms::ERangeError; reversed ends are
  // swapped; infinite or equal ends are made drawable at layout (see NormalizeRange).
  void SetMinMax(double minimum, double maximum);

  // The range actually used by the last layout.
  double UsedMinimum() const { return used_ != nullptr ? used_->Min : 0.0; }
  double UsedMaximum() const { return used_ != nullptr ? used_->Max : 1.0; }

 private:
  void Changed();
  void RangeChanged();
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
  ChangeListener* owner_;
  AxisRange ownRange_;
  AxisRange* range_ = &ownRange_;
  ChangeListener* viewOwner_ = nullptr;
  const ValueRange* used_ = nullptr;
};

}  // namespace chart
