/*
 * Carries a creature through a ride as a small state machine: rideMount enters Up, or Move at once
 * for a refresh or a running ride, Up turns into Move when its time is over, and dismissMount
 * starts Down, which ends in None. Notifications mostly raise flags, and LateUpdate acts on them.
 * Among these, m_MatchAnimation asks for a new look at visibility and clips, while m_CanShow
 * suspends the mount during other actions. Ending a ride gives the mount back but keeps the
 * component for the next one.
 */
#include "world/ride/mount_component.h"

#include <algorithm>

#include "engine/animation/spring_bone.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/animation/animation_name.h"
#include "logic/material/model_material_component.h"
#include "logic/message/logic_notify_data.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/utility/physics_util.h"
#include "world/input/role_move_manager.h"
#include "world/objects/internal/action_kinds.h"
#include "world/ride/ride_message.h"

using namespace Engine;

namespace {

// In seconds, for a rider without the clip.
constexpr float kPlainUpTime = 0.4f;
constexpr float kPlainDownTime = 0.1f;
// The share of each clip that the slide between ground and seat takes.
constexpr float kUpSlideShare = 0.5f;
// A one-second clip slides the rider up during its first 0.5 s and down during its first 0.55 s.
// Without clips that is 0.2 s of 0.4 s and 0.055 s of 0.1 s.
constexpr float kDownSlideShare = 0.55f;

constexpr float kMountFadeTime = 0.1f;
constexpr float kRiderFadeTime = 0.2f;

bool AllowsMount(const Ref<IObjectAction>& action) { return IsIdle(action) || IsMovement(action); }

/// A step that is higher than the mount is long in front is a ledge, and no slope.
void PitchToSlope(CreatureObject& rider, const MountObject& mount) {
  const Vector3 at = rider.GetPosition();
  Vector3 ahead = rider.GetForward();
  ahead.y = 0.f;
  // Ground that differs by more than headOffSet is replaced by the rider's own height, at both
  // probes. With offsets 1.5 and 0.5, a level forward of length 1, ground 0.5 higher ahead and
  // equal behind, the line runs 2 and rises 0.5, so the result is 0.5 / sqrt(4.25), about 0.24.
  const auto groundAt = [&](float distance) {
    Vector3 point = at + ahead * distance;
    const float ground = PhysicsUtil::GetGroundHeight(point);
    if (std::abs(ground - at.y) <= mount.headOffSet) point.y = ground;
    return point;
  };
  rider.SetForwardY((groundAt(mount.headOffSet) - groundAt(-mount.tailOffSet)).normalized().y);
}

}  // namespace

void MountComponent::ClearMemory() { Clear(); }

void MountComponent::Added() {
  const Ref<CreatureObject> rider = Cast<CreatureObject>(Owner());
  m_MountOwner = rider;
  // ActionChanged reports only later changes, so the starting value comes from the present action.
  // An owner that is no creature gets false and no subscriptions.
  m_CanShow = rider && AllowsMount(rider->GetNowAction());
  if (!rider) return;
  m_subscriptions.Add(*rider, NotifyMessage::ActionChanged, {this, &MountComponent::ActionChanged});
  m_subscriptions.Add(*rider, NotifyMessage::OnVisible, {this, &MountComponent::OnVisible});
  m_subscriptions.Add(*rider, NotifyMessage::MainBodyReplace, {this, &MountComponent::OnMainBodyReplace});
}

void MountComponent::LateUpdate() {
  const Ref<CreatureObject> rider = m_MountOwner.Lock();
  const Ref<::MountObject> mount = m_mount.Get();
  if (!mount || !mount->MainBody()) {
    if (m_mountState == MountState::Down) EndRide();
    return;
  }
  if (!rider || !rider->MainBody()) return;

  if (m_mountState == MountState::Move && IsVisable() && !SitsInTheSaddle(*rider)) {
    m_MatchAnimation = true;
  }
  if (m_mountState == MountState::Down) {
    m_tempVisable = false;
    if (PlayDownMountAni(*rider)) set_mountState(MountState::None);
  }
  if (m_MatchAnimation) {
    UpdateVisable();
    MatchMainAnimation(*rider, *mount);
  }
  if (m_CanShow) {
    Ride(*rider, *mount);
  } else {
    // During another action the body goes back to the ground, but the ride state stays, so the
    // rider is seated again once it idles or walks.
    rider->SetMainBodyPos(Vector3::zero);
  }
  if (m_mountState == MountState::None) EndRide();
}

