#pragma once

#include <map>
#include <string>

#include "engine/render/material/shader.h"
#include "engine/scene/component.h"

namespace RenderCore {

/// The scene's render back-end. Its static side answers what the device can do, keeps the shaders that the scene
/// brought by name, and runs the clock that water, fog and sky shaders read as "_GlobalTime".
class MaterialKitRenderBackEnd final : public Engine::Component {
 public:
  /// The back-end of the scene, while there is one.
  static inline Weak<MaterialKitRenderBackEnd> instance;
  /// Whether the device draws into the depth, half, float and packed float formats that water needs.
  static inline bool mSupportSM3 = false;
  static inline bool mSupportDepth = false;
  /// Seconds; it runs only while a light or fog controller asks it to.
  static inline double gTime = 0.0;
  static inline int frame = 0;

  /// Without a back-end a false answer is asked again each time, since a device may open later; with one it is the
  /// answer given when it was made. Scenes without a back-end still get water that ripples and reflects.
  PROPERTY static bool supportSM3();
  PROPERTY static bool supportDepth();

  /// Advances the clock once a frame, by the smoothed frame time and at most a second; later calls in the same frame
  /// change nothing.
  static void StaticUpdate();
  /// The scene's own shader of that name, else the program's, else none.
  static Ref<Engine::Shader> ShaderFind(std::string_view name);
  /// Shaders that the scene brought, by name.
  NATIVE static std::map<std::string, Ref<Engine::Shader>, std::less<>>& shaders();

  /// Registered under their names when the back-end is made.
  STORED std::vector<Ref<Engine::Shader>> m_shaders;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  static bool DeviceDrawsWater();
};

}  // namespace RenderCore
