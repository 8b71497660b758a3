/*
 * Runs a creature's flight as a sequence of states: up to the entry height, along a list of
 * points, and down to the ground. Begin chooses between climbing and moving, and Run calls the
 * step for the current state and ends the action once the state is None. Enter zeroes the start
 * time, which tells RunUp, RunMove and RunDown to do their one-off preparation on the next call.
 * Travel follows the points by index, with direction and length measured anew for each segment.
 * End sets the creature on the ground and tells its listeners.
 */
#include "world/ride/flying_action.h"

#include <optional>
#include <utility>

#include "action/core/rotate_controller.h"
#include "core/message/logical_message_notify.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "logic/utility/physics_util.h"
#include "scene/grid/scene_block_data.h"
#include "world/input/role_move_manager.h"
#include "world/objects/player_object.h"
#include "world/ride/flying_component.h"
#include "world/ride/flying_controller.h"
#include "world/ride/ride_message.h"

using namespace Engine;

namespace {

using Name = EAnimationName;

constexpr float kTravelFadeTime = 0.1f;
constexpr float kArrivalFadeTime = 0.2f;
/// A segment that goes no further sideways counts as vertical.
constexpr float kVerticalTolerance = 0.5f;
/// How far a descent may drift sideways to set the local player down where it can walk.
constexpr float kLandingReach = 4.f;

/// Where the local player lands from above `pos`: there, or the nearest place beside it where it can walk.
std::optional<Vector3> LandingPlace(const Ref<CreatureObject>& owner, const Vector3& pos) {
  if (!PlayerObject::IsLocalPlayer(owner)) return pos;
  const RoleMoveManager& walker = RoleMoveManager::Instance();
  const Vector3 place = walker.NearestStandingPlace(pos, kLandingReach);
  if (walker.CanUsePos(place)) return place;
  // With no standing place in reach the spot itself serves, unless it is blocked; then there is
  // nowhere to land and CanDown says no.
  return SceneBlockData::Instance().isBolck(pos) ? std::nullopt : std::optional(pos);
}

// Other names come back as the reference that was passed in, so the argument has to outlive the
// result.
const std::string& ModelAnimationFor(const std::string& name) {
  if (name == Name::FlyStand) return Name::Stand1;
  if (name == Name::FlyMove) return Name::Run;
  return name == Name::FlySpeed ? Name::Speed : name;
}

// The comparison comes first, so once the elapsed time is 0 or more, a duration of 0 gives 1
// without a division.
float Progress(float elapsed, float duration) { return elapsed >= duration ? 1.f : elapsed / duration; }

void SetHeight(CreatureObject& creature, float height) {
  creature.SetPosition({creature.GetPosition().x, height, creature.GetPosition().z});
}

}  // namespace

std::string FlyingAction::__Type() const { return "_Flying"; }

void FlyingAction::Init(const Ref<CreatureObject>& owner) { m_Object = owner; }

void FlyingAction::Begin() {
  const Ref<CreatureObject> owner = m_Object.Lock();
  // A creature that already has a flying height skips the climb and shows its model at once;
  // otherwise the model stays hidden until RunUp calls ShowModel.
  const bool airborne = owner->FlyHeight() > 0.f;
  owner->GetOrAddComponent<FlyingComponent>()->SetModelVisable(airborne);
  Enter(airborne ? FlyingState::Move : FlyingState::Up);
  if (airborne) {
    PlayAni(Name::FlyStand, 0.f, WrapMode::Default);
  } else {
    if (entryHeight == 0.f) entryHeight = FlyingController::Instance().START_FLY_HEIGHT;
    owner->set_FlyHeight(entryHeight);
  }
  owner->Notify(RideMessage::EntryFlyingMode);
}

