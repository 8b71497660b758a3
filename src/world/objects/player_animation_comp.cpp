/*
 * Chooses and starts a player's standing, idling and running clips, and keeps the head point at a
 * fitting height while clips change. When a clip ends, `AnimationEnd` falls back to standing or,
 * after a dismount, to standing or running as the clip and action suggest. Standing and running
 * are left alone while a mount is in use; idling switches to the riding clip instead.
 * `bUpdateHpPos` joins the two halves: the end of a clip or of a mount change raises it, and
 * `LateUpdate` lowers it after measuring the head again.
 */
#include "world/objects/player_animation_comp.h"

#include "base/scope_exit.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "world/input/role_move_manager.h"
#include "world/objects/internal/action_kinds.h"
#include "world/objects/player_object.h"
#include "world/ride/flying_action.h"
#include "world/ride/flying_component.h"
#include "world/ride/mount_component.h"

namespace {

using Name = EAnimationName;

constexpr float kStandFadeTime = 0.2f;
constexpr float kHeadSmoothTime = 0.05f;

template <class... Names>
bool IsOneOf(const std::string& name, const Names&... names) {
  return ((name == names) || ...);
}

// Leads a mode's own clip name back to the general one, so that it can be compared with names such
// as `Ride`.
std::string GenericName(const std::string& name) { return RoleMoveManager::Instance().GetAniName(name); }

Ref<MountObject> MountOf(const PlayerObject& player) {
  // The current action decides which component is asked. A player who is flying without a flying
  // component has no mount here, even if the riding component has one.
  if (IsAction<FlyingAction>(player.GetNowAction())) {
    const auto flying = player.GetComponent<FlyingComponent>();
    return flying ? flying->MountObject() : nullptr;
  }
  const auto riding = player.GetComponent<MountComponent>();
  return riding ? riding->MountObject() : nullptr;
}

}  // namespace

bool PlayerAnimationComp::CheckNameIsName(const std::string& checkName, const std::string& name) {
  // Only these riding and flying names have replacements, and the list is checked against `name`,
  // not `checkName`. The arguments therefore can't be swapped: a mode's own name passed as `name`
  // matches only itself.
  const bool hasModes = IsOneOf(name, Name::RideUp, Name::RideDown, Name::Ride, Name::RideStand, Name::RideIdle,
                                Name::FlyUp, Name::FlyDown, Name::FlyMove, Name::FlyStand, Name::FlyIdle);
  return hasModes ? GenericName(checkName) == name : checkName == name;
}

bool PlayerAnimationComp::IsRunAnimation(const std::string& name) { return CheckNameIsName(name, Name::Run); }
bool PlayerAnimationComp::IsStand1Animation(const std::string& name) { return CheckNameIsName(name, Name::Stand1); }
bool PlayerAnimationComp::IsStand2Animation(const std::string& name) { return CheckNameIsName(name, Name::Stand2); }
bool PlayerAnimationComp::IsMountStandAnimation(const std::string& name) {
  return CheckNameIsName(name, Name::RideStand);
}

void PlayerAnimationComp::Added() {
  ActionAnimationComp::Added();
  m_playerObject = Cast<PlayerObject>(Owner());
  const Ref<AnimationObject> owner = m_AnimObject.Lock();
  // The clips keep going while the player is off screen, so what hangs on their progress does too.
  owner->set_AnimCullType(Engine::AnimationCullingType::AlwaysAnimate);
  owner->set_AnimatorCullMode(Engine::AnimatorCullingMode::AlwaysAnimate);
  m_playerSubscriptions.Add(*owner, NotifyMessage::AnimationChanged, {this, &PlayerAnimationComp::OnAnimationChanged});
}

void PlayerAnimationComp::LateUpdate() {
  ActionAnimationComp::LateUpdate();
  const Ref<PlayerObject> player = m_playerObject.Lock();
  if (!player) return;
  // Mounting, riding and flying take the head height from the mount. Dismounting and the riding
  // idle are not listed, so there it is measured on the player.
  const bool seated =
      IsOneOf(GenericName(m_AnimName), Name::RideUp, Name::Ride, Name::RideStand, Name::FlyMove, Name::FlyStand);
  if (seated && FollowMountHead(*player)) return;
  // Reached in these two clips only when the mount gave no head point. The last measured height
  // then stands until `bUpdateHpPos` is raised, while other clips measure in every late update.
  if (IsOneOf(m_AnimName, Name::Ride, Name::RideStand) && !bUpdateHpPos) return;
  // The stored distance is dropped first, so that the refresh measures instead of reusing it.
  player->SetHeadToFootDistance(SceneObject::kHeadHeightNotSet);
  player->RefershHpPointPos();
  bUpdateHpPos = false;
}

