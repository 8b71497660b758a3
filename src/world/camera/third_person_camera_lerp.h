#pragma once

#include <limits>

#include "base/ref.h"
#include "core/core_singleton.h"
#include "logic/utility/ease_utils.h"

namespace Engine {
class Node;
}
class ThirdPersonCamera;

/// A preset: the nine settings of `ThirdPersonCamera`.
class ThirdPersonCameraData final : public Object {
 public:
  static void SetData(const Ref<ThirdPersonCameraData>& source, float fDistFactorMin, float fDistFactorMax,
                      float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
                      float fFollowEulerY, float fFollowEulerX, float fFollowFactor);
  /// Despite the names it copies `dest` into `source`; scripts rely on that.
  static void SetData(const Ref<ThirdPersonCameraData>& source, const Ref<ThirdPersonCameraData>& dest);

  float fDistFactorMin = 0.f;
  float fDistFactorMax = 0.f;
  float fFollowPitchMin = 0.f;
  float fFollowPitchMax = 0.f;
  float fFollowOffsetMinY = 0.f;
  float fFollowOffsetMaxY = 0.f;
  float fFollowEulerY = 0.f;
  float fFollowEulerX = 0.f;
  float fFollowFactor = 0.f;
};

/// Keeps the follow camera's default preset, and blends its settings to another preset and back. Without a follow
/// camera no blend starts.
class ThirdPersonCameraLerp final : public CoreSingleton<ThirdPersonCameraLerp> {
 public:
  Ref<ThirdPersonCameraData> GetInitData() const;
  /// The camera takes the new default at once.
  void SetDefaultData(float fDistFactorMin, float fDistFactorMax, float fFollowPitchMin, float fFollowPitchMax,
                      float fFollowOffsetMinY, float fFollowOffsetMaxY, float fFollowEulerY, float fFollowEulerX,
                      float fFollowFactor);
  /// The camera takes the preset at once.
  void SetData(const Ref<ThirdPersonCameraData>& data);
  /// Starts a blend on behalf of the zone `go`.
  void SetData(const Ref<Engine::Node>& go, float TotalTime, float fDistFactorMin, float fDistFactorMax,
               float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
               float fFollowEulerY, float fFollowEulerX, float fFollowFactor, EEaseType easeType);
  /// Blends back to the default, unless `go` is another zone than the one that started the last blend.
  void ResetParam(const Ref<Engine::Node>& go, float TotalTime);
  /// A frame of the running blend.
  void UpdateData(const Ref<ThirdPersonCamera>& personCamera);
  /// Jumps to the end of the running blend.
  void ImmediatelyLerp();

  /// Writing false stops the blend where it is; writing true does nothing.
  PROPERTY bool IsLearp() const { return m_IsLearp; }
  void set_IsLearp(bool running) { m_IsLearp = m_IsLearp && running; }
  /// False from `ResetParam` until the next timed blend.
  PROPERTY bool TargetStatus() const { return m_bTargetStatus; }
  void set_TargetStatus(bool status) { m_bTargetStatus = status; }

  EEaseType m_easeType = EEaseType::linear;

 private:
  /// False without a follow camera.
  bool StartFromCamera();
  void StartBlend(float totalTime, bool toTarget);
  void LerpData(float rate);

  const Ref<ThirdPersonCameraData> dataPre = New<ThirdPersonCameraData>();
  const Ref<ThirdPersonCameraData> dataStart = New<ThirdPersonCameraData>();
  const Ref<ThirdPersonCameraData> dataEnd = New<ThirdPersonCameraData>();
  Weak<Engine::Node> m_curCameraTrigger;
  float m_fStartTime = std::numeric_limits<float>::lowest();
  float m_fTotalTime = 2.f;
  bool m_IsLearp = false;
  bool m_bTargetStatus = true;
};
