#include "engine/scene/asset.h"

#include <map>
#include <mutex>

#include "base/main_thread.h"

namespace Engine {

namespace {

struct Registry {
  static Registry& Instance() {
    static auto& registry = *new Registry;
    return registry;
  }

  std::mutex mutex;
  std::map<int64_t, Weak<Asset>> assets;
};

}  // namespace

Asset::Asset() {
  if (IsMainThread()) Publish();
}

void Asset::Publish() {
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  registry.assets.emplace(instanceId(), this);
}

Asset::~Asset() {
  Registry& registry = Registry::Instance();
  std::lock_guard lock(registry.mutex);
  registry.assets.erase(instanceId());
}

std::vector<Ref<Asset>> Asset::FindAll(const Type& type) {
  std::vector<Ref<Asset>> found;
  {
    Registry& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    for (const auto& [id, asset] : registry.assets) found.push_back(asset.Lock());
  }
  // Outside the lock: dropping a reference can free an asset.
  std::erase_if(found, [&](const Ref<Asset>& asset) { return !asset || !type.IsInstance(*asset); });
  return found;
}

}  // namespace Engine
