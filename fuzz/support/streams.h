#pragma once

// Readers over a copy of a fuzz input.

#include "base/list.h"
#include "core/io/binary_stream.h"
#include "core/io/memory_stream.h"
#include "support/fuzz.h"

namespace Fuzz {

inline Ref<ByteArray> ArrayOf(Input input) { return New<ByteArray>(Bytes(input.begin(), input.end())); }

/// The stream stays alive with the reader.
inline Ref<BinaryReader> ReaderOf(Input input) { return New<BinaryReader>(*New<MemoryStream>(ArrayOf(input))); }

}  // namespace Fuzz
