#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

/// The base of the components that sit on effect assets. A pooled asset is reused by switching it on again, so that
/// counts as a restart.
class Kyv_EffectBehaviour : public Engine::Component {
 public:
  virtual void OnStop();
  virtual void OnRestart();

 protected:
  void OnEnable() override;
};

/// Shows a copy of another effect as its child, after a delay.
class Kyv_EffectAttach final : public Kyv_EffectBehaviour {
 public:
  void OnStop() override;
  void OnRestart() override;
  void PlayParticles();
  void StopParticles();

  STORED Ref<Engine::Node> m_Attach;
  STORED float m_fDelayTime = 0.f;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void DropReferences() override;

  Ref<Engine::Node> m_Instantiate;
  float m_fStartTime = -1.f;
  bool m_bIsStart = false;
};

/// Replays an effect: stops every behaviour on and below its node, and restarts them two seconds later.
class Kyv_EffectCtrl final : public Kyv_EffectBehaviour {
 public:
  /// Set it to replay. It goes off by itself.
  STORED bool Restart = false;

 private:
  void OnUpdate() override;

  bool preRestart = false;
  float m_fStartTime = -1.f;
};

/// Spins its node.
class Kyv_Rotation final : public Kyv_EffectBehaviour {
 public:
  STORED bool m_bWorldSpace = false;
  /// Degrees a second.
  STORED Vector3 m_vRotationValue{0.f, 360.f, 0.f};

 private:
  void OnUpdate() override;
};
