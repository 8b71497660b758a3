#include "action/core/slip_action.h"

#include "action/internal/helpers.h"
#include "engine/scene/node.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

void SlipAction::Init(const Ref<CreatureObject>& owner) {
  CreatureAction::Init(owner);
  m_handOffset = m_GetOwnerSlipHandOffest ? m_GetOwnerSlipHandOffest(owner) : Vector3::zero;
}

bool SlipAction::Run() { return false; }

void SlipAction::End() { PlayStand(); }

void SlipAction::Recover() {
  CreatureAction::Recover();
  if (m_HookGo) m_HookGo->Destroy();
  for (Lease<ModelObject>* kept : {&m_sparkGo, &m_windGo, &m_landGo}) {
    if (const Ref<ModelObject> effect = std::exchange(*kept, nullptr).Lock()) effect->Release();
  }
  SetData({}, {}, {}, 0.f, 0.f, 0.f, 0, 0.f, 0.f, 0.f, 0);
  SetRes(nullptr, "", "", "");
  IsVerify = false;
  SlipID = 0;
}

EActionCancelType SlipAction::Cancel(const Ref<IObjectAction>& newAction) {
  return IsExactly<SlipAction>(newAction) ? EActionCancelType::DontCancelAndNoWait : EActionCancelType::DontCancel;
}

void SlipAction::SetData(const Vector3& vStartPos, const Vector3& vToPos, const Vector3& vOnGroundPos, float fJumpTime,
                         float fSlipTime, float groundTime, int speedType, float uniformSpeed, float acceleration,
                         float maxSpeed, int iSlipSpeedCurveID) {
  m_vStartPos = vStartPos;
  m_vToPos = vToPos;
  m_vOnGroundPos = vOnGroundPos;
  m_fJumpDuring = fJumpTime;
  m_fSlipDuration = fSlipTime;
  m_fLandDuring = groundTime;
  m_speedType = speedType;
  m_uniformSpeed = uniformSpeed;
  m_acceleration = acceleration;
  m_maxSpeed = maxSpeed;
  m_slipSpeedCurve = iSlipSpeedCurveID;
}

void SlipAction::SetRes(const Ref<Engine::Node>& hook, const std::string& sparkRes, const std::string&,
                        const std::string& landRes) {
  m_HookGo = hook;
  m_sparkRes = sparkRes;
  m_landRes = landRes;
}

}  // namespace RoleAction::SubAction