void MountComponent::Removed() {
  m_subscriptions.WithdrawAll();
  // Needs the owner, through which the saved materials are cleared, so m_MountOwner is dropped
  // only afterwards. Recovery comes last because the pool may then hand the component out again.
  removeMountObject();
  m_MountOwner = nullptr;
  curAniName.clear();
  m_MatchAnimation = m_ClearAnimation = false;
  m_saddle.known = false;
  MountMode = 0;
  Recovery(this);
}

void MountComponent::rideMount(const std::string& res, const std::string& mountPoint, const Vector3& mountPos, int mode,
                               bool isRefresh, float stepSpeed, float headOffSet, float tailOffSet) {
  set_mountState(isRefresh || m_mountState != MountState::None ? MountState::Move : MountState::Up);
  m_isUseMount = m_MatchAnimation = true;
  MountMode = mode;
  m_Dbc = nullptr;

  // Read before GetOrTake fills the slot, so that a mount kept from the running ride is not given
  // a second listener.
  const bool hadMount = static_cast<bool>(m_mount.Get());
  const Ref<::MountObject> mount = m_mount.GetOrTake({this, &MountComponent::OnMountLoaded});
  if (!hadMount) mount->AddNotify(NotifyMessage::MainBodyReplace, {this, &MountComponent::OnMountBodyReplace});
  // The seat goes in before the load, because SetAttachGameObject looks up the node by this name
  // when the model arrives.
  mount->SetSeat(mountPoint, mountPos);
  mount->stepSpeed = stepSpeed;
  mount->headOffSet = headOffSet;
  mount->tailOffSet = tailOffSet;
  mount->LoadModel(res);
}

void MountComponent::dismissMount() {
  if (m_mountState == MountState::None) return;
  m_Dbc = nullptr;
  // Setting Down again would clear startTime and begin the clip and the slide anew on each
  // repeated call.
  if (m_mountState != MountState::Down) set_mountState(MountState::Down);
  if (m_MountOwner) m_MountOwner->SetForwardY(0.f);
  if (!m_mount.Body()) EndRide();
}

bool MountComponent::CanUpMount() const { return m_mountState == MountState::None; }
bool MountComponent::CanDownMount() const { return m_mountState == MountState::Move; }

void MountComponent::set_mountState(MountState state) {
  m_mountState = state;
  startTime = 0.f;
}

void MountComponent::SetMountVisable(bool isVisable) {
  m_isVisable = isVisable;
  UpdateVisable();
}

float MountComponent::GetStepSpeed() const {
  const Ref<::MountObject> mount = m_mount.Get();
  return mount ? mount->stepSpeed : 0.f;
}

// curAniName keeps the name that was asked for, while the return value is the mode's replacement,
// which BeginPhase needs to measure the right clip. Without a replacement both are the same, and
// an empty name plays nothing.
std::string MountComponent::OwnerPlayAnimation(const std::string& aniName, float fadeTime, WrapMode wrapMode,
                                               bool clearPreAnim) {
  curAniName = aniName;
  const Ref<CreatureObject> rider = m_MountOwner.Lock();
  if (!rider || aniName.empty()) return aniName;
  const std::string played = RoleMoveManager::Instance().GetModeAniName(MountMode, aniName).value_or(aniName);
  rider->PlayAnimation(played, fadeTime, wrapMode, clearPreAnim);
  return played;
}

std::string MountComponent::GetNowAniName() const { return curAniName; }
bool MountComponent::IsPlayAni(const std::string& name) const { return curAniName == name; }

Ref<SpringBoneCollider> MountComponent::AddSpringBoneCollider(const std::string& point) {
  const Ref<Node> body = m_mount.Body();
  if (!body) return nullptr;
  if (!m_Dbc) m_Dbc = body->GetComponentInChildren<SpringBoneCollider>();
  if (m_Dbc) return m_Dbc;
  const Ref<Node> node = MountPointManager::Instance().FindChildTransform(body, point);
  if (node) m_Dbc = node->AddComponent<SpringBoneCollider>();
  return m_Dbc;
}

void MountComponent::ActionChanged(const Any& value, const Any&) {
  const auto change = value.As<Ref<LogicNotifyData5>>();
  const Ref<IObjectAction> old = change->nowAction.Lock(), next = change->newAction.Lock();
  if (!old || !next || typeid(*old) != typeid(*next)) m_MatchAnimation = true;
  m_CanShow = AllowsMount(next);
}

