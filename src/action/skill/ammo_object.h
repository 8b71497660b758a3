#pragma once

#include <string>

#include "base/math/vector.h"
#include "logic/message/subscriptions.h"

class CreatureObject;
namespace Effect {
class EffectObject;
}

namespace SkillAmmo {

/// A projectile: an effect that flies from a mount point, and plays another where it arrives. It is only for show, and
/// outlives its skill. One that comes to a stop for good, or loses its effect, is removed without a hit.
class AmmoObject : public Object {
 public:
  /// With room for the names of its effects and mount point, so that a projectile that flies a longer name than its
  /// last moves no text.
  AmmoObject();
  /// `fASpeed` is what the speed gains each second.
  virtual void SetData(const Ref<CreatureObject>& releaser, float fSpeed, float fASpeed, const std::string& sEffectName,
                       const std::string& sHitEffectName, const std::string& iStartMountID);
  virtual void Update() = 0;
  /// Releases its effect.
  virtual void Recover();
  /// Has it removed at the system's next update.
  virtual void Releaser();

 protected:
  NATIVE Vector3 StartPoint() const;
  NATIVE void TakeOff(const Vector3& start, const Vector3& end, float lifetime);
  /// Its effect; or nothing, and then it has asked to be removed.
  NATIVE Ref<Effect::EffectObject> FlyingEffect();
  /// How far it flies in this frame.
  NATIVE float Step() const;
  NATIVE void Advance(Effect::EffectObject& effect);
  NATIVE void Arrive(const Effect::EffectObject& effect);

 private:
  void ClearTrails(const Any& value, const Any& attachParam);

  Weak<CreatureObject> m_releaser;
  Lease<Effect::EffectObject> ammoEffet;
  Subscriptions m_OnMainBodyAttached;
  std::string m_sEffectName;
  std::string m_sHitEffectName;
  std::string m_iStartMountID;
  float m_fSpeed = 0.f;
  float m_fASpeed = 0.f;
};

/// Flies level and straight, until it has passed its hit point.
class AmmoFixedObject final : public AmmoObject {
 public:
  using AmmoObject::SetData;
  void SetData(const Ref<CreatureObject>& releaser, const Vector3& vHit, float fSpeed, float fASpeed,
               const std::string& sEffectName, const std::string& sHitEffectName, const std::string& iStartMountID);
  void Update() override;

 private:
  Vector3 m_vHit;
};

/// Flies to where its target's mount point was at the launch. It does not home.
class AmmoFollowObject final : public AmmoObject {
 public:
  using AmmoObject::SetData;
  void SetData(const Ref<CreatureObject>& releaser, const Ref<CreatureObject>& target, float fSpeed, float fASpeed,
               const std::string& sEffectName, const std::string& sHitEffectName, const std::string& iStartMountID,
               const std::string& iHitID);
  void Update() override;

 private:
  Vector3 m_vEnd;
};

}  // namespace SkillAmmo
