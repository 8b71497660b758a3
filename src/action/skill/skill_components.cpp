/*
 * Moves the owner of a running skill, changes its animation speed, and keeps the skill's cancel
 * and join state. The pool hands a component out through `Init`; a command then fills it with
 * `SetData`, `Update` works from that each frame, and `Recovery` drops it before the component is
 * stacked again. The moving and speed components look their creatures up anew in `Update` and
 * answer false once the owner is gone. Times are measured from the moment of `SetData`, so calling
 * it again restarts a dash or a speed change.
 */
#include "action/skill/skill_components.h"

#include "action/internal/helpers.h"
#include "engine/scene/time.h"
#include "logic/object/creature_object.h"

namespace SkillComponents {
namespace {

using Engine::Time;
using RoleAction::Living;
using RoleAction::OnGround;
using RoleAction::SetAnimationSpeed;

/// An approach goes this far into the skill's range.
constexpr float kApproachMargin = 1.f;

Ref<SkillCompBase> MakeComponent(ESkillCompType type) {
  switch (type) {
    case ESkillCompType::Interrupt:
      return New<SkillCompInterrupt>();
    case ESkillCompType::Join:
      return New<SkillCompJoin>();
    case ESkillCompType::Approach:
      return New<SkillCompApproach>();
    case ESkillCompType::Rush:
      return New<SkillCompRush>();
    case ESkillCompType::Move:
      return New<SkillCompMove>();
    case ESkillCompType::AnimationSpeed:
      return New<SkillCompAnimationSpeed>();
    case ESkillCompType::Count:
      break;
  }
  return nullptr;
}

}  // namespace

void SkillCompBase::Init() {}

// Components that do not override this, such as the interrupt and join ones, never count as active
// and so do not prolong a skill.
bool SkillCompBase::Update() { return false; }

void SkillCompBase::Recovery() {}

ESkillCompType SkillCompStatic::GetCompType() const { return ESkillCompType::Count; }
ESkillCompType SkillCompInterrupt::GetCompType() const { return kType; }
ESkillCompType SkillCompJoin::GetCompType() const { return kType; }
ESkillCompType SkillCompApproach::GetCompType() const { return kType; }
ESkillCompType SkillCompRush::GetCompType() const { return kType; }
ESkillCompType SkillCompMove::GetCompType() const { return kType; }
ESkillCompType SkillCompAnimationSpeed::GetCompType() const { return kType; }

// A reused component still holds the value of its last skill, so the window is closed again at
// each hand-out.
void SkillCompInterrupt::Init() { DisableCancel = false; }

void SkillCompJoin::Recovery() { CanJoinShowIDLis->Clear(); }

void SkillCompJoin::AddJoinShowID(int showID) { CanJoinShowIDLis->Add(showID); }

// Takes out one entry, so an id that was added twice can still join after one call.
void SkillCompJoin::RemoveJoinShowID(int showID) { CanJoinShowIDLis->Remove(showID); }

bool SkillCompJoin::canJoin(int showID) const { return CanJoinShowIDLis->Contains(showID); }

bool SkillCompApproach::Update() {
  const Ref<CreatureObject> owner = Living(m_Owner);
  const Ref<CreatureObject> target = Living(m_Target);
  if (!owner || !target) return false;
  const Vector3 way = target->GetPosition() - owner->GetPosition();
  // The target's size counts towards the range: with a distance of 5 and a volume of 1, the owner
  // walks until it is no more than 5 away. Inside that range the answer is still true, so the
  // approach stays active and resumes when the target moves off.
  if (!(way.magnitude() > m_fDistance + target->Volume() - kApproachMargin)) return true;

  const Vector3 next = OnGround(owner->GetPosition() + way.normalized() * (Time::deltaTime() * m_fSpeed));
  // Reported before the owner is moved, because the path starts at its present position. Without a
  // handler in `TellServer` the step is made locally and no path is set.
  if (MoveController::TellServer) Report(owner, next);
  owner->SetPosition(next);
  return true;
}

void SkillCompApproach::Recovery() { SetData(nullptr, nullptr, 0.f, 0.f); }

void SkillCompApproach::SetData(const Ref<CreatureObject>& owner, const Ref<CreatureObject>& target, float speed,
                                float distance) {
  // Has to come first: the path belongs to the previous owner, who is forgotten on the next line.
  // `Recovery` and the command that ends an approach come through here too, so they also withdraw
  // it.
  MoveController::WithdrawPath(m_Owner.Lock(), m_Paths);
  m_Owner = owner;
  m_Target = target;
  m_fSpeed = speed;
  m_fDistance = distance;
}

void SkillCompApproach::Report(const Ref<CreatureObject>& owner, const Vector3& next) {
  // The same list is refilled for every step, so it holds just the latest two points.
  m_Paths->items() = {owner->GetPosition(), next};
  owner->SetMovePath(m_Paths);
  MoveController::TellServer(owner, m_Paths);
}

bool SkillCompRush::Update() {
  const Ref<CreatureObject> owner = Living(m_Owner);
  if (!owner) return false;
  const float progress = Progress(Time::time() - m_fStartTime, m_fDuration);
  const bool dashing = progress < 1.f;
  // The position is written even when the dash is over, and from then on it is the exact end
  // point. The result only tells whether the dash is still in progress.
  owner->SetPosition(OnGround(dashing ? Vector3::Lerp(m_vStartPoint, m_vEndPoint, progress) : m_vEndPoint));
  return dashing;
}

// Clearing the owner is enough, since `Update` returns before it reads the other fields.
void SkillCompRush::Recovery() { m_Owner = nullptr; }

void SkillCompRush::SetData(const Ref<CreatureObject>& owner, float duration, const Vector3& startPoint,
                            const Vector3& endPoint) {
  m_Owner = owner;
  m_fStartTime = Time::time();
  m_fDuration = duration;
  m_vStartPoint = startPoint;
  m_vEndPoint = endPoint;
}

float SkillCompRush::Progress(float passed, float duration) {
  // 0.5 seconds into a dash of 2 gives 0.25. The test also avoids a division by zero, and the
  // clamp keeps a late frame from going past the end.
  return duration > 0.f ? Engine::Math::Clamp01(passed / duration) : 1.f;
}

void SkillCompMove::Init() { m_MoveController = New<MoveController>(); }

bool SkillCompMove::Update() {
  if (!IsMove()) return false;
  return m_MoveController->Run();
}

void SkillCompMove::Recovery() {
  SetData(nullptr, 0.f);
  m_MoveController->ClearInfo();
}

void SkillCompMove::SetData(const Ref<CreatureObject>& owner, float speed) {
  m_Owner = owner;
  m_MoveController->SetData(owner, speed);
}

bool SkillCompMove::StartMove(const std::vector<Vector3>& paths, int iPathLength, bool bTellServer) {
  if (!m_Owner) return false;
  // Points left from an earlier walk would otherwise come before the new ones.
  m_MoveController->ClearPath();
  m_MoveController->AddMovePoints(paths, iPathLength);
  Start(false, bTellServer);
  return true;
}

bool SkillCompMove::StartMove(const Vector3& vTargetPos, bool bFindPath, bool bTellServer) {
  if (!m_Owner) return false;
  m_MoveController->ClearPath();
  // The walk needs a start as well as a goal, so the owner's position goes in first.
  m_MoveController->AddMovePoint(m_Owner->GetPosition());
  m_MoveController->AddMovePoint(vTargetPos);
  Start(bFindPath, bTellServer);
  return true;
}

void SkillCompMove::StopMove() { m_MoveController->Stop(); }

// A walk whose owner is gone does not count, even if the controller is still running.
bool SkillCompMove::IsMove() const { return m_MoveController->IsRun() && m_Owner; }

void SkillCompMove::Start(bool findPath, bool tellServer) {
  // Both settings are made before `Start`, so that the controller begins with those of this walk
  // and not of the last one.
  m_MoveController->SetNeedFindPath(findPath);
  m_MoveController->SetNeedTellServer(tellServer);
  m_MoveController->Start();
}

bool SkillCompAnimationSpeed::Update() {
  const Ref<CreatureObject> owner = Living(m_Owner);
  if (!owner) return false;
  m_passTime = Time::time() - m_fStartTime;
  // The normal speed is restored here when the time runs out. The owner is kept, so later updates
  // set it to 1 again until the component is recovered.
  if (!(m_passTime < m_fDuringTime)) {
    SetAnimationSpeed(owner, 1.f);
    return false;
  }
  // Without a curve the change is linear: a speed of 1.5 and an acceleration of -0.5 give 1 after
  // one second.
  m_curSpeed = m_ac ? m_ac->Evaluate(m_passTime) : m_fSpeed + m_passTime * m_fASpeed;
  SetAnimationSpeed(owner, m_curSpeed);
  return true;
}

void SkillCompAnimationSpeed::Recovery() {
  // The skill may end before the change does. This has to come before `SetData`, which drops the
  // owner.
  SetAnimationSpeed(m_Owner.Lock(), 1.f);
  SetData(nullptr, 0.f, 0.f, 0.f);
}

void SkillCompAnimationSpeed::SetData(const Ref<CreatureObject>& owner, float duration, float speed,
                                      float acceleration) {
  // The empty curve removes one left from an earlier call, which `Update` would prefer to the
  // speed and acceleration set below.
  SetData(owner, duration, SpeedCurve());
  m_fSpeed = speed;
  m_fASpeed = acceleration;
}

void SkillCompAnimationSpeed::SetData(const Ref<CreatureObject>& owner, float duration, const SpeedCurve& curve) {
  m_Owner = owner;
  m_ac = curve;
  m_fStartTime = Time::time();
  m_fDuringTime = duration;
}

void SkillCompAnimationSpeed::SetData(const Ref<CreatureObject>& owner, float duration,
                                      const Engine::AnimationCurve& curve) {
  // The component shares ownership of its own copy, so the caller's curve need not outlive this
  // call.
  SetData(owner, duration, std::make_shared<const Engine::AnimationCurve>(curve));
}

Ref<SkillCompBase> SkillCompPool::GetComponent(ESkillCompType type) {
  // Keeps `Count` out, so `MakeComponent` has a case for whatever gets past here and `Init` needs
  // no null test.
  CheckIndex(static_cast<int>(type), kComponentKinds);
  Ref<SkillCompBase> component = m_idle[static_cast<int>(type)].Pop();
  if (!component) component = MakeComponent(type);
  component->Init();
  return component;
}

void SkillCompPool::RecoveryComponent(const Ref<SkillCompBase>& comp) {
  if (!comp) return;
  const ESkillCompType type = comp->GetCompType();
  // `Count` marks the shared placeholder for unused slots. It has no stack, and must not be handed
  // out as a component.
  if (type == ESkillCompType::Count) return;
  comp->Recovery();
  auto& idle = m_idle.at(static_cast<int>(type));
  if (idle.size() < SimpleObjectPollGlobal::kNormalNodeCount && !idle.Contains(comp)) idle.Push(comp);
}

// Drops idle components only. Those in use are stacked again when they come back.
void SkillCompPool::ClearPool() { m_idle = {}; }

}  // namespace SkillComponents
