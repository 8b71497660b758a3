/*
 * Moves the follow camera's settings between presets. A change first copies the camera's present
 * settings into `dataStart` and its target into `dataEnd`. A timed blend then advances with each
 * `UpdateData`, while an immediate change goes straight to `LerpData`, which writes the eased mix
 * into the camera and has it applied. `dataPre` keeps the default that `ResetParam` returns to.
 */
#include "world/camera/third_person_camera_lerp.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/camera/third_person_camera.h"

using namespace Engine;

namespace {

using Data = ThirdPersonCameraData;

// In seconds. A return asked for with a time of 0 or less still blends over this span instead of
// jumping.
constexpr float kShortestReturn = 0.1f;

struct Setting {
  float Data::*preset;
  float ThirdPersonCamera::*camera;
};

// Copying, capturing and blending all loop over this table, so a setting without a row here would
// keep its old value in all three.
constexpr Setting kSettings[] = {
    {&Data::fDistFactorMin, &ThirdPersonCamera::m_fDistFactorMin},
    {&Data::fDistFactorMax, &ThirdPersonCamera::m_fDistFactorMax},
    {&Data::fFollowPitchMin, &ThirdPersonCamera::m_fFollowPitchMin},
    {&Data::fFollowPitchMax, &ThirdPersonCamera::m_fFollowPitchMax},
    {&Data::fFollowOffsetMinY, &ThirdPersonCamera::m_fFollowoffestMiniY},
    {&Data::fFollowOffsetMaxY, &ThirdPersonCamera::m_fFollowoffestMaxY},
    {&Data::fFollowEulerY, &ThirdPersonCamera::m_fFollowEulerY},
    {&Data::fFollowEulerX, &ThirdPersonCamera::m_fFollowEulerX},
    {&Data::fFollowFactor, &ThirdPersonCamera::m_fFollowFactor},
};

}  // namespace

void ThirdPersonCameraData::SetData(const Ref<Data>& source, float fDistFactorMin, float fDistFactorMax,
                                    float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY,
                                    float fFollowOffsetMaxY, float fFollowEulerY, float fFollowEulerX,
                                    float fFollowFactor) {
  if (!source) return;
  source->fDistFactorMin = fDistFactorMin;
  source->fDistFactorMax = fDistFactorMax;
  source->fFollowPitchMin = fFollowPitchMin;
  source->fFollowPitchMax = fFollowPitchMax;
  source->fFollowOffsetMinY = fFollowOffsetMinY;
  source->fFollowOffsetMaxY = fFollowOffsetMaxY;
  source->fFollowEulerY = fFollowEulerY;
  source->fFollowEulerX = fFollowEulerX;
  source->fFollowFactor = fFollowFactor;
}

void ThirdPersonCameraData::SetData(const Ref<Data>& source, const Ref<Data>& dest) {
  if (!source || !dest) return;
  // Copies values, not references, so `dataStart` and `dataEnd` stay objects apart from `dataPre`,
  // and a blend can't alter the default.
  for (const Setting& setting : kSettings) *source.*setting.preset = *dest.*setting.preset;
}

Ref<Data> ThirdPersonCameraLerp::GetInitData() const { return dataPre; }

void ThirdPersonCameraLerp::SetDefaultData(float fDistFactorMin, float fDistFactorMax, float fFollowPitchMin,
                                           float fFollowPitchMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
                                           float fFollowEulerY, float fFollowEulerX, float fFollowFactor) {
  Data::SetData(dataPre, fDistFactorMin, fDistFactorMax, fFollowPitchMin, fFollowPitchMax, fFollowOffsetMinY,
                fFollowOffsetMaxY, fFollowEulerY, fFollowEulerX, fFollowFactor);
  // With both ends equal, any rate yields the new default, and a blend that is still running goes
  // on without moving the settings.
  Data::SetData(dataStart, dataPre);
  Data::SetData(dataEnd, dataPre);
  LerpData(0.f);
}

void ThirdPersonCameraLerp::SetData(const Ref<Data>& data) {
  if (!StartFromCamera()) return;
  Data::SetData(dataEnd, data);
  LerpData(1.f);
}

void ThirdPersonCameraLerp::SetData(const Ref<Node>& go, float TotalTime, float fDistFactorMin, float fDistFactorMax,
                                    float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY,
                                    float fFollowOffsetMaxY, float fFollowEulerY, float fFollowEulerX,
                                    float fFollowFactor, EEaseType easeType) {
  // Starting from the camera's present settings lets a new blend take over from an unfinished one
  // without a jump.
  if (!StartFromCamera()) return;
  Data::SetData(dataEnd, fDistFactorMin, fDistFactorMax, fFollowPitchMin, fFollowPitchMax, fFollowOffsetMinY,
                fFollowOffsetMaxY, fFollowEulerY, fFollowEulerX, fFollowFactor);
  m_curCameraTrigger = go;
  m_easeType = easeType;
  StartBlend(TotalTime, true);
}

void ThirdPersonCameraLerp::ResetParam(const Ref<Node>& go, float TotalTime) {
  // When zone B has started a blend before zone A is left, A's reset is ignored and B's settings
  // stay. A null `go` resets whichever zone came last.
  if ((go && go != m_curCameraTrigger.Lock()) || !StartFromCamera()) return;
  Data::SetData(dataEnd, dataPre);
  StartBlend(TotalTime > 0.f ? TotalTime : kShortestReturn, false);
}

void ThirdPersonCameraLerp::UpdateData(const Ref<ThirdPersonCamera>& personCamera) {
  if (!personCamera || !m_IsLearp) return;
  const float elapsed = Time::time() - m_fStartTime;
  // Past its time the blend ends with a rate of exactly 1: of 2 s, 0.5 s gives 0.25, while 2.1 s
  // gives 1 and stops it. Testing the total first also keeps a zero from being divided by.
  m_IsLearp = m_fTotalTime > 0.f && elapsed <= m_fTotalTime;
  LerpData(m_IsLearp ? elapsed / m_fTotalTime : 1.f);
}

void ThirdPersonCameraLerp::ImmediatelyLerp() {
  const float elapsed = Time::time() - m_fStartTime;
  if (elapsed >= m_fTotalTime) return;
  // Cutting the total to the time already elapsed makes the next `UpdateData` finish at rate 1
  // too, instead of resuming midway.
  m_fTotalTime = elapsed;
  LerpData(1.f);
}

bool ThirdPersonCameraLerp::StartFromCamera() {
  const Ref<ThirdPersonCamera> camera = ThirdPersonCamera::Instance();
  if (!camera) return false;
  for (const Setting& setting : kSettings) *dataStart.*setting.preset = *camera.*setting.camera;
  return true;
}

void ThirdPersonCameraLerp::StartBlend(float totalTime, bool toTarget) {
  m_fStartTime = Time::time();
  m_fTotalTime = totalTime;
  m_bTargetStatus = toTarget;
  m_IsLearp = true;
}

void ThirdPersonCameraLerp::LerpData(float rate) {
  const Ref<ThirdPersonCamera> camera = ThirdPersonCamera::Instance();
  if (!camera) return;
  const float eased = EaseUtils::Instance().GetValue(0.f, 1.f, rate, m_easeType);
  // Angles are mixed as plain numbers, not along the shorter arc: halfway from 350 to 10 degrees
  // is 180.
  for (const Setting& setting : kSettings) {
    *camera.*setting.camera = Math::Lerp(*dataStart.*setting.preset, *dataEnd.*setting.preset, eased);
  }
  camera->UpdateFollowData();
}
