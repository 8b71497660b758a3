#pragma once

// The unpackers. Each takes over the buffer that it is given, unless it is busy and ignores the call.

#include <memory>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"
#include "resource/package/asyn_parserd_base.h"

class BinaryReader;

namespace GameEntry::Package {
class ArchiveReader;
}

namespace GameEntry::Base {

/// For a package that is one LZMA wrapper. It is free again by the time it calls back.
class AsynUncompressBase : public AsynParserdBase {
 public:
  virtual void Start(const Ref<Memory::MemoryBuffer>& buffer, const ResultCallback& callback);
  /// Makes it free, without waiting for the worker.
  virtual void Destory();

  std::string ThreadRun(const Any& input) override;
  void ThreadCompleted(const std::string& runInfo) override;
  /// Takes in what was unpacked, and gives the result. A bad package takes in nothing.
  virtual std::string ExcuteData(const Ref<Memory::MemoryBuffer>& unpacked);

 private:
  bool m_bIsStart = false;
};

/// Script packages, into the store that `require` reads.
class AsynUncompressLua final : public CoreSingleton<AsynUncompressLua, AsynUncompressBase> {
 public:
  /// At once, busy or not.
  std::string ParserByMemory(const Ref<Memory::MemoryBuffer>& buffer);
  std::string ExcuteData(const Ref<Memory::MemoryBuffer>& unpacked) override;
};

/// Table packages, into `GameDataCache`.
class AsynUncompressTable final : public CoreSingleton<AsynUncompressTable, AsynUncompressBase> {
 public:
  std::string ExcuteData(const Ref<Memory::MemoryBuffer>& unpacked) override;
};

/// A multi-archive package, one archive a call, on the calling thread.
class AsynUncompressTable2 final : public CoreSingleton<AsynUncompressTable2> {
 public:
  AsynUncompressTable2();
  ~AsynUncompressTable2() override;

  /// The callback is not used.
  void Start(const Ref<Memory::MemoryBuffer>& buffer, const ResultCallback& callback = nullptr);
  /// A reader over the next archive's files, good until the next call. The archive is also saved as the data file
  /// `fileName`: "DataArch1" and so on. Nothing after the last one, or after a failure, which is logged.
  Ref<BinaryReader> UnCompressionOne(OUT int& fileCount, OUT std::string& fileName);
  void Destory();

 private:
  std::unique_ptr<Package::ArchiveReader> m_archives;
  int archiveIndex = 0;
};

/// A multi-archive package, into files of the data directory. It is still busy while it calls back.
class AsynUncompressToFileLua final : public CoreSingleton<AsynUncompressToFileLua, AsynParserdBase> {
 public:
  void Start(const Ref<Memory::MemoryBuffer>& buffer, const ResultCallback& callback);
  /// At once, busy or not.
  std::string ParserByMemory(const Ref<Memory::MemoryBuffer>& buffer);
  /// Makes it free, without waiting for the worker.
  void Destory();

  /// An archive with a name that leads out of the data directory fails before any of its files is written.
  std::string ThreadRun(const Any& input) override;
  void ThreadCompleted(const std::string& runInfo) override;

 private:
  bool m_bIsStart = false;
};

}  // namespace GameEntry::Base
