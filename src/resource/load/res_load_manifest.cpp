/*
 * Takes a manifest out of its bundle, read from memory or from a data file, and registers it under
 * a root. Both ways meet in `RegisterManifestOf`, which closes the bundle again. The dependency
 * queries answer from that registry, so a root has to be registered before they can list anything.
 */
#include "resource/load/res_load_manifest.h"

#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_bundle_manifest.h"
#include "resource/load/async_load_manifest_manager.h"
#include "resource/load/resource_load_global.h"

using Engine::AssetBundle;
using Engine::AssetBundleManifest;

bool ResLoadManifest::IsUIResource(std::string_view path) { return path.starts_with("ui/"); }

void ResLoadManifest::RegisterManifestByBuff(const std::string& root, const Ref<Memory::MemoryBuffer>& buff) {
  if (!buff) return;
  const std::span<const uint8_t> bytes = buff->data();
  const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory({bytes.begin(), bytes.end()});
  // The buffer goes back only once the bundle is opened, because `bytes` is a view into it.
  Memory::MemoryAllocator::Instance().RecoverBuffer(buff);
  RegisterManifestOf(root, bundle);
}

void ResLoadManifest::RegisterManifestByPath(const std::string& root, const std::string& bundleName) {
  RegisterManifestOf(root, GetAssetBundle(root, bundleName));
}

void ResLoadManifest::RegisterManifestOf(const std::string& root, const Ref<AssetBundle>& bundle) {
  if (!bundle) return;
  const auto manifest = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kName);
  // Closed whether or not a manifest was found. `false` spares the loaded manifest, which is still
  // needed on the next line.
  bundle->Unload(false);
  if (manifest) ResourceLoad::ResourceLoadGlobal::RegisterAssetBundleManifest(root, manifest);
}

Ref<AssetBundle> ResLoadManifest::GetAssetBundle(const std::string& root, const std::string& bundleName) {
  const std::string name = GetBundleFileName(root, bundleName);
  if (FileSystem::Instance().Exists(name)) return AssetBundle::LoadFromFile(FileSystem::Instance().GetFullPath(name));
  LogSystem::LogError(name + " File Not Exists !! ");
  return nullptr;
}

std::string ResLoadManifest::GetBundleFileName(const std::string& root, const std::string& bundleName) {
  return root + bundleName;
}

std::optional<std::vector<std::string>> ResLoadManifest::GetAllDepends(const std::string& root,
                                                                       const std::string& bundleName) {
  return ResourceLoad::AsyncLoadManifestManager::Instance().GetAllDepends(root, bundleName);
}

void ResLoadManifest::GetAllDepends(const std::string& root, const std::string& bundleName,
                                    const Ref<List<std::string>>& dependsNames, bool isInClude) {
  auto names = GetAllDepends(root, bundleName);
  // For an unregistered root the list stays as it was: even with `isInClude` the bundle's own name
  // is not added.
  if (!names) return;
  if (isInClude) names->insert(names->begin(), bundleName);
  for (const std::string& name : *names) {
    std::string fileName = GetBundleFileName(root, name);
    // With root `scene/`, bundle `a` and dependency `b`, this adds `scene/a` and `scene/b`. Names
    // already present are skipped, so one list can collect the files of several bundles.
    if (!dependsNames->Contains(fileName)) dependsNames->Add(std::move(fileName));
  }
}
