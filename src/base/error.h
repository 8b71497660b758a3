#pragma once

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "base/annotations.h"

/// The return addresses of a thread at one moment. Cheap to take; names are looked up only for the text.
class NATIVE StackTrace {
 public:
  StackTrace();
  /// One function a line, innermost first.
  std::string ToString() const;

 private:
  static constexpr int kMaxFrames = 24;
  void* m_frames[kMaxFrames];
  int m_count;
};

/// The base of everything the client throws: `throw OutOfRange("index {} of {}", i, count)`.
class NATIVE Error : public std::runtime_error {
 public:
  template <class... A>
  explicit Error(fmt::format_string<A...> format, A&&... args)
      : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...))) {}

  /// Where it was thrown.
  virtual std::string stack() const;

 private:
  StackTrace m_trace;
};

/// An absent or destroyed object was used.
struct NATIVE NullReference : Error {
  using Error::Error;
};
struct NATIVE OutOfRange : Error {
  using Error::Error;
};
struct NATIVE InvalidArgument : Error {
  using Error::Error;
};
/// The call does not fit the object's state.
struct NATIVE InvalidOperation : Error {
  using Error::Error;
};
/// A value is not of the type asked for.
struct NATIVE InvalidCast : Error {
  using Error::Error;
};
/// A text or a file is malformed.
struct NATIVE FormatError : Error {
  using Error::Error;
};
struct NATIVE EndOfStream : Error {
  using Error::Error;
};
struct NATIVE IoError : Error {
  using Error::Error;
};

/// The stack of an `Error`; for any other exception, that of the caller.
std::string StackOf(const std::exception& error);

[[noreturn]] void ThrowBadIndex(long long index, long long count);

/// Throws `OutOfRange` unless 0 <= index < count.
inline void CheckIndex(long long index, long long count) {
  if (index < 0 || index >= count) ThrowBadIndex(index, count);
}

/// Throws `OutOfRange` unless `count` entries from `offset` lie within `size`.
void CheckRange(long long offset, long long count, long long size);
