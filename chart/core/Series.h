// A fast line series: points kept in ascending x and drawn as one plain polyline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/Color.h"
#include "chart/core/Property.h"
#include "chart/core/ValueBlocks.h"
#include "chart/core/XOrder.h"

namespace chart {

// The value axis a series is drawn against.
enum class ValueAxis { Left, Right };

class Series {
 public:
  // `owner` hears of every change (null: nobody).
  explicit Series(std::string name, ChangeListener* owner = nullptr);
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;
  ~Series();

  const std::string& Name() const { return name_; }
  // Legend text; the legend shows Name() while it is empty.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  const std::string& LegendText() const { return title_.empty() ? name_ : title_; }

  Color SeriesColor() const { return color_; }
  void SetSeriesColor(Color color);

  // An inactive series is neither drawn nor listed in the legend.
  bool Active() const { return active_; }
  void SetActive(bool active);

  // Left (the default) or the chart's right axis, which has a range and title of its own.
  chart::ValueAxis ValueAxis() const { return axis_; }
  void SetValueAxis(chart::ValueAxis axis);

  // Adds one point in x order: the result is always that of inserting each point right after
  // the last point whose x is less than or equal to its own (equal x keep the call order). A NaN
  // x sorts after every number; a NaN y is kept but skipped by the extremes and leaves a gap in
  // the drawn line. Ascending points are appended in O(1); others wait as runs and are merged
  // once, at the next read, in O(n log n) at worst.
  // A colour equal to the series colour (or clDefault) is not stored: such a point follows the
  // series colour, also when that changes later. Other colours are kept per point (one byte
  // each, kMaxPointColors of them at most: one more throws forms::ERangeError and adds
  // nothing), because the chart window gives every point the colour of the first chart's series.
  // The label is not stored: the chart never shows one; the parameter keeps the call shape.
  static constexpr std::size_t kMaxPointColors = 255;
  void AddXY(double x, double y, std::string_view label = {}, Color color = clDefault);
  // The points (x[i], y[i]) for i below `count`, with the result of as many AddXY calls in that
  // order and one change reported. A colour beyond kMaxPointColors throws before any is added.
  void AddXYs(const double* x, const double* y, std::size_t count, Color color = clDefault);
  // Room for `count` points in all, so a load of known length appends without reallocating.
  void Reserve(std::size_t count);
  // Room for `count` more points, grown as appending grows it, so that adding them (with the
  // same x as the series that share this one's, or alone) allocates nothing, also after reads
  // (a read otherwise gives back capacity growth left unused, see Series.cpp). Throws
  // forms::EOutOfMemory when the memory cannot be had; the points stay as they were. AddXY and
  // AddXYs throw the same, adding nothing, and so does a read whose merge finds no memory.
  void MakeRoomFor(std::size_t count);
  // For tests of the above: the arrays this series grows (its values, and the times while it is
  // the one that adds them) may grow to `bytes` each at most; growing further fails as an
  // allocation does. No limit by default.
  void SetStorageLimit(std::size_t bytes);
  void Clear();

  // Lets this series keep its x values in the storage of `other`'s while both add the same x
  // in the same order, as the series of one run do: the times are then stored once. Nothing
  // else changes: a series whose x go another way gets storage of its own at that moment. Takes
  // effect only while this series has no points (a chart's series share from the start).
  void ShareTimesWith(Series& other);

  std::size_t Count() const { return ys_.size(); }
  double X(std::size_t index) const;
  double Y(std::size_t index) const;
  // The point's own colour, or the series colour when it has none. The line is drawn in the
  // series colour.
  Color PointColor(std::size_t index) const;
  bool HasPointColors() const { return !palette_.empty(); }

  // Extremes over every point, NaN values skipped; 0 when there is no such value.
  double MaxYValue() const { return hasY_ ? maxY_ : 0.0; }
  double MinYValue() const { return hasY_ ? minY_ : 0.0; }
  double MaxXValue() const { return hasX_ ? maxX_ : 0.0; }
  double MinXValue() const { return hasX_ ? minX_ : 0.0; }
  // Whether any x (y) is a number, i.e. whether the extremes above mean anything.
  bool HasXValues() const { return hasX_; }
  bool HasYValues() const { return hasY_; }

  // The x and y arrays in ascending x order (waiting runs merged first).
  const std::vector<double>& XValues() const;
  const std::vector<double>& YValues() const;
  // The blocks of YValues() (see ValueBlocks) of a series of ValueBlocks::kLeastValues points or
  // more, made at the first ask after the values changed; null for a shorter series, or when
  // there is no memory for them (a scan then reads every value).
  const ValueBlocks* YBlocks() const;

 private:
  struct Times;

  void Changed(Change change = Change::Settings);
  // Merges the points after the sorted prefix into it (see Series.cpp), and gives back the
  // capacity beyond what the points and the room made for more need.
  void Settle() const;
  void GiveBackSlack() const;
  // Takes storage of its own for its x values, when it shares them.
  void KeepOwnTimes() const;
  std::string OutOfMemoryText(std::size_t count) const;
  // Room for `count` more elements, grown as appending grows it, within the storage limit.
  template <class T>
  void Grow(std::vector<T>& v, std::size_t count) const;
  // The tag of a point of `color` (0: the series colour), adding it to the palette.
  std::uint8_t TagOf(Color color);
  // Tags for `count` new points, once any point has a colour of its own.
  void AddTags(std::uint8_t tag, std::size_t count);

  std::string name_;
  std::string title_;
  Color color_ = clRed;
  bool active_ = true;
  chart::ValueAxis axis_ = chart::ValueAxis::Left;
  // The x values, possibly shared with other series whose points have the same x (see
  // Series.cpp), and the y values.
  mutable std::shared_ptr<Times> times_;
  mutable std::vector<double> ys_;
  // Per point 0 (the series colour) or 1 + an index into palette_; empty while no point has
  // a colour of its own.
  mutable std::vector<std::uint8_t> tags_;
  std::vector<Color> palette_;
  bool hasY_ = false;
  bool hasX_ = false;
  double minY_ = 0, maxY_ = 0, minX_ = 0, maxX_ = 0;
  // Counts every change of the y values or their order; the blocks were made at blocksAt_.
  mutable std::uint64_t revision_ = 0;
  mutable std::uint64_t blocksAt_ = ~std::uint64_t{0};
  mutable ValueBlocks blocks_;
  // Points added since the last read, and the count room was made for (Reserve, MakeRoomFor).
  mutable std::size_t addedSinceRead_ = 0;
  std::size_t roomFor_ = 0;
  ChangeListener* owner_;
  std::size_t storageLimit_ = static_cast<std::size_t>(-1);
};

}  // namespace chart
