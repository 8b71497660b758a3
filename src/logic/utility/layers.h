#pragma once

#include <array>
#include <string_view>

#include "base/ref.h"
#include "core/core_singleton.h"
#include "engine/scene/layers.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

/// The layers that the client uses. Their numbers are the engine's business.
class ELayerName {
 public:
  /// -1 when unknown.
  static int GetLayerByName(std::string_view layerName);
  /// The mask of that one layer.
  NATIVE static int MaskOf(std::string_view layerName);

  static constexpr std::string_view JueSe = "Juese";
  static constexpr std::string_view Floor = "Floor";
  static constexpr std::string_view Item = "Item";
  static constexpr std::string_view Trriger = "Trriger";
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view Hide = "Hide";
  static constexpr std::string_view UI = "UI";
  static constexpr std::string_view Bloom = "Bloom";
  static constexpr std::string_view UIScene = "UIScene";
  static constexpr std::string_view UIHide = "UIHide";
  static constexpr std::string_view Water = "Water";
  static constexpr std::string_view DynamicObject = "Dynamic Objects";
  static constexpr std::string_view SafeArea = "SafeArea";
  static constexpr std::string_view Gantry = "Gantry";
  static constexpr std::string_view Scene1 = "Scene1";
  static constexpr std::string_view Scene2 = "Scene2";
  static constexpr std::string_view Scene3 = "Scene3";
  static constexpr std::string_view Scene4 = "Scene4";
  static constexpr std::string_view Scene5 = "Scene5";
  static constexpr std::string_view Scene6 = "Scene6";
  static constexpr std::string_view Scene7 = "Scene7";
  static constexpr std::string_view Scene8 = "Scene8";
  static constexpr std::string_view Scene9 = "Scene9";
  static constexpr std::string_view Scene10 = "Scene10";
};

/// Layer masks and cull distances.
class GlobalData final : public CoreSingleton<GlobalData> {
 public:
  /// Fills the masks; the instance starts with them filled.
  void Init();

  /// How far the layers "Scene1" to "Scene10" are drawn. 0 means the camera's far plane.
  static void SetLayerCullDistances(float disScene1, float disScene2, float disScene3, float disScene4, float disScene5,
                                    float disScene6, float disScene7, float disScene8, float disScene9,
                                    float disScene10);
  /// Gives a camera those distances, measured as spheres.
  static void SetCameraLayerCull(const Ref<Engine::Camera>& c);
  /// Despite its name it leaves the children alone; scripts rely on that.
  static void SetLayerRecursively(const Ref<Engine::Node>& target, int iLayer);

  /// Despite its name, the floor layer's number.
  int m_iFloorLayerMask = 0;
  /// What counts as ground.
  int m_iCollisionGround = 0;
  /// The layers of the UI, which scene cameras leave out.
  int m_iSceneExclude = 0;

 private:
  friend CoreSingleton;

  GlobalData();

  static inline std::array<float, Engine::Layers::Count> distances{};
};
