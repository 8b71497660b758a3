#pragma once

#include <string>

#include "base/delegate.h"
#include "core/io/text_stream.h"

/// The file operations of the log, as slots: the file system reports its errors to the log, so the log does not know
/// it. While a slot is empty there are no files.
class NATIVE LogSystemGlobal {
 public:
  using Name = const std::string&;

  static inline Delegate<bool(Name)> FileExsitFunc;
  static inline Delegate<Ref<StreamWriter>(Name, Encoding)> CreateFileFunc;
  static inline Delegate<Ref<StreamWriter>(Name, Encoding)> AppendFileFunc;
  static inline Delegate<int64_t(Name)> GetFileSizeFunc;
  static inline Delegate<void(Name)> CloseFileFunc;
  static inline Delegate<bool(Name, Name)> CopyFileFunc;
  static inline Delegate<bool(Name, Name)> MoveFileFunc;
  static inline Delegate<void(Name)> DeleteFileFunc;

  static bool FileExsit(Name name) { return FileExsitFunc && FileExsitFunc(name); }
  static Ref<StreamWriter> CreateFile(Name name) {
    return CreateFileFunc ? CreateFileFunc(name, Encoding::UTF8) : nullptr;
  }
  static Ref<StreamWriter> AppendFile(Name name) {
    return AppendFileFunc ? AppendFileFunc(name, Encoding::UTF8) : nullptr;
  }
  static int64_t GetFileSize(Name name) { return GetFileSizeFunc ? GetFileSizeFunc(name) : 0; }
  static void CloseFile(Name name) { CloseFileFunc.TryInvoke(name); }
  /// These two tell whether the file was copied or moved.
  static bool CopyFile(Name source, Name destination) { return CopyFileFunc && CopyFileFunc(source, destination); }
  static bool MoveFile(Name source, Name destination) { return MoveFileFunc && MoveFileFunc(source, destination); }
  static void DeleteFile(Name name) { DeleteFileFunc.TryInvoke(name); }
};
