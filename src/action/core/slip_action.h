#pragma once

#include "action/core/creature_action.h"
#include "base/delegate.h"

namespace Engine {
class Node;
}
namespace Logic::Mono {
class ModelObject;
}

namespace RoleAction::SubAction {

/// A ride on a zip line. It only holds the ride's data: it moves nothing, reports nothing, and ends at its first
/// update. Until then a second one is dropped, and anything else waits.
class SlipAction final : public CreatureAction {
 public:
  using GetOwnerSlipHandOffest = Delegate<Vector3(const Ref<CreatureObject>& co)>;
  using TellServerSlip = Delegate<void(const Ref<CreatureObject>& co, int slipID, const Vector3& startPos,
                                       const Vector3& toPos, float time)>;

  /// Asked by `Init`.
  static inline GetOwnerSlipHandOffest m_GetOwnerSlipHandOffest;
  /// For scripts to call.
  static inline TellServerSlip m_TellServerSlip;

  PROPERTY std::string __Type() const override { return "_Slip"; }
  void Init(const Ref<CreatureObject>& owner) override;
  bool Run() override;
  void End() override;
  /// Destroys the hook, and releases the effects.
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  void SetData(const Vector3& vStartPos, const Vector3& vToPos, const Vector3& vOnGroundPos, float fJumpTime,
               float fSlipTime, float groundTime, int speedType, float uniformSpeed, float acceleration, float maxSpeed,
               int iSlipSpeedCurveID);
  /// Takes the hook over. The wind's name is not kept.
  void SetRes(const Ref<Engine::Node>& hook, const std::string& sparkRes, const std::string& windRes,
              const std::string& landRes);

  /// The end of the line, and the landing point.
  PROPERTY Vector3 ToPos() const { return m_vToPos; }
  PROPERTY Vector3 OnGroundPos() const { return m_vOnGroundPos; }

  bool IsVerify = false;
  int SlipID = 0;

  Vector3 m_vStartPos;
  Vector3 m_handOffset;
  // The seconds of jumping on, sliding and landing.
  float m_fJumpDuring = 0.f;
  float m_fSlipDuration = 0.f;
  float m_fLandDuring = 0.f;
  /// 0 is uniform, 1 accelerating and 2 along a curve.
  int m_speedType = 0;
  float m_uniformSpeed = 0.f;
  float m_acceleration = 0.f;
  float m_maxSpeed = 0.f;
  int m_slipSpeedCurve = 0;
  std::string m_sparkRes;
  std::string m_landRes;
  /// Effects that a script has started for the ride.
  Lease<Logic::Mono::ModelObject> m_sparkGo;
  Lease<Logic::Mono::ModelObject> m_windGo;
  Lease<Logic::Mono::ModelObject> m_landGo;

 private:
  Vector3 m_vToPos;
  Vector3 m_vOnGroundPos;
  Ref<Engine::Node> m_HookGo;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::SlipAction;
