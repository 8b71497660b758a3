/*
 * Checks conversion, repair, cutting and categories for UTF-8 text. kMixed holds one character
 * each of one, two, three and four bytes, ten in all, so the tests that use it meet each sequence
 * length.
 */
#include "base/text/utf8.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kMixed = "aé汉😀";

TEST(Utf8, ConvertsBetweenEncodings) {
  EXPECT_EQ(Utf8::Decode(kMixed), U"aé汉😀");
  EXPECT_EQ(Utf8::Encode(U"aé汉😀"), kMixed);
  EXPECT_EQ(Utf8::ToUtf16(kMixed), u"aé汉😀");
  EXPECT_EQ(Utf8::FromUtf16(u"aé汉😀"), kMixed);
  // Each half of a surrogate pair that stands alone becomes one replacement, and the a between
  // them is kept.
  EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xD83D, u'a', 0xDE00}), "\uFFFDa\uFFFD");
  EXPECT_EQ(Utf8::Length(kMixed), 4u);
  EXPECT_EQ(Utf8::Utf16Length(kMixed), 5u);
  EXPECT_EQ(Utf8::FromLatin1("a\xE9"), "aé");
  EXPECT_EQ(Utf8::ToLatin1("aé"), "a\xE9");
}

TEST(Utf8, EachBrokenSequenceBecomesOneReplacement) {
  EXPECT_EQ(Utf8::Repair("x\xE6\xB1y"), "x\uFFFDy");
  EXPECT_EQ(Utf8::Repair("\xF0\x9F\x98"), "\uFFFD");
  EXPECT_EQ(Utf8::Repair("\xC0\xAF"), "\uFFFD\uFFFD");
  // After ED, A0 would lead to a surrogate, so the sequence breaks at once and each byte counts
  // alone.
  EXPECT_EQ(Utf8::Repair("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");
  // This would be U+110000, one above the last code point.
  EXPECT_FALSE(Utf8::IsValid("\xF4\x90\x80\x80"));
  EXPECT_TRUE(Utf8::IsValid("\uFFFD"));
  // Long ASCII runs are passed a word at a time: a broken byte must still be seen wherever it stands.
  EXPECT_TRUE(Utf8::IsValid("0123456789abcdef\u00E9xyz"));
  for (const char* broken : {"\xFF"
                             "123456789abcdef",
                             "01234567\xFF"
                             "9abcdef",
                             "0123456789abcde\xE6"}) {
    EXPECT_FALSE(Utf8::IsValid(broken)) << broken;
  }
}

TEST(Utf8, CutsBetweenCharacters) {
  EXPECT_EQ(Utf8::FirstBytes(kMixed, 0), "");
  // 汉 fills bytes 3 to 5, so a limit of five would cut it, and only the first three bytes are
  // kept.
  EXPECT_EQ(Utf8::FirstBytes(kMixed, 5), "aé");
  EXPECT_EQ(Utf8::FirstBytes(kMixed, 9), "aé汉");
  EXPECT_EQ(Utf8::FirstCharacters(kMixed, 3), "aé汉");
  EXPECT_EQ(Utf8::FirstCharacters(kMixed, 9), kMixed);
}

TEST(Utf8, KnowsCategories) {
  EXPECT_EQ(Utf8::CategoryOf(0xE000), Utf8::Category::PrivateUse);
  EXPECT_EQ(Utf8::CategoryOf(0x0378), Utf8::Category::Unassigned);
  EXPECT_TRUE(Utf8::IsLetter(U'汉'));
  EXPECT_TRUE(Utf8::IsPunctuation(U'。'));
  EXPECT_TRUE(Utf8::IsWhiteSpace(0x3000));
  EXPECT_FALSE(Utf8::IsWhiteSpace(U'_'));
}

}  // namespace
