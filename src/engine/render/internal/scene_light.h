#pragma once

#include <optional>

#include "engine/render/internal/painter.h"

namespace Engine {

class RenderView;

/// Fills in the sun, ambient light, fog and reflections as they are now.
void ReadSceneLight(ViewState& view);

/// The sun's shadow map for one view: an orthographic look at the sphere around what that view sees nearby.
struct SunShadow {
  /// Nothing when the sun or the quality settings give no shadows.
  static std::optional<SunShadow> For(const RenderView& view);

  /// What the casters are drawn with.
  Matrix4x4 worldToLight;
  Matrix4x4 projection;
  /// The casters that matter.
  Frustum volume;
  int layerMask;
  int mapSize;
  Vector4 factors;
};

}  // namespace Engine
