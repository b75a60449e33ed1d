// A fast line series: points kept in ascending x and drawn as one plain polyline.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/core/Color.h"

namespace chart {

class Chart;

// Orders x values with NaN after every number (also after +infinity), so a NaN x is kept at the
// end of the series instead of breaking the ascending order the binary searches rely on.
inline bool XLess(double a, double b) { return a < b || (a == a && b != b); }

class Series {
 public:
  explicit Series(std::string name);
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;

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

  // Adds one point in x order: a point whose x is not smaller than the last point's x is
  // appended; any other goes right after the last point whose x is less than or equal to its
  // own. A NaN x sorts after every number; a NaN y is kept but skipped by the extremes and
  // leaves a gap in the drawn line. A colour equal to the series colour (or clDefault) is not
  // stored: such a point follows the series colour, also when that changes later.
  void AddXY(double x, double y, std::string_view label = {}, Color color = clDefault);
  void Clear();

  std::size_t Count() const { return points_.Size() + pending_.Size(); }
  double X(std::size_t index) const;
  double Y(std::size_t index) const;
  // The point's own colour, or the series colour when it has none.
  Color PointColor(std::size_t index) const;
  std::string_view Label(std::size_t index) const;

  // Extremes over every point, NaN values skipped; 0 when there is no such value.
  double MaxYValue() const { return hasY_ ? maxY_ : 0.0; }
  double MinYValue() const { return hasY_ ? minY_ : 0.0; }
  double MaxXValue() const { return hasX_ ? maxX_ : 0.0; }
  double MinXValue() const { return hasX_ ? minX_ : 0.0; }

  // The x and y arrays in ascending x order (pending insertions merged first).
  const std::vector<double>& XValues() const;
  const std::vector<double>& YValues() const;
  // Whether per-point side arrays exist (they are made only for the first point that needs one).
  bool HasLabels() const;
  bool HasPointColors() const;

 public:
  // Parallel arrays; labels and colours stay empty until a point needs them.
  struct Store {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<std::string> labels;
    std::vector<Color> colors;
    std::size_t Size() const { return xs.size(); }
    void Push(double x, double y, std::string_view label, Color color);
  };

 private:
  friend class Chart;

  // Out-of-order points collect in `pending_` while they arrive in ascending x; the next read
  // (or a point that breaks the run) merges them in one pass, existing points first on ties.
  void MergePending() const;
  void Changed();

  std::string name_;
  std::string title_;
  Color color_ = clRed;
  bool active_ = true;
  mutable Store points_;
  mutable Store pending_;
  bool hasY_ = false;
  bool hasX_ = false;
  double minY_ = 0, maxY_ = 0, minX_ = 0, maxX_ = 0;
  std::function<void()> onChange_;
};

}  // namespace chart
