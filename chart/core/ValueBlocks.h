// The extremes of an array of values block by block, so that a scan of a long stretch takes its
// whole blocks at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chart {

// The least and greatest value of a stretch of values, and whether all of them are finite.
struct ValueScan {
  double Least, Greatest;
  bool Finite;
};

// A scan of y[0, count), count at least 1: of equal values (0 and -0) it keeps one of them, and
// with a value that is not finite only Finite says anything.
ValueScan ScanValues(const double* y, std::size_t count);

// The scan of every block of kSize values of an array (the last block may be shorter).
class ValueBlocks {
 public:
  static constexpr std::size_t kSize = 128;
  // Arrays shorter than this are scanned whole: their blocks would save little.
  static constexpr std::size_t kLeastValues = 65536;

  void Build(const double* y, std::size_t count);
  // The scan of y[from, to) (from < to), the whole blocks inside it taken from here; `y` is the
  // array the blocks were built of.
  ValueScan Scan(const double* y, std::size_t from, std::size_t to) const;

 private:
  std::vector<double> least_, greatest_;
  std::vector<std::uint8_t> finite_;
};

}  // namespace chart
