#pragma once

#include "base/list.h"
#include "base/math/vector.h"
#include "engine/scene/component.h"

/// Marks the root of a part of a scene whose content lies in another bundle, and announces it when it is created.
class SplitMonoRootData final : public Engine::Component {
 public:
  using SetSceneMonoData =
      Delegate<void(const Ref<Engine::Node>& go, const std::string& assetPath, float visionField,
                    const std::vector<std::string>& monoAssets, const std::vector<Vector3>& monoPostion)>;
  using SetAdditiveSceneData = Delegate<void(const Ref<Engine::Node>& go, const std::string& assetPath,
                                             const std::string& sceneAssetName, const std::string& sceneBaseName)>;
  using LoadSceneByAssetPath = Delegate<void(const std::string& sceneAssetPath)>;

  /// The values of `assetType`.
  NATIVE static constexpr int kObjects = 1;
  NATIVE static constexpr int kSubScene = 2;

  /// `AdditiveSceneController` fills this one; the other two are the scripts'.
  static inline SetAdditiveSceneData setAdditiveSceneData;
  static inline SetSceneMonoData setSceneMonoData;
  static inline LoadSceneByAssetPath loadSceneByAssetPath;

  STORED int assetType = 0;
  STORED std::string bundleName;
  /// Of a sub-scene: its name, and that of the scene it belongs to.
  STORED std::string sceneAssetName;
  STORED std::string sceneBaseName;
  /// Of loose objects.
  STORED float visionField = 0.f;
  STORED std::vector<std::string> monoAssets;
  STORED std::vector<Vector3> monoPostion;

 private:
  void OnCreate() override;
};
