// The one paint of a chart, for the screen and every export alike: a model as a view state shows
// it, laid out (LayOut.h), through a drawing surface.
#pragma once

#include "chart/core/ChartLayout.h"
#include "chart/core/ChartModel.h"
#include "chart/core/ChartView.h"
#include "chart/core/LayOut.h"
#include "chart/core/Surface.h"

namespace chart {

// What the picture depends on besides the drawing's size, its surface and the system colours:
// equal keys paint equal pictures. A drag's rubber band is not in it: the chart window draws the
// band over its kept picture.
struct PictureKey {
  ModelKey Model;
  ShownView View;   // its page as 1: the page shows only through the time range below
  ValueRange Time;  // the time range shown, which paging and the page give while it is automatic
  bool operator==(const PictureKey& other) const {
    return Model == other.Model && View == other.View && Time.Min == other.Time.Min &&
           Time.Max == other.Time.Max;
  }
  bool operator!=(const PictureKey& other) const { return !(*this == other); }
};

// A change of paging that leaves the time range as it is (the time axis zoomed, say) keeps the
// key, so such a track-bar step draws nothing.
inline PictureKey PictureKeyOf(const ChartModel& model, const ChartView& view) {
  PictureKey key{model.DrawnKey(), view.Shown(), BottomRange(model, view.Shown())};
  key.View.Page = 1;
  return key;
}

// Panel, bevels, title, back wall, grid, series, axes, legend and the rubber band of a drag in
// progress, as `layout` (made for this model and view) places them.
void PaintChart(Surface& surface, const ChartModel& model, const ChartView& view,
                const ChartLayout& layout);

// What the view measures, over a picture PaintChart made with the same layout: the marks (on
// their series while it is drawn), then the two cursors' lines and their box in the plotting
// area's top left corner (the active cursor solid, the other dotted, each numbered at its top).
// The screen, the clipboard and PNG show it; the BMP export does not.
void PaintMeasurements(Surface& surface, const ChartModel& model, const ChartView& view,
                       const ChartLayout& layout);

}  // namespace chart
