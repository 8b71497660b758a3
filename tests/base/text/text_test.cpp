/*
 * Checks splitting, trimming, replacing, case and hex on byte strings, mostly at the edges: empty
 * input, empty separators, separators at the ends and bytes outside ASCII.
 */
#include "base/text/text.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

TEST(Text, SplitKeepsOrSkipsEmptyPieces) {
  EXPECT_EQ(Text::Split(",a,,b,", ','), (Pieces{"", "a", "", "b", ""}));
  EXPECT_EQ(Text::Split(",a,,b,", ',', Text::Empty::Skip), (Pieces{"a", "b"}));
  EXPECT_EQ(Text::Split("", ','), Pieces{""});
  EXPECT_EQ(Text::Split("a\r\nb\n\r\n", "\r\n"), (Pieces{"a", "b\n", ""}));
  EXPECT_EQ(Text::Split("ab", ""), Pieces{"ab"});
  EXPECT_EQ(Text::SplitAny("a;b,c", ",;"), (Pieces{"a", "b", "c"}));
  // \r\n is one line break, and a break at the end opens no further line, unlike Split.
  EXPECT_EQ(Text::SplitLines("a\r\n\nb\rc\n"), (Pieces{"a", "", "b", "c"}));
  EXPECT_EQ(Text::Join(Pieces{"", "a", "b"}, ", "), ", a, b");
}

TEST(Text, TrimsAndReplaces) {
  EXPECT_EQ(Text::Trim(" \ta b\r\n"), "a b");
  EXPECT_EQ(Text::Trim("  "), "");
  EXPECT_EQ(Text::TrimEnd("/a//", "/"), "/a");
  EXPECT_EQ(Text::StripByteOrderMark("\xEF\xBB\xBFkey"), "key");
  // The search goes on after the text put in: the first aa becomes aaa and the last a is copied,
  // four in all.
  EXPECT_EQ(Text::Replace("aaa", "aa", "aaa"), "aaaa");
  EXPECT_EQ(Text::Replace("abc", "", "x"), "abc");
}

TEST(Text, CaseTouchesOnlyAscii) {
  // [ directly follows Z in ASCII, which catches a range one too wide.
  EXPECT_EQ(Text::ToLower("AÉZ["), "aÉz[");
  EXPECT_EQ(Text::ToUpper("aéz{"), "AéZ{");
  EXPECT_TRUE(Text::EqualsIgnoreCase("Lua", "lUA"));
  EXPECT_LT(Text::CompareIgnoreCase("a", "B"), 0);
  EXPECT_GT(Text::CompareIgnoreCase("ab", "A"), 0);
}

TEST(Text, HexRoundTrips) {
  const std::vector<uint8_t> bytes{0x00, 0xAB, 0x7F};
  EXPECT_EQ(Text::ToHex(bytes), "00ab7f");
  EXPECT_EQ(Text::FromHex(Text::ToHex(bytes, Text::Case::Upper)), bytes);
  EXPECT_FALSE(Text::FromHex("abc"));
  EXPECT_FALSE(Text::FromHex("0g"));
}

}  // namespace
