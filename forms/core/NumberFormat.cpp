#include "forms/core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Fixed notation for magnitudes from 10^-4 up to `precision` integer digits, scientific
// notation beyond; trailing zeros trimmed, no grouping.
std::string GeneralText(bool negative, const Decimal& exact, int precision,
                        const FormatSettings& settings) {
  const Decimal value = RoundToDigits(exact, precision);
  if (value.IsZero()) return "0";
  std::string text = negative ? "-" : "";
  const int length = static_cast<int>(value.digits.size());
  if (value.pointPosition > precision || value.pointPosition < -3) {
    text.push_back(value.digits[0]);
    if (length > 1) {
      AppendSeparator(text, settings.DecimalSeparator);
      text.append(value.digits, 1, std::string::npos);
    }
    return text + "E" + ExponentText(value.pointPosition - 1);
  }
  const std::string integerDigits = IntegerDigits(value);
  text += integerDigits.empty() ? "0" : integerDigits;
  if (length > value.pointPosition) {
    AppendSeparator(text, settings.DecimalSeparator);
    for (int i = std::min(value.pointPosition, 0); i < 0; ++i) text.push_back('0');
    text.append(value.digits, std::max(value.pointPosition, 0), std::string::npos);
  }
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
  const Decimal exact = ExactDecimal(std::fabs(value));
  if (format == FloatFormat::General) return GeneralText(negative, exact, precision, settings);
  return FixedText(negative, exact, precision, std::clamp(digits, 0, 18), true, settings);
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
