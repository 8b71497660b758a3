#include "script/internal/entry_jump.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "base/error.h"

namespace Lua {

namespace {

// Instructions, as the low five bytes of a little-endian word.
constexpr uint64_t kEntryMask = 0xFF'FFFF'FFFF;
constexpr uint64_t kFiveNoOps = 0x90'9090'9090;
constexpr uint64_t kWideNoOp = 0x00'0044'1F0F;
constexpr uint8_t kRelativeJump = 0xE9;

/// Lets the code from one entry to another be written for the length of a scope.
class WritableCode {
 public:
  WritableCode(void* first, void* last)
      : m_start(reinterpret_cast<uintptr_t>(first) & -static_cast<uintptr_t>(getpagesize())),
        m_size(reinterpret_cast<uintptr_t>(last) + sizeof(uint64_t) - m_start),
        m_granted(Protect(PROT_READ | PROT_WRITE | PROT_EXEC)) {}
  WritableCode(const WritableCode&) = delete;
  ~WritableCode() { Protect(PROT_READ | PROT_EXEC); }

  explicit operator bool() const { return m_granted; }

 private:
  bool Protect(int access) const { return mprotect(reinterpret_cast<void*>(m_start), m_size, access) == 0; }

  uintptr_t m_start;
  size_t m_size;
  bool m_granted;
};

[[gnu::no_sanitize("thread", "undefined")]] uint64_t ReadWord(const void* entry) {
  return *static_cast<const volatile uint64_t*>(entry);
}

/// One store, so that other threads see the old instruction or the new one.
[[gnu::no_sanitize("thread", "undefined")]] void WriteInstruction(void* entry, uint64_t instruction) {
  *static_cast<volatile uint64_t*>(entry) = (ReadWord(entry) & ~kEntryMask) | instruction;
}

}  // namespace

void PrepareEntries(std::span<void* const> entries) {
  if (entries.empty()) return;
  const auto [first, last] = std::ranges::minmax(entries);
  const WritableCode writable(first, last);
  for (void* entry : entries) {
    if (writable && (ReadWord(entry) & kEntryMask) == kFiveNoOps) WriteInstruction(entry, kWideNoOp);
  }
}

void WriteJump(void* entry, const void* target) {
#ifndef __x86_64__
  throw InvalidOperation("patches work on x86-64 only");
#endif
  const uint64_t present = ReadWord(entry) & kEntryMask;
  const bool prepared = present == kWideNoOp || static_cast<uint8_t>(present) == kRelativeJump;
  const WritableCode writable(entry, entry);
  if (!prepared || !writable) throw InvalidOperation("the method's code cannot be changed");

  const auto distance = reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(entry) - kEntryBytes;
  WriteInstruction(entry, target ? uint64_t{static_cast<uint32_t>(distance)} << 8 | kRelativeJump : kWideNoOp);
}

}  // namespace Lua
