#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/dictionary.h"
#include "core/core_singleton.h"

class BinaryReader;

namespace Engine {
class Routine;
}
namespace Memory {
class MemoryBuffer;
}

namespace Download {

/// What the server holds of every resource file, and whether our copy is current. The scripts fetch the list and hand
/// it over. Main thread only. Everything that is called MD5 here is a SHA-1 in lower-case hexadecimal.
class DownloadResVersion final : public CoreSingleton<DownloadResVersion> {
 public:
  enum class EFileFlag {
    None = -1,         ///< not listed
    DowmLoadFile = 0,  ///< comes from the resource server
    PublishFile = 1,   ///< the application ships an identical copy
  };

  class stFileVersion final : public Object {
   public:
    std::string ToString() const;

    std::string FileName;
    int iVersion = 0;
    int beginPos = 0;  ///< in the big archive
    int bytesLen = 0;
    EFileFlag eFileFlag = EFileFlag::DowmLoadFile;
    std::string md5;
    bool needDownLoad = true;  ///< assumed until the local copy was checked
    bool bChecked = false;
  };

  class stFileVersionSort final : public Object {
   public:
    /// By name, ignoring case.
    int Compare(const stFileVersion& a, const stFileVersion& b) const;
  };

  PROPERTY int BigVersion() const;
  void set_BigVersion(int version);
  /// The version of the resources that ship with the application.
  PROPERTY int AppVersion() const;
  void set_AppVersion(int version);
  PROPERTY int ServerListCount() const;
  PROPERTY int ClientListCount() const;

  /// Replaces the list, with every entry a `DowmLoadFile`. A list that fails to parse is logged and changes nothing.
  bool ParseServerVersion(const Ref<BinaryReader>& br, bool checkClient = false);
  /// The same, but the entries keep their flags and the background pass its place.
  bool ParseServerVersionBeifen(const Ref<BinaryReader>& br, bool checkClient = false);
  /// Reads the list of what the application ships, and flags the entries whose shipped copy is current; all of them,
  /// or none when the list fails to parse.
  bool ParseInnerServerVersion(const Ref<BinaryReader>& br);

  // What is not listed gives nothing, `None`, -1, "" or false.
  Ref<stFileVersion> GetFileVersion(const std::string& fileName) const;
  /// In the order of the file.
  Ref<stFileVersion> GetFileVersion(int index) const;
  EFileFlag GetFileFlag(const std::string& fileName) const;
  void GetFileRange(const std::string& fileName, int& start, int& size) const;
  int GetFileSize(const std::string& fileName) const;
  int GetServerFileVersion(const std::string& fileName) const;
  std::string GetServerFileMd5(const std::string& fileName) const;

  /// Compares the local copy with the entry's digest, unless that was done before; tells whether it did so now.
  bool CheckNeedDownLoad(stFileVersion& fv);
  /// Checks the local copy first.
  bool IsNeedDownLoad(const std::string& filename);
  /// These two only read the mark.
  bool NeedDownload(const std::string& fileName) const;
  bool NeedHttpDownload(const std::string& fileName) const;
  /// Clears the mark.
  void UpdateNeedDownLoad(const std::string& fileName);
  void SetFileNeedDownLoad(int index, bool need);
  /// A file with this digest is now in place. The list may have been replaced since its download began.
  NATIVE void NoteInstalled(const std::string& fileName, const std::string& digest);

  // The client list is the scripts' own record of versions. It lives in memory only.
  int GetClientFileVersion(const std::string& fileName) const;
  bool FileVersionIsSame(const std::string& fileName) const;
  void UpdateClientVersion(const std::string& fileName, int version);
  void SetClientVersionPath(const std::string& filePath);
  /// These two do nothing; scripts may patch them.
  void SaveClientVersionToFile();
  void ParseClientVersion(const Ref<BinaryReader>& br);

  /// Starts or stops the background pass, which checks every file and downloads the stale ones at the lowest priority.
  /// It stops by itself at the end or at a failure, and goes on from there. False when there is nothing left to visit.
  bool UpdateResource(bool update);

  /// What the version folders of the big archive begin with.
  std::string c_VerFileName = "V";
  /// Background downloads at a time.
  int MaxUpdateRequest = 1;
  /// Milliseconds that the background pass rests after each digest and each download that it starts.
  int CheckThreadSleep = 50;

 private:
  friend CoreSingleton;
  DownloadResVersion() = default;

  bool ReadServerList(const Ref<BinaryReader>& br, bool keepFlags);
  /// -1 when not listed.
  int FindIndex(const std::string& fileName) const;
  /// `operation` is named in the complaint about a backslash.
  Ref<stFileVersion> Find(const std::string& fileName, std::string_view operation) const;

  Engine::Routine DoCheckNeedDownLoad();
  Engine::Routine LoadNext();
  std::vector<Ref<stFileVersion>> NextUnchecked() const;
  void StartDownload(const Ref<stFileVersion>& entry);
  void OnSuccess(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& attach);
  void OnError(const std::string& name, const Any& attach, const std::string& error);

  /// Every record of the file, in its order.
  std::vector<Ref<stFileVersion>> m_ltServerVersions;
  /// The index of each name's entry. Of two entries with one name, lookups find the first.
  std::unordered_map<std::string, int> m_serverIndex;
  std::unordered_map<std::string, int> m_ltClientVersions;
  int m_iBigVersion = -1;
  int m_iAppVersion = -1;
  std::string m_strClientFileName;

  int updateIndex = 0;  ///< the next entry of the background pass
  bool updateing = false;
  bool m_passIsRunning = false;  ///< outlasts `updateing` until the routine has noticed
  std::unordered_map<std::string, Ref<stFileVersion>> updateingFiles;
};

}  // namespace Download
