#pragma once

#include "core/core_singleton.h"
#include "scene/additive/additive_scene_object.h"

using OnAdditiveSceneUnLoadEnd = Action;

/// Loads the sub-scenes that the current scene announces, and gets rid of them all when the next load begins.
class AdditiveSceneController final : public CoreSingleton<AdditiveSceneController> {
 public:
  /// Called when a sub-scene has unloaded and none waits to.
  static inline OnAdditiveSceneUnLoadEnd m_OnAdditiveSceneUnLoadEnd;

  /// Fills the slots of `SplitMonoRootData` and `AdditiveSceneObject`, and registers the per-frame step.
  void Init();
  /// Ignored unless `sceneBaseName` is the current scene's name, in any case.
  void setAdditiveSceneData(const Ref<Engine::Node>& go, const std::string& assetPath,
                            const std::string& sceneAssetName, const std::string& sceneBaseName);
  /// It is released and reset in the next step.
  void RelaseAdditiveScene(const Ref<AdditiveSceneObject>& obj);
  bool IsAdditiveSceneUnLoadEnd() const;
  void Update();
  /// Lets go of every sub-scene, loading or loaded, with its requests: they belong to the client run that is ending,
  /// and the next run starts with none. The client's quit calls it before the loader ends its run.
  NATIVE void EndRun();

  void OnObjLoadEnd(const Ref<AdditiveSceneObject>& obj);
  void OnObjUnLoadEnd(const Ref<AdditiveSceneObject>& obj);
  void OnLoadSceneBegin(const Any& value, const Any& attachParam);
  /// Does nothing; scripts may patch it.
  void OnLoadSceneEnd(const Any& value, const Any& attachParam);

 private:
  friend CoreSingleton;
  using Objects = std::vector<Ref<AdditiveSceneObject>>;

  AdditiveSceneController() = default;

  void Dismiss(const Ref<AdditiveSceneObject>& obj);

  Objects m_AdditiveSceneLoadList;    ///< all that it owns
  Objects m_AdditiveSceneUnLoadList;  ///< to unload as soon as they have loaded
  Objects m_AdditiveSceneRemoveList;
};
