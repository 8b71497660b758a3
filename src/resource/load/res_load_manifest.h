#pragma once

#include "base/list.h"

namespace Engine {
class AssetBundle;
}
namespace Memory {
class MemoryBuffer;
}

/// Registers manifests from their bundles, and lists the files that a bundle needs.
class ResLoadManifest {
 public:
  ResLoadManifest() = delete;

  static constexpr const char* SCENE_ASSETBUNDLE_ROOT = "scene/";

  static bool IsUIResource(std::string_view path);

  /// The caller gives up the buffer.
  static void RegisterManifestByBuff(const std::string& root, const Ref<Memory::MemoryBuffer>& buff);
  /// From the data file `root` + `bundleName`.
  static void RegisterManifestByPath(const std::string& root, const std::string& bundleName);
  /// The bundle in that data file. The caller unloads it.
  static Ref<Engine::AssetBundle> GetAssetBundle(const std::string& root, const std::string& bundleName);

  /// The two joined. Unlike a file key it is not cut at a dot.
  static std::string GetBundleFileName(const std::string& root, const std::string& bundleName);
  /// Named without the root. Nothing when the root has no manifest.
  static std::optional<std::vector<std::string>> GetAllDepends(const std::string& root, const std::string& bundleName);
  /// Appends the file names that the list lacks; with `isInClude`, the bundle's own first.
  static void GetAllDepends(const std::string& root, const std::string& bundleName,
                            const Ref<List<std::string>>& dependsNames, bool isInClude);

 private:
  static void RegisterManifestOf(const std::string& root, const Ref<Engine::AssetBundle>& bundle);
};
