#pragma once

#include "base/math/quaternion.h"
#include "engine/scene/component.h"

namespace tarvek {

/// A free camera for viewing a scene. One finger or the left button orbits a look-at point, two fingers or the wheel
/// zoom, and two fingers or the right button pan. It moves its own node's camera, or else the main one.
class CameraSipn final : public Engine::Component {
 public:
  static float ClampAngle(float angle, float min, float max);

  /// Goes there and faces the look-at point.
  void SetCamPoint(const Engine::Node& pointTr);
  void SetCamPos(const Vector3& pos);
  /// Moves the look-at point.
  void SetTargetPoint(const Engine::Node& targetTr);
  void SetTargetPos(const Vector3& pos);
  /// Takes the orbit's angles and distance from where the camera stands.
  void AdjustValue();

  STORED float xSpeed = 5.f;
  STORED float ySpeed = 5.f;
  /// Despite their names, the limits of the pitch.
  STORED float yMinLimit = -365.f;
  STORED float yMaxLimit = 365.f;
  /// The limits of the yaw.
  STORED float leftMax = -365.f;
  STORED float rightMax = 365.f;
  STORED float G_fZoomSpeed = -16.f;
  STORED float distance = -1.f;
  STORED float minDistance = 5.f;
  STORED float maxDistance = 100.f;
  STORED float middleSpeed = 20.f;
  STORED float moveSpeed_touch = -0.025f;
  STORED bool needDamping = true;
  STORED float damping = 5.f;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void DropReferences() override { _camViewTarget = _cameraNode = nullptr; }

  Engine::Node& camViewTarget();
  Engine::Node& cameraNode();

  void FollowMouse();
  void FollowOneFinger();
  void FollowTwoFingers();
  void Orbit(const Vector2& drag);
  void Pan(const Vector2& step);
  void ProcessRotate();
  void ProcessFarAndNear(float factor);
  void ProcessDamping();

  STORED Ref<Engine::Node> _camViewTarget;
  STORED Ref<Engine::Node> _cameraNode;
  // The pose that it eases toward; x is the pitch and y the yaw.
  float x = 0.f;
  float y = 0.f;
  Quaternion rotation;
  Vector3 position;
  Vector2 oldTouch0;
  Vector2 oldTouch1;
  bool bIsMouseDown = false;
  /// A zoom or a pan has left the orbit's values behind, so easing waits for the next drag.
  bool isNeedAdjust = false;
};

}  // namespace tarvek
