/*
 * Compares the exact text of StatisticsList, six lines holding the greatest and least of three
 * series, over three concerns: labels and units by kind, all-zero input, and number formatting.
 * Each test passes the kind, three Extremes and the format settings in one call and keeps no state
 * between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lodrav/core/Statistics.h"

namespace {

using Lines = std::vector<std::string>;

TEST(StatisticsList, SixLinesByKind) {
  // Link force or torque, first-mass velocity, second-mass velocity: each greatest, least.
  const std::array<lodrav::Extremes, 3> extremes = {{{1.5, -0.5}, {2.25, 0.125}, {1234.5678, -3}}};
  // The third pair fills the first two lines and the first two pairs the velocities, so 1234.5678
  // appears as Mmax. 0.125 is an exact binary half and must round away from zero to 0.13.
  const Lines rotational = {"Mmax = 1,234.57 [Nm]",     "Mmin = -3.00 [Nm]",
                            "omega1max = 1.50 [rad/s]", "omega1min = -0.50 [rad/s]",
                            "omega2max = 2.25 [rad/s]", "omege2min = 0.13 [rad/s]"};
  const Lines translational = {"Smax = 1,234.57 [N]", "Smin = -3.00 [N]",   "V1max = 1.50 [m/s]",
                               "V1min = -0.50 [m/s]", "V2max = 2.25 [m/s]", "V2min = 0.13 [m/s]"};
  struct Case {
    int kind;
    const Lines* expected;
  };
  // Kind 2 alone selects the translational wording; 0, 3 and -1 fall back to the rotational one.
  const Case cases[] = {
      {0, &rotational}, {1, &rotational}, {2, &translational}, {3, &rotational}, {-1, &rotational}};
  for (const Case& c : cases)
    EXPECT_EQ(lodrav::StatisticsList(c.kind, extremes, {}), *c.expected) << c.kind;
}

TEST(StatisticsList, EmptySeriesShowZero) {
  const Lines expected = {"Mmax = 0.00 [Nm]",         "Mmin = 0.00 [Nm]",
                          "omega1max = 0.00 [rad/s]", "omega1min = 0.00 [rad/s]",
                          "omega2max = 0.00 [rad/s]", "omege2min = 0.00 [rad/s]"};
  EXPECT_EQ(lodrav::StatisticsList(0, {}, {}), expected);
}

// The numbers of every line in the regional format, with the separators it is given.
TEST(StatisticsList, NumbersInTheRegionalFormat) {
  struct Case {
    double value;
    forms::FormatSettings settings;
    const char* shown;
  };
  const forms::FormatSettings polish = {U',', U'\u00a0'};
  // A negative that rounds to zero loses its sign (-0.004), while -0.006 keeps it. A group
  // separator of 0 turns grouping off. The Polish literal is split because the hex escape would
  // otherwise swallow the digits after it.
  const Case cases[] = {
      {-0.004, {}, "0.00"},
      {-0.006, {}, "-0.01"},
      {-0.5, {}, "-0.50"},
      {12345678.9, {}, "12,345,678.90"},
      {1234.5678, polish,
       "1\xc2\xa0"
       "234,57"},
      {1234.5678, {U'.', 0}, "1234.57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The same value in every series: each line shows it between its label and unit.
    const lodrav::Extremes e = {c.value, c.value};
    const Lines lines = lodrav::StatisticsList(2, {{e, e, e}}, c.settings);
    // Stops here on a wrong count, since the loop below indexes six lines.
    ASSERT_EQ(lines.size(), 6u);
    const char* labels[] = {"Smax = ", "Smin = ", "V1max = ", "V1min = ", "V2max = ", "V2min = "};
    const char* units[] = {" [N]", " [N]", " [m/s]", " [m/s]", " [m/s]", " [m/s]"};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(lines[static_cast<size_t>(i)], std::string(labels[i]) + c.shown + units[i]);
  }
}

}  // namespace
