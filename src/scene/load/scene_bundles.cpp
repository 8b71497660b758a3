/*
 * Tells which root a bundle name belongs to, and unloads what earlier requests left of a scene
 * bundle and its dependencies.
 */
#include "scene/load/scene_bundles.h"

#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_interface.h"
#include "scene/load/scene_pre_download_data.h"

namespace SceneBundles {

std::string RootOf(const std::string& name) {
  return name.starts_with(ScenePreDownloadData::PREDOWNLOD_UI_ROOT) ? "" : kRoot;
}

void DropLeftovers(const std::string& name) {
  auto names = ResLoadManifest::GetAllDepends(kRoot, name).value_or(std::vector<std::string>());
  names.push_back(name);
  for (const std::string& one : names) {
    const auto bundle = ResourceLoad::AsyncLoadInterface::Instance().GetAsyncloadDependentItem(kRoot, one);
    if (!bundle) continue;
    // A dependency is dropped only if it failed without opening, as other bundles may rely on an
    // open one. The scene's own bundle is checked in its other states too.
    if (bundle->m_State == ResourceLoad::EAsyncloadState::Error && !bundle->IsBundleCreated()) {
      bundle->UnLoading(true);
    } else if (one == name) {
      bundle->CheckAndUnLoad();
    }
  }
}

}  // namespace SceneBundles
