// The time window of a chart: its track bar's position sets how many of the earliest points the
// chart displays, from every point at the left end down to none (no paging, every point) at the
// right end.
#pragma once

namespace lodrav {

// The track bars' Max in the window's description.
constexpr int kTrackBarMax = 10000;

constexpr int PointsPerPageAt(int trackBarPosition) { return kTrackBarMax - trackBarPosition; }

}  // namespace lodrav
