#pragma once

#include "logic/camera/follow_camera_control.h"

/// A turntable for showing a role: a drag takes the main camera round the followed node, at the local height 0.
class CreatRoleCamer final : public FollowCameraControl {
 public:
  NATIVE static constexpr float kFrontYaw = 174.f;

  void Update() override;
  void Pause() { m_bRun = false; }
  /// Also turns the view back to the front.
  void Resume();
  /// Turns by this frame's drag.
  void UpdateFollowData();
  /// Applies the height that the offsets give.
  void UpdateCamerePos(bool bSmooth);

  PROPERTY bool FreeCamera() const { return m_isFreeCamera; }
  void set_FreeCamera(bool free) { m_isFreeCamera = free; }

  STORED float m_fDistFactorMin = 2.58f;
  STORED float m_fDistFactorMax = 2.58f;
  STORED float m_fFollowFactor = 1.f;
  STORED float m_fFollowoffestMiniY = -0.23f;
  STORED float m_fFollowoffestMaxY = -0.3f;
  STORED float m_fFollowEulerY = kFrontYaw;
  // Kept for scripts.
  STORED float m_fFollowPitchMin = 20.f;
  STORED float m_fFollowPitchMax = 35.f;
  STORED float m_fFollowEulerX = 14.f;
  STORED bool m_isFreeCamera = false;

 private:
  void OnStart() override;
  void PlaceAtYaw();

  float m_fCameraYOffset = 0.f;
  bool m_bRun = true;
};
