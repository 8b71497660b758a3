#pragma once

#include "effect/object/effect_object.h"
#include "logic/object/logic_object_base.h"

namespace LineEffect {

/// A beam: a line effect between a launch effect and a hit effect. `LineSystem` pools these, so keep one in a `Lease`.
class LineObject : public Object {
 public:
  virtual void SetData(const Ref<LogicObjectBase>& releaser, float fSpeed, const std::string& sLaunchEffectName,
                       const std::string& sEffectName, const std::string& sHitEffectName,
                       const std::string& sStartMountName, float fDuringTime);
  virtual void Update() = 0;
  /// Starts its end.
  virtual void Disappearance();
  /// Ends it at once. Does nothing to one that is back in its pool.
  void Releaser();
  /// Readies it for its pool.
  virtual void Recover();

  /// From `SetData` to `Recover`.
  PROPERTY bool IsLive() const { return m_isLive; }

 protected:
  NATIVE static void ReleaseEffect(Lease<EffectObject>& effect);

  float m_starTime = 0.f;
  Lease<LogicObjectBase> m_releaser;
  float m_fSpeed = 0.f;
  std::string m_sLaunchEffectName;
  Lease<EffectObject> m_eLaunchEffect;
  std::string m_sEffectName;
  Lease<EffectObject> m_eEffect;
  std::string m_sHitEffectName;
  Lease<EffectObject> m_HitEffect;
  std::string m_sStartMountName;
  float m_fDuringTime = 0.f;
  bool m_isShown = false;  ///< live, and not yet released

 private:
  void ReleaseEffects();

  bool m_isLive = false;
};

/// A kind of beam that nothing launches.
class LineFixedObject final : public LineObject {
 public:
  void Update() override;
};

}  // namespace LineEffect

using LineEffect::LineObject;
