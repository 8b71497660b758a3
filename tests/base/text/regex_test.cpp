/*
 * Checks matching, replacing, splitting and error handling on UTF-8 text. Failed matches and
 * missing groups give empty results, while a bad pattern or start throws.
 */
#include "base/text/regex.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace {

TEST(Regex, GivesGroupsWithBytePositions) {
  const RegexMatch match = Regex(R"((\d+)(x)?\.(.))").Match("汉12.字");
  ASSERT_TRUE(match);
  // 汉 takes three bytes, so the match starts at byte 3, not at character 1.
  EXPECT_EQ(match.Index, 3);
  EXPECT_EQ(match.Group(1), "12");
  EXPECT_FALSE(match.Groups[2].Success);
  EXPECT_EQ(match.Group(3), "字");
  EXPECT_EQ(match.Group(9), "");
  EXPECT_FALSE(Regex("a").Match("ab", 1));
}

TEST(Regex, HonoursOptions) {
  EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
  EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline | RegexOptions::IgnoreCase).IsMatch("A\nB"));
  EXPECT_EQ(Regex("^x", RegexOptions::Multiline).Matches("x\nx").size(), 2u);
}

TEST(Regex, ReplacesAndSplits) {
  // The braces keep group 2 apart from the digit 0, $$ writes one dollar sign, and $x names no
  // group and stays as text.
  EXPECT_EQ(Regex(R"((\w)=(\d))").Replace("a=1, b=2.", "${2}0$$$1$x"), "10$a$x, 20$b$x.");
  EXPECT_EQ(Regex("x*").Replace("汉xa", "-"), "-汉--a-");
  EXPECT_EQ(Regex(", *").Split("a, b,,"), (std::vector<std::string>{"a", "b", "", ""}));
  EXPECT_EQ(Regex(Regex::Escape("[a.b]")).Replace("[a.b] a", ""), " a");
}

TEST(Regex, SurvivesBadInput) {
  EXPECT_THROW(Regex("("), FormatError);
  EXPECT_THROW(Regex("a").Match("a", 2), OutOfRange);
  EXPECT_EQ(Regex("b").Replace("\xFF b", "c"), "\xFF c");
}

}  // namespace