bool FlyingAction::Run() {
  const Ref<CreatureObject> owner = m_Object.Lock();
  if (!owner) return false;
  if (nowState == FlyingState::Move) {
    RunMove(*owner);
  } else if (nowState == FlyingState::Up) {
    // Playing an animation can reach listeners that change the state, for instance through
    // RemoveAction. Going on to Move would undo that, so the next call deals with the new state.
    if (RunUp(*owner) || nowState != FlyingState::Up) return true;
    Enter(FlyingState::Move);
    entryHeight = 0.f;
    owner->Notify(RideMessage::EntryFlyingMode2);
  } else if (nowState == FlyingState::Down && !RunDown(*owner)) {
    Enter(FlyingState::None);
  }
  return nowState != FlyingState::None;
}

void FlyingAction::End() {
  const Ref<CreatureObject> owner = m_Object.Lock();
  if (!owner) return;
  if (const auto model = FComp()) model->ReleaseModel();
  owner->SetMainBodyPos(Vector3::zero);
  owner->SetForwardY(0.f);
  // However short the descent's clip, it ends where the descent was to set the walker down, and the server hears
  // where the local player stands, if that is not where it came down.
  const bool drifted = std::exchange(landing, false) && landAt != landFrom;
  // Only x and z are taken; the next line then finds the ground at the new place, so the two can't
  // be swapped.
  if (drifted) owner->SetPosition({landAt.x, owner->GetPosition().y, landAt.z});
  SetHeight(*owner, GetGroundHeight(owner->GetPosition()));
  if (drifted && PlayerObject::IsLocalPlayer(owner)) {
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StopSelfMove);
  }
  owner->set_FlyHeight(0.f);
  curAniName.clear();
  entryHeight = exitHeight = 0.f;
  owner->Notify(RideMessage::ExitFlyingMode);
}

void FlyingAction::Release() {
  landing = false;
  entryHeight = exitHeight = 0.f;
  flyMode = 0;
  curAniName.clear();
}

void FlyingAction::Recover() {
  Release();
  Enter(FlyingState::None);
  targetPos = nullptr;  // not emptied: it may be a script's list
  index = 0;
  m_move = isSpeedUp = false;
  up_readinessTime = kUpReadinessTime;
  up_jumpTime = kUpJumpTime;
  down_readinessTime = kDownReadinessTime;
  down_jumpTime = kDownJumpTime;
  if (const auto owner = std::exchange(m_Object, nullptr).Lock()) owner->Notify(RideMessage::FlyingModeRecover);
}

EActionCancelType FlyingAction::Cancel(const Ref<IObjectAction>&) { return EActionCancelType::DontCancelAndNoWait; }

FlyingState FlyingAction::GetNowState() const { return nowState; }
bool FlyingAction::CanMove() const { return nowState == FlyingState::Move; }

bool FlyingAction::CanDown() const {
  return CanMove() && LandingPlace(m_Object.Lock(), m_Object->GetPosition()).has_value();
}

// Tests the state alone: if LandingPlace finds nothing, BeginDown comes down straight below.
bool FlyingAction::DownFloor() {
  if (!CanMove()) return false;
  Enter(FlyingState::Down);
  return true;
}

void FlyingAction::RemoveAction() {
  Enter(FlyingState::None);
  flyMode = 0;
}

// After SetTargetPos this is the list that was passed in, so the caller sees the added point.
void FlyingAction::AddMovePos(const Vector3& pos) {
  if (!targetPos) targetPos = New<List<Vector3>>();
  targetPos->Add(pos);
}

void FlyingAction::SetTargetPos(const Ref<List<Vector3>>& list) {
  targetPos = list;
  StartMove();
}

void FlyingAction::StartMove() {
  if (!targetPos || targetPos->Count() < 2) return;
  if (Vector3::Distance(targetPos->At(0), targetPos->At(1)) == 0.f) return StopMove();
  index = 0;
  MeasureSegment();
  FaceSegmentUnlessVertical();
}

// Empties the list in place, also when it was passed in. HasSegment then turns false, and the next
// RunMove ends the moving state.
void FlyingAction::StopMove() {
  if (targetPos) targetPos->Clear();
}

