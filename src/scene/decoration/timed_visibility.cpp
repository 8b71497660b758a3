/*
 * Shows, hides or destroys nodes from the life-cycle callbacks of their components. The two
 * delayed shows hide their own node inside `OnEnable` and keep a flag, because the same callbacks
 * also run for the changes they make themselves.
 */
#include "scene/decoration/timed_visibility.h"

#include <algorithm>

#include "engine/render/effects/particle_system.h"
#include "engine/scene/node.h"

void AutoActiveFalse::OnEnable() { CallLater({this, &AutoActiveFalse::ActiveFalseFunc}, lifeTime); }
void AutoActiveFalse::OnDisable() { CancelCall({this, &AutoActiveFalse::ActiveFalseFunc}); }
void AutoActiveFalse::ActiveFalseFunc() { node().SetActive(false); }

void CreatRoleDelay::OnEnable() {
  if (m_isInVokeing) return;  // the switch-on that `DelayFunc` itself causes
  // Must come before the flag is raised: the switch-off it causes would lower the flag again, and
  // `DelayFunc` would then return without showing the node.
  node().SetActive(false);
  CallLater({this, &CreatRoleDelay::DelayFunc}, delayTime);
  m_isInVokeing = true;
}

void CreatRoleDelay::OnDisable() {
  if (!m_isInVokeing) return;
  CancelCall({this, &CreatRoleDelay::DelayFunc});
  m_isInVokeing = false;
}

void CreatRoleDelay::DelayFunc() {
  if (!m_isInVokeing) return;
  node().SetActive(true);
  m_isInVokeing = false;
}

void Delay::OnEnable() {
  if (!m_canInvoke) return;
  node().SetActive(false);
  CallLater({this, &Delay::DelayFunc}, delayTime);
}

void Delay::OnDisable() {
  // Hiding the node to wait comes through here too, before the call is scheduled.
  m_canInvoke = true;
  CancelCalls();
}

void Delay::DelayFunc() {
  // Lowered before the node is shown, so that `OnEnable` lets it stay visible; the next switch-off
  // raises it again.
  m_canInvoke = false;
  node().SetActive(true);
}

void DelayHide::OnEnable() { CallLater({this, &DelayHide::DelayFunc}, delayTime); }
void DelayHide::DelayFunc() { node().SetActive(false); }

void Destroy::OnCreate() { node().Destroy(time); }

void ParticleAutoDisable::OnStart() { particleSystems = node().GetComponentsInChildren<Engine::ParticleSystem>(true); }

void ParticleAutoDisable::OnUpdate() {
  // A system that is gone counts as stopped, so it cannot keep the node visible.
  const bool allStopped =
      std::all_of(particleSystems.begin(), particleSystems.end(),
                  [](const Ref<Engine::ParticleSystem>& system) { return !system || system->isStopped(); });
  if (allStopped) node().SetActive(false);
}
