#pragma once

#include <map>

#include "engine/scene/asset.h"

namespace Engine {

/// Which bundles of a group refer to which. It is the one object of the group's manifest bundle.
class AssetBundleManifest final : public Asset {
 public:
  /// Its name in that bundle.
  NATIVE static constexpr std::string_view kName = "AssetBundleManifest";

  /// From a bundle's name to the names of those that it refers to.
  using Table = std::map<std::string, std::vector<std::string>, std::less<>>;
  NATIVE explicit AssetBundleManifest(Table table) : m_table(std::move(table)) {}

  /// In order of name.
  std::vector<std::string> GetAllAssetBundles() const;
  /// Direct and indirect ones, each once and after its own, never the bundle itself. Empty for an unknown name.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

 private:
  Table m_table;
};

}  // namespace Engine
