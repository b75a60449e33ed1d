/*
 * Replaces font measurement and system colour lookup by plain arithmetic and a constant table, so
 * results depend on the arguments alone.
 */
#include "chart/core/FixedMetrics.h"

namespace chart {

Color ClassicSystemColor(Color color) {
  if (!IsSystemColor(color)) return color & 0xFFFFFFu;
  // By system colour index: 0 scroll bar ... 24 tooltip background (0x00BBGGRR).
  static constexpr Color kScheme[] = {
      0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
      0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
      0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF,
  };
  const int index = SystemColorIndex(color);
  if (index < static_cast<int>(sizeof kScheme / sizeof kScheme[0])) return kScheme[index];
  return clBlack;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
    // counts once.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

Size FixedTextExtent(const Font& font, std::string_view text) {
  const int height = font.Height > 0 ? font.Height : 0;
  // Adding 5 before dividing by 11 rounds to the nearest pixel: 3 code points at height 14 give
  // 257 / 11 = 23.
  return {(CodePointCount(text) * 6 * height + 5) / 11, height};
}

}  // namespace chart
