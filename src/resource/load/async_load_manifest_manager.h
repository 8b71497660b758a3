#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/core_singleton.h"
#include "resource/load/asyncload_item_base.h"

namespace Engine {
class AssetBundleManifest;
}

namespace ResourceLoad {

/// The manifest of one asset root.
class AssetBundleManifestItem final : public IAsyncloadItem {
 public:
  void Release() override;

  /// Direct and indirect ones, named without the root. Nothing when there is no manifest.
  std::optional<std::vector<std::string>> GetAllDepends(const std::string& strKeyName) const;

  PROPERTY const Ref<Engine::AssetBundleManifest>& abm() const { return m_abm; }
  void set_abm(const Ref<Engine::AssetBundleManifest>& manifest) { m_abm = manifest; }

  std::string abRootPath;

 private:
  Ref<Engine::AssetBundleManifest> m_abm;
};

/// The manifests by asset root, which is a prefix of file names such as "scene/", or empty.
class AsyncLoadManifestManager final : public CoreSingleton<AsyncLoadManifestManager> {
 public:
  /// A root keeps its first manifest. An empty root or a missing manifest is logged as an error, and registered anyway.
  Ref<AssetBundleManifestItem> RegisterAssetBundleManifest(const std::string& abRootPath,
                                                           const Ref<Engine::AssetBundleManifest>& abm);
  void UnRegisterAssetBundleManifest(const std::string& abRootPath);
  /// Every root's: they name the files of one run's data folder, which the next run need not share.
  NATIVE void UnRegisterAll();
  Ref<AssetBundleManifestItem> GetABMData(const std::string& abmRootPath) const;
  std::optional<std::vector<std::string>> GetAllDepends(const std::string& abmRootPath,
                                                        const std::string& strKey) const;

 private:
  friend CoreSingleton;
  AsyncLoadManifestManager() = default;

  std::map<std::string, Ref<AssetBundleManifestItem>> m_AbmDataDic;
};

}  // namespace ResourceLoad