// Each axis is tested by itself: 0.4 along both x and z still counts as vertical, though it is
// 0.57 in all.
bool FlyingAction::NeedChangeForward(const Vector3& a, const Vector3& b) const {
  return std::abs(a.x - b.x) > kVerticalTolerance || std::abs(a.z - b.z) > kVerticalTolerance;
}

float FlyingAction::GetGroundHeight(const Vector3& pos) const {
  bool hit = false;
  const float height = PhysicsUtil::GetGroundHeight(pos, hit);
  return hit ? height : SceneBlockData::Instance().GetGroundHeight(pos);
}

void FlyingAction::set_Move(bool moving) {
  // Notifies and changes the animation only on a real change, so RunMove can call this on each
  // step.
  if (std::exchange(m_move, moving) == moving) return;
  if (m_Object) m_Object->Notify(RideMessage::FlyingMoveState, moving);
  AnimationChange();
}

void FlyingAction::set_IsSpeedUp(bool fast) {
  if (std::exchange(isSpeedUp, fast) != fast) AnimationChange();
}

// Gives back the name whose clip RunUp and BeginDown measure. A name for the fly mode comes first;
// without one, the model's name if there is a model, so FlyMove returns Run; otherwise the name as
// passed.
std::string FlyingAction::PlayAni(const std::string& aniName, float fadeTime, WrapMode wrapMode) {
  const std::string name = aniName;  // it may be our own, which a listener of the play can change
  curAniName = name;
  const Ref<CreatureObject> owner = m_Object.Lock();
  if (!owner) return name;
  const std::string modeName = RoleMoveManager::Instance().GetModeAniName(flyMode, name).value_or("");
  owner->PlayAnimation(modeName.empty() ? name : modeName, fadeTime, wrapMode, false);
  const Ref<FlyingComponent> model = FComp();
  if (model) model->PlayModelAni(ModelAnimationFor(name));
  if (!modeName.empty()) return modeName;
  return model ? ModelAnimationFor(name) : name;
}

void FlyingAction::RefreshAni() {
  if (!curAniName.empty()) PlayAni(curAniName, 0.f, WrapMode::Default);
}

void FlyingAction::AnimationChange() {
  const std::string& travel = isSpeedUp ? Name::FlySpeed : Name::FlyMove;
  PlayAni(m_move ? travel : Name::FlyStand, kTravelFadeTime, WrapMode::Default);
}

Ref<FlyingComponent> FlyingAction::FComp() const {
  return m_Object ? m_Object->GetComponent<FlyingComponent>() : nullptr;
}

void FlyingAction::ShowModel() {
  if (const auto model = FComp()) model->SetModelVisable(true);
}

void FlyingAction::Enter(FlyingState state) {
  nowState = state;
  startTime = 0.f;
}

bool FlyingAction::RunUp(CreatureObject& owner) {
  if (startTime == 0.f) {
    startTime = Time::time();
    nowHeight = owner.GetPosition().y;
    up_duration = owner.GetClipLength(PlayAni(Name::FlyUp, 0.f, WrapMode::Default));
  }
  const float elapsed = Time::time() - startTime;
  if (elapsed < up_readinessTime) return true;

  const float progress = Progress(elapsed - up_readinessTime, up_jumpTime);
  // From 10 to 30 with a jump time of 2, one second after the readiness the height is 20. The end
  // value is set directly, so it is exact.
  SetHeight(owner, progress < 1.f ? Math::Lerp(nowHeight, entryHeight, progress) : entryHeight);
  if (const auto model = FComp(); model && owner.MainBody()) {
    const Vector3 body = owner.MainBody()->localPosition();
    owner.SetMainBodyPos({body.x, model->CalcMainBodyPos().y, body.z});
  }
  if (progress < 1.f) return true;  // however short the clip: the server has been told the entry height
  ShowModel();
  // The state lasts until both the climb and the clip are over.
  return elapsed < up_duration;
}

