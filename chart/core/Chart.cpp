/*
 * Joins the model, the view and the layout of the last Draw. A change in a part comes in through
 * PartChanged, which brings the page back into range before OnChange tells the outside. Draw lays
 * out again only when something the layout depends on differs, then paints. Cursor placement and
 * the cursor box read the kept layout, so they follow the last Draw, which DrawExport leaves
 * untouched.
 */
#include "chart/core/Chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/core/LayOut.h"

namespace chart {

// The binding waits for the body, when the layout, model and view all exist.
Chart::Chart() { view_.BindAxes(model_, layout_); }

void Chart::PartChanged(Change change) {
  // Added points only ever make more pages; the view changes no pages; anything else can leave
  // fewer.
  if (change != Change::PointsAdded && change != Change::View) {
    view_.LimitPage(model_.NumPages());
  }
  if (OnChange) OnChange();
}

ValueRange Chart::BottomRange() const { return chart::BottomRange(model_, view_.Shown()); }

ValueRange Chart::LeftRange() const { return chart::LeftRange(model_, view_.Shown()); }

ValueRange Chart::RightRange() const { return chart::RightRange(model_, view_.Shown()); }

ChartLayout Chart::ComputeLayout(Surface& surface, chart::Size size) const {
  return LayOut(model_, view_.Shown(), surface, size);
}

void Chart::Draw(Surface& surface, chart::Size size) {
  // The surface is part of the key because text is measured on it; it is compared by address only.
  if (layoutVersion_ != model_.Version() || layoutView_ != view_.Shown() ||
      layoutSurface_ != &surface || layout_.Size.Width != size.Width ||
      layout_.Size.Height != size.Height) {
    layout_ = ComputeLayout(surface, size);
    layoutVersion_ = model_.Version();
    layoutView_ = view_.Shown();
    layoutSurface_ = &surface;
  }
  PaintChart(surface, model_, view_, layout_);
}

void Chart::DrawExport(Surface& surface, chart::Size size, bool measurements) const {
  const ChartLayout layout = ComputeLayout(surface, size);
  PaintChart(surface, model_, view_, layout);
  if (measurements) PaintMeasurements(surface, model_, view_, layout);
}

bool Chart::PlaceCursorsAround(int x) {
  const Rect& plot = layout_.PlotRect;
  if (x < plot.Left || x >= plot.Right) x = (plot.Left + plot.Right) / 2;
  if (const std::optional<ChartMarks>& marks = view_.Marks(); marks && marks->Peaks.size() >= 2) {
    // On the peak nearest the column and its neighbour: Δt reads one period.
    std::vector<double> peaks;
    for (const ChartMarks::Mark& peak : marks->Peaks) peaks.push_back(peak.Time);
    std::sort(peaks.begin(), peaks.end());
    const double t = layout_.XValue(x);
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < peaks.size(); ++i)
      if (std::fabs(peaks[i] - t) < std::fabs(peaks[nearest] - t)) nearest = i;
    // The last peak has no next one and takes the one before, which exists since there are at
    // least two: of peaks at 1, 2 and 3, a column near 3 gives 3 and 2.
    const std::size_t other = nearest + 1 < peaks.size() ? nearest + 1 : nearest - 1;
    return view_.PlaceCursors(peaks[nearest], peaks[other]);
  }
  // A plot 400 pixels wide puts them 100 apart; a very narrow one still gets one pixel.
  const int apart = std::max(1, plot.Width() / 4);
  const int second = x + apart < plot.Right ? x + apart : x - apart;
  return PlaceCursorsAt(x, second);
}

std::vector<std::string> Chart::CursorBoxLines(const forms::FormatSettings& settings) const {
  if (!view_.Cursors()) return {};
  return CursorLines(model_, layout_, *view_.Cursors(), settings);
}

}  // namespace chart
