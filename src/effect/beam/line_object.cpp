/*
 * Holds what the kinds of beam share: launch data, leases on three effects, and two flags.
 * `SetData` raises both flags, `Releaser` lowers `m_isShown` and asks `LineSystem` to pool the
 * beam, and `Recover` lowers `m_isLive` as well. Between those two calls the beam shows nothing
 * but still counts as live.
 */
#include "effect/beam/line_object.h"

#include "effect/beam/line_system.h"

namespace LineEffect {

void LineObject::SetData(const Ref<LogicObjectBase>& releaser, float fSpeed, const std::string& sLaunchEffectName,
                         const std::string& sEffectName, const std::string& sHitEffectName,
                         const std::string& sStartMountName, float fDuringTime) {
  // Effects of an earlier use go first. This also lowers `m_isShown`, so the flags have to be
  // raised after it.
  ReleaseEffects();
  m_releaser = releaser;
  m_fSpeed = fSpeed;
  m_sLaunchEffectName = sLaunchEffectName;
  m_sEffectName = sEffectName;
  m_sHitEffectName = sHitEffectName;
  m_sStartMountName = sStartMountName;
  m_fDuringTime = fDuringTime;
  m_isLive = m_isShown = true;
}

void LineObject::Disappearance() { Releaser(); }

void LineObject::Releaser() {
  ReleaseEffects();
  LineSystem::Instance().RemoveAmmo(this);
}

void LineObject::Recover() {
  // Its effects are endless, and a script may have removed the beam without releasing it.
  ReleaseEffects();
  m_releaser = nullptr;
  m_starTime = m_fSpeed = m_fDuringTime = 0.f;
  for (std::string* text : {&m_sLaunchEffectName, &m_sEffectName, &m_sHitEffectName, &m_sStartMountName}) text->clear();
  m_isLive = false;
}

void LineObject::ReleaseEffect(Lease<EffectObject>& effect) {
  // The lease is emptied before the release, so a repeated call finds nothing to release.
  if (const Ref<EffectObject> held = std::exchange(effect, nullptr).Lock()) held->Release();
}

void LineObject::ReleaseEffects() {
  m_isShown = false;
  for (Lease<EffectObject>* effect : {&m_eLaunchEffect, &m_eEffect, &m_HitEffect}) ReleaseEffect(*effect);
}

void LineFixedObject::Update() {}

}  // namespace LineEffect
