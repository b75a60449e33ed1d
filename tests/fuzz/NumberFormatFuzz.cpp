// The float-to-text conversions with any value, precision, digits, separators and format string:
// the text is well-formed UTF-8 whenever the format string is, and the general format with 17
// digits reads back as the very same double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/core/NumberFormat.h"
#include "forms/core/Text.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool IsUtf8(const std::string& text) {
  return forms::Utf16ToUtf8(forms::Utf8ToUtf16(text)) == text;
}

// Separators seen in regional settings, none at all, and any other code point (surrogates and
// values past U+10FFFF included: the formatter must still write valid text).
char32_t Separator(fuzz::FuzzInput& in) {
  static constexpr char32_t kCommon[] = {U'.', U',', U' ', 0, U'\u00A0', U'\u2009', U'\u066B'};
  const int pick = in.IntIn(0, 7);
  if (pick < 7) return kCommon[pick];
  return static_cast<char32_t>(in.IntIn(0, 0x7FFFFFFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const double value = in.RawDouble();
  const forms::FloatFormat format =
      in.Bool() ? forms::FloatFormat::General : forms::FloatFormat::Number;
  const int precision = in.IntIn(-40, 40);
  const int digits = in.IntIn(-40, 40);
  forms::FormatSettings settings;
  settings.DecimalSeparator = Separator(in);
  settings.ThousandSeparator = Separator(in);
  const std::string pattern = in.RestAsText();

  const std::string text = forms::FloatToStrF(value, format, precision, digits, settings);
  fuzz::Require(!text.empty(), "FloatToStrF writes something");
  fuzz::Require(IsUtf8(text), "FloatToStrF writes valid UTF-8");

  const std::string formatted = forms::FormatFloat(pattern, value, settings);
  if (IsUtf8(pattern)) fuzz::Require(IsUtf8(formatted), "FormatFloat writes valid UTF-8");

  if (std::isfinite(value)) {
    const std::string exact =
        forms::FloatToStrF(value, forms::FloatFormat::General, 17, 0, {U'.', 0});
    char* end = nullptr;
    const double back = std::strtod(exact.c_str(), &end);
    fuzz::Require(*end == '\0', "the general format reads back whole");
    fuzz::Require(back == value, "17 significant digits read back as the same double");
  }
  return 0;
}