void PlayerAnimationComp::Removed() {
  ActionAnimationComp::Removed();
  m_playerSubscriptions.WithdrawAll();
  m_playerObject = nullptr;
  nextAnimName.clear();
  bUpdateHpPos = false;
}

std::string PlayerAnimationComp::DefaultName() const { return Name::Stand1; }

void PlayerAnimationComp::PlayStandAnimation() {
  if (IsUseMount()) return;
  nextAnimName = m_playerObject && m_playerObject->IsFight() ? Name::Stand2 : Name::Stand1;
  // The name is set before the clip starts, so code that runs during the start can see which stand
  // is coming. The guard clears it on every way out, an exception included.
  ScopeExit started([this] { nextAnimName.clear(); });
  PlayOnOwner(nextAnimName, kStandFadeTime, WrapMode::Loop);
}

void PlayerAnimationComp::PlayIdleAnimation() {
  const Ref<PlayerObject> player = m_playerObject.Lock();
  if (!player || player->IsFight() || !player->IsCanPlayIdle()) return;
  // Played once, so its end reaches `AnimationEnd`, which asks for standing again.
  PlayOnOwner(IsUseMount() ? Name::RideIdle : Name::Idle1, kFadeTime, WrapMode::Once);
}

void PlayerAnimationComp::PlayMoveAnimation(bool) {
  // Without the check for running, every repeated call would start the clip again.
  if (IsUseMount() || IsRunAnimation(m_AnimName)) return;
  // The fade is left out when the clip before the current one was an idle; `m_AnimName` plays no
  // part in that.
  PlayOnOwner(Name::Run, IsOneOf(m_PreAnimName, Name::Idle1, Name::Idle2) ? 0.f : kFadeTime, WrapMode::Loop);
}

void PlayerAnimationComp::AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName,
                                       const std::string& preName, WrapMode preWrapMode) {
  bUpdateHpPos = true;
  ActionAnimationComp::AnimationEnd(anim, nowName, preName, preWrapMode);
  if (IsOneOf(nowName, Name::Idle1, Name::Talk) || CheckNameIsName(nowName, Name::RideIdle)) {
    // After a riding idle this does nothing as long as the mount is in use, since
    // `PlayStandAnimation` returns early.
    PlayStandAnimation();
  } else if (CheckNameIsName(nowName, Name::RideDown)) {
    RePlayMountAnimation();
  }
}

bool PlayerAnimationComp::IsUseMount() const {
  const auto mount = m_playerObject ? m_playerObject->GetComponent<MountComponent>() : nullptr;
  return mount && mount->IsUseMount();
}

void PlayerAnimationComp::RePlayMountAnimation() {
  if (!m_playerObject) return;
  const Ref<IObjectAction> action = m_playerObject->GetNowAction();
  const std::string generic = GenericName(m_AnimName);
  // Standing is tested before moving, so a standing clip wins over a movement action. The action
  // decides when the clip's name fits neither group, and if that fits neither as well, the current
  // clip goes on.
  if (IsStanding(m_AnimName) || IsOneOf(generic, Name::RideStand, Name::RideIdle) || IsIdle(action)) {
    PlayStandAnimation();
  } else if (IsOneOf(m_AnimName, Name::Run, Name::Walk) || generic == Name::Ride || IsMovement(action)) {
    PlayMoveAnimation(false);
  }
}

void PlayerAnimationComp::MountChange(const Any&, const Any&) {}
void PlayerAnimationComp::OnAnimationChanged(const Any&, const Any&) {}

bool PlayerAnimationComp::FollowMountHead(PlayerObject& player) {
  const Ref<MountObject> mount = MountOf(player);
  const Vector3 target = mount ? mount->GetMpPoint(player.HpMpName()) : Vector3::zero;
  // A zero vector stands for no mount or no head point, and makes the caller measure the player
  // instead.
  if (target == Vector3::zero) return false;
  Vector3 velocity;
  const Vector3 head = Vector3::SmoothDamp(player.GetHeadPosition(false), target, velocity, kHeadSmoothTime,
                                           std::numeric_limits<float>::infinity(), Engine::Time::deltaTime());
  // Only the height of the smoothed point is used, taken from the player's own position: a head at
  // 3.5 over a player at 1.5 gives 2.
  player.SetHeadToFootDistance(head.y - player.GetPosY());
  return true;
}
