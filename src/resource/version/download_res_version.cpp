#include "resource/version/download_res_version.h"

#include "base/text/text.h"
#include "core/io/binary_stream.h"
#include "core/log/log_system.h"
#include "resource/download/download_manager.h"
#include "resource/files/calculate_file_md5.h"
#include "resource/version/version_file.h"

namespace Download {
namespace {

using EFileFlag = DownloadResVersion::EFileFlag;
using stFileVersion = DownloadResVersion::stFileVersion;

void CheckSeparators(const std::string& fileName, std::string_view operation) {
  if (fileName.find('\\') == fileName.npos) return;
  LogSystem::Assert(false, fmt::format("{} FileName Exsist \\ symbol", operation));
}

std::string NameOf(EFileFlag flag) {
  switch (flag) {
    case EFileFlag::None:
      return "None";
    case EFileFlag::DowmLoadFile:
      return "DowmLoadFile";
    case EFileFlag::PublishFile:
      return "PublishFile";
  }
  return std::to_string(static_cast<int>(flag));
}

/// A list is taken whole or not at all: it is read through once, and applied only when nothing in it was refused.
template <class Apply>
bool TryRead(const Ref<BinaryReader>& br, Apply apply) {
  if (!br) return false;
  try {
    VersionFileReader file(*br);
    file.Check();
    apply(file);
    return true;
  } catch (const Error& error) {
    LogSystem::LogError("ParseServerVersion errormsg:{}", error.what());
    return false;
  }
}

}  // namespace

std::string stFileVersion::ToString() const {
  const auto word = [](bool flag) { return flag ? "True" : "False"; };
  return fmt::format("[{0}   Checked_needDown:{3}{4}   ver:{1},flag:{2}  md5:{5},beginPos:{6},bytesLen:{7}]", FileName,
                     iVersion, NameOf(eFileFlag), word(bChecked), word(needDownLoad), md5, beginPos, bytesLen);
}

int DownloadResVersion::stFileVersionSort::Compare(const stFileVersion& a, const stFileVersion& b) const {
  return Text::CompareIgnoreCase(a.FileName, b.FileName);
}

int DownloadResVersion::BigVersion() const { return m_iBigVersion; }
void DownloadResVersion::set_BigVersion(int version) { m_iBigVersion = version; }
int DownloadResVersion::AppVersion() const { return m_iAppVersion; }
void DownloadResVersion::set_AppVersion(int version) { m_iAppVersion = version; }
int DownloadResVersion::ServerListCount() const { return static_cast<int>(m_ltServerVersions.size()); }
int DownloadResVersion::ClientListCount() const { return static_cast<int>(m_ltClientVersions.size()); }

bool DownloadResVersion::ParseServerVersion(const Ref<BinaryReader>& br, bool) {
  if (!ReadServerList(br, false)) return false;
  updateIndex = 0;
  return true;
}

bool DownloadResVersion::ParseServerVersionBeifen(const Ref<BinaryReader>& br, bool) {
  return ReadServerList(br, true);
}

bool DownloadResVersion::ReadServerList(const Ref<BinaryReader>& br, bool keepFlags) {
  return TryRead(br, [&](VersionFileReader& file) {
    // Entries that nobody else holds are used again, texts and all: a list may have tens of thousands.
    std::vector<Ref<stFileVersion>> spare;
    for (Ref<stFileVersion>& entry : m_ltServerVersions) {
      if (entry->useCount() == 1) spare.push_back(std::move(entry));
    }
    m_ltServerVersions.clear();
    m_serverIndex.clear();
    m_ltServerVersions.reserve(file.expectedCount());
    m_serverIndex.reserve(file.expectedCount());

    for (VersionRecord record; file.Next(record);) {
      m_serverIndex.try_emplace(record.name, static_cast<int>(m_ltServerVersions.size()));
      Ref<stFileVersion>& entry = m_ltServerVersions.emplace_back();
      if (spare.empty()) {
        entry = New<stFileVersion>();
      } else {
        entry = std::move(spare.back());
        spare.pop_back();
      }
      entry->FileName.assign(record.name);
      entry->iVersion = record.version;
      entry->beginPos = record.begin;
      entry->bytesLen = record.length;
      entry->eFileFlag = keepFlags ? static_cast<EFileFlag>(record.flag) : EFileFlag::DowmLoadFile;
      entry->md5.assign(record.digest);
      entry->needDownLoad = true;
      entry->bChecked = false;
    }
  });
}

bool DownloadResVersion::ParseInnerServerVersion(const Ref<BinaryReader>& br) {
  return TryRead(br, [&](VersionFileReader& file) {
    for (VersionRecord record; file.Next(record);) {
      if (static_cast<EFileFlag>(record.flag) != EFileFlag::PublishFile) continue;
      const Ref<stFileVersion> entry = GetFileVersion(FindIndex(record.name));
      if (entry && entry->md5 == record.digest) entry->eFileFlag = EFileFlag::PublishFile;
    }
  });
}

int DownloadResVersion::FindIndex(const std::string& fileName) const {
  const auto found = m_serverIndex.find(fileName);
  return found == m_serverIndex.end() ? -1 : found->second;
}

Ref<stFileVersion> DownloadResVersion::Find(const std::string& fileName, std::string_view operation) const {
  CheckSeparators(fileName, operation);
  return GetFileVersion(FindIndex(fileName));
}

Ref<stFileVersion> DownloadResVersion::GetFileVersion(const std::string& fileName) const {
  return Find(fileName, "GetFileVersion");
}

Ref<stFileVersion> DownloadResVersion::GetFileVersion(int index) const {
  return index >= 0 && index < std::ssize(m_ltServerVersions) ? m_ltServerVersions[index] : nullptr;
}

EFileFlag DownloadResVersion::GetFileFlag(const std::string& fileName) const {
  const auto entry = Find(fileName, "GetFileFlag");
  return entry ? entry->eFileFlag : EFileFlag::None;
}

void DownloadResVersion::GetFileRange(const std::string& fileName, int& start, int& size) const {
  if (const auto entry = Find(fileName, "GetFileRange")) {
    start = entry->beginPos;
    size = entry->bytesLen;
  }
}

int DownloadResVersion::GetFileSize(const std::string& fileName) const {
  const auto entry = Find(fileName, "GetFileSize");
  return entry ? entry->bytesLen : -1;
}

int DownloadResVersion::GetServerFileVersion(const std::string& fileName) const {
  const auto entry = Find(fileName, "GetServerFileVersion");
  return entry ? entry->iVersion : -1;
}

std::string DownloadResVersion::GetServerFileMd5(const std::string& fileName) const {
  const auto entry = Find(fileName, "GetServerFileMd5");
  return entry ? entry->md5 : "";
}

bool DownloadResVersion::CheckNeedDownLoad(stFileVersion& fv) {
  if (fv.bChecked) return false;
  fv.needDownLoad = DownloadManager::CalculateMD5()->IsStale(fv.FileName, fv.md5);
  fv.bChecked = true;
  return true;
}

bool DownloadResVersion::IsNeedDownLoad(const std::string& filename) {
  const auto entry = GetFileVersion(filename);
  if (!entry) return false;
  CheckNeedDownLoad(*entry);
  return entry->needDownLoad;
}

bool DownloadResVersion::NeedDownload(const std::string& fileName) const {
  const auto entry = Find(fileName, "NeedDownload");
  return entry && entry->needDownLoad;
}

bool DownloadResVersion::NeedHttpDownload(const std::string& fileName) const {
  const auto entry = Find(fileName, "NeedDownload");
  return entry && entry->needDownLoad && entry->eFileFlag != EFileFlag::PublishFile;
}

void DownloadResVersion::UpdateNeedDownLoad(const std::string& fileName) {
  if (const auto entry = Find(fileName, "NeedDownload")) entry->needDownLoad = false;
}

void DownloadResVersion::SetFileNeedDownLoad(int index, bool need) {
  const auto entry = GetFileVersion(index);
  if (!entry) return LogSystem::LogError("Not Exist index = {} File Check Md5 Error", index);
  entry->needDownLoad = need;
}

void DownloadResVersion::NoteInstalled(const std::string& fileName, const std::string& digest) {
  const auto entry = GetFileVersion(FindIndex(fileName));
  if (!entry) return;
  entry->bChecked = true;
  entry->needDownLoad = true;
  if (entry->md5 == digest) UpdateNeedDownLoad(fileName);
}

int DownloadResVersion::GetClientFileVersion(const std::string& fileName) const {
  CheckSeparators(fileName, "GetClientFileVersion");
  const auto found = m_ltClientVersions.find(fileName);
  return found == m_ltClientVersions.end() ? -1 : found->second;
}

bool DownloadResVersion::FileVersionIsSame(const std::string& fileName) const {
  CheckSeparators(fileName, "FileVersionIsSame");
  const int version = GetClientFileVersion(fileName);
  return version >= 0 && version == GetServerFileVersion(fileName);
}

void DownloadResVersion::UpdateClientVersion(const std::string& fileName, int version) {
  CheckSeparators(fileName, "UpdateClientVersion");
  m_ltClientVersions[fileName] = version;
}

void DownloadResVersion::SetClientVersionPath(const std::string& filePath) { m_strClientFileName = filePath; }
void DownloadResVersion::SaveClientVersionToFile() {}
void DownloadResVersion::ParseClientVersion(const Ref<BinaryReader>&) {}

}  // namespace Download
