/*
 * Moves the main camera along a sine wave: a start call stores the clock, length and angle,
 * replacing a shake in progress, and each frame's offset is worked out from those alone.
 */
#include "world/camera/third_person_camera_shake.h"

#include "base/math/random.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

using namespace Engine;

void ThirdPersonCameraShake::playShake(float remainTime, int times, float amplitude) {
  Start(remainTime, static_cast<float>(times), amplitude);
}

void ThirdPersonCameraShake::playShake(float remainTime, float rate, float amplitude) {
  Start(remainTime, remainTime * rate, amplitude);
}

void ThirdPersonCameraShake::Start(float duration, float periods, float amplitude) {
  shakePlayTime = Time::time();
  shakeRemain = duration;
  shakeTimes = periods;
  shakeAmplitude = amplitude;
  // Zero degrees is the camera's right. The two ranges start the swing rightwards or leftwards and
  // stay at least 30 degrees off the vertical.
  shakeAngle = Random::Range(0, 2) == 1 ? Random::Range(-60.f, 60.f) : Random::Range(120.f, 240.f);
  isShocking = true;
}

void ThirdPersonCameraShake::Shacking() {
  if (!isShocking) return;
  const float progress = (Time::time() - shakePlayTime) / shakeRemain;
  isShocking = progress <= 1.f;  // also false for the 0/0 of a shake without length
  const Ref<Camera> camera = Camera::main();
  if (!isShocking || !camera) return;
  // With 2 periods, a progress of 0.125 gives sin(pi / 2), the full amplitude. The swing does not
  // fade, but a whole number of periods ends at zero.
  const float swing = std::sin(progress * shakeTimes * 2.f * Math::Pi) * shakeAmplitude;
  camera->node().Translate(Quaternion::AngleAxis(shakeAngle, Vector3::forward) * Vector3::right * swing);
}
