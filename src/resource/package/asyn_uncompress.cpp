/*
 * Unpacks packages and passes their contents on: scripts to LuaManager, tables to GameDataCache,
 * archives to files of the data directory. Packages that are one LZMA wrapper share
 * AsynUncompressBase, whose ThreadRun decompresses and leaves the contents to ExcuteData.
 * Multi-archive packages go through Package::ArchiveReader, either one archive a call on the
 * caller's thread or all in one background run. In the background classes m_bIsStart turns further
 * starts away until the run reports or Destory clears it.
 */
#include "resource/package/asyn_uncompress.h"

#include "base/text/text.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/io/lzma.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "resource/package/game_data_cache.h"
#include "resource/package/package_format.h"
#include "script/lua_manager.h"

namespace GameEntry::Base {

using Memory::MemoryAllocator;
using Memory::MemoryBuffer;

namespace {

void WriteDataFile(const std::string& name, std::span<const uint8_t> bytes) {
  Disk::WriteFile(FileSystem::Instance().GetFullPath(name), bytes);
}

void CheckFileName(const std::string& name) {
  if (name.empty() || name.front() == '/' || !FileSystem::CheckRelativeName(name)) {
    throw FormatError("the archive entry \"{}\" lies outside the data directory", name);
  }
}

}  // namespace

void AsynUncompressBase::Start(const Ref<MemoryBuffer>& buffer, const ResultCallback& callback) {
  if (std::exchange(m_bIsStart, true)) return;
  m_callback = callback;
  Run(buffer);
}

// A run in flight carries on. If a new Start comes before it reports, the base's run count has
// moved on, so the old result goes straight to the old callback and does not clear m_bIsStart for
// the newer run.
void AsynUncompressBase::Destory() { m_bIsStart = false; }

std::string AsynUncompressBase::ThreadRun(const Any& input) {
  const auto packed = input.As<Ref<MemoryBuffer>>();
  const Ref<ByteArray> storage = packed->bytes();  // stays, even if a script gives the buffer to the pool meanwhile
  const Ref<MemoryBuffer> unpacked = ZIP::Decompress::DecompressInternal(packed);
  LogSystem::LogError("AsynUncompressBase.ThreadRun, Lua bytes decompressed");  // in a healthy run too
  MemoryAllocator::Instance().RecoverBuffer(packed);
  if (!unpacked) return "Lua bytes decompress failed.";

  // Gives the unpacked buffer back on every way out, exceptions included, so ExcuteData must copy
  // whatever is to outlive the call.
  const ScopeExit giveBack([&] { MemoryAllocator::Instance().RecoverBuffer(unpacked); });
  return ExcuteData(unpacked);
}

void AsynUncompressBase::ThreadCompleted(const std::string& runInfo) {
  // Cleared before the callback, so that the callback can start the next package.
  m_bIsStart = false;
  AsynParserdBase::ThreadCompleted(runInfo);
}

std::string AsynUncompressBase::ExcuteData(const Ref<MemoryBuffer>&) { return ""; }

// RunHere works on the calling thread and touches neither m_bIsStart nor m_callback, so a
// background run is not disturbed.
std::string AsynUncompressLua::ParserByMemory(const Ref<MemoryBuffer>& buffer) { return RunHere(buffer); }

std::string AsynUncompressLua::ExcuteData(const Ref<MemoryBuffer>& unpacked) {
  try {
    const Ref<BinaryReader> reader = Package::ReaderOf(*unpacked);
    // The package begins with its file count. The whole list is read before the first LoadBuffer,
    // so a package that breaks off halfway loads no script.
    for (auto& [name, bytes] : Package::ReadFiles(*reader, reader->ReadInt32())) {
      if (Text::Contains(name, "fter")) LogSystem::LogError("AsynUncompressLua, ExcuteData, name = " + name);
      LuaManager::Instance().LoadBuffer(name, std::move(bytes));
    }
    return "";
  } catch (const Error& error) {
    LogSystem::LogError(error.stack());
    return error.what();
  }
}

std::string AsynUncompressTable::ExcuteData(const Ref<MemoryBuffer>& unpacked) {
  try {
    for (const auto& [name, text] : Package::ReadPairs(*Package::ReaderOf(*unpacked))) {
      const Ref<MemoryBuffer> table = MemoryAllocator::Instance().CopyToBuffer(Text::AsBytes(text));
      // Tables are stored under forward slashes, so "config\skill" is found as "config/skill". A
      // name that the cache refuses, such as a duplicate, is logged there and does not change the
      // result.
      GameDataCache::Instance().SetCache(Text::Replace(name, "\\", "/"), table, false);
    }
    return "";
  } catch (const Error& error) {
    return error.what();
  }
}

// Defined here and not in the header, where ArchiveReader is only declared: unique_ptr needs the
// complete type to delete it.
AsynUncompressTable2::AsynUncompressTable2() = default;
AsynUncompressTable2::~AsynUncompressTable2() = default;

void AsynUncompressTable2::Start(const Ref<MemoryBuffer>& buffer, const ResultCallback&) {
  // Drops the former package first. If the new one cannot be opened, m_archives stays null and
  // UnCompressionOne returns nothing.
  Destory();
  archiveIndex = 0;
  try {
    m_archives = std::make_unique<Package::ArchiveReader>(buffer);
  } catch (const Error& error) {
    LogSystem::LogError("AsynUncompressTable2.Start: {}", error.what());
  }
}

Ref<BinaryReader> AsynUncompressTable2::UnCompressionOne(int& fileCount, std::string& fileName) {
  fileCount = 0;
  fileName.clear();
  try {
    if (const auto archive = m_archives ? m_archives->Next() : std::nullopt) {
      const std::string name = fmt::format("DataArch{}", ++archiveIndex);
      // Written before the out parameters are set, so a failed write leaves them at 0 and "". The
      // numbering restarts with each Start, so a second package uses DataArch1 again.
      WriteDataFile(name, archive->bytes);
      fileCount = archive->fileCount;
      fileName = name;
      return archive->reader;
    }
  } catch (const Error& error) {
    LogSystem::LogError("AsynUncompressTable2.UnCompressionOne: {}", error.what());
  }
  // Reached after the last archive and after a failure alike. Later calls then return nothing
  // until the next Start.
  Destory();
  return nullptr;
}

void AsynUncompressTable2::Destory() { m_archives = nullptr; }

void AsynUncompressToFileLua::Start(const Ref<MemoryBuffer>& buffer, const ResultCallback& callback) {
  if (std::exchange(m_bIsStart, true)) return;
  m_callback = callback;
  Run(buffer);
}

std::string AsynUncompressToFileLua::ParserByMemory(const Ref<MemoryBuffer>& buffer) { return RunHere(buffer); }

void AsynUncompressToFileLua::Destory() { m_bIsStart = false; }

std::string AsynUncompressToFileLua::ThreadRun(const Any& input) {
  Package::ArchiveReader archives(input.As<Ref<MemoryBuffer>>());
  while (const auto archive = archives.Next()) {
    const Package::Files files = Package::ReadFiles(*archive->reader, archive->fileCount);
    // All names of an archive are checked before its first write. The check goes archive by
    // archive: a bad name in the second one stops the run, but the files of the first are already
    // written.
    for (const Package::File& file : files) CheckFileName(file.name);
    for (const Package::File& file : files) WriteDataFile(file.name, file.bytes);
  }
  return "";
}

void AsynUncompressToFileLua::ThreadCompleted(const std::string& runInfo) {
  // The callback runs before the flag is cleared, so a Start made from inside it is ignored.
  AsynParserdBase::ThreadCompleted(runInfo);
  m_bIsStart = false;
}

}  // namespace GameEntry::Base
