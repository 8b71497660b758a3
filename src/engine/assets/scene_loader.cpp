/*
 * Finds a scene file by name, builds its contents, and only then replaces or adds a scene, so a
 * file that fails to build leaves the present ones alone. `Load` does this at once. The
 * asynchronous calls put the same work into the `LoadQueue` and return an operation that is marked
 * done afterwards.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/internal/load_queue.h"
#include "engine/assets/internal/scene_file.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

/// Among open bundles the newest wins. The store is empty when nobody has the scene.
StoredFile FindScene(std::string_view name) {
  std::vector<Ref<AssetStore>> stores = AssetStore::OpenBundles();
  // The search runs from the back, so the built-in store, put in front, is asked last.
  stores.insert(stores.begin(), &AssetStore::BuiltIn());
  for (auto store = stores.rbegin(); store != stores.rend(); ++store) {
    for (const std::string& path : (*store)->paths()) {
      if (IsScenePath(path) && Text::EqualsIgnoreCase(AssetNameOf(path), name)) return {*store, path};
    }
  }
  return {};
}

Ref<Scene> Enter(const StoredFile& file, const std::string& name, LoadSceneMode mode) {
  if (!file.store) {
    Log::Error(fmt::format("The scene \"{}\" is in no open bundle and is not built in.", name));
    return nullptr;
  }
  SceneFile::Contents contents;
  try {
    const Ref<SceneFile> source = Cast<SceneFile>(Pick(file.store->Load(file.path), TypeOf<SceneFile>()));
    if (!source) throw FormatError("it is malformed, or its bundle has been unloaded");
    contents = source->Build(Linker(*file.store, file.path));
  } catch (const std::exception& error) {
    file.store->ReportFailure(file.path, error.what());
    return nullptr;
  }
  const Ref<Scene> scene = mode == LoadSceneMode::Single ? &Scenes::Replace(name) : &Scenes::Create(name);
  contents.MoveInto(*scene);
  return scene;
}

}  // namespace

bool SceneLoader::CanLoad(std::string_view name) { return static_cast<bool>(FindScene(name).store); }

Ref<Scene> SceneLoader::Load(const std::string& name, LoadSceneMode mode) { return Enter(FindScene(name), name, mode); }

Ref<SceneOperation> SceneLoader::LoadAsync(const std::string& name, LoadSceneMode mode) {
  const Ref<SceneOperation> operation(Detail::Adopt{}, new SceneOperation);
  const StoredFile file = FindScene(name);
  // The file is chosen now, not when its turn comes. Without one, the step is queued all the same,
  // so the error comes in order and the operation still ends. Everything is captured by value,
  // since this call has returned by then.
  LoadQueue::Instance().AddInOrder(file.store ? Preload(file.store, {file.path}) : Preload(), [=] {
    Guarded([&] { operation->m_scene = Enter(file, name, mode); });
    // Set after the scene, so whoever sees the operation done also finds its result.
    operation->m_done = true;
  });
  return operation;
}

Ref<SceneOperation> SceneLoader::UnloadAsync(Scene& scene) {
  const Ref<SceneOperation> operation(Detail::Adopt{}, new SceneOperation);
  // The captured reference keeps the scene object alive until its turn.
  LoadQueue::Instance().AddInOrder(Preload(), [operation, leaving = Ref<Scene>(&scene)] {
    Guarded([&] { Scenes::Unload(*leaving); });
    operation->m_done = true;
  });
  return operation;
}

}  // namespace Engine
