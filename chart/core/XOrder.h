// The order of a series' x values.
#pragma once

namespace chart {

// Orders x values with NaN after every number (also after +infinity), so a NaN x is kept at the
// end of the series instead of breaking the ascending order the binary searches rely on.
inline bool XLess(double a, double b) { return a < b || (a == a && b != b); }

}  // namespace chart
