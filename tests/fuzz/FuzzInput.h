// Reads a fuzzer's bytes as typed values, front to back. Past the end every read gives zero, so a
// short input is as valid as a long one and the same bytes always give the same values.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace fuzz {

// A broken promise of the code under test: reported and aborted, so the fuzzer keeps the input.
inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Remaining() const { return size_ - position_; }

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

  // A value in first..last (inclusive), from as few bytes as the span needs.
  int IntIn(int first, int last) {
    const std::uint32_t span = static_cast<std::uint32_t>(last - first);
    std::uint32_t raw = 0;
    for (std::uint32_t covered = 0; covered < span; covered = (covered << 8) | 0xFF) {
      raw = (raw << 8) | Byte();
    }
    return first + static_cast<int>(span == 0xFFFFFFFF ? raw : raw % (span + 1));
  }

  bool Bool() { return (Byte() & 1) != 0; }

  // Any bit pattern: NaNs, infinities and subnormals included.
  double RawDouble() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // A sample of a signal: any bit pattern, NaN, infinite, huge, tiny (subnormals included), the
  // largest double, the previous value again, a small step from it, or an ordinary number.
  double SampleValue(double previous) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double sign = Bool() ? -1.0 : 1.0;
    switch (IntIn(0, 9)) {
      case 0:
        return RawDouble();
      case 1:
        return std::numeric_limits<double>::quiet_NaN();
      case 2:
        return sign * kInfinity;
      case 3:
        return sign * std::ldexp(1.0 + Byte() / 256.0, 1000 + IntIn(0, 23));
      case 4:
        return sign * std::ldexp(1.0 + Byte() / 256.0, -1074 + IntIn(0, 60));
      case 5:
        return sign * std::numeric_limits<double>::max();
      case 6:
        return previous;
      case 7:
        return previous + sign * IntIn(0, 1000) * 1e-3;
      default:
        return sign * IntIn(0, 65535) / 64.0;
    }
  }

  // The rest of the input as text.
  std::string RestAsText() {
    std::string text(reinterpret_cast<const char*>(data_ + position_), Remaining());
    position_ = size_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace fuzz
