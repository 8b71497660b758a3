#include "action/core/move_controller.h"

#include "action/core/rotate_controller.h"
#include "action/internal/helpers.h"
#include "engine/scene/time.h"
#include "logic/object/creature_object.h"

namespace RoleAction::Controller {

void MoveController::SetData(const Ref<CreatureObject>& moveObject, float fSpeed) {
  m_MoveObject = moveObject;
  m_fSpeed = fSpeed;
}

void MoveController::SetTargetID(uint64_t targetId) { m_TargetID = targetId; }

void MoveController::SetOffDis(float offDis) { m_OffDis = offDis; }

void MoveController::SetNeedFindPath(bool bFindPath) { m_bFindPath = bFindPath; }

void MoveController::SetNeedTellServer(bool bTellServer) { m_bTellServer = bTellServer; }

void MoveController::ClearPath() { m_MovePath->Clear(); }

void MoveController::AddMovePoint(const Vector3& point) { m_MovePath->Add(point); }

void MoveController::AddMovePoints(const std::vector<Vector3>& points, int count) {
  if (count > 0) CheckRange(0, count, std::ssize(points));
  for (int i = 0; i < count; ++i) AddMovePoint(points[i]);
}

void MoveController::InsertMovePoint(int index, const Vector3& point) { m_MovePath->Insert(index, point); }

void MoveController::Start() {
  const Ref<CreatureObject> creature = m_MoveObject.Lock();
  m_bIsRun = false;
  m_FindPathResult = !m_bFindPath || SearchPath(creature);
  if (!m_FindPathResult) return;

  creature->SetMovePath(m_MovePath);
  m_pathHolder = creature;
  if (m_bTellServer) TellServer.TryInvoke(creature, Path(m_MovePath));
  m_iNowPointIndex = 0;
  m_bIsRun = true;
  if (HasSegment()) BeginSegment(creature);
}

bool MoveController::Run() {
  if (!m_bIsRun || !HasSegment()) return false;
  const Ref<CreatureObject> creature = m_MoveObject.Lock();
  if (!creature) return false;

  const float speed = m_fSpeed >= 0.f ? m_fSpeed : creature->GetMoveSpeed();
  Vector3 next = creature->GetPosition() + m_vForward * (Engine::Time::deltaTime() * speed);
  if (Level(next - m_MovePath->At(m_iNowPointIndex)).sqrMagnitude() >= m_fSecDistance) {
    ++m_iNowPointIndex;
    if (!HasSegment()) return false;
    next = m_MovePath->At(m_iNowPointIndex);
    BeginSegment(creature);
    if (m_bFindPath) nextMovePointChanged.TryInvoke(creature, m_vForward);
  }
  if (!IsFinite(next)) return false;

  next = OnGround(next);
  if (std::abs(next.y - creature->GetPosition().y) > m_OffHight) return false;
  creature->SetPosition(next);
  return true;
}

void MoveController::Stop() { m_bIsRun = false; }

void MoveController::ClearInfo() {
  Stop();
  WithdrawPath(std::exchange(m_pathHolder, nullptr).Lock(), m_MovePath);
  ClearPath();
  m_bFindPath = false;
  m_TargetID = 0;
  m_OffDis = 0.f;
}

void MoveController::Release() {
  ClearInfo();
  m_MovePath->items().shrink_to_fit();
}

void MoveController::WithdrawPath(const Ref<CreatureObject>& creature, const Path& path) {
  if (!creature || !(creature->GetMovePath() == path)) return;
  // All creatures at rest share one list, unless a script has written to it.
  static Path& empty = *new Path;
  if (!empty || !empty->empty()) empty = New<List<Vector3>>();
  creature->SetMovePath(empty);
}

bool MoveController::SearchPath(const Ref<CreatureObject>& creature) {
  Path path = m_MovePath;
  if (!FindPath || !FindPath(path, creature, m_TargetID, true, m_OffDis) || !path) return false;
  m_MovePath = std::move(path);
  return true;
}

bool MoveController::HasSegment() const { return m_iNowPointIndex < m_MovePath->Count() - 1; }

void MoveController::BeginSegment(const Ref<CreatureObject>& creature) {
  const Vector3 direction = Level(m_MovePath->At(m_iNowPointIndex + 1) - m_MovePath->At(m_iNowPointIndex));
  m_fSecDistance = direction.sqrMagnitude();
  m_vForward = direction.normalized();
  RotateController::Instance().SetObjectForward(creature, m_vForward, false);
}

}  // namespace RoleAction::Controller
