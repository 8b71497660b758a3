#include "action/core/movement_action.h"

#include "action/core/cast_action.h"
#include "engine/platform/log.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

void MovementAction::Init(const Ref<CreatureObject>& owner) {
  CreatureAction::Init(owner);
  m_MoveController->SetData(owner, -1.f);
}

void MovementAction::Begin() {
  m_isSucc = false;
  if (!m_Owner->AnimComp()) {
    End();  // reported as failed, though it still moves
    if (!IsCurrent()) return;
  }
  if (const auto animation = Animation()) animation->PlayMoveAnimation(m_bIsRun);
  m_MoveController->SetNeedFindPath(m_bFindPath);
  m_MoveController->SetNeedTellServer(m_bIsTellServer);
  m_MoveController->Start();
}

bool MovementAction::Run() {
  const bool walking = m_MoveController->Run();
  m_isSucc = !walking && m_MoveController->FindPathResult();
  return walking;
}

void MovementAction::End() {
  m_MoveController->Stop();
  m_MoveController->SetTargetID(0);
  if (const uint64_t target = std::exchange(m_TargetID, 0)) {
    Engine::Guarded([&] { MoveComplete.TryInvoke(m_Owner.Lock(), target); });
  }
  CallEndCallBack();
}

void MovementAction::Recover() {
  CallEndCallBack();
  SetEndCallBack(nullptr, {});
  m_MoveController->ClearInfo();
  Init(nullptr);
  m_attachObj = {};
  m_TargetID = 0;
  m_isSucc = m_bFindPath = m_bIsTellServer = false;
}

void MovementAction::Release() { m_MoveController->Release(); }

EActionCancelType MovementAction::Cancel(const Ref<IObjectAction>& newAction) {
  CastAction::RequestPreAnimation(newAction);
  return EActionCancelType::Cancel;
}

void MovementAction::SetData(const Vector3& vTargetPos, uint64_t targetID, bool bFindPath, float fOffDis,
                             bool bTellServer) {
  m_MoveController->AddMovePoint(m_Owner->GetPosition());
  m_MoveController->AddMovePoint(vTargetPos);
  m_MoveController->SetTargetID(targetID);
  m_MoveController->SetOffDis(fOffDis);
  m_TargetID = targetID;
  m_bFindPath = bFindPath;
  m_bIsTellServer = bTellServer;
}

void MovementAction::SetPath(const std::vector<Vector3>& paths, int iPathLength) {
  m_MoveController->AddMovePoints(paths, iPathLength);
  m_bFindPath = false;
}

void MovementAction::SetIsRun(bool bIsRun) { m_bIsRun = bIsRun; }

void MovementAction::SetEndCallBack(const MovementActionEndCallBack& endfunc, const Any& param) {
  m_endCall = endfunc;
  m_endCallParam = param;
}

void MovementAction::AddMovePoint(float x, float y, float z) { m_MoveController->AddMovePoint({x, y, z}); }

void MovementAction::InsertMovePoint(int index, float x, float y, float z) {
  m_MoveController->InsertMovePoint(index, {x, y, z});
}

int MovementAction::GetMovePointCount() const { return m_MoveController->MovePath()->Count(); }

void MovementAction::UpdateMovePosY(int index, float value) {
  if (index >= 1 && index <= GetMovePointCount()) m_MoveController->MovePath()->At(index - 1).y = value;
}

Ref<List<Vector3>> MovementAction::GetPath() const { return m_MoveController->MovePath(); }

void MovementAction::CallEndCallBack() {
  const MovementActionEndCallBack callback = std::exchange(m_endCall, nullptr);
  const Any param = std::exchange(m_endCallParam, {});
  Engine::Guarded([&] { callback.TryInvoke(m_isSucc, m_Owner.Lock(), param); });
}

}  // namespace RoleAction::SubAction
