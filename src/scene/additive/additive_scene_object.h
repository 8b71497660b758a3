#pragma once

#include "base/delegate.h"

namespace Engine {
class Node;
class Scene;
class SceneOperation;
}  // namespace Engine

class AdditiveSceneObject;

enum class AdditiveSceneState {
  None = 0,
  LoadingBundle = 1,
  LoadingAsset = 2,
  loadEnd = 3,
  Unloading = 4,
  UnLoadEnd = 5,
  Stop = 6,
};

using OnAdditiveSceneObjectLoadEnd = Delegate<void(const Ref<AdditiveSceneObject>& obj)>;
using OnAdditiveSceneObjectUnLoadEnd = Delegate<void(const Ref<AdditiveSceneObject>& obj)>;

/// One sub-scene: it loads a bundle, adds a scene of it to the loaded ones, and later unloads that. Its owner calls
/// `Update` each frame and, at the end, `Release` and `Recover`.
class AdditiveSceneObject final : public Object {
 public:
  static inline OnAdditiveSceneObjectLoadEnd m_OnAdditiveSceneObjectLoadEnd;
  static inline OnAdditiveSceneObjectUnLoadEnd m_OnAdditiveSceneObjectUnLoadEnd;
  /// How often a bundle that fails is asked for again.
  static inline int MAX_TRY_RELOAD_TIME = 10;

  /// One from the pool, with `SetData` called.
  static Ref<AdditiveSceneObject> GetNode(const Ref<Engine::Node>& root, const std::string& assetPath,
                                          const std::string& sceneAssetName);
  /// Resets it and gives it back to the pool.
  static void Recover(const Ref<AdditiveSceneObject>& aso);
  static void ClearPool();

  /// Begins to load the bundle `assetPath` below "scene/".
  void SetData(const Ref<Engine::Node>& root, const std::string& assetPath, const std::string& sceneAssetName);
  void Update();
  /// Withdraws the request for the bundle. A scene that is already loading cannot be stopped.
  void Stop();
  void Unload();
  /// Gives up the bundle, if it has it and is not in the middle of a step.
  void Release();
  void Recover();

  PROPERTY AdditiveSceneState State() const { return m_State; }
  /// The node that announced it.
  PROPERTY const Ref<Engine::Node>& Root() const { return m_Root; }

  bool OnLoadSuccess(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject);
  void OnLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);

 private:
  void RequestBundle();
  void WithdrawRequest();
  void EndUnload();

  Ref<Engine::Node> m_Root;
  Ref<Engine::Scene> m_Scene;
  std::string m_AssetPath;
  std::string m_AssetName;
  AdditiveSceneState m_State = AdditiveSceneState::None;
  bool m_holdsBundle = false;
  bool m_TryReload = false;
  int m_TryReloadTime = 0;
  Ref<Engine::SceneOperation> m_LoadAsync;
  Ref<Engine::SceneOperation> m_UnLoadAsync;
};