void MountComponent::OnVisible(const Any&, const Any&) {
  if (m_MountOwner && m_MountOwner->Visible()) m_MatchAnimation = true;
}

void MountComponent::OnMainBodyReplace(const Any&, const Any&) {
  m_MatchAnimation = m_ClearAnimation = true;
  m_saddle.known = false;  // another body may have other clips
}

void MountComponent::OnMountLoaded(::MountObject& mountObject) {
  const Ref<CreatureObject> rider = m_MountOwner.Lock();
  if (!rider || !mountObject.MainBody()) return;
  mountObject.HangUnder(*rider);
  if (const auto materials = rider->GetComponent<ModelMaterialComponent>()) {
    materials->SaveOrignalMatData(mountObject.MainBody());
  }
  // Set before SetMountVisable, so that UpdateVisable applies the state to the new body in this
  // very call and does not put it off.
  m_MatchAnimation = true;
  rider->Notify(RideMessage::SetMountEnd, &mountObject);
  SetMountVisable(IsVisable());
  if (!m_isVisable) rider->SetMainBodyPos(Vector3::zero);
}

void MountComponent::OnMountBodyReplace(const Any&, const Any&) {
  ForgetMountMaterials();
  m_Dbc = nullptr;
}

bool MountComponent::SitsInTheSaddle(CreatureObject& rider) {
  const Ref<AnimationComponent>& animation = rider.AnimComp();
  if (!animation) return true;
  const RoleMoveManager& names = RoleMoveManager::Instance();
  const std::string_view clip = animation->AnimName();
  if (m_saddle.known && m_saddle.mode == MountMode && m_saddle.revision == names.ModeAniNamesRevision() &&
      m_saddle.clip == clip) {
    return m_saddle.sits;
  }
  m_saddle.clip = clip;
  m_saddle.mode = MountMode;
  m_saddle.revision = names.ModeAniNamesRevision();
  m_saddle.known = true;
  // The playing clip is turned back into its generic name, so one comparison serves all modes. A
  // rider whose RideStand has length 0 counts as seated, since asking for that clip in every frame
  // would not help.
  const std::string generic = names.GetAniName(m_saddle.clip);
  m_saddle.sits =
      generic.empty() || generic == EAnimationName::Ride || generic == EAnimationName::RideStand ||
      generic == EAnimationName::RideIdle || generic == EAnimationName::RideUp || generic == EAnimationName::RideDown ||
      rider.GetClipLength(
          names.GetModeAniName(MountMode, EAnimationName::RideStand).value_or(EAnimationName::RideStand)) == 0.f;
  return m_saddle.sits;
}

void MountComponent::Ride(CreatureObject& rider, ::MountObject& mount) {
  if (m_mountState == MountState::Move) {
    rider.SetMainBodyPos(CalcMainBodyPos());
    m_tempVisable = true;
  } else if (m_mountState == MountState::Up && PlayUpMountAni(rider)) {
    set_mountState(MountState::Move);
    m_MatchAnimation = true;
  }
  const bool isOn = m_mountState == MountState::Up || m_mountState == MountState::Move;
  if (isOn && (mount.headOffSet != 0.f || mount.tailOffSet != 0.f)) PitchToSlope(rider, mount);

  const float speed = rider.AnimComp() ? rider.AnimComp()->GetPlayAnimationSpeed() : m_curAnimationSpeed;
  // The mount follows the rider's playback speed, but is told only of a change. removeMountObject
  // resets the remembered value to 0, so a fresh mount gets the speed of a rider already playing.
  if (std::exchange(m_curAnimationSpeed, speed) != speed) mount.SetAniSpeed(speed);
  SetMountVisable(m_tempVisable);
}

bool MountComponent::PlayUpMountAni(CreatureObject& rider) {
  if (startTime == 0.f) BeginPhase(rider, EAnimationName::RideUp, kPlainUpTime);
  if (m_mountState != MountState::Up) return false;  // a listener of the play has changed it
  const float elapsed = Time::time() - startTime;
  const float slideTime = kUpSlideShare * countTime;
  m_tempVisable = elapsed > slideTime;
  // With the flag up, the SetMountVisable at the end of Ride switches the mount on in this frame;
  // otherwise UpdateVisable would wait for its next call.
  if (m_tempVisable && !IsVisable()) m_MatchAnimation = true;
  // With a seat 1.2 high and a countTime of 0.4 s, the slide takes 0.2 s, so after 0.1 s the body
  // is at 0.6.
  rider.SetMainBodyPos(CalcMainBodyPos() * Math::Clamp01(elapsed / slideTime));
  return elapsed >= countTime;
}

