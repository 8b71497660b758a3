#pragma once

#include "base/delegate.h"
#include "core/core_singleton.h"

namespace Engine {
class SceneOperation;
}

using SceneBundleLoadEnd2 = Action;

/// The payload of `LoadEndSceneName`.
struct LoadResultInfo final : Object {
  /// Posts one.
  NATIVE static void Post(const std::string& sceneName, bool loaded);

  std::string fileName;
  /// 1 when the scene is loaded, 0 when it failed.
  int result = 0;
};

/// Has the engine replace the current scene, and reports when it has.
class SceneBundleLoader2 final : public CoreSingleton<SceneBundleLoader2> {
 public:
  /// Posts `LoadEndSceneName` and then, if the scene loaded, calls `func`. With `onFailure`, a failure is that
  /// callback's to report.
  void LoadSceneAsync(const std::string& Name, const SceneBundleLoadEnd2& func, const Action& onFailure = nullptr);
  /// Nothing more is heard of the load that is under way.
  void Forget();
  void Update();

 private:
  friend CoreSingleton;
  SceneBundleLoader2();

  std::string m_LevelName;
  SceneBundleLoadEnd2 m_SceneBundleLoadEnd;
  Action m_onFailure;
  Ref<Engine::SceneOperation> m_LoadAsync;
};
