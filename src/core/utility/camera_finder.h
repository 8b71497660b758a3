#pragma once

#include "base/math/quaternion.h"
#include "base/ref.h"

namespace Engine {
class Camera;
}

/// The camera that the scene's water and renderer follow.
class CameraFinder {
 public:
  /// The camera that was set, while it lives; otherwise the engine's main camera.
  PROPERTY static Ref<Engine::Camera> main();
  static void set_main(const Ref<Engine::Camera>& camera);

  /// Copies the pose of the camera that was set into the fields below. Whoever sets one calls this once a frame.
  static void OnBeforeLateUpate();

  static inline Vector3 mainPos;
  static inline Vector3 mainForward;
  static inline Quaternion mainRot;
  static inline float mainFov = 0.f;
  static inline bool isMainActiveAndEnabled = false;

 private:
  static inline Weak<Engine::Camera> ms_main;
};
