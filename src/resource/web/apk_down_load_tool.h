#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"

namespace Engine {
class WebRequest;
}

/// Fetches an installer package into the writable path, one at a time. A package that is there is whole. A name with
/// ".." is never found or deleted, and its download fails at once.
class ApkDownLoadTool final : public CoreSingleton<ApkDownLoadTool> {
 public:
  // The callbacks last for one download. These give the tool, so that calls chain.
  Ref<ApkDownLoadTool> OnLoadProgress(const Delegate<void(float progress)>& callback);
  Ref<ApkDownLoadTool> OnLoadSucess(const Delegate<void(const std::string& savePath)>& callback);
  Ref<ApkDownLoadTool> OnLoadError(const Delegate<void(const std::string& error)>& callback);

  /// Takes over the SDK bridge's per-frame hook. A download that is still running is dropped.
  void StartDownLoad(const std::string& url, const std::string& apkName);
  /// Drops the download, the hook and the callbacks.
  void Destroy();
  /// The per-frame hook.
  void Update(const std::optional<std::string>& time);

  /// The package's full path, or "".
  std::string CheckIsDownLoadFinsh(const std::string& apkName) const;
  void DeleteCahePackage(const std::string& apkName) const;

  /// Above 0 when `ver1` is newer.
  int64_t ComparePackageVersion(std::string_view ver1, std::string_view ver2) const;
  /// "1.2.3.4" is 100,200,300,004. A part that is missing or no number counts 0.
  int64_t GetVersion(std::string_view ver) const;

 private:
  friend CoreSingleton;
  ApkDownLoadTool() = default;

  void Save(const Engine::WebRequest& request, const std::string& savePath);
  /// Takes the callback by value, since it cleans up first: the callback may start the next download.
  void Finish(Delegate<void(const std::string&)> callback, std::string text);

  Ref<Engine::WebRequest> m_webRequest;
  Delegate<void(float)> m_onProgress;
  Delegate<void(const std::string&)> m_onSucess;
  Delegate<void(const std::string&)> m_onError;
};
