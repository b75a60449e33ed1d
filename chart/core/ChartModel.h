// The chart's model: what is drawn. Series, the time axis and the two value axes (their
// settings and titles), the legend, the title, the panel, bevels and back wall, and the paging
// settings. Which part of it is shown (page, axis ranges) is the view state's (ChartView.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/Axis.h"
#include "chart/core/Legend.h"
#include "chart/core/Property.h"
#include "chart/core/Series.h"
#include "chart/core/Surface.h"

namespace chart {

enum class BevelStyle { None, Raised, Lowered };

// Pixels a bevel of `width` takes on each side.
inline int BevelSpace(BevelStyle style, int width) { return style == BevelStyle::None ? 0 : width; }

// The model's part of the kept picture's key. The series' flags and the axis titles are held as
// values, so a series hidden and shown again or a title set and set back (as the chart window's
// check boxes do on every tab switch) give the key back; Content counts every other change.
struct ModelKey {
  std::uint64_t Content = 0;
  std::vector<bool> Active;
  std::string AxisTitles[3];  // left, bottom, right
  bool operator==(const ModelKey& other) const;
  bool operator!=(const ModelKey& other) const { return !(*this == other); }
};

class ChartModel : private ChangeListener {
 public:
  // `owner` hears of every change, after the version has moved on.
  explicit ChartModel(ChangeListener* owner = nullptr);
  ChartModel(const ChartModel&) = delete;
  ChartModel& operator=(const ChartModel&) = delete;

  // Moves on with every change of what is drawn; assigning the current value changes nothing.
  std::uint64_t Version() const { return version_; }
  ModelKey DrawnKey() const;

  chart::Series& AddSeries(std::string name);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // By position; an index outside 0..SeriesCount()-1 throws forms::ERangeError.
  chart::Series& Series(int index);
  const chart::Series& Series(int index) const;

  // The title is one line of text; setting it replaces the whole text.
  const std::string& TitleText() const { return titleText_; }
  void SetTitleText(std::string text);
  const Font& TitleFont() const { return titleFont_; }
  void SetTitleFont(const Font& font);

  Axis& LeftAxis() { return left_; }
  const Axis& LeftAxis() const { return left_; }
  Axis& BottomAxis() { return bottom_; }
  const Axis& BottomAxis() const { return bottom_; }
  // The value axis on the right: drawn only while an active series is assigned to it (see
  // Series::SetValueAxis), with its own automatic range and title; otherwise the picture is that
  // of a chart without it.
  Axis& RightAxis() { return right_; }
  const Axis& RightAxis() const { return right_; }
  bool RightAxisShown() const;
  chart::Legend& Legend() { return legend_; }
  const chart::Legend& Legend() const { return legend_; }

  Color PanelColor() const { return panelColor_; }
  void SetPanelColor(Color color);
  BevelStyle BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(BevelStyle style);
  BevelStyle BevelInner() const { return bevelInner_; }
  void SetBevelInner(BevelStyle style);
  // Width of each bevel in pixels; negative throws forms::ERangeError.
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int pixels);
  // Kept for the callers that set it; the chart always draws flat.
  bool View3D() const { return view3D_; }
  void SetView3D(bool view3D);
  // The plotting area is filled with BackWallColor unless the back wall is transparent.
  Color BackWallColor() const { return backWallColor_; }
  void SetBackWallColor(Color color);
  bool BackWallTransparent() const { return backWallTransparent_; }
  void SetBackWallTransparent(bool transparent);

  // Paging: N = MaxPointsPerPage points of the paging series per page, 0 = no paging. A
  // negative N throws forms::ERangeError.
  int MaxPointsPerPage() const { return maxPointsPerPage_; }
  void SetMaxPointsPerPage(int points);
  int NumPages() const;
  // True: a short last page ends the bottom axis at its last point; false: the axis keeps the
  // width the page would have with N points at the page's average spacing.
  bool ScaleLastPage() const { return scaleLastPage_; }
  void SetScaleLastPage(bool scale);
  // First active series in position order, else the first series; null without series.
  const chart::Series* PagingSeries() const;
  // The series automatic ranges cover: the active ones, or all while none is active.
  std::vector<const chart::Series*> RangeSeries() const;

 private:
  void PartChanged(Change change) override;
  void Changed();

  ChangeListener* owner_;
  std::vector<std::unique_ptr<chart::Series>> series_;
  std::string titleText_;
  Font titleFont_{"Arial", 11, clBlue};
  Axis left_{this};
  Axis bottom_{this};
  Axis right_{this};
  chart::Legend legend_{this};
  Color panelColor_ = clBtnFace;
  BevelStyle bevelOuter_ = BevelStyle::Raised;
  BevelStyle bevelInner_ = BevelStyle::None;
  int bevelWidth_ = 1;
  bool view3D_ = true;
  Color backWallColor_ = clWhite;
  bool backWallTransparent_ = false;
  int maxPointsPerPage_ = 0;
  bool scaleLastPage_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t contentVersion_ = 0;  // as version_, without the changes the key holds
};

}  // namespace chart
