/*
 * Splits Unix seconds into local calendar fields and prints them; Now takes the same path from the
 * system clock.
 */
#include "core/utility/date_time.h"

#include <chrono>
#include <ctime>

#include "base/error.h"

// Whole-number division drops the milliseconds: 1999 becomes 1.
DateTime DateTime::Now() { return FromUnixTime(UnixMilliseconds() / 1000); }

DateTime DateTime::FromUnixTime(int64_t seconds) {
  constexpr int64_t kYear10000 = 253'402'300'800;
  const std::time_t moment = seconds;
  std::tm local{};
  if (seconds >= kYear10000 || seconds <= -kYear10000 || !localtime_r(&moment, &local)) {
    throw OutOfRange("The time stamp {} has no date.", seconds);
  }
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 give March 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t DateTime::UnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}
