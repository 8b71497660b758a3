/*
 * Maps each asset root to a manifest item and answers dependency queries from it. AsyncLoadItem
 * asks here when it starts, so a root has to be registered before its first request for the
 * dependencies to be found.
 */
#include "resource/load/async_load_manifest_manager.h"

#include <utility>

#include "core/log/log_system.h"
#include "engine/assets/asset_bundle_manifest.h"

namespace ResourceLoad {

void AssetBundleManifestItem::Release() {
  IAsyncloadItem::Release();
  abRootPath.clear();
  m_abm = nullptr;
}

std::optional<std::vector<std::string>> AssetBundleManifestItem::GetAllDepends(const std::string& strKeyName) const {
  // No value means that there is no manifest, while an empty list means a bundle without
  // dependencies.
  if (!m_abm) return std::nullopt;
  return m_abm->GetAllDependencies(strKeyName);
}

Ref<AssetBundleManifestItem> AsyncLoadManifestManager::RegisterAssetBundleManifest(
    const std::string& abRootPath, const Ref<Engine::AssetBundleManifest>& abm) {
  if (abRootPath.empty()) LogSystem::LogError("RegisterAssetBundleManifest error : abRootPath IsNullOrEmpty");
  if (!abm) LogSystem::LogError("RegisterAssetBundleManifest error : AssetBundleManifest IsNull");

  // Creates the slot if the root is new. For a known root the new manifest is ignored and the
  // existing item returned, even if that one holds no manifest.
  Ref<AssetBundleManifestItem>& item = m_AbmDataDic[abRootPath];
  if (!item) {
    item = New<AssetBundleManifestItem>();
    item->abRootPath = abRootPath;
    item->set_abm(abm);
  }
  return item;
}

void AsyncLoadManifestManager::UnRegisterAssetBundleManifest(const std::string& abRootPath) {
  // The entry leaves the map before the release, so lookups no longer find it; whoever still holds
  // the item sees its manifest gone.
  if (const auto registered = m_AbmDataDic.extract(abRootPath)) registered.mapped()->Release();
}

void AsyncLoadManifestManager::UnRegisterAll() {
  for (auto& [root, item] : std::exchange(m_AbmDataDic, {})) item->Release();
}

Ref<AssetBundleManifestItem> AsyncLoadManifestManager::GetABMData(const std::string& abmRootPath) const {
  const auto found = m_AbmDataDic.find(abmRootPath);
  return found == m_AbmDataDic.end() ? nullptr : found->second;
}

std::optional<std::vector<std::string>> AsyncLoadManifestManager::GetAllDepends(const std::string& abmRootPath,
                                                                                const std::string& strKey) const {
  const Ref<AssetBundleManifestItem> item = GetABMData(abmRootPath);
  return item ? item->GetAllDepends(strKey) : std::nullopt;
}

}  // namespace ResourceLoad
