#pragma once

#include "resource/files/async_file_dispatch.h"
#include "resource/files/async_file_path_dispatch.h"

namespace Engine {
class AssetBundleManifest;
}

namespace ResourceLoad {

using READ_FILE = Delegate<void(const std::string& fileName, const ReadCallback& callback)>;
using READ_FILE_PATH = Delegate<void(const std::string& fileName, const ReadPathCallback& callback, int priority)>;

/// The loader's start-up, its way to files, and its pools.
class ResourceLoadGlobal {
 public:
  ResourceLoadGlobal() = delete;

  static constexpr const char* RESOURCE_LOAD_NAME = "RESOURCE_LOAD";

  /// Finds the local path of a bundle's file, and answers on the main thread. Start-up fills it.
  static inline READ_FILE_PATH ReadFilePath;
  /// For scripts; the client neither fills nor calls it.
  static inline READ_FILE ReadFile;
  PROPERTY static const std::string& streamingAssetsPath();

  static void Init();
  /// Ends a run of the loader, so that the next one starts afresh: the requests under way are dropped without a word
  /// to their callers, every bundle is unloaded, whoever still holds it, the pools are emptied and the manifests that
  /// the run registered go. They all name the files of the run's data
  /// folder, which the next run need not share. The client's quit calls it once the scripts are closed, while the
  /// engine still runs.
  NATIVE static void EndRun();
  static void RegisterAssetBundleManifest(const std::string& abRootPath, const Ref<Engine::AssetBundleManifest>& abm);
  static void UnRegisterAssetBundleManifest(const std::string& abRootPath);
  /// The data file when it exists, else the read-only one. Empty for a name that leads out of both.
  static std::string TryGetABFullPath(const std::string& fileName);

  static void SetDefaultPool();
  static void LimitPool();
  /// Also lets the engine free the assets that nothing refers to.
  static void ClearAllPool();

 private:
  static void SetPoolCaps(int cap);
};

}  // namespace ResourceLoad
