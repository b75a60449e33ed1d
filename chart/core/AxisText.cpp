/*
 * Turns tick values into label text and measures labels and titles in pixels. FormatLabels makes
 * the strings, LabelLines splits them, and the widest and tallest searches measure each one
 * through LabelExtent. Nothing is kept between calls; fonts and sizes are read from the axis each
 * time.
 */
#include "chart/core/AxisText.h"

#include <algorithm>

#include "forms/core/NumberFormat.h"

namespace chart {

std::vector<std::string> LabelLines(const std::string& label, bool multiLine) {
  std::vector<std::string> lines;
  if (!multiLine) {
    lines.push_back(label);
    return lines;
  }
  std::size_t start = 0;
  // "12 Mar" gives "12" and "Mar". Two blanks in a row give an empty line between them, and an
  // empty label gives one empty line, so the result always has an element.
  for (;;) {
    const std::size_t blank = label.find(' ', start);
    // For the last piece blank is npos, and substr cuts the oversized count down to the rest of
    // the label.
    lines.push_back(label.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return lines;
}

Size LabelExtent(Surface& surface, const Axis& axis, const std::string& label) {
  Size extent;
  for (const std::string& line : LabelLines(label, axis.LabelsMultiLine())) {
    const Size e = surface.TextExtent(axis.LabelsFont(), line);
    extent.Width = std::max(extent.Width, e.Width);
    // Lines are stacked, so heights add up while the width is that of the widest line.
    extent.Height += e.Height;
  }
  return extent;
}

// A fixed sample text makes the height independent of the label being drawn.
int LineHeight(Surface& surface, const Font& font) { return surface.TextExtent(font, "Ag").Height; }

std::vector<std::string> FormatLabels(const Axis& axis, const std::vector<double>& values) {
  std::vector<std::string> labels;
  labels.reserve(values.size());
  for (double v : values) labels.push_back(forms::FormatFloat(axis.LabelsFormat(), v));
  return labels;
}

int WidestLabel(Surface& surface, const Axis& axis, const std::vector<std::string>& labels) {
  int widest = 0;
  for (const std::string& l : labels) {
    widest = std::max(widest, LabelExtent(surface, axis, l).Width);
  }
  return widest;
}

int TallestLabel(Surface& surface, const Axis& axis, const std::vector<std::string>& labels) {
  int tallest = 0;
  for (const std::string& l : labels) {
    tallest = std::max(tallest, LabelExtent(surface, axis, l).Height);
  }
  return tallest;
}

int TitleSpace(Surface& surface, const Axis& axis) {
  // Tested before the empty title, so a fixed size keeps its space even when there is no caption.
  if (axis.TitleSize() > 0) return axis.TitleSize();
  if (axis.Title().empty()) return 0;
  return surface.TextExtent(axis.TitleFont(), axis.Title()).Height;
}

// Inner ticks don't count, as they reach into the plotting area.
int OuterTick(const Axis& axis) { return std::max(axis.TickLength(), axis.MinorTickLength()); }

}  // namespace chart
