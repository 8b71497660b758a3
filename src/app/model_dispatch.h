#pragma once

#include <string>

#include "core/core_singleton.h"
#include "resource/files/async_file_dispatch.h"
#include "resource/files/async_file_path_dispatch.h"

namespace Download {
class IDownloadHandler;
}

/// Brings every service of the client up, and takes them down again at quit.
class ModelDispatch final : public CoreSingleton<ModelDispatch> {
 public:
  /// Where the deployment's settings lie under a data path.
  NATIVE static std::string ConfigFile(const std::string& dataPath);

  /// Starts the services; `path` is the data path. Managers register their per-frame steps as they start, so this
  /// order is the frame's too. Scripts may call it again, which does not fetch the entry scripts again.
  void Init(const std::string& path);
  /// Reads the settings into `GlobalConfig`. A file that cannot be read is logged.
  void InitCoreConfig();

  // The scripts' way to `AsyncFileDispatch` and `AsyncFilePathDispatch`. A request is cancelled by its callback.
  void RequestLoadFile(const std::string& fileName, const ResourceLoad::ReadCallback& callback);
  bool CancelReadFile(const std::string& fileName, const ResourceLoad::ReadCallback& callback);
  /// Calls the callback that `attachParam` holds.
  void ReadFileCompleted(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer, const Any& attachParam);
  void RequestFilePath(const std::string& fileName, const ResourceLoad::ReadPathCallback& callback, int priority);
  bool CancelRequestFilePath(const std::string& fileName, const ResourceLoad::ReadPathCallback& callback);

  /// For a factory in `DownloadGlobal::s_GetDownloadHandler`.
  Ref<Download::IDownloadHandler> GetDownloadHandler(const std::string& fileName,
                                                     const Ref<Memory::MemoryBuffer>& preAllocBuffer, bool isContinue,
                                                     bool useNet, int downloadSize, int realSize);

  /// Whether "ShowReporter" asks for the log viewer's record panel.
  PROPERTY bool isShowRecordPanel() const;

 private:
  friend CoreSingleton;
  ModelDispatch() = default;

  void Quit();
};
