// The six lines of the extremes list: the link force or torque, then the first and the second
// mass's velocity, each greatest then least, in the regional number format.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "forms/core/NumberFormat.h"
#include "lodrav/core/Results.h"

namespace lodrav {

struct Extremes {
  double Greatest = 0;
  double Least = 0;
};

struct StatisticsLine {
  const char* Label;  // ends with " = "
  int Quantity;
  bool Greatest;
  const char* Unit;  // begins with a blank
};
constexpr int kStatisticsLineCount = 6;

// Translational labels and units for kind 2, rotational ones for every other kind.
const std::array<StatisticsLine, kStatisticsLineCount>& StatisticsLines(int resultKind);

// The list's text for the extremes of a chart's three series (by quantity).
std::vector<std::string> StatisticsList(
    int resultKind, const std::array<Extremes, kQuantityCount>& byQuantity,
    const forms::FormatSettings& settings = forms::DefaultFormatSettings());

}  // namespace lodrav
