/*
 * Checks two helpers for text of unknown origin: Excerpt, which makes a short printable quotation
 * of any bytes, and LooksLikeUtf16, which recognises UTF-16 from the bytes of a line. Each test
 * runs a table of named inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/sim/TextParsing.h"

namespace sim::text {
namespace {

TEST(TextParsing, AnExcerptIsShortAndShowsEveryByte) {
  using namespace std::string_literals;
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    const char* what;
    std::string input;
    // Counts shown characters, not bytes, and leaves out the ellipsis: with 2, "łłłł" keeps two
    // letters, four bytes, and \x01 written as an escape counts as one.
    size_t limit;
    std::string shown;
  };
  // The s suffix keeps the bytes after a NUL, which a plain literal would lose on conversion.
  const Case cases[] = {
      {"short text whole", "5 N", 48, "5 N"},
      {"empty", "", 48, ""},
      {"exactly the limit", "abcd", 4, "abcd"},
      {"one past the limit", "abcde", 4, "abcd" + ellipsis},
      {"a megabyte", std::string(1 << 20, 'x'), 48, std::string(48, 'x') + ellipsis},
      {"Polish letters kept whole", "Siła ≈ 5", 48, "Siła ≈ 5"},
      {"a letter counts once at the cut", "łłłł", 2, "łł" + ellipsis},
      {"NUL shown, nothing after it lost", "a\0b"s, 48, "a\\x00b"},
      {"tab and line ends", "a\tb\r\n", 48, "a\\tb\\x0D\\x0A"},
      {"bytes that are not UTF-8", "\xFF\xFE\x80", 48, "\\xFF\\xFE\\x80"},
      {"a cut sequence", "a\xC5", 48, "a\\xC5"},
      {"an overlong form", "\xC0\xAF", 48, "\\xC0\\xAF"},
      {"a surrogate in UTF-8", "\xED\xA0\x80", 48, "\\xED\\xA0\\x80"},
      {"DEL", "\x7F", 48, "\\x7F"},
      {"an escape counts once", "\x01\x02\x03", 2, "\\x01\\x02" + ellipsis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Excerpt(c.input, c.limit), c.shown);
  }
}

TEST(TextParsing, Utf16IsToldByItsByteOrderMarkOrItsZeros) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string line;
    bool utf16;
  };
  // Without a mark, zeros must alternate with the letters, on either side of them; the single NUL
  // in "sc\0enario" is not enough.
  const Case cases[] = {
      {"little-endian mark", "\xFF\xFEs\0c\0"s, true},
      {"big-endian mark", "\xFE\xFF\0s\0c"s, true},
      {"little-endian without a mark", "s\0c\0e\0\r\0"s, true},
      {"big-endian without a mark", "\0s\0c\0e"s, true},
      {"UTF-8 header", "scenario,kind,time,v1,v2,link", false},
      {"one NUL inside text", "sc\0enario"s, false},
      {"empty", "", false},
      {"one letter", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LooksLikeUtf16(c.line), c.utf16);
  }
}

}  // namespace
}  // namespace sim::text
