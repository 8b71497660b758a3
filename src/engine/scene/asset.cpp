#include "engine/scene/asset.h"

#include <map>
#include <mutex>
#include <typeinfo>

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
  // Outside the lock: dropping a reference can free an asset. Assets come in few classes, and a type test costs more
  // than the rest of the walk, so each class is tested once.
  std::vector<std::pair<const std::type_info*, bool>> verdicts;
  const auto matches = [&](const Asset& asset) {
    const std::type_info* const dynamic = &typeid(asset);
    for (const auto& [seen, verdict] : verdicts) {
      if (seen == dynamic) return verdict;
    }
    return verdicts.emplace_back(dynamic, type.IsInstance(asset)).second;
  };
  std::erase_if(found, [&](const Ref<Asset>& asset) { return !asset || !matches(*asset); });
  return found;
}

}  // namespace Engine
