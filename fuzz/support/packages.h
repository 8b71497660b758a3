#pragma once

// What the package targets share: the client's reading of a script package, and the check that the files it accepts
// write back to a package that reads as the same files.

#include <algorithm>

#include "core/io/lzma.h"
#include "core/memory/memory_allocator.h"
#include "resource/package/package_format.h"
#include "support/streams.h"

namespace Fuzz {

inline Ref<Memory::MemoryBuffer> BufferOf(Input input) {
  return Memory::MemoryAllocator::Instance().CopyToBuffer(input);
}

/// The files of an unpacked script package.
inline GameEntry::Package::Files ScriptFiles(const Memory::MemoryBuffer& unpacked) {
  const Ref<BinaryReader> reader = GameEntry::Package::ReaderOf(unpacked);
  return GameEntry::Package::ReadFiles(*reader, reader->ReadInt32());
}

inline bool SameFiles(const GameEntry::Package::Files& a, const GameEntry::Package::Files& b) {
  return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return x.name == y.name && x.bytes == y.bytes; });
}

/// Unpacks and reads a script package, as the client does before it hands the files to Lua.
inline void ReadScriptPackage(Input input) {
  using ZIP::Decompress;
  const Ref<Memory::MemoryBuffer> unpacked = Decompress::DecompressInternal(BufferOf(input));
  if (!unpacked) return;
  const GameEntry::Package::Files files = ScriptFiles(*unpacked);
  const Ref<Memory::MemoryBuffer> again =
      Decompress::DecompressInternal(BufferOf(GameEntry::Package::WriteScriptPackage(files)));
  Require(again && SameFiles(ScriptFiles(*again), files), "a script package does not read back as written");
}

}  // namespace Fuzz
