#pragma once

#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_item.h"
#include "resource/load/res_load_manifest.h"
#include "resource/load/resource_load_global.h"
#include "support/download_services.h"
#include "support/test_bundles.h"

/// Puts bundles into a data folder as if they had been downloaded, and registers their manifest for `root`.
inline void InstallBundles(const TempFolder& data, const std::string& root,
                           const std::vector<Engine::PackedBundle>& bundles) {
  for (const Engine::PackedBundle& bundle : bundles) {
    data.Write("Data/" + ResourceLoad::AsyncLoadItem::ToStrFileName(root, bundle.name), Text::AsText(bundle.bytes));
  }
  data.Write("Data/" + root + "manifest", Text::AsText(Engine::BundleWriter::PackManifest("manifest", bundles).bytes));
  ResLoadManifest::RegisterManifestByPath(root, "manifest");
}

/// `DownloadServices` with the bundle loader running.
class BundleServices : public DownloadServices {
 public:
  template <class... A>
  explicit BundleServices(A... engineArguments) : DownloadServices(engineArguments...) {
    ResourceLoad::ResourceLoadGlobal::Init();
    ResourceLoad::ResourceLoadGlobal::ReadFilePath = {&AsyncFilePathDispatch::Instance(),
                                                      &AsyncFilePathDispatch::RequestFilePath};
  }

  ~BundleServices() { ResourceLoad::ResourceLoadGlobal::EndRun(); }

  /// `Install("scene/", {PackBundle("tree", {{"tree.node.json", "{}"}})})`. A root keeps its first manifest.
  void Install(const std::string& root, const std::vector<Engine::PackedBundle>& bundles) {
    InstallBundles(data, root, bundles);
  }

  /// The loader lasts for the whole process, and would hand the next test the bundles of this one, whose files and
  /// objects are gone with it: every bundle goes, and the loader's pools are emptied. The tear-down does it while the
  /// engine still runs; a test whose callbacks must hear of the loads that fail calls it earlier, while they are here.
  static void UnloadAll() {
    ResourceLoad::AsyncLoadDependentManager::Instance().UnLoadAllAsset(true);
    ResourceLoad::ResourceLoadGlobal::ClearAllPool();
  }
};
