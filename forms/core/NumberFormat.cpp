#include "forms/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "forms/core/Text.h"

namespace forms {
namespace {

FormatSettings moduleSettings;

// Significant digits a double holds reliably; FormatFloat rounds to this many, and fixed-point
// output gives way to general (scientific) notation once the integer part needs more.
constexpr int kDoublePrecision = 15;

// A finite magnitude as exact decimal digits: value = 0.<digits> x 10^pointPosition. The digits
// carry no leading or trailing zeros; zero has no digits.
struct Decimal {
  std::string digits;
  int pointPosition = 0;
  bool IsZero() const { return digits.empty(); }
};

// Base-10^9 unsigned big integer, least significant limb first: just enough to write the exact
// value of a double, so that rounding decides on the true decimal expansion (0.125 is a tie,
// 1.005 is 1.00499999999999989... and is not).
class BigDecimalInteger {
 public:
  explicit BigDecimalInteger(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  void MultiplyByPowerOfTwo(int exponent) {
    for (; exponent >= 31; exponent -= 31) Multiply(std::uint32_t{1} << 31);
    if (exponent > 0) Multiply(std::uint32_t{1} << exponent);
  }

  void MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveToThe13 = 1220703125;
    for (; exponent >= 13; exponent -= 13) Multiply(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    Multiply(rest);
  }

  std::string ToString() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(9 - part.size(), '0');
      text += part;
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

Decimal ExactDecimal(double magnitude) {
  Decimal result;
  if (magnitude == 0) return result;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  BigDecimalInteger number(mantissa);
  int decimalShift = 0;
  if (exponent > 0) {
    number.MultiplyByPowerOfTwo(exponent);
  } else {
    // m / 2^k = m * 5^k / 10^k
    number.MultiplyByPowerOfFive(-exponent);
    decimalShift = -exponent;
  }
  result.digits = number.ToString();
  result.pointPosition = static_cast<int>(result.digits.size()) - decimalShift;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

// Keeps `count` leading digits, a dropped part of one half or more rounding the magnitude up.
Decimal RoundToDigits(Decimal value, int count) {
  if (value.IsZero() || count >= static_cast<int>(value.digits.size())) return value;
  if (count < 0) return Decimal{};
  const bool roundUp = value.digits[count] >= '5';
  value.digits.resize(count);
  if (roundUp) {
    int i = count - 1;
    while (i >= 0 && value.digits[i] == '9') value.digits[i--] = '0';
    if (i < 0) {
      value.digits.insert(value.digits.begin(), '1');
      ++value.pointPosition;
    } else {
      ++value.digits[i];
    }
  }
  value.digits.erase(value.digits.find_last_not_of('0') + 1);
  return value;
}

// A magnitude's significant digits, rounded, without trailing zeros: value = 0.<digits> x
// 10^pointPosition (no digits for zero).
struct ShortDecimal {
  char Digits[24];
  int Length = 0;
  int PointPosition = 0;
  std::string_view View() const { return {Digits, static_cast<std::size_t>(Length)}; }
};

// The magnitude rounded to `precision` (1 .. 18) significant digits as the exact digits round it,
// found the quick way: std::to_chars writes precision + 2 digits, correctly rounded but with ties
// to even, and those round to `precision`. Where the two extra digits read "50" the exact value
// may lie on, just below or just above the half: false, and the exact digits decide. Most values
// take this path, which is many times faster than writing the exact expansion.
// Reads "d.ddd...e[+-]xx" into digits and the point's place; false when it does not fit.
bool ReadScientific(const char* from, const char* to, char* digits, int capacity, int& count,
                    int& pointPosition) {
  count = 0;
  const char* p = from;
  for (; p != to && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (count == capacity) return false;
    digits[count++] = *p;
  }
  int exponent = 0;
  if (p == to || std::from_chars(p + 1 + (p[1] == '+'), to, exponent).ec != std::errc()) {
    return false;
  }
  pointPosition = exponent + 1;
  return true;
}

// Rounds digits[0, precision) up by one in the last place, carrying; a carry out of the first
// digit makes it "1" and moves the point.
void RoundUp(char* digits, int precision, int& pointPosition) {
  int i = precision - 1;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  if (i < 0) {
    digits[0] = '1';
    ++pointPosition;
  } else {
    ++digits[i];
  }
}

void TrimZeros(ShortDecimal& out, int length) {
  out.Length = length;
  while (out.Length > 0 && out.Digits[out.Length - 1] == '0') --out.Length;
}

// a * b as 128 bits, high and low half, by 32-bit halves (no 128-bit integer type needed, as on
// 32-bit targets).
void Multiply64(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  low = (middle << 32) | (ll & 0xFFFFFFFFu);
  high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

// The magnitude rounded to `precision` (up to 15) significant digits exactly, by integers: it is
// m * 2^q with a 53-bit m, so the digits are m * 10^k / 2^-q (or m / (10^-k * 2^-q)) with k
// putting the quotient among the `precision`-digit integers; the remainder decides the rounding,
// half away from zero, as on the exact digits. Takes magnitudes from 1e-5 to below 1e15, where
// every product fits 128 bits. The quotient by a power of ten (fewer digits than the integer part
// has) needs a 128-bit division and is left to the caller's other path where the compiler has no
// 128-bit type.
bool IntegerRound(double magnitude, int precision, ShortDecimal& out) {
  if (precision > 15 || !(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  static constexpr std::uint64_t kPowers[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000,
                                              10000000000000000,
                                              100000000000000000,
                                              1000000000000000000,
                                              10000000000000000000u};
  // A normal double's bits: magnitude = m / 2^shift with the hidden bit put back into m.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);  // 3 .. 70 here
  const int binary = 53 - shift;                          // 2^(binary-1) <= magnitude < 2^binary
  // 10^decade <= magnitude < 10^(decade + 1), to within one (78913 / 2^18 is log10 2 to 1e-6);
  // corrected below.
  int decade = std::clamp(((binary - 1) * 78913) >> 18, -5, 14);
  for (int attempt = 0; attempt < 3 && decade >= -5 && decade <= 14; ++attempt) {
    // -14 .. 19
    const int k = precision - 1 - decade;
    std::uint64_t quotient = 0;
    bool up = false;
    if (k >= 0) {
      // m * 10^k < 2^117; the quotient is its bits from `shift` up, the rounding its bit below.
      // With the decade off by one at most the quotient stays below 10^16, within 64 bits.
      std::uint64_t high = 0, low = 0;
      Multiply64(m, kPowers[k], high, low);
      if (shift < 64) {
        quotient = (high << (64 - shift)) | (low >> shift);
        up = ((low >> (shift - 1)) & 1) != 0;
      } else {
        quotient = high >> (shift - 64);
        up = ((shift == 64 ? low >> 63 : high >> (shift - 65)) & 1) != 0;
      }
    } else {
#ifdef __SIZEOF_INT128__
      using Wide = unsigned __int128;
      const Wide divisor = Wide{kPowers[-k]} << shift;
      const Wide wide = Wide{m} / divisor;
      up = ((Wide{m} - wide * divisor) << 1) >= divisor;
      quotient = static_cast<std::uint64_t>(wide);
#else
      return false;
#endif
    }
    if (quotient >= kPowers[precision]) {
      ++decade;
      continue;
    }
    if (quotient < kPowers[precision - 1]) {
      --decade;
      continue;
    }
    auto digits = quotient + (up ? 1 : 0);
    out.PointPosition = decade + 1;
    if (digits == kPowers[precision]) {
      digits = kPowers[precision - 1];
      ++out.PointPosition;
    }
    // Written in 32-bit halves of eight digits (digits < 10^16): a 64-bit division is a library
    // call on 32-bit targets.
    auto low = static_cast<std::uint32_t>(digits % 100000000u);
    auto high = static_cast<std::uint32_t>(digits / 100000000u);
    for (int i = precision - 1; i >= 0; --i) {
      std::uint32_t& part = i >= precision - 8 ? low : high;
      out.Digits[i] = static_cast<char>('0' + part % 10);
      part /= 10;
    }
    TrimZeros(out, precision);
    return true;
  }
  return false;
}

bool QuickRound(double magnitude, int precision, ShortDecimal& out) {
  out.Length = 0;
  out.PointPosition = 0;
  if (magnitude == 0) return true;
  if (IntegerRound(magnitude, precision, out)) return true;
  char buffer[64];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                     std::chars_format::scientific, precision + 1);
  if (written.ec != std::errc()) return false;
  int count = 0;
  if (!ReadScientific(buffer, written.ptr, out.Digits, precision + 2, count, out.PointPosition) ||
      count != precision + 2) {
    return false;
  }
  if (out.Digits[precision] == '5' && out.Digits[precision + 1] == '0') return false;
  if (out.Digits[precision] >= '5') RoundUp(out.Digits, precision, out.PointPosition);
  TrimZeros(out, precision);
  return true;
}

// Rounded to `decimals` places and to `precision` significant digits at the same time.
Decimal RoundFixed(const Decimal& value, int decimals, int precision) {
  return RoundToDigits(value, std::min(value.pointPosition + decimals, precision));
}

char DigitAt(const Decimal& value, int index) {
  return index >= 0 && index < static_cast<int>(value.digits.size()) ? value.digits[index] : '0';
}

// The digits before the point, without leading zeros ("" below 1).
std::string IntegerDigits(const Decimal& value) {
  std::string digits;
  for (int i = 0; i < value.pointPosition; ++i) digits.push_back(DigitAt(value, i));
  return digits;
}

void AppendSeparator(std::string& text, char32_t separator) {
  if (separator != 0) AppendUtf8(text, separator);
}

// Appends digits[from, to) of an integer part, with a thousands separator after every digit that
// has a multiple of three digits to its right.
void AppendGrouped(std::string& text, const std::string& digits, std::size_t from, std::size_t to,
                   bool grouping, char32_t separator) {
  for (std::size_t i = from; i < to; ++i) {
    text.push_back(digits[i]);
    const std::size_t digitsToTheRight = digits.size() - 1 - i;
    if (grouping && digitsToTheRight > 0 && digitsToTheRight % 3 == 0) {
      AppendSeparator(text, separator);
    }
  }
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// The exponent of scientific notation: a sign for negative exponents only, no leading zeros.
std::string ExponentText(int exponent) {
  return (exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
}

// Characters of one number, gathered before they go into a long text in one piece.
class NumberBuffer {
 public:
  void push_back(char c) { data_[length_++] = c; }
  void append(std::string_view part) {
    std::memcpy(data_ + length_, part.data(), part.size());
    length_ += part.size();
  }
  void append(std::string_view part, std::size_t from, std::size_t) { append(part.substr(from)); }
  std::string_view View() const { return {data_, length_}; }

 private:
  // A sign, 18 digits, three leading zeros, a separator of up to four bytes and an exponent.
  char data_[64];
  std::size_t length_ = 0;
};

void AppendSeparator(NumberBuffer& text, char32_t separator) {
  if (separator == 0) return;
  if (separator < 0x80) {
    text.push_back(static_cast<char>(separator));
    return;
  }
  std::string encoded;
  AppendUtf8(encoded, separator);
  text.append(encoded);
}

// Fixed notation for magnitudes from 10^-4 up to `precision` integer digits, scientific
// notation beyond; trailing zeros trimmed, no grouping. `digits` are rounded already (at most
// `precision`, no trailing zeros): value = 0.<digits> x 10^pointPosition.
template <class Text>
void AppendGeneral(Text& text, bool negative, std::string_view digits, int pointPosition,
                   int precision, const FormatSettings& settings) {
  if (digits.empty()) {
    text.push_back('0');
    return;
  }
  if (negative) text.push_back('-');
  const int length = static_cast<int>(digits.size());
  if (pointPosition > precision || pointPosition < -3) {
    text.push_back(digits[0]);
    if (length > 1) {
      AppendSeparator(text, settings.DecimalSeparator);
      text.append(digits, 1, std::string_view::npos);
    }
    text.push_back('E');
    text.append(ExponentText(pointPosition - 1));
    return;
  }
  if (pointPosition <= 0) {
    text.push_back('0');
  } else {
    for (int i = 0; i < pointPosition; ++i) text.push_back(i < length ? digits[i] : '0');
  }
  if (length > pointPosition) {
    AppendSeparator(text, settings.DecimalSeparator);
    for (int i = std::min(pointPosition, 0); i < 0; ++i) text.push_back('0');
    text.append(digits, static_cast<std::size_t>(std::max(pointPosition, 0)),
                std::string_view::npos);
  }
}

std::string GeneralText(bool negative, const Decimal& exact, int precision,
                        const FormatSettings& settings) {
  const Decimal value = RoundToDigits(exact, precision);
  std::string text;
  AppendGeneral(text, negative, value.digits, value.pointPosition, precision, settings);
  return text;
}

std::string FixedText(bool negative, const Decimal& exact, int precision, int digits, bool grouping,
                      const FormatSettings& settings) {
  const Decimal value = RoundFixed(exact, digits, precision);
  // The integer part would need more digits than the precision holds.
  if (value.pointPosition > precision) return GeneralText(negative, exact, precision, settings);
  std::string text = negative && !value.IsZero() ? "-" : "";
  const std::string integerDigits = IntegerDigits(value);
  if (integerDigits.empty()) {
    text.push_back('0');
  } else {
    AppendGrouped(text, integerDigits, 0, integerDigits.size(), grouping,
                  settings.ThousandSeparator);
  }
  if (digits > 0) {
    AppendSeparator(text, settings.DecimalSeparator);
    for (int i = 0; i < digits; ++i) text.push_back(DigitAt(value, value.pointPosition + i));
  }
  return text;
}

// One section of a FormatFloat format, analysed.
struct Pattern {
  std::string_view text;
  int integerPlaceholders = 0;
  int requiredIntegerDigits = 0;  // placeholders from the first '0' up to the point
  int maximumDecimals = 0;
  int requiredDecimals = 0;  // placeholders up to the last '0' after the point
  bool grouping = false;
};

// Calls `literal(text)` for literal text and `symbol(c, afterPoint)` for each of 0 # , . outside
// quotes; a second '.' counts as after the point.
template <typename Literal, typename Symbol>
void WalkPattern(std::string_view text, Literal literal, Symbol symbol) {
  bool afterPoint = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = std::min(text.find(c, i + 1), text.size());
      literal(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '0' || c == '#' || c == ',' || c == '.') {
      symbol(c, afterPoint);
      if (c == '.') afterPoint = true;
    } else {
      literal(text.substr(i, 1));
    }
  }
}

Pattern AnalysePattern(std::string_view text) {
  Pattern pattern;
  pattern.text = text;
  int firstZero = -1;
  WalkPattern(
      text, [](std::string_view) {},
      [&](char c, bool afterPoint) {
        if (c == ',' && !afterPoint) pattern.grouping = true;
        if (c != '0' && c != '#') return;
        if (afterPoint) {
          ++pattern.maximumDecimals;
          if (c == '0') pattern.requiredDecimals = pattern.maximumDecimals;
        } else {
          if (c == '0' && firstZero < 0) firstZero = pattern.integerPlaceholders;
          ++pattern.integerPlaceholders;
        }
      });
  if (firstZero >= 0) pattern.requiredIntegerDigits = pattern.integerPlaceholders - firstZero;
  return pattern;
}

std::string RenderPattern(const Pattern& pattern, bool minus, const Decimal& value,
                          const FormatSettings& settings) {
  std::string integerDigits = IntegerDigits(value);
  if (static_cast<int>(integerDigits.size()) < pattern.requiredIntegerDigits) {
    integerDigits.insert(0, pattern.requiredIntegerDigits - integerDigits.size(), '0');
  }
  std::string decimals;
  for (int i = 0; i < pattern.maximumDecimals; ++i) {
    decimals.push_back(DigitAt(value, value.pointPosition + i));
  }
  while (static_cast<int>(decimals.size()) > pattern.requiredDecimals && decimals.back() == '0') {
    decimals.pop_back();
  }
  const bool literalOnly = pattern.integerPlaceholders == 0 && pattern.maximumDecimals == 0;
  if (integerDigits.empty() && decimals.empty() && !literalOnly) integerDigits = "0";

  std::string text = minus ? "-" : "";
  const std::size_t length = integerDigits.size();
  int integerIndex = 0;
  std::size_t decimalIndex = 0;
  WalkPattern(
      pattern.text, [&](std::string_view literal) { text += literal; },
      [&](char c, bool afterPoint) {
        if (c == '.') {
          if (afterPoint) return;
          if (pattern.integerPlaceholders == 0) {
            AppendGrouped(text, integerDigits, 0, length, pattern.grouping,
                          settings.ThousandSeparator);
          }
          if (!decimals.empty()) AppendSeparator(text, settings.DecimalSeparator);
        } else if (c == ',') {
          // grouping was decided when the pattern was analysed
        } else if (afterPoint) {
          if (decimalIndex < decimals.size()) text.push_back(decimals[decimalIndex++]);
        } else {
          // Integer digits are right-aligned to the placeholders; the first placeholder also
          // takes every digit the pattern has no room for.
          const auto offset =
              static_cast<std::ptrdiff_t>(length) - pattern.integerPlaceholders + integerIndex;
          if (integerIndex == 0 && offset > 0) {
            AppendGrouped(text, integerDigits, 0, static_cast<std::size_t>(offset) + 1,
                          pattern.grouping, settings.ThousandSeparator);
          } else if (offset >= 0) {
            AppendGrouped(text, integerDigits, static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(offset) + 1, pattern.grouping,
                          settings.ThousandSeparator);
          }
          ++integerIndex;
        }
      });
  return text;
}

}  // namespace

FormatSettings& DefaultFormatSettings() { return moduleSettings; }

char32_t SeparatorFromSetting(const std::u32string& setting, char32_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings& settings) {
  if (!std::isfinite(value)) return NonFinite(value);
  // A double has no more than 18 meaningful decimal digits to show.
  precision = std::clamp(precision, 1, 18);
  const bool negative = std::signbit(value);
  if (format == FloatFormat::General) {
    ShortDecimal quick;
    if (QuickRound(std::fabs(value), precision, quick)) {
      std::string text;
      AppendGeneral(text, negative, quick.View(), quick.PointPosition, precision, settings);
      return text;
    }
    return GeneralText(negative, ExactDecimal(std::fabs(value)), precision, settings);
  }
  const Decimal exact = ExactDecimal(std::fabs(value));
  return FixedText(negative, exact, precision, std::clamp(digits, 0, 18), true, settings);
}

void AppendFloatToStrGeneral(std::string& text, double value, int precision,
                             const FormatSettings& settings) {
  ShortDecimal quick;
  precision = std::clamp(precision, 1, 18);
  if (std::isfinite(value) && QuickRound(std::fabs(value), precision, quick)) {
    NumberBuffer number;
    AppendGeneral(number, std::signbit(value), quick.View(), quick.PointPosition, precision,
                  settings);
    text.append(number.View());
  } else {
    text += FloatToStrF(value, FloatFormat::General, precision, 0, settings);
  }
}

std::string FloatToStrResolved(double value, double resolution, const FormatSettings& settings) {
  if (!std::isfinite(value)) return NonFinite(value);
  const bool negative = std::signbit(value);
  const Decimal exact = ExactDecimal(std::fabs(value));
  if (!(resolution > 0) || !std::isfinite(resolution)) {
    return GeneralText(negative, exact, 6, settings);
  }
  // 10^place <= resolution < 10^(place + 1), where a resolution a rounding error below a power
  // of ten (a difference of times such as 0.14 - 0.13) counts as that power.
  const int place = static_cast<int>(std::floor(std::log10(resolution) + 1e-9));
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15)) {
    return FixedText(negative, exact, kDoublePrecision, std::clamp(-place, 0, 18), true, settings);
  }
  // value = 0.<digits> x 10^pointPosition: its leading digit stands at 10^(pointPosition - 1).
  const int digits = std::clamp(exact.pointPosition - 1 - place + 1, 1, kDoublePrecision);
  return GeneralText(negative, exact, digits, settings);
}

std::string FormatFloat(const std::string& format, double value, const FormatSettings& settings) {
  if (!std::isfinite(value)) return NonFinite(value);
  const bool negative = std::signbit(value);
  const Decimal exact = ExactDecimal(std::fabs(value));
  const Pattern pattern = AnalysePattern(format);
  const Decimal rounded = RoundFixed(exact, pattern.maximumDecimals, kDoublePrecision);
  // A value that rounds to zero is written without a sign.
  const bool minus = negative && !rounded.IsZero();
  if (pattern.text.empty() || rounded.pointPosition > kDoublePrecision) {
    return GeneralText(negative, exact, kDoublePrecision, settings);
  }
  return RenderPattern(pattern, minus, rounded, settings);
}

}  // namespace forms
