#pragma once

// The layouts of the packages, for both directions. Numbers are 32 bits and texts are counted, as `BinaryReader` has
// them.
//
//   files           a count, then a name, a length and the bytes of each
//   pairs           a count, then two texts for each
//   script package  files, in an LZMA wrapper
//   entry package   the SHA-1 of the rest as a text, then a script package
//   table package   pairs of name and text, in an LZMA wrapper
//   tag file        pairs of tag and file name
//   multi-archive   the largest unpacked size and a count of archives; for each its count of files, the length of its
//                   LZMA stream, and its files, without a count, in an LZMA wrapper

#include <span>
#include <string>

#include "core/memory/memory_buffer.h"

class BinaryReader;

namespace GameEntry::Package {

struct NATIVE File {
  std::string name;
  Bytes bytes;
};
using Files = std::vector<File>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Those that compress throw `OutOfRange` for more than the client unpacks at once.
Bytes WriteScriptPackage(const Files& files);
Bytes WriteEntryPackage(const Files& files);
Bytes WriteTablePackage(const Pairs& tables);
Bytes WriteTagFile(const Pairs& tags);
Bytes WriteArchives(std::span<const Files> archives);

// Readers trust nothing: they throw for a count or a length that the bytes cannot hold.

/// Over the bytes in use.
Ref<BinaryReader> ReaderOf(const Memory::MemoryBuffer& buffer);
/// Backslashes in the names become slashes.
Files ReadFiles(BinaryReader& reader, int count);
Pairs ReadPairs(BinaryReader& reader);

/// Unpacks the archives of a multi-archive package one by one, all into one buffer as large as the largest so far.
class NATIVE ArchiveReader {
 public:
  struct Archive {
    int fileCount;
    /// These two are good until the next archive is read.
    std::span<const uint8_t> bytes;
    Ref<BinaryReader> reader;
  };

  /// Takes the buffer over.
  explicit ArchiveReader(const Ref<Memory::MemoryBuffer>& package);
  ArchiveReader(const ArchiveReader&) = delete;
  ~ArchiveReader();

  /// Nothing after the last.
  std::optional<Archive> Next();

 private:
  void Decode();
  void GrowDecodeBuffer(uint32_t size);

  Ref<Memory::MemoryBuffer> m_package;
  Ref<BinaryReader> m_reader;
  int m_maxSize;
  int m_unread;
  Ref<Memory::MemoryBuffer> m_decodeBuffer;
  Ref<BinaryReader> m_decodeReader;
};

}  // namespace GameEntry::Package
