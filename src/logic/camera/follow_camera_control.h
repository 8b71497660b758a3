#pragma once

#include <limits>

#include "base/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

/// Keeps a camera behind a node: at a distance and a height, turned by yaw and pitch, and pulled in where something on
/// the "Trriger" layer is in the way. Without a camera or a node it moves nothing. Angles are degrees.
class FollowCameraControl : public Engine::Component {
 public:
  /// Runs when the component is created: takes the main camera, and follows nothing.
  virtual void Create();
  /// Runs every frame.
  virtual void Update();

  /// `fCurrent`, a turn further or back if that brings it within 180 of `fOld`.
  static float AngleDistance(float fCurrent, float fOld);

  void AttachCamera(const Ref<Engine::Camera>& pCamera);
  void AttachGameObject(const Ref<Engine::Node>& gameObject, bool bFollowAttachElementRotate);
  /// Whether the camera's yaw follows the node's. Switching it on drops a yaw target.
  PROPERTY bool FollowAttachElementRotate() const { return m_bFollowAttachElementRotate; }
  void set_FollowAttachElementRotate(bool follow);

  void SetCameraTargetPosition(const Vector3& vPosition, bool bSetCamera);
  /// The pitch is kept within 60 of level. Drops the yaw and pitch targets.
  void SetRotate(const Vector3& vEuler);
  void SetCameraDistance(float fDistance, bool bSmooth);
  void SetCameraHeight(float fHeight, bool bSmooth);
  /// A smooth yaw waits until a smooth pitch is reached.
  void SetCameraYaw(float fTargetYaw, bool bSmooth);
  void SetCameraPitch(float fTargetPitch, bool bSmooth);
  float GetCameraYaw() const;
  void SetProjectMatrix(float fFov, float fNear, float fFar);

  /// Moves the distance and the height on by a frame, and works out where the camera belongs.
  void CalCameraTargetPosition();
  /// Turns the camera toward the node's yaw by a frame.
  void AdjustCameraRotator();

  /// The nearest that an obstacle pulls the camera. With 0 or less, obstacles are ignored.
  STORED float shieledingNearMinDis = 3.f;

 protected:
  static constexpr float kNoAngle = std::numeric_limits<float>::max();
  static constexpr float kNoLength = -1.f;

  void OnCreate() override;
  void OnDestroy() override;

  /// Moves the height on by a frame, while it has a target above 0.
  void ApproachTargetHeight();

  Ref<Engine::Camera> m_AttachCamera;
  Ref<Engine::Node> m_AttachCameraTrf;  ///< the camera's node
  Ref<Engine::Node> m_AttachElement;
  float m_fCameraDistance = 3.f;
  float m_fCameraTargetDistance = kNoLength;
  float m_fCameraDistanceSmoothLag = 0.3f;
  float m_fCameraDistanceVelocity = 0.f;
  float m_fCameraHeight = 0.f;
  float m_fCameraTargetHeight = kNoLength;
  float m_fCameraHeightSmoothLag = 0.3f;
  float m_fCameraHeightVelocity = 0.f;
  /// The share of the way to an obstacle, or back from it, that is gone each frame.
  float m_fCameraPositionSmooth = 0.15f;
  Vector3 m_vCameraTargetPosition;
  Vector3 m_vAttachGameObjectBoundExtent{0.5f, 0.5f, 0.5f};
  float m_fCameraAngularSmoothLag = 0.2f;
  float m_fCameraAngularMaxSpeed = 720.f;
  float m_fCameraAngleVelocity = 0.f;
  float m_fCameraYawTarget = kNoAngle;
  float m_fCameraPitchTarget = kNoAngle;
  bool m_bFollowAttachElementRotate = true;
  int m_iCollisionPlayer = 0;
  int m_CameraTrrigerLayer = 0;
  float m_fHitDistance = 0.f;

 private:
  using Axis = float Vector3::*;

  void OnUpdate() override;

  void PlaceCamera();
  void SetAngle(Axis axis, float angle, bool smooth, float& target);
  /// One frame of it. True when the target is reached.
  bool TurnToward(Axis axis, float target);
  float UnobstructedDistance(const Vector3& pivot, const Vector3& backwards);
};
