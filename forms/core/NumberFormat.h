// Float-to-text conversions of the class library, with the user's regional separators.
#pragma once

#include <string>

namespace forms {

// Separators are single Unicode code points; 0 means "no character at all" (an empty setting).
struct FormatSettings {
  char32_t DecimalSeparator = U'.';
  char32_t ThousandSeparator = U',';
};

// Settings of the current module, read from the regional settings when the module is loaded
// (the Win32 side fills them in; natively they keep the defaults above).
FormatSettings& DefaultFormatSettings();

// Turns the text of a regional setting into a separator: exactly one code point is used as it
// is, an empty text gives 0 (no character), anything longer gives `fallback`.
char32_t SeparatorFromSetting(const std::u32string& setting, char32_t fallback);

// General: the shortest of fixed and scientific notation at `precision` significant digits
// (`digits` unused); Number: fixed notation with `digits` decimals, the integer part grouped in
// threes. The two the library's windows and its chart show.
enum class FloatFormat { General, Number };

// The value rounded to `digits` decimals (half away from zero) and at most `precision`
// significant digits. UTF-8 result.
std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings& settings = DefaultFormatSettings());

// Appends FloatToStrF(value, FloatFormat::General, precision, 0, settings) to `text`, the same
// characters without a string of its own: for tables of many numbers.
void AppendFloatToStrGeneral(std::string& text, double value, int precision,
                             const FormatSettings& settings = DefaultFormatSettings());

// The value written as far as `resolution` (the smallest difference worth telling apart, such
// as the value of one pixel) goes: fixed notation, grouped like Number, with the decimals down to
// the resolution's leading digit (0.003 -> 3, 62 -> none) and at most 15 significant digits;
// scientific notation ("1,81E-5") outside 1e-4 <= |value| < 1e15, with the significant digits from
// the value's leading digit down to the resolution's. A resolution that is not positive and
// finite gives the General form at 6 digits. UTF-8 result.
std::string FloatToStrResolved(double value, double resolution,
                               const FormatSettings& settings = DefaultFormatSettings());

// Format strings of the "#,##0.###" family: '0' a required digit, '#' an optional one,
// ',' anywhere before the point turns on grouping, '.' the decimal point, quoted text and any
// other character written as it stands. One pattern serves every value. UTF-8 result.
std::string FormatFloat(const std::string& format, double value,
                        const FormatSettings& settings = DefaultFormatSettings());

}  // namespace forms
