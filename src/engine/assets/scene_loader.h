#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

namespace Engine {

/// `Single` unloads every other scene and makes the new one active.
enum class LoadSceneMode { Single = 0, Additive = 1 };

/// A scene on its way in or out.
class SceneOperation final : public Operation {
 public:
  bool isDone() const override { return m_done; }
  /// What a load brought; empty until it is done, and when it failed.
  PROPERTY const Ref<Scene>& scene() const { return m_scene; }

 private:
  friend class SceneLoader;

  SceneOperation() = default;

  Ref<Scene> m_scene;
  bool m_done = false;
};

/// Loads the file `<name>.scene.json`, in any case, from an open bundle or else from the built-in resources. The scene
/// gets the name as it was given. A failure is a logged error and leaves the loaded scenes as they were.
class SceneLoader {
 public:
  SceneLoader() = delete;

  static bool CanLoad(std::string_view name);
  /// At once, so the caller may be destroyed by it. Empty when it failed.
  static Ref<Scene> Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Asynchronous loads and unloads take effect at the start of a later frame, in the order of asking.
  static Ref<SceneOperation> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static Ref<SceneOperation> UnloadAsync(Scene& scene);
};

}  // namespace Engine
