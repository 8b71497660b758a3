#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/render/lighting/light.h"

/// The fog and character lighting that a fog controller publishes, and that fog volumes and day and night blend. A
/// template only so that scripts and scene files see these fields as the deriving class's own; use `FogLook`.
template <class = void>
struct FogLookOf {
  STORED Color fogColor = Color(1.f, 1.f, 1.f, 1.f);
  STORED Color scatterColor = Color(0.f, 0.125f, 0.33f, 1.f);
  /// Pitch and yaw of the fog light in degrees, and the weight of the sun's direction, 0..1.
  STORED Vector3 scatterDirection = Vector3(0.f, 0.f, 1.f);
  STORED float scatter = 0.6f;
  STORED Color skyColor = Color(1.f, 1.f, 1.f, 1.f);
  STORED float lit = 0.2f;
  /// Also the fog density when day and night are blended.
  STORED float attention = 1.2f;
  STORED float sky = 0.2f;
  STORED float fogStartDistance = 5.f;
  STORED float fogEndDistance = 600.f;
  STORED Color shadowColor = Color(0.f, 0.f, 0.f, 1.f);
  /// Lights characters only, through the shaders; it lights nothing itself.
  STORED Ref<Engine::Light> secCharacterLight;
  STORED Color cameraLightColor = Color(1.f, 1.f, 1.f, 0.f);

  NATIVE FogLookOf& look() { return *this; }
  NATIVE const FogLookOf& look() const { return *this; }
};

using FogLook = FogLookOf<>;
