#include "resource/files/calculate_file_md5.h"

#include "base/digest.h"
#include "base/text/text.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"

namespace Download {
namespace {

// Not through the registry of open names: two checks of one file must not make each other see it as missing. Files are
// replaced by renaming, so a reader never sees half of one.
Ref<FileStream> TryOpen(const std::string& path) {
  if (!Disk::FileExists(path)) return nullptr;
  try {
    return New<FileStream>(path, FileStream::Mode::Read);
  } catch (const IoError&) {
    return nullptr;
  }
}

}  // namespace

std::string CalculateFileMD5::GetFullPath(const std::string& name, bool isFullPath) const {
  return FileSystem::Instance().GetFullPath(name, isFullPath);
}

std::string CalculateFileMD5::GetMD5ByHashAlgorithm(const std::string& name, bool isFullPath) const {
  const Ref<FileStream> file = TryOpen(GetFullPath(name, isFullPath));
  if (!file) return {};
  Digest digest;
  uint8_t block[bufferSize];
  while (const size_t count = file->Read(block)) digest.Add(std::span(block, count));
  return digest.Finish();
}

std::string CalculateFileMD5::ByteToHexStr(const std::optional<Bytes>& bytes) const {
  return bytes ? Text::ToHex(*bytes) : "";
}

void CalculateFileMD5::Clear() {}

bool CalculateFileMD5::IsStale(const std::string& name, const std::string& digest) const {
  try {
    const std::string found = GetMD5ByHashAlgorithm(name, false);
    return found.empty() || found != digest;
  } catch (const IoError& error) {
    LogSystem::LogError(error.what());
    return true;
  }
}

}  // namespace Download
