/*
 * Looks up built-in files by their path without its ending, and passes releases on to the stores
 * that hold the objects.
 */
#include "engine/assets/resources.h"

#include "engine/assets/internal/asset_store.h"

namespace Engine {

Ref<EngineObject> Resources::Load(std::string_view name, const Type& type) {
  AssetStore& store = AssetStore::BuiltIn();
  for (const std::string& path : store.paths()) {
    // Files that differ only in their ending share a name, so the search goes on until one holds
    // the type.
    if (!path.starts_with(name) || WithoutEnding(path) != name) continue;
    if (Ref<EngineObject> found = Pick(store.Load(path), type)) return found;
  }
  return nullptr;
}

void Resources::Unload(const EngineObject& object) { AssetStore::BuiltIn().Release(&object); }

void Resources::ReleaseUnused() {
  AssetStore::BuiltIn().Release();
  for (const Ref<AssetStore>& store : AssetStore::OpenBundles()) store->Release();
}

}  // namespace Engine
