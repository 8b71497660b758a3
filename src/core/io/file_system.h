#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/core_singleton.h"
#include "core/io/binary_stream.h"
#include "core/io/file_stream.h"
#include "core/io/text_stream.h"

/// The gateway to the game's own files, for any thread. Relative names lie under "Data" in the data path.
///
/// An opened name is refused to everybody else until it is given back to `CloseOpeningFile`; names are compared as they
/// were spelt. A missing or busy file, or a name that could lead out of the data directory, gives false and an empty
/// result. Failures of the disk throw `IoError`, and leave nothing registered.
class FileSystem final : public CoreSingleton<FileSystem> {
 public:
  /// Set once at start-up.
  PROPERTY std::string DataPath() const;
  void set_DataPath(const std::string& path);

  /// Empty, after logging an error, for a name that is refused.
  std::string GetFullPath(const std::string& name, bool isFullPath = false) const;
  /// Whether `name` stays inside the directory that it is joined to. Logs an error when not.
  static bool CheckRelativeName(const std::string& name);

  bool Exists(const std::string& name) const;
  /// 0 for a missing file.
  int64_t GetFileSize(const std::string& name) const;
  void DeleteFile(const std::string& name, bool isFullName = false);
  /// With all it holds. The data directory itself is refused.
  void DeleteDirectory(const std::string& dir);
  /// `path` is a full path.
  void CreateDirectory(const std::string& path);
  /// These two replace `dest`. A failed move is logged, and leaves both files as they were.
  bool MoveFile(const std::string& source, const std::string& dest, bool isFullPath = false);
  bool CopyFile(const std::string& source, const std::string& dest, bool isFullPath = false);

  bool LoadText(const std::string& name, OUT std::string& text);
  /// Replaces the file in one step.
  bool WriteText(const std::string& name, const std::string& text);

  /// Only the `Create` forms make a missing file. The `Open` forms for writing do not cut the file.
  bool OpenFileStreamRead(const std::string& name, bool isFullPath, OUT Ref<FileStream>& stream);
  bool OpenFileStreamWrite(const std::string& name, bool isFullPath, OUT Ref<FileStream>& stream);
  bool CreateFileStreamWrite(const std::string& name, OUT Ref<FileStream>& stream);
  bool AppendFileStream(const std::string& name, OUT Ref<FileStream>& stream);

  bool OpenBinaryReader(const std::string& name, bool isFullPath, OUT Ref<BinaryReader>& reader);
  bool OpenBinaryWriter(const std::string& name, bool isFullPath, OUT Ref<BinaryWriter>& writer);
  bool CreateBinaryWriter(const std::string& name, OUT Ref<BinaryWriter>& writer);
  bool AppendBinaryWriter(const std::string& name, OUT Ref<BinaryWriter>& writer);

  bool OpenStreamReader(const std::string& name, Encoding encoding, OUT Ref<StreamReader>& reader);
  bool OpenStreamWriter(const std::string& name, Encoding encoding, OUT Ref<StreamWriter>& writer);
  bool CreateStreamWriter(const std::string& name, Encoding encoding, OUT Ref<StreamWriter>& writer);
  bool AppendStreamWriter(const std::string& name, Encoding encoding, OUT Ref<StreamWriter>& writer);

  /// Frees the name and closes `stream`, if given. Throws when the last bytes could not be written.
  void CloseOpeningFile(const std::string& name, const Ref<Stream>& stream = nullptr);

  void ClearMemory();

 private:
  friend CoreSingleton;
  FileSystem();

  bool Open(const std::string& name, bool isFullPath, FileStream::Mode mode, Ref<FileStream>& stream);
  // These need the lock.
  bool IsOpening(const std::string& name) const;
  bool AddOpeningFile(const std::string& name);
  void RemoveOpeningFile(const std::string& name);

  mutable std::mutex m_pathLock;
  std::string m_strDataPath;

  /// Re-entrant: an error that is logged under it is saved to the log file at once.
  std::recursive_mutex m_FileLock;
  std::vector<std::string> m_ltOpeningFiles;  ///< sorted
};
