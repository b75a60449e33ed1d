/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and compares the exact code units. Well-formed
 * text has to survive a round trip unchanged, while each ill-formed piece is replaced by U+FFFD
 * and the conversion goes on after it.
 */
#include <gtest/gtest.h>

#include "forms/core/Text.h"

namespace forms {
namespace {

struct Utf8Case {
  const char* name;
  // A std::string with an explicit length, since a plain C string would end at the null inside the
  // EmbeddedNull case.
  std::string utf8;
  std::u16string utf16;
};

class Utf8ToUtf16Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, Converts) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// A part ends where the next byte can no longer continue a valid sequence. F0 9F 98 is a valid
// start, so it gives one U+FFFD and the z after it is kept. In E0 80 AF the 80 may not follow E0,
// so each of the three bytes gives its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "Lodrav", u"Lodrav"},
                    Utf8Case{"EmbeddedNull", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Utf8Case{"Polish", "Hamowanie \xC4\x85\xC4\x99\xC4\x87\xC5\x82\xC5\x9B",
                             u"Hamowanie \u0105\u0119\u0107\u0142\u015B"},
                    Utf8Case{"ThreeByteLimits", "\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
                    Utf8Case{"SupplementaryBecomesPair", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                             u"\U0001F600\U0010FFFF"},
                    // Ill-formed input: each maximal ill-formed part becomes one U+FFFD.
                    Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                    Utf8Case{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"AboveLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"TruncatedAtEnd", "ab\xE2\x82", u"ab\uFFFD"},
                    Utf8Case{"TruncatedBeforeAscii", "\xF0\x9F\x98z", u"\uFFFDz"},
                    Utf8Case{"TruncatedBeforeLead", "\xC5\xC5\x82", u"\uFFFD\u0142"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(Utf16ToUtf8Test, RoundTripsEveryWellFormedText) {
  const std::u16string text = u"Eksportuj lodrav \u00A0\u0142\u20AC\uFFFD\U0001F600\U0010FFFF";
  EXPECT_EQ(Utf16ToUtf8(text),
            "Eksportuj lodrav \xC2\xA0\xC5\x82\xE2\x82\xAC\xEF\xBF\xBD\xF0\x9F\x98\x80"
            "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}

TEST(Utf16ToUtf8Test, ReplacesUnpairedSurrogates) {
  const std::u16string lowAlone{u'a', char16_t(0xDC00), u'b'};
  const std::u16string highAtEnd{u'a', char16_t(0xD83D)};
  // Only the first unit is unpaired: the second high surrogate must still join DE00 to form
  // U+1F600, so the converter may not skip the unit that it looked ahead at.
  const std::u16string highBeforeHigh{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)};
  // The literal is split because b is a hex digit and would otherwise become part of the escape
  // \xBD.
  EXPECT_EQ(Utf16ToUtf8(lowAlone),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(highAtEnd), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(highBeforeHigh), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf32(highBeforeHigh), U"\uFFFD\U0001F600");
}

// U+0800 and U+10000 are the first code points that need three and four bytes. A lone surrogate
// and a value above U+10FFFF both become EF BF BD, appended after the text already there.
TEST(AppendUtf8Test, EncodesCodePointsAndReplacesInvalidOnes) {
  std::string text;
  for (char32_t c :
       {U'A', U'\u00A0', U'\u0800', U'\U00010000', char32_t(0xD800), char32_t(0x110000)}) {
    AppendUtf8(text, c);
  }
  EXPECT_EQ(text, "A\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace forms
