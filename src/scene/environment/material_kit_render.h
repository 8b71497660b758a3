#pragma once

#include <array>
#include <vector>

#include "engine/render/lighting/render_settings.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace RenderCore {

/// What the scene's cameras share.
struct CameraParam {
  /// The layers drawn into the depth texture.
  static inline int depthMask = Engine::Layers::MaskOf(31);
};

/// Sits on a scene camera. Its static side switches fog, terrain and shadows off around a secondary render, such as a
/// reflection or the ripple trail, and puts them back afterwards.
class MaterialKitRender final : public Engine::Component {
 public:
  /// The terrains that a secondary render may leave out.
  static inline std::vector<Weak<Engine::Renderer>> terrains;
  static inline bool tmpfog = false;
  static inline Engine::ShadowQuality oldShadows = Engine::ShadowQuality::All;
  static inline Engine::LightShadows oldlightshadow = Engine::LightShadows::None;
  static inline bool tmpingoreFog = false;
  static inline bool tmpingoreTerrain = false;
  static inline bool tmpingoreShadow = false;
  NATIVE static inline const std::array<float, 32> cameraCullZero{};

  /// These two do not nest: the end puts back what the last begin saved.
  static void OnRenderBegin(bool ingoreFog, bool ingoreTerrain, bool ingoreShadow);
  static void OnRenderEnd();
  PROPERTY static bool isEditor() { return false; }

  /// Begins in its constructor and ends in its destructor, also when the render throws.
  class NATIVE Bracket {
   public:
    Bracket(bool ingoreFog, bool ingoreTerrain, bool ingoreShadow) {
      OnRenderBegin(ingoreFog, ingoreTerrain, ingoreShadow);
    }
    Bracket(const Bracket&) = delete;
    ~Bracket() { OnRenderEnd(); }
  };

 private:
  static void ShowTerrains(bool shown);
};

}  // namespace RenderCore
