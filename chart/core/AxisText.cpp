/*
 * Turns tick values into label texts and measures labels and titles in pixels, so that the space
 * kept for an axis and the text drawn in it come from the same rules. FormatLabels writes the
 * values in the axis' own format and, when neighbours read alike, widens the pattern through
 * WithMoreDecimals until they differ. The measuring functions split a label with LabelLines, as
 * the axis painter does. Nothing is kept between calls.
 */
#include "chart/core/AxisText.h"

#include <algorithm>
#include <cmath>

#include "forms/core/NumberFormat.h"

namespace chart {

// There is at least one line, even for an empty label. Blanks in a row are not merged: two of them
// leave an empty line between the words.
std::vector<std::string> LabelLines(const std::string& label, bool multiLine) {
  std::vector<std::string> lines;
  if (!multiLine) {
    lines.push_back(label);
    return lines;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = label.find(' ', start);
    // At the last word blank is npos; the huge count that results is cut by substr to the rest of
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
    // Lines are stacked, so the widest one gives the width while the heights add up.
    extent.Width = std::max(extent.Width, e.Width);
    extent.Height += e.Height;
  }
  return extent;
}

// The sample has a tall capital and a descender, so the height does not depend on which characters
// a label holds.
int LineHeight(Surface& surface, const Font& font) { return surface.TextExtent(font, "Ag").Height; }

namespace {

std::vector<std::string> Formatted(const std::string& format, const std::vector<double>& values) {
  std::vector<std::string> labels;
  labels.reserve(values.size());
  for (double v : values) labels.push_back(forms::FormatFloat(format, v));
  return labels;
}

// Two neighbouring labels of different values that read the same.
bool RepeatsALabel(const std::vector<std::string>& labels, const std::vector<double>& values) {
  for (std::size_t i = 1; i < labels.size(); ++i) {
    // Equal neighbouring values are skipped: no number of decimals could tell them apart.
    if (values[i] != values[i - 1] && labels[i] == labels[i - 1]) return true;
  }
  return false;
}

// The decimals that write the smallest distance between neighbouring values exactly (to a
// millionth of itself): 4 for 0.0002, 5 for 0.00025; 0 without two distinct values.
int StepDecimals(const std::vector<double>& values) {
  double step = 0;
  for (std::size_t i = 1; i < values.size(); ++i) {
    const double d = std::fabs(values[i] - values[i - 1]);
    if (d > 0 && (step == 0 || d < step)) step = d;
  }
  // An infinite step would never pass the rounding test below, so it ends here.
  if (!(step > 0) || !std::isfinite(step)) return 0;
  for (int decimals = 0; decimals < 18; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    // The tolerance is relative: for 0.00025, four decimals scale it to 2.5, which is rejected,
    // and five to 25, which passes.
    if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) return decimals;
  }
  return 18;
}

// The pattern's optional and required decimals: its digit placeholders after the point.
int PatternDecimals(const std::string& format) {
  int decimals = 0;
  bool point = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      // Skips to the closing quote; an unclosed one gives npos, which is cut to the length so that
      // the loop ends.
      i = std::min(format.find(c, i + 1), format.size());
    } else if (c == '.') {
      point = true;
    } else if (point && (c == '0' || c == '#')) {
      ++decimals;
    }
  }
  return decimals;
}

}  // namespace

std::string WithMoreDecimals(const std::string& format, int extra) {
  // The place after the last digit placeholder (or after the point, when it comes later),
  // outside quoted text.
  std::size_t insertAt = std::string::npos;
  bool point = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      i = std::min(format.find(c, i + 1), format.size());
    } else if (c == '0' || c == '#') {
      insertAt = i + 1;
    } else if (c == '.' && !point) {
      point = true;
      insertAt = i + 1;
    }
  }
  // A pattern without a digit placeholder or point has no place for decimals and comes back
  // unchanged.
  if (insertAt == std::string::npos || extra <= 0) return format;
  const std::string decimals =
      (point ? "" : ".") + std::string(static_cast<std::size_t>(extra), '#');
  return format.substr(0, insertAt) + decimals + format.substr(insertAt);
}

std::vector<std::string> FormatLabels(const Axis& axis, const std::vector<double>& values) {
  std::vector<std::string> labels = Formatted(axis.LabelsFormat(), values);
  if (!RepeatsALabel(labels, values)) return labels;
  // The step is finer than the format's decimals: as many more as it takes, up to what a double
  // can tell apart.
  const int needed = StepDecimals(values) - PatternDecimals(axis.LabelsFormat());
  // With "0.###" and ticks 0, 0.00025 and 0.0005 the first two read "0"; 5 - 3 gives 2 extra
  // decimals at once. At least one is tried even when the step seems to fit the pattern.
  for (int extra = std::max(1, needed); extra <= 18; ++extra) {
    std::vector<std::string> finer =
        Formatted(WithMoreDecimals(axis.LabelsFormat(), extra), values);
    if (!RepeatsALabel(finer, values)) return finer;
  }
  // No width up to 18 separated them, so the axis' own format stands.
  return labels;
}

// Zero without labels; a multi-line label counts by its widest line.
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
  // A size set on the axis wins over the measured text and keeps the space even without a title.
  if (axis.TitleSize() > 0) return axis.TitleSize();
  if (axis.Title().empty()) return 0;
  return surface.TextExtent(axis.TitleFont(), axis.Title()).Height;
}

// Inner ticks lie within the plot and take no room here; PaintAxis starts its labels beyond this
// length.
int OuterTick(const Axis& axis) { return std::max(axis.TickLength(), axis.MinorTickLength()); }

}  // namespace chart
