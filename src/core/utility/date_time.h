#pragma once

#include <cstdint>
#include <string>

#include "base/annotations.h"

/// A moment by the local calendar and clock.
struct DateTime {
  int Year = 1970;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  static DateTime Now();
  /// With the offset from UTC that held at that moment.
  static DateTime FromUnixTime(int64_t seconds);
  /// Since the start of 1970 in UTC.
  static int64_t UnixMilliseconds();

  /// "2024-03-09 07:05:00"
  std::string ToString() const;
};

/// The local time of day, for scripts.
class DateTime_Utils {
 public:
  PROPERTY static int Hour() { return DateTime::Now().Hour; }
  PROPERTY static int Minute() { return DateTime::Now().Minute; }
};
