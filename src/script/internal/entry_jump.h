#pragma once

// All that patches know of the processor. Patchable functions are compiled with five spare bytes at their entry.

#include <span>

namespace Lua {

constexpr int kEntryBytes = 5;

/// Turns the spare bytes of each function into one instruction, so that no thread can ever stand in the middle of a
/// jump that is written later. No other thread may be running these functions yet.
void PrepareEntries(std::span<void* const> entries);

/// Sends callers of a prepared function to `target`; with null, to the function again. Throws when it has no room.
void WriteJump(void* entry, const void* target);

/// Runs the function itself, whether or not its entry holds a jump.
template <class R, class... A>
R CallPastJump(void* entry, A... args) {
  return reinterpret_cast<R (*)(A...)>(static_cast<char*>(entry) + kEntryBytes)(static_cast<A&&>(args)...);
}

}  // namespace Lua
