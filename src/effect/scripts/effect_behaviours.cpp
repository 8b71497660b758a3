/*
 * Gives effect assets a common stop and restart, which Kyv_EffectCtrl sends to the behaviours on
 * and below its node. Enabling a behaviour restarts it too. Kyv_EffectAttach answers a restart by
 * hiding its copy and counting its delay afresh.
 */
#include "effect/scripts/effect_behaviours.h"

#include "core/log/log_system.h"
#include "effect/tree_walk.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/time.h"

using Engine::Node;
using Engine::ParticleSystem;
using Engine::Time;

namespace {

constexpr float kReplayPause = 2.f;

// The hooks are virtual, so the call through the pointer reaches each behaviour's own override.
void TellAll(const Node& root, void (Kyv_EffectBehaviour::*hook)()) {
  for (const Ref<Kyv_EffectBehaviour>& behaviour : root.GetComponentsInChildren<Kyv_EffectBehaviour>()) {
    if (behaviour) (*behaviour.*hook)();
  }
}

}  // namespace

void Kyv_EffectBehaviour::OnStop() {}
void Kyv_EffectBehaviour::OnRestart() {}
void Kyv_EffectBehaviour::OnEnable() { OnRestart(); }

void Kyv_EffectAttach::OnCreate() {
  m_fStartTime = Time::time();
  if (!m_Attach) return;
  if (node().IsChildOf(*m_Attach)) return LogSystem::LogError("The effect \"{}\" attaches itself.", node().name());
  m_Instantiate = m_Attach->CloneDetached();
  // Off before it joins the tree, so it cannot show before the delay is over.
  m_Instantiate->SetActive(false);
  m_Instantiate->SetLocalPose(Vector3::zero, Quaternion::identity, Vector3::one);
  m_Instantiate->SetParent(&node(), false);
}

void Kyv_EffectAttach::OnUpdate() {
  // Even with a delay of 0 the copy waits for a later frame than the restart, as the time passed
  // must exceed the delay.
  if (!m_Instantiate || m_bIsStart || Time::time() - m_fStartTime <= m_fDelayTime) return;
  m_bIsStart = true;
  PlayParticles();
}

void Kyv_EffectAttach::OnStop() { StopParticles(); }

void Kyv_EffectAttach::OnRestart() {
  m_fStartTime = Time::time();
  m_bIsStart = false;
  if (m_Instantiate) m_Instantiate->SetActive(false);
}

void Kyv_EffectAttach::PlayParticles() {
  if (m_Instantiate) m_Instantiate->SetActive(true);
  if (m_Instantiate) ForEachComponent<ParticleSystem>(*m_Instantiate, [](auto& system) { system.Play(false); });
}

void Kyv_EffectAttach::StopParticles() {
  // Switching a particle system off stops it.
  if (m_Instantiate) m_Instantiate->SetActive(false);
}

void Kyv_EffectAttach::DropReferences() { m_Attach = m_Instantiate = nullptr; }

void Kyv_EffectCtrl::OnUpdate() {
  if (!Restart) return;
  // std::exchange gives the old value, so the first update after Restart is set stops the
  // behaviours and later ones wait. Stopped at 10 s, they restart on the first update past 12 s.
  if (!std::exchange(preRestart, true)) {
    m_fStartTime = Time::time();
    TellAll(node(), &Kyv_EffectBehaviour::OnStop);
  } else if (Time::time() - m_fStartTime > kReplayPause) {
    TellAll(node(), &Kyv_EffectBehaviour::OnRestart);
    Restart = preRestart = false;
  }
}

void Kyv_Rotation::OnUpdate() { node().Rotate(m_vRotationValue * Time::deltaTime(), m_bWorldSpace); }
