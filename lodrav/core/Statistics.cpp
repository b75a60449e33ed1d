/*
 * Builds the extremes list from a fixed table chosen by the result kind. Each table line names a
 * quantity and which of its two extremes to show, so StatisticsList needs no knowledge of the kind
 * beyond choosing the table.
 */
#include "lodrav/core/Statistics.h"

namespace lodrav {

const std::array<StatisticsLine, kStatisticsLineCount>& StatisticsLines(int resultKind) {
  static const std::array<StatisticsLine, kStatisticsLineCount> translational = {{
      {"Smax = ", kLinkForce, true, " [N]"},
      {"Smin = ", kLinkForce, false, " [N]"},
      {"V1max = ", kFirstMassVelocity, true, " [m/s]"},
      {"V1min = ", kFirstMassVelocity, false, " [m/s]"},
      {"V2max = ", kSecondMassVelocity, true, " [m/s]"},
      {"V2min = ", kSecondMassVelocity, false, " [m/s]"},
  }};
  // "omege2min" is the text the window has always shown.
  static const std::array<StatisticsLine, kStatisticsLineCount> rotational = {{
      {"Mmax = ", kLinkForce, true, " [Nm]"},
      {"Mmin = ", kLinkForce, false, " [Nm]"},
      {"omega1max = ", kFirstMassVelocity, true, " [rad/s]"},
      {"omega1min = ", kFirstMassVelocity, false, " [rad/s]"},
      {"omega2max = ", kSecondMassVelocity, true, " [rad/s]"},
      {"omege2min = ", kSecondMassVelocity, false, " [rad/s]"},
  }};
  return resultKind == 2 ? translational : rotational;
}

std::vector<std::string> StatisticsList(int resultKind,
                                        const std::array<Extremes, kQuantityCount>& byQuantity,
                                        const forms::FormatSettings& settings) {
  std::vector<std::string> lines;
  for (const StatisticsLine& line : StatisticsLines(resultKind)) {
    // Looked up by the line's quantity, not its position: the first line shows the link, which is
    // quantity 2. A greatest value of 25112.4 there gives "Smax = 25 112,40 [N]" for kind 2, with
    // a blank and a comma as separators.
    const Extremes& e = byQuantity[static_cast<std::size_t>(line.Quantity)];
    const double value = line.Greatest ? e.Greatest : e.Least;
    lines.push_back(line.Label +
                    forms::FloatToStrF(value, forms::FloatFormat::Number, 15, 2, settings) +
                    line.Unit);
  }
  return lines;
}

}  // namespace lodrav
