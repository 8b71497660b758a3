/*
 * Records stack traces as bare addresses, resolves their names on request, and throws the range
 * errors.
 */
#include "base/error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include "base/type.h"

StackTrace::StackTrace() : m_count(backtrace(m_frames, kMaxFrames)) {}

std::string StackTrace::ToString() const {
  std::string text;
  // Entry 0 is the trace's own constructor.
  for (int i = 1; i < m_count; ++i) {
    Dl_info symbol{};
    if (dladdr(m_frames[i], &symbol) && symbol.dli_sname) text += "  at " + Demangle(symbol.dli_sname) + '\n';
  }
  return text;
}

std::string Error::stack() const { return m_trace.ToString(); }

std::string StackOf(const std::exception& error) {
  const auto* ours = dynamic_cast<const Error*>(&error);
  return ours ? ours->stack() : StackTrace().ToString();
}

void ThrowBadIndex(long long index, long long count) {
  throw OutOfRange("index {} is out of range (the count is {})", index, count);
}

void CheckRange(long long offset, long long count, long long size) {
  // Subtracting avoids the overflow that `offset + count` could cause. With size 10, offset 8 and
  // count 3 fail since 3 > 2, while offset 10 and count 0 pass.
  if (offset < 0 || count < 0 || offset > size || count > size - offset) {
    throw OutOfRange("{} entries from {} are out of range (the size is {})", count, offset, size);
  }
}
