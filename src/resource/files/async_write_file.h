#pragma once

#include <deque>

#include "base/delegate.h"
#include "resource/files/calculate_file_md5.h"
#include "resource/version/download_res_version.h"

namespace Download {

class DownloadWriteData;

/// Installs finished downloads on workers. A file reaches its place only with the listed digest, and in one step.
class AsyncWriteFile final : public CoreSingleton<AsyncWriteFile> {
 public:
  /// Gets the file's name, or "" when it was not installed.
  using WriteCallback = Delegate<void(const std::string& name)>;

  struct stWaitWriteFlie {
    Ref<DownloadResVersion::stFileVersion> fileVersion;
    std::string SrcFileName;
    WriteCallback callBack;
    bool isFullPath = false;
  };

  void Init();
  /// An empty source has nothing to copy, and calls back at once.
  void WriteFile(DownloadResVersion::stFileVersion& fileVersion, const std::string& srcFileName,
                 const WriteCallback& callBack, bool isFullPath);
  /// Absent while all are busy.
  Ref<DownloadWriteData> GetCanRunWorker() const;
  void ClearMemory();

 private:
  friend CoreSingleton;
  AsyncWriteFile() = default;

  void Update();
  void OnCompleted(DownloadWriteData& worker);

  std::deque<stWaitWriteFlie> m_ltWaitList;
  std::vector<Ref<DownloadWriteData>> m_ltRunList;
};

/// One worker of `AsyncWriteFile`.
class DownloadWriteData final : public CalculateFileMD5 {
 public:
  using Callback = Delegate<void(DownloadWriteData& worker)>;

  PROPERTY bool isStart() const;
  /// Why the job failed, for the length of the callback.
  PROPERTY std::optional<std::string> errInfo() const;

  /// These two throw `InvalidOperation` while the worker is busy.
  void Init(const AsyncWriteFile::stWaitWriteFlie& job, const Callback& callBack);
  void StartWrite();

 private:
  friend AsyncWriteFile;

  void RequireIdle() const;
  void AsyncWrite();
  void VerifyAndCopy() const;
  void WriteEnd(const std::optional<std::string>& error);

  AsyncWriteFile::stWaitWriteFlie data;
  // Copied from the entry, which scripts may write to while the worker runs.
  std::string m_name;
  std::string m_digest;
  Callback m_CallBack;
  std::optional<std::string> m_errInfo;
  bool m_isStart = false;
};

}  // namespace Download
