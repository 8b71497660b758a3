/*
 * Covers the text readers that work on a range of a string, given as a start and an end that is
 * left out, and the converters built for loosely written data. Most number readers answer bad
 * input with a partial value or zero, whereas the typed conversions at the end throw for input
 * they cannot take.
 */
#include "core/utility/string_utility.h"

#include <gtest/gtest.h>

#include "base/list.h"
#include "core/message/scence_event_trigger_notify.h"
#include "core/utility/convert_utils.h"

namespace {

using S = StringUtility;

int End(std::string_view text) { return static_cast<int>(text.size()); }

TEST(StringUtility, ReadsTokens) {
  // The token ends at a blank or at the separator; next is the index after the separator, or -1 if
  // there is none. The safe variant honours quotes: in \"a '=' =1\" the plain one stops at the
  // quoted sign and gives 4, the safe one goes on to the real sign and gives 7.
  const struct {
    std::string_view text, token;
    int next;
    std::string_view safeToken;
    int safeNext;
  } cases[] = {
      {" key = value", "key", 6, "key", 6}, {"abc", "", -1, "", -1},
      {"abc def", "abc", -1, "abc", -1},    {"=x", "", 1, "", 1},
      {R"("a b"=1)", "\"a", 6, "a b", 6},   {"a '=' =1", "a", 4, "a", 7},
  };
  for (const auto& c : cases) {
    int next = -1, safeNext = -1;
    EXPECT_EQ(S::Substring(c.text, 0, End(c.text), '=', next), c.token);
    EXPECT_EQ(S::SubstringSafe(c.text, 0, End(c.text), '=', safeNext), c.safeToken);
    EXPECT_EQ(std::pair(next, safeNext), std::pair(c.next, c.safeNext)) << c.text;
  }
  // Blanks and line ends outside the quotes are trimmed and the quotes removed, but the blanks
  // inside them stay.
  EXPECT_EQ(S::Substring("k= \" v \"\r\n", 2, 10), " v ");
  // The result is the start of the next line, past both characters of the line end.
  EXPECT_EQ(S::FindLinePos("ab\r\ncd", 0, 6), 4);
  EXPECT_EQ(S::FindLinePos("ab", 2, 2), -1);
  // Split returns where the separators are, not the pieces. The second comma sits at index 3, the
  // end of the range, and is left out.
  EXPECT_EQ(S::Split("a,b,c", 0, 3, ','), std::vector{1});
  EXPECT_THROW(S::FindSpaceChar("ab", 0, 3), OutOfRange);
}

TEST(StringUtility, ReadsNumbersForgivingly) {
  const auto whole = [](auto read, std::string_view text) { return read(text, 0, End(text)); };
  EXPECT_EQ(whole(S::ToInt, " -42x"), -42);
  EXPECT_EQ(whole(S::ToInt, "+5"), 0);
  // 4294967297 is 2^32 + 1 and wraps to 1.
  EXPECT_EQ(whole(S::ToInt, "4294967297"), 1);
  // Unsigned numbers are read as hexadecimal with or without the prefix, so 12 means 18.
  EXPECT_EQ(whole(S::ToUInt, "12"), 18u);
  EXPECT_EQ(whole(S::ToUInt, "0XfF"), 255u);
  EXPECT_EQ(whole(S::ToFloat, "-3.25"), -3.25f);
  // A second point starts the fraction again: 1 and 2 become the whole part 12, and 3 the
  // fraction.
  EXPECT_EQ(whole(S::ToFloat, "1.2.3"), 12.3f);
  EXPECT_TRUE(std::signbit(whole(S::ToFloat, "-")));
  EXPECT_TRUE(whole(S::ToBool, " TRUE"));
  // A blank is skipped in front of the word but not after it.
  EXPECT_FALSE(whole(S::ToBool, "true "));
  EXPECT_EQ(whole(S::ToVector3, "v,1,2,3.5"), Vector3(1, 2, 3.5f));
  // The first field is skipped as a label, so only one number remains here and the result is zero.
  EXPECT_EQ(whole(S::ToVector2, "1,2"), Vector2::zero);
}

TEST(StringUtility, RemovesComments) {
  const std::pair<const char*, const char*> cases[] = {
      {"a//x\r\nb", "ab"},   {"a//x\nb//y\n\nc", "ab\nc"}, {"a/*x*/b/**/", "ab"},  {"\"//\" '/*'", "\"//\" '/*'"},
      {"/*it's*/a//b", "a"}, {"a/*/ open", "a"},           {"/* open", "/* open"}, {"//x", ""},
      {"a/b/", "a/b/"},
  };
  for (const auto& [source, stripped] : cases) EXPECT_EQ(S::RemoveComments(source), stripped);
}

TEST(StringUtility, FormatsByType) {
  EXPECT_EQ(S::Format("10", &TypeOf<uint32_t>()), Any(16));
  EXPECT_EQ(S::Format("", nullptr), Any(""));
  // An empty result stands for both an empty text and a type without a reader, such as double.
  EXPECT_TRUE(S::Format("", &TypeOf<int>()).empty());
  EXPECT_TRUE(S::Format("1", &TypeOf<double>()).empty());
  // Lower case is accepted here, unlike in GameTools::GetEnumByStr.
  EXPECT_EQ(S::Format("leave", &TypeOf<ESceneEventState>()), Any(ESceneEventState::LEAVE));
  EXPECT_THROW(S::Format("stay", &TypeOf<ESceneEventState>()), InvalidArgument);
  EXPECT_EQ(S::Format("1;2;3", &TypeOf<std::vector<int>>()).As<std::vector<int>>(), (std::vector{1, 2, 3}));
  EXPECT_THROW(S::Format("1;;3", &TypeOf<std::vector<int>>()), FormatError);
}

TEST(ConvertUtils, RoundsToEvenAndChecksTheRange) {
  // Halves go to the even neighbour: 2.5 to 2 and -3.5 to -4. An empty value counts as 0.
  const std::pair<Any, int> cases[] = {{2.5, 2},  {-3.5f, -4}, {" 12", 12},
                                       {true, 1}, {Any(), 0},  {INT32_MIN, INT32_MIN}};
  for (const auto& [value, converted] : cases) EXPECT_EQ(Convert_Utils::ToInt32(value), converted);
  // The range is checked after rounding: 2147483647.5 rounds up to 2^31, one more than an int
  // holds. Text must be a whole number, so \"1.5\" is refused rather than rounded.
  for (const Any& bad : {Any(2147483647.5), Any(int64_t{1} << 31), Any(std::nan("")), Any("1.5"), Any::Of(Vector2())}) {
    EXPECT_THROW(Convert_Utils::ToInt32(bad), Error) << bad.ToString();
  }
}

}  // namespace
