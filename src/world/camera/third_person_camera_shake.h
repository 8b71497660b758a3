#pragma once

#include "core/core_singleton.h"

/// Swings the main camera to and fro along one random direction across its view.
class ThirdPersonCameraShake final : public CoreSingleton<ThirdPersonCameraShake> {
 public:
  /// With a number of swings in all, or with a number a second.
  void playShake(float remainTime, int times, float amplitude);
  void playShake(float remainTime, float rate, float amplitude);
  /// Adds this frame's offset. Scripts call it each frame, after the camera was placed afresh.
  void Shacking();

  bool isShocking = false;

 private:
  void Start(float duration, float periods, float amplitude);

  float shakePlayTime = 0.f;
  float shakeRemain = 0.f;
  float shakeTimes = 0.f;
  float shakeAmplitude = 0.f;
  float shakeAngle = 0.f;
};