bool FlyingAction::RunDown(CreatureObject& owner) {
  if (startTime == 0.f) BeginDown(owner);
  const float elapsed = Time::time() - startTime;
  if (elapsed < down_readinessTime) return true;
  // Undoes the seated offset that BeginDown set, as the jump starts now.
  owner.SetMainBodyPos(Vector3::zero);
  const float progress = Progress(elapsed - down_readinessTime, down_jumpTime);
  // Drift and drop share one progress, so the creature is at landAt when it touches the floor.
  const Vector3 across = Vector3::Lerp(landFrom, landAt, progress);
  owner.SetPosition({across.x, Math::Lerp(nowHeight, floorHeight, progress), across.z});
  return elapsed < down_duration;
}

void FlyingAction::BeginDown(CreatureObject& owner) {
  startTime = Time::time();
  down_duration = owner.GetClipLength(PlayAni(Name::FlyDown, 0.f, WrapMode::Default));
  if (exitHeight == 0.f) exitHeight = owner.GetPosition().y;
  nowHeight = exitHeight;
  SetHeight(owner, nowHeight);
  // Under a tree's crown or beside a wall the walker would stand inside what blocks it: it drifts clear as it drops.
  landFrom = owner.GetPosition();
  landAt = LandingPlace(&owner, landFrom).value_or(landFrom);
  landing = true;
  // Taken at the landing place, since the ground there may lie higher or lower than below the
  // start.
  floorHeight = GetGroundHeight(landAt);
  owner.SetForwardY(0.f);
  if (const auto model = FComp()) {
    model->RemoveModel();
    owner.SetMainBodyPos(model->CalcMainBodyPos());  // it stays seated until it jumps
  }
}

void FlyingAction::RunMove(CreatureObject& owner) {
  if (startTime == 0.f) {
    startTime = Time::time();
    PlayAni(Name::FlyStand, kArrivalFadeTime, WrapMode::Default);
    if (HasSegment() && targetPos->Count() > 2) FaceSegmentUnlessVertical();
  }
  if (const auto model = FComp()) owner.SetMainBodyPos(model->CalcMainBodyPos());
  if (!HasSegment()) return set_Move(false);

  const Vector3 next = owner.GetPosition() + forward * (Time::deltaTime() * owner.GetMoveSpeed());
  // Measured from the segment's start: on a segment of 10, a step to 9.6 is taken, while one to
  // 10.1 would pass the end and is put on the point itself below.
  if (Vector3::Distance(next, targetPos->At(index)) < secDistance) {
    owner.SetPosition(next);
    return set_Move(true);
  }

  owner.SetPosition(targetPos->At(++index));
  if (!HasSegment()) {
    // The list is emptied before the notice, or a path that a listener sets there would be lost.
    // The moving state stays on until the next call, so such a path goes on without a break.
    StopMove();
    return owner.Notify(RideMessage::FlyingMoveEnd);
  }
  MeasureSegment();
  FaceSegment();
  if (PlayerObject::IsLocalPlayer(&owner)) {
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SetSelfForward, Any::Of(forward));
  }
  set_Move(true);
}

// `index` is where the current segment starts, so with three points it is 0 or 1 while there is a
// segment.
bool FlyingAction::HasSegment() const { return targetPos && index < targetPos->Count() - 1; }

void FlyingAction::MeasureSegment() {
  const Vector3 segment = targetPos->At(index + 1) - targetPos->At(index);
  forward = segment.normalized();
  secDistance = segment.magnitude();
}

void FlyingAction::FaceSegmentUnlessVertical() {
  if (NeedChangeForward(targetPos->At(index), targetPos->At(index + 1))) FaceSegment();
}

void FlyingAction::FaceSegment() {
  if (m_Object) RotateController::Instance().SetObjectForward(m_Object.Lock(), forward, true);
}
