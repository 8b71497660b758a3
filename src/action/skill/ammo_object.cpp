/*
 * Flies projectiles by moving an effect a little at each `Update`. A subclass's `SetData` stores
 * the launch values, works out the end point and calls `TakeOff`; arrival, a failed start or a
 * lost effect all end in `Releaser`, which only queues the removal with `AmmoSystem`. `Recover`
 * runs later, when the pool takes the projectile back, and lets go of the effect. The effect can
 * end on its own, so it is held by a lease and looked up anew through `Living` before use.
 */
#include "action/skill/ammo_object.h"

#include "action/internal/helpers.h"
#include "action/skill/ammo_system.h"
#include "effect/object/effect_controller.h"
#include "effect/tree_walk.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/scene/time.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/object/creature_object.h"

namespace SkillAmmo {
namespace {

using Engine::Time;
using RoleAction::Living;

constexpr float kHitEffectTime = 10.f;
constexpr float kNoTimeLimit = -1.f;
constexpr float kLongestChase = 600.f;

}  // namespace

AmmoObject::AmmoObject() {
  constexpr size_t kNameRoom = 63;
  m_sEffectName.reserve(kNameRoom);
  m_sHitEffectName.reserve(kNameRoom);
  m_iStartMountID.reserve(kNameRoom);
}

void AmmoObject::SetData(const Ref<CreatureObject>& releaser, float fSpeed, float fASpeed,
                         const std::string& sEffectName, const std::string& sHitEffectName,
                         const std::string& iStartMountID) {
  m_releaser = releaser;
  m_fSpeed = fSpeed;
  m_fASpeed = fASpeed;
  m_sEffectName = sEffectName;
  m_sHitEffectName = sHitEffectName;
  m_iStartMountID = iStartMountID;
}

// The subscription is withdrawn so that a late body cannot call into a projectile that is already
// reused. The lease is emptied before the effect is released, so nothing that the release sets off
// finds it here.
void AmmoObject::Recover() {
  m_releaser = nullptr;
  m_OnMainBodyAttached.WithdrawAll();
  if (const auto effect = Living(std::exchange(ammoEffet, nullptr))) effect->Release();
}

void AmmoObject::Releaser() { AmmoSystem::Instance().RemoveAmmo(this); }

// Needs a living releaser, since the lock is not checked. Both callers run during the launch,
// while the caller still holds the creature.
Vector3 AmmoObject::StartPoint() const {
  return MountPointManager::Instance().GetMountPointPosByName(*m_releaser.Lock(), m_iStartMountID);
}

void AmmoObject::TakeOff(const Vector3& start, const Vector3& end, float lifetime) {
  // A start or end that is not finite would give the effect no usable direction. Should the
  // projectile still be updated after this, `FlyingEffect` finds no effect and asks for removal
  // again.
  if (m_sEffectName.empty() || !RoleAction::IsFinite(end - start)) return Releaser();
  const auto effect = EffectController::Instance().PlayEffect2(m_sEffectName, start, end - start, lifetime);
  ammoEffet = effect;
  if (!effect) return Releaser();
  // The body may not be there yet when the effect starts. In that case its trails are cleared as
  // soon as it is attached.
  if (effect->MainBody()) return ClearTrails({}, {});
  m_OnMainBodyAttached.Add(*effect, NotifyMessage::MainBodyAttached, {this, &AmmoObject::ClearTrails});
}

Ref<EffectObject> AmmoObject::FlyingEffect() {
  const auto effect = Living(ammoEffet);
  // A projectile may stand still as long as it gains speed. With speed 10 and `m_fASpeed` -5 it
  // stops after about two seconds, and is then removed with no hit effect.
  if (effect && std::isfinite(m_fSpeed) && (m_fSpeed > 0.f || m_fASpeed > 0.f)) return effect;
  Releaser();
  return nullptr;
}

float AmmoObject::Step() const { return Time::deltaTime() * m_fSpeed; }

void AmmoObject::Advance(EffectObject& effect) {
  // Moves at the old speed first, then changes it. With speed 10, `m_fASpeed` 20 and frames of 0.1
  // s, the first step is 1 and the next 1.2.
  effect.set_Position(effect.Position() + effect.Forward() * Step());
  m_fSpeed += Time::deltaTime() * m_fASpeed;
}

void AmmoObject::Arrive(const EffectObject& effect) {
  // Removal waits for the next system update, so the effect's position can still be read below.
  Releaser();
  if (m_sHitEffectName.empty()) return;
  EffectController::Instance().PlayEffect2(m_sHitEffectName, effect.Position(), Vector3::zero, kHitEffectTime);
}

/// A reused body would draw a streak from where it last was.
void AmmoObject::ClearTrails(const Any&, const Any&) {
  const auto effect = Living(ammoEffet);
  if (!effect || !effect->MainBody()) return;
  ForEachComponent<Engine::TrailRenderer>(*effect->MainBody(), [](Engine::TrailRenderer& trail) { trail.Clear(); });
}

void AmmoFixedObject::SetData(const Ref<CreatureObject>& releaser, const Vector3& vHit, float fSpeed, float fASpeed,
                              const std::string& sEffectName, const std::string& sHitEffectName,
                              const std::string& iStartMountID) {
  SetData(releaser, fSpeed, fASpeed, sEffectName, sHitEffectName, iStartMountID);
  const Vector3 start = StartPoint();
  // Takes the height of the start, which keeps the flight level: a start at height 1.5 and a hit
  // point at 0 give an end at 1.5.
  m_vHit = {vHit.x, start.y, vHit.z};
  TakeOff(start, m_vHit, kNoTimeLimit);
}

void AmmoFixedObject::Update() {
  const auto effect = FlyingEffect();
  if (!effect) return;
  // The product turns negative once the hit point lies behind. An effect flying along z that
  // stands at 10.4 with its hit point at 10 gets -0.4, and the hit plays at 10.4, not at the point
  // itself.
  const bool passed = Vector3::Dot(effect->Forward(), m_vHit - effect->Position()) < 0.f;
  passed ? Arrive(*effect) : Advance(*effect);
}

void AmmoFollowObject::SetData(const Ref<CreatureObject>& releaser, const Ref<CreatureObject>& target, float fSpeed,
                               float fASpeed, const std::string& sEffectName, const std::string& sHitEffectName,
                               const std::string& iStartMountID, const std::string& iHitID) {
  SetData(releaser, fSpeed, fASpeed, sEffectName, sHitEffectName, iStartMountID);
  m_vEnd = MountPointManager::Instance().GetMountPointPosByName(*target, iHitID);
  TakeOff(StartPoint(), m_vEnd, kLongestChase);
}

void AmmoFollowObject::Update() {
  const auto effect = FlyingEffect();
  if (!effect) return;
  const Vector3 way = m_vEnd - effect->Position();
  effect->set_Forward(way);
  // Arrives when this frame's step would reach or overshoot the end. At speed 20 and a frame of
  // 0.05 s the step is 1, so from 0.8 away the hit plays where the effect is, without a last move.
  Step() >= way.magnitude() ? Arrive(*effect) : Advance(*effect);
}

}  // namespace SkillAmmo
