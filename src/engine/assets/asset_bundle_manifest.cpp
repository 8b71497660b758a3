/*
 * Answers questions about the table of bundle names alone, so no bundle has to be open.
 */
#include "engine/assets/asset_bundle_manifest.h"

#include <unordered_set>

namespace Engine {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, dependencies] : m_table) names.push_back(name);
  return names;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
  struct Visit {
    std::string_view name;
    size_t next = 0;
  };
  // Depth first, on a stack of our own: the file decides how long a chain is.
  std::vector<Visit> stack{{bundleName}};
  // Starting with the asked name keeps it out of the result even when bundles refer to each other
  // in a circle.
  std::unordered_set<std::string_view> seen{bundleName};
  std::vector<std::string> found;
  while (!stack.empty()) {
    Visit& visit = stack.back();
    const auto entry = m_table.find(visit.name);
    if (entry != m_table.end() && visit.next < entry->second.size()) {
      const std::string& dependency = entry->second[visit.next++];
      if (seen.insert(dependency).second) stack.push_back({dependency});
    } else {
      // The bottom of the stack is the asked bundle itself. With a -> b -> c, asking for a gives
      // c, b.
      if (stack.size() > 1) found.emplace_back(visit.name);
      stack.pop_back();
    }
  }
  return found;
}

}  // namespace Engine
