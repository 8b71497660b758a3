/*
 * Checks the strict reading of integers, floats and flags, and the short writing of floats. Parse
 * throws FormatError on bad text while TryParse gives a false result, so the reject lists use
 * TryParse and print the text that got through.
 */
#include "base/text/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/error.h"

namespace {

TEST(Number, IntegersAreStrict) {
  EXPECT_EQ(Text::Parse<int>(" +12\r\n"), 12);
  EXPECT_EQ(Text::Parse<int>("-2147483648"), std::numeric_limits<int>::min());
  // 2147483648 is one above the largest int: overflow is refused, not wrapped or clamped.
  for (const char* bad : {"", " ", "+", "+-1", "1 2", "1.0", "12a", "0x10", "2147483648"}) {
    EXPECT_FALSE(Text::TryParse<int>(bad)) << bad;
  }
  EXPECT_FALSE(Text::TryParse<uint32_t>("-1"));
  EXPECT_THROW(Text::Parse<uint8_t>("256"), FormatError);
  EXPECT_EQ(Text::ParseHex<uint32_t>("0xFFffFFff"), 0xFFFFFFFFu);
  EXPECT_THROW(Text::ParseHex<uint32_t>("100000000"), FormatError);
}

TEST(Number, FloatsAndFlags) {
  EXPECT_EQ(Text::Parse<float>("-.5e1"), -5.f);
  EXPECT_EQ(Text::Parse<float>("1e-60"), 0.f);
  for (const char* bad : {"1,5", "1e60", "1f", "."}) EXPECT_FALSE(Text::TryParse<float>(bad)) << bad;
  // Short whole numbers take a quicker path; it must agree with the general one, the sign of zero included.
  for (const auto& [text, value] : std::initializer_list<std::pair<const char*, float>>{
           {"0", 0.f}, {"0042", 42.f}, {"-1234567", -1234567.f}, {"9999999", 9999999.f}, {"16777217", 16777216.f}}) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so its even neighbour 16777216 is the right
    // result.
    EXPECT_EQ(Text::Parse<float>(text), value) << text;
  }
  // EXPECT_EQ cannot tell -0 from 0, as the two compare equal, so the sign bit is read.
  EXPECT_TRUE(std::signbit(Text::Parse<float>("-0")));
  for (const char* bad : {"-", "--1", "1-", "12 3"}) EXPECT_FALSE(Text::TryParse<float>(bad)) << bad;
  EXPECT_TRUE(Text::Parse<bool>(" True"));
  EXPECT_FALSE(Text::TryParse<bool>("1"));
}

TEST(Number, FloatsAreWrittenShortAndReadBackExactly) {
  EXPECT_EQ(Text::FromFloat(0.1f), "0.1");
  EXPECT_EQ(Text::FromFloat(100000.f), "100000");
  for (float value : {1.f / 3, 1e-40f, -3.4e38f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(Text::Parse<float>(Text::FromFloat(value)), value);
  }
}

}  // namespace
