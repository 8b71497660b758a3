#pragma once

// What the fuzz targets share. A target defines `Fuzz::Test`, which hands each input to its parser; the engine runs one
// frame after each, so that what the parser logged or posted is delivered instead of piling up. A parser
// may refuse an input by throwing one of the client's own `Error`s: that is what it promises for bad bytes, so
// `Refused` swallows those and lets everything else through to crash the run. `Require` stops the run when a property
// of an accepted input does not hold, such as a record that does not read back as it was written.
//
// An input that takes more time than its target allows (100 ms of processor time unless the target states more), once
// and then again, fails the run as well: a parser's cost must follow the length of what it reads, and a path that is
// quadratic shows as one slow input long before it shows as a crash.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/error.h"

namespace Fuzz {

using Input = std::span<const uint8_t>;

/// Prints the message and aborts, which libFuzzer reports as a crash with the input that caused it.
[[noreturn]] void Fail(std::string_view what);

inline void Require(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

/// Defined by each target.
void Test(Input input);

/// Runs the engine that many frames, as a target whose parser leaves work for the frames to do needs.
void RunFrames(int count);

/// Runs `parse`; true when it went through, false when it threw an `Error`.
template <class F>
bool Refused(F&& parse) {
  try {
    parse();
    return false;
  } catch (const Error&) {
    return true;
  }
}

}  // namespace Fuzz