bool MountComponent::PlayDownMountAni(CreatureObject& rider) {
  if (!m_CanShow) return true;  // the rider is on the ground already, doing something else
  if (startTime == 0.f) {
    // Getting down may begin halfway up, so the slide starts from where the body is now and not
    // from the seat.
    oldPos = rider.MainBody()->localPosition();
    BeginPhase(rider, EAnimationName::RideDown, kPlainDownTime);
  }
  if (m_mountState != MountState::Down) return false;
  const float elapsed = Time::time() - startTime;
  rider.SetMainBodyPos(Vector3::Lerp(oldPos, Vector3::zero, elapsed / (kDownSlideShare * countTime)));
  return elapsed >= countTime;
}

void MountComponent::BeginPhase(CreatureObject& rider, const std::string& aniName, float lengthWithoutClip) {
  // Set before the play: a listener that changes the state resets startTime to 0, and writing it
  // afterwards would hide the new phase's first frame.
  startTime = Time::time();
  const float length = rider.GetClipLength(OwnerPlayAnimation(aniName, 0.f, WrapMode::Default, false));
  countTime = length != 0.f ? length : lengthWithoutClip;
}

Vector3 MountComponent::CalcMainBodyPos() const {
  const Ref<::MountObject> mount = m_mount.Get();
  const Ref<CreatureObject> rider = m_MountOwner.Lock();
  return mount && rider ? mount->SeatOffsetOf(*rider) : Vector3::zero;
}

/// A change takes two calls, so that the mount appears in the same frame as its matching animation.
void MountComponent::UpdateVisable() {
  const Ref<Node> body = m_mount.Body();
  if (!body || m_mountState == MountState::None || body->activeSelf() == IsVisable()) return;
  // Posed while still active, because ResetAnimator does nothing on an inactive body.
  if (body->activeSelf()) m_mount.Get()->ResetAnimator();
  // The first call finds the flag false, raises it and leaves the body alone; the next late update
  // calls again, finds it true and switches the body just before MatchMainAnimation.
  if (std::exchange(m_MatchAnimation, true)) body->SetActive(IsVisable());
}

void MountComponent::MatchMainAnimation(CreatureObject& rider, ::MountObject& mount) {
  // The flag stays up here, so the match is tried again in the next late update.
  if (!rider.GetAnimator() && !rider.GetAnimation()) return;
  m_MatchAnimation = false;
  if (!IsVisable()) return;
  const bool moving = IsMovement(rider.GetNowAction());
  mount.PlayAnimation(moving ? EAnimationName::Run : EAnimationName::Stand1, kMountFadeTime);
  if (m_mountState != MountState::Move) return;
  OwnerPlayAnimation(moving ? EAnimationName::Ride : EAnimationName::RideStand, kRiderFadeTime, WrapMode::Loop,
                     std::exchange(m_ClearAnimation, false));
}

void MountComponent::EndRide() {
  // Read first, because removeMountObject clears m_isUseMount. It is false during another action,
  // whose clip must not be cut off by a stand or move clip.
  const bool showed = IsUseMount();
  removeMountObject();
  const Ref<CreatureObject> rider = m_MountOwner.Lock();
  if (!rider) return;
  rider->SetMainBodyPos(Vector3::zero);
  // The rider's own clips were held back during the ride, and there may be no ride-down clip whose end restarts them.
  const auto animation = Cast<ActionAnimationComp>(rider->AnimComp());
  if (!animation || !showed) return;
  if (IsMovement(rider->GetNowAction())) {
    animation->PlayMoveAnimation(false);
  } else {
    animation->PlayStandAnimation();
  }
}

void MountComponent::removeMountObject() {
  set_mountState(MountState::None);
  m_isUseMount = m_isVisable = m_tempVisable = false;
  m_curAnimationSpeed = 0.f;
  m_Dbc = nullptr;
  // Needs the body, so it runs before the slot lets go of the mount.
  ForgetMountMaterials();
  m_mount.Release();
}

void MountComponent::ForgetMountMaterials() {
  const auto materials = m_MountOwner ? m_MountOwner->GetComponent<ModelMaterialComponent>() : nullptr;
  if (const Ref<Node> body = m_mount.Body(); body && materials) materials->ClearOrignalMatData(body);
}
