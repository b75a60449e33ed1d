// Gaps of the chart's layout and the text measurements the layout and the axis painter share.
#pragma once

#include <string>
#include <vector>

#include "chart/core/Axis.h"
#include "chart/core/Surface.h"

namespace chart {

constexpr int kMarginX = 6;           // between the bevel and the content, left and right
constexpr int kMarginY = 4;           // the same, top and bottom
constexpr int kGap = 4;               // between the title, axis titles, labels and legend parts
constexpr int kLabelGap = 2;          // between a tick and its label
constexpr int kTickSpace = 12;        // free pixels between two labels at least
constexpr int kLegendPad = 3;         // inside the legend frame
constexpr int kLegendSpacing = 8;     // between two legend entries on a row
constexpr int kSwatchExtra = 4;       // added to the swatch's percentage of the widest text
constexpr int kSwatchInset = 2;       // swatch above and below, inside its row
constexpr int kLegendRowExtra = 2;    // a legend row is this much taller than a line of text
constexpr int kLegendGapPercent = 4;  // default gap above the legend, of the height left

// A label split at each blank when multi-line labels are asked for.
std::vector<std::string> LabelLines(const std::string& label, bool multiLine);
Size LabelExtent(Surface& surface, const Axis& axis, const std::string& label);
int LineHeight(Surface& surface, const Font& font);
// The labels of tick values (in order) in the axis' format; where that format would write two
// neighbouring ticks alike, with as many more optional decimals as it takes to tell them apart.
std::vector<std::string> FormatLabels(const Axis& axis, const std::vector<double>& values);
// A "#,##0.###" pattern with `extra` more optional decimals ("#,##0.#####" for 2, "0" -> "0.#").
std::string WithMoreDecimals(const std::string& format, int extra);
int WidestLabel(Surface& surface, const Axis& axis, const std::vector<std::string>& labels);
int TallestLabel(Surface& surface, const Axis& axis, const std::vector<std::string>& labels);
// Pixels across the axis kept for its title.
int TitleSpace(Surface& surface, const Axis& axis);
// How far ticks reach out of the plotting area.
int OuterTick(const Axis& axis);

}  // namespace chart
