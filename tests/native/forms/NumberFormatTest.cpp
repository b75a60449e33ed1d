/*
 * Checks number formatting by comparing its output with expected texts under English, Polish and
 * empty separators. The parameterised suites feed one table row at a time through a formatting
 * call; plain tests cover the shared default settings, the choice of separators and output matched
 * to a resolution. The last test needs no expected texts: it reduces each result to digits and a
 * decimal place and compares them with a reference rounded from the exact decimal expansion. One
 * test changes the module-wide settings and must put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/NumberFormat.h"

namespace forms {
namespace {

// The decimal separator comes first, the thousands separator second.
const FormatSettings kEnglish{U'.', U','};
const FormatSettings kPolish{U',', U'\u00A0'};
// A code point of 0 means that nothing is written in that place, so 1234567.891 with two decimals
// gives "123456789".
const FormatSettings kNoSeparators{0, 0};

struct NumberCase {
  double value;
  const char* expected;
};

// GoogleTest finds this through the argument's namespace and uses it to show a row when it fails.
// Seventeen digits tell any two doubles apart, so 1.005 shows as 1.0049999999999999, which
// explains its expected "1.00".
void PrintTo(const NumberCase& c, std::ostream* out) {
  out->precision(17);
  *out << c.value << " -> \"" << c.expected << '"';
}

// The statistics list's format: ffNumber, precision 15, 2 digits.
class StatisticsNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(StatisticsNumberTest, FormatsWithEnglishSeparators) {
  EXPECT_EQ(FloatToStrF(GetParam().value, FloatFormat::Number, 15, 2, kEnglish),
            GetParam().expected);
}

// A result that rounds to zero loses its minus sign: -0.004 gives "0.00", but -0.006 gives
// "-0.01". Rounding happens once, on the exact value. The double for 999999999999.995 is slightly
// smaller, about .994995, so it ends in .99; rounding to 15 digits first would make it .995 and
// then carry up to the next whole number. In 12345678901234.5678 the fifteenth digit is the first
// decimal, so .5678 becomes .60.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsNumberTest,
    testing::Values(
        NumberCase{0, "0.00"}, NumberCase{-0.0, "0.00"}, NumberCase{0.5, "0.50"},
        NumberCase{-0.5, "-0.50"}, NumberCase{0.125, "0.13"}, NumberCase{-0.125, "-0.13"},
        NumberCase{-0.004, "0.00"}, NumberCase{-0.006, "-0.01"}, NumberCase{1234.5678, "1,234.57"},
        NumberCase{12345678.9, "12,345,678.90"},
        // Ties are decided on the double's exact decimal value.
        NumberCase{1.005, "1.00"}, NumberCase{2.675, "2.67"}, NumberCase{0.015, "0.01"},
        NumberCase{0.005, "0.01"}, NumberCase{-0.005, "-0.01"}, NumberCase{999.995, "1,000.00"},
        NumberCase{100, "100.00"}, NumberCase{999999, "999,999.00"}, NumberCase{1000, "1,000.00"},
        NumberCase{-1234567.891, "-1,234,567.89"}, NumberCase{5e-324, "0.00"},
        NumberCase{-1e-300, "0.00"},
        // Near the 15-digit limit: digits beyond the 15th significant one print as 0.
        NumberCase{123456789012.345, "123,456,789,012.35"},
        NumberCase{999999999999.995, "999,999,999,999.99"},
        NumberCase{12345678901234.5678, "12,345,678,901,234.60"},
        NumberCase{9.99999999999999E14, "999,999,999,999,999.00"},
        NumberCase{-999999999999999.4, "-999,999,999,999,999.00"},
        // From 10^15 on (after rounding) the general notation takes over.
        NumberCase{999999999999999.5, "1E15"}, NumberCase{1e15, "1E15"},
        NumberCase{1234567890123456.0, "1.23456789012346E15"}, NumberCase{-1.5e20, "-1.5E20"},
        NumberCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
        NumberCase{std::numeric_limits<double>::infinity(), "INF"},
        NumberCase{-std::numeric_limits<double>::infinity(), "-INF"},
        NumberCase{std::numeric_limits<double>::quiet_NaN(), "NAN"}));

struct SettingsCase {
  // Becomes part of the test's name, so it must be unique in the table and contain only characters
  // GoogleTest accepts there.
  const char* name;
  FormatSettings settings;
  double value;
  const char* expected;
};

class NumberSeparatorTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(NumberSeparatorTest, UsesTheGivenSeparators) {
  EXPECT_EQ(FloatToStrF(GetParam().value, FloatFormat::Number, 15, 2, GetParam().settings),
            GetParam().expected);
}

// Exponent form takes the decimal separator but no grouping. With both separators at 0, zero
// prints as "000": the whole part and two decimals with nothing between them. The last row uses a
// code point beyond 16 bits, which must come out as its full UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberSeparatorTest,
    testing::Values(SettingsCase{"PolishGrouped", kPolish, 12345678.9, "12\u00A0345\u00A0678,90"},
                    SettingsCase{"PolishNegative", kPolish, -1234.5678, "-1\u00A0234,57"},
                    SettingsCase{"PolishSmall", kPolish, 0.125, "0,13"},
                    SettingsCase{"PolishGeneral", kPolish, 1234567890123456.0,
                                 "1,23456789012346E15"},
                    SettingsCase{"NoSeparators", kNoSeparators, 1234567.891, "123456789"},
                    SettingsCase{"NoSeparatorsZero", kNoSeparators, 0, "000"},
                    SettingsCase{"FarCodePoint", FormatSettings{U'\U0001F600', U'\''}, 1234.5,
                                 "1'234\U0001F60050"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

struct FloatFormatCase {
  FloatFormat format;
  int precision;
  int digits;
  double value;
  const char* expected;
};

void PrintTo(const FloatFormatCase& c, std::ostream* out) {
  out->precision(17);
  *out << "format " << static_cast<int>(c.format) << ", " << c.precision << ", " << c.digits << ": "
       << c.value << " -> \"" << c.expected << '"';
}

class OtherFloatFormatTest : public testing::TestWithParam<FloatFormatCase> {};

TEST_P(OtherFloatFormatTest, Formats) {
  const FloatFormatCase& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, kEnglish), c.expected);
}

// General drops trailing zeros and turns to an exponent when the number is too small or has too
// many whole digits: 0.0001 stays plain while 0.00001 becomes "1E-5", and eighteen whole digits do
// not fit a precision of 15. In the last row 0.99951 at three digits carries all the way up to
// 1.00, leaving "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherFloatFormatTest,
    testing::Values(
        FloatFormatCase{FloatFormat::General, 15, 0, 0, "0"},
        FloatFormatCase{FloatFormat::General, 15, 0, 0.1, "0.1"},
        FloatFormatCase{FloatFormat::General, 15, 0, 1.0 / 3, "0.333333333333333"},
        FloatFormatCase{FloatFormat::General, 15, 0, -2.5, "-2.5"},
        FloatFormatCase{FloatFormat::General, 15, 0, 100, "100"},
        FloatFormatCase{FloatFormat::General, 15, 0, 0.0001, "0.0001"},
        FloatFormatCase{FloatFormat::General, 15, 0, 0.00001, "1E-5"},
        FloatFormatCase{FloatFormat::General, 15, 0, 999999999999999, "999999999999999"},
        FloatFormatCase{FloatFormat::General, 15, 0, 123456789012345678.0, "1.23456789012346E17"},
        FloatFormatCase{FloatFormat::General, 3, 0, 0.99951, "1"}));

struct PatternCase {
  const char* format;
  double value;
  const char* expected;
};

void PrintTo(const PatternCase& c, std::ostream* out) {
  out->precision(17);
  *out << '"' << c.format << "\" " << c.value << " -> \"" << c.expected << '"';
}

class FormatFloatTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatFloatTest, Formats) {
  EXPECT_EQ(FormatFloat(GetParam().format, GetParam().value, kEnglish), GetParam().expected);
}

// A 0 in the pattern forces a digit and a # allows one, so 2.5 gives "2.50" with "0.00" but "2.5"
// with "0.0#". The point goes when no decimals remain, as in 1234.0001 giving "1,234". Ties go
// away from zero on the exact value: 2.5 gives "3", but the double for 1.0005 lies just below the
// tie and gives "1". A comma among the whole digits switches on grouping wherever it stands. From
// 1e15 on the pattern is given up for exponent form, and an empty pattern gives the general form.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloatTest,
    testing::Values(
        // Chart axis labels.
        PatternCase{"#,##0.###", 1234.0001, "1,234"}, PatternCase{"#,##0.###", 1234.5, "1,234.5"},
        PatternCase{"#,##0.###", 0, "0"}, PatternCase{"#,##0.###", -0.0, "0"},
        PatternCase{"#,##0.###", -0.0001, "0"}, PatternCase{"#,##0.###", 0.0005, "0.001"},
        PatternCase{"#,##0.###", 1.0005, "1"}, PatternCase{"#,##0.###", 0.1 + 0.2, "0.3"},
        PatternCase{"#,##0.###", -1234567.125, "-1,234,567.125"},
        PatternCase{"#,##0.###", 0.25, "0.25"}, PatternCase{"#,##0.###", 1e15, "1E15"},
        PatternCase{"#,##0.###", -2e300, "-2E300"},
        PatternCase{"#,##0.###", std::numeric_limits<double>::infinity(), "INF"},
        PatternCase{"#,##0.###", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        // Required and optional digits.
        PatternCase{"0.00", 2.5, "2.50"}, PatternCase{"0.0#", 2.5, "2.5"},
        PatternCase{"0.0#", 2.567, "2.57"}, PatternCase{"#.##", 0.5, ".5"},
        PatternCase{"#.##", 0, "0"}, PatternCase{"000", 7, "007"}, PatternCase{"0", 2.5, "3"},
        PatternCase{"0", -2.5, "-3"}, PatternCase{"#,##0", 1234567, "1,234,567"},
        PatternCase{"#,#", 1234567, "1,234,567"}, PatternCase{"0", 1234567, "1234567"},
        // Literals.
        PatternCase{"'x = '0.0", 2, "x = 2.0"}, PatternCase{"0.0\" m/s\"", 1.25, "1.3 m/s"},
        PatternCase{"0.00 [m]", -0.001, "0.00 [m]"}, PatternCase{"", 1.5, "1.5"}));

TEST(FormatFloatSettingsTest, UsesPolishSeparators) {
  EXPECT_EQ(FormatFloat("#,##0.###", -1234567.5, kPolish), "-1\u00A0234\u00A0567,5");
  EXPECT_EQ(FormatFloat("#,##0.###", 1234.5, kNoSeparators), "12345");
}

TEST(DefaultFormatSettingsTest, IsOneModuleWideObjectUsedByDefault) {
  // A reference to the shared object, so the assignments below change what later calls use by
  // default.
  FormatSettings& settings = DefaultFormatSettings();
  EXPECT_EQ(&settings, &DefaultFormatSettings());
  EXPECT_EQ(settings.DecimalSeparator, U'.');
  EXPECT_EQ(settings.ThousandSeparator, U',');

  // Has to be a copy; a reference would change along with the object.
  const FormatSettings saved = settings;
  settings = kPolish;
  EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Number, 15, 2), "1\u00A0234,50");
  EXPECT_EQ(FormatFloat("#,##0.###", 1234.5), "1\u00A0234,5");
  // Other tests in the same process see the same object and expect the initial separators. The
  // checks above are EXPECTs, which carry on after a failure, so they do not keep this line from
  // running.
  settings = saved;
}

// Exactly one code point is taken as it is, an empty setting gives 0, the value for no separator,
// and anything longer gives the fallback.
TEST(SeparatorFromSettingTest, TakesOneCodePointOrGivesNoneOrTheFallback) {
  EXPECT_EQ(SeparatorFromSetting(U",", U'.'), U',');
  EXPECT_EQ(SeparatorFromSetting(U"\u00A0", U','), U'\u00A0');
  EXPECT_EQ(SeparatorFromSetting(U"", U'.'), 0u);
  EXPECT_EQ(SeparatorFromSetting(U"ab", U'.'), U'.');
}

// The number of decimals follows the size of the resolution: 62 gives none, 0.003 and 0.0025 give
// three. The difference 0.29 - 0.28 comes out just under 0.01 and must still count as two
// decimals, not three. The fallback to six significant digits does not group: 10636.27 gives
// "10636.3" there, but "10,636" at a resolution of 62.5.
TEST(FloatToStrResolvedTest, WritesAsManyDecimalsAsTheResolutionTellsGroupedAndInRegionalForm) {
  const FormatSettings polish{U',', U'\u00A0'};
  const FormatSettings c{U'.', U','};
  // Each row holds one result in both regional forms, so the digits must agree and only the
  // separators differ.
  const struct {
    double Value, Resolution;
    const char* Polish;
    const char* C;
  } cases[] = {
      // A link force on an axis of 62 N a pixel: whole newtons, grouped.
      {179012344, 62, "179\u00A0012\u00A0344", "179,012,344"},
      {10636.27, 62.5, "10\u00A0636", "10,636"},
      {-10636.5, 62.5, "-10\u00A0637", "-10,637"},
      // A velocity on 0.003 m/s a pixel: three decimals, trailing zeros kept.
      {0.9990123, 0.003, "0,999", "0.999"},
      {1, 0.003, "1,000", "1.000"},
      // A time at 1 ms samples.
      {4.66, 0.001, "4,660", "4.660"},
      {0.29, 0.29 - 0.28, "0,29", "0.29"},  // 0.009999999999999953
      {4.6875, 0.0025, "4,688", "4.688"},   // exact in binary: a tie, away from zero
      {0, 0.001, "0,000", "0.000"},
      {-0.0, 0.01, "0,00", "0.00"},
      // Exponent form only below 1e-4 and from 1e15 on, with the digits down to the resolution.
      {1.80695e-5, 1e-9, "1,807E-5", "1.807E-5"},  // 1.8070E-5: trailing zeros go
      {-4.557e-7, 1e-9, "-4,56E-7", "-4.56E-7"},
      {1.80695e-5, 1e-3, "2E-5", "2E-5"},  // below the resolution: one digit
      {0.0001, 1e-6, "0,000100", "0.000100"},
      {999999999999999.0, 1, "999\u00A0999\u00A0999\u00A0999\u00A0999", "999,999,999,999,999"},
      {1e15, 1e12, "1E15", "1E15"},
      {2.5e20, 1e17, "2,5E20", "2.5E20"},
      // Fifteen significant digits at most.
      {123456789.123456789, 1e-12, "123\u00A0456\u00A0789,123457000000",
       "123,456,789.123457000000"},
      // Without a usable resolution: six significant digits.
      {10636.27, 0, "10636,3", "10636.3"},
      {1.80695e-5, std::numeric_limits<double>::quiet_NaN(), "1,80695E-5", "1.80695E-5"},
      {std::numeric_limits<double>::infinity(), 1, "INF", "INF"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.Value);
    EXPECT_EQ(FloatToStrResolved(t.Value, t.Resolution, polish), t.Polish);
    EXPECT_EQ(FloatToStrResolved(t.Value, t.Resolution, c), t.C);
  }
}

// The significant digits (no leading or trailing zeros) and the point's place of a General text:
// value = 0.<digits> x 10^place.
std::pair<std::string, int> DigitsOf(const std::string& text) {
  std::string digits;
  int place = 0;
  bool point = false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    // Leading zeros are not digits, but those after the point each move the place down by one.
    // Zeros after the first other digit are kept.
    if (digits.empty() && text[i] == '0') {
      if (point) --place;
      continue;
    }
    digits.push_back(text[i]);
    if (!point) ++place;
  }
  // An exponent simply shifts the place; stoi reads its minus sign too.
  if (i < text.size()) place += std::stoi(text.substr(i + 1));
  // If no digits were collected, find_last_not_of returns npos, npos + 1 wraps to 0, and the erase
  // is harmless.
  digits.erase(digits.find_last_not_of('0') + 1);
  // Zero has no digits to place, so "0.00" and "0" must come out the same.
  if (digits.empty()) place = 0;
  return {digits, place};
}

// The exact decimal expansion (glibc writes it in full) rounded half away from zero.
std::pair<std::string, int> ReferenceDigits(double value, int precision) {
  // Room for one digit, the point, 760 decimals, an exponent such as e-324 and the terminator, 768
  // bytes in all.
  char buffer[800];
  std::snprintf(buffer, sizeof buffer, "%.760e", std::fabs(value));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  // The printed form has one digit before the point and the result has none, hence the extra 1:
  // 0.125 prints as 1.25e-01 and gets place 0.
  int place = std::stoi(text.substr(e + 1)) + 1;
  // As the digits are exact, the first one dropped decides alone: 5 or more means at least half.
  // It must be read before the resize cuts it off.
  const bool up = digits[precision] >= '5';
  digits.resize(precision);
  if (up) {
    int k = precision - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    // The carry ran through every digit. 99.5 at precision 2 turns "99" into "00", then "10", and
    // the place goes from 2 to 3, which is 100.
    if (k < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++place;
    } else {
      ++digits[k];
    }
  }
  // DigitsOf strips trailing zeros as well, so the two pairs can be compared directly.
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, place};
}

// Covers 6022 values at 18 precisions each. A tie such as 1000000000000005 at 15 digits must go
// up, and precisions of 17 and 18 reach the digits of the binary value itself.
TEST(FloatToStrFGeneralTest, RoundsTheExactValueHalfAwayFromZeroAtEveryPrecision) {
  // Ties and near-ties the quick digits must hand to the exact ones, then values of every size.
  std::vector<double> values = {0.125,
                                2.5,
                                0.5,
                                1000000000000005.0,
                                1000000000000015.0,
                                1.0000000000000049,
                                0.30000000000000004,
                                9.9999999999999995,
                                123456789012345.5,
                                5e-324,
                                1.7976931348623157e308};
  // The ends of the integer path and powers of ten.
  for (const double v : {1e-5, 9.9999999999999e-6, 999999999999999.9, 1e15, 1e14, 0.1, 1.0, 10.0,
                         0.5e-4, 99.5, 0.95}) {
    values.push_back(v);
  }
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937_64 random(20261231);
  // Each round adds three values. The second is a number of four decimals plus half a unit of the
  // last, such as 3.1416 + 0.00005, which in binary lands just above or below the tie.
  for (int i = 0; i < 2000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(1, 10)(random);
    // Stays within 300 so that the product neither overflows to infinity nor vanishes to zero.
    const int exponent = std::uniform_int_distribution<int>(-300, 300)(random);
    values.push_back(mantissa * std::pow(10.0, exponent));
    // Short decimals, whose binary neighbours sit next to ties.
    values.push_back(std::round(mantissa * 1e4) / 1e4 + 0.00005);
    // Every size the integer path takes, 1e-5 to 1e15.
    values.push_back(mantissa * std::pow(10.0, std::uniform_int_distribution<int>(-5, 14)(random)));
  }
  for (const double v : values) {
    for (int precision = 1; precision <= 18; ++precision) {
      // Point and no grouping, the form DigitsOf can read.
      const std::string text = FloatToStrF(v, FloatFormat::General, precision, 0, {U'.', 0});
      ASSERT_EQ(DigitsOf(text), ReferenceDigits(v, precision))
          << text << " for " << v << " at " << precision;
    }
  }
}

}  // namespace
}  // namespace forms
