#pragma once

#include "effect/beam/line_object.h"

namespace Engine {
class LineRenderer;
}

namespace LineEffect {

/// A beam whose ends follow mount points. Its head runs out at its speed while it widens; it stays for its time, then
/// stands still and narrows to nothing in 0.2 s. An end whose object is absent or released stays where it was.
class LineFollowObject final : public LineObject {
 public:
  using LineObject::SetData;
  /// Starts it. Without a beam effect it is released at once.
  void SetData(const Ref<LogicObjectBase>& releaser, const Vector3& startPoint, const Ref<LogicObjectBase>& target,
               const Vector3& endPoint, float fSpeed, const std::string& sLaunchEffectName,
               const std::string& sEffectName, const std::string& sHitEffectName, const std::string& sStartMountName,
               const std::string& sHitMountName, float fDuringTime, float DisTime, float endOffset);
  void Update() override;
  /// The launch and hit effects stop emitting, and have the disappearing time to run out.
  void Disappearance() override;
  void Recover() override;

 private:
  void FollowEnds();
  void SetEnd(const Vector3& point);
  void Grow(float elapsed);
  Vector3 AdvanceHead(float elapsed);
  void Shrink();
  Ref<EffectObject> PlayAt(const std::string& name, const Vector3& position) const;
  Ref<Engine::LineRenderer> FindLine() const;
  void ScaleWidths(Engine::LineRenderer& line, float factor);
  NATIVE static void StopParticleSystem(Lease<EffectObject>& effect);

  Lease<LogicObjectBase> m_target;
  std::string m_iHitMountName;
  Vector3 m_vStart;
  Vector3 m_vEnd;
  float m_fDisDuringTime = 0.f;
  float m_fDisStartTime = 0.f;
  float m_endOffest = 0.f;  ///< how far the beam reaches beyond its target
  bool m_bIsDis = false;
  bool m_isReachTarget = false;
  /// As the asset has them; negative until they are read.
  float lineStarWidth = -1.f;
  float lineEndWidth = -1.f;
};

}  // namespace LineEffect
