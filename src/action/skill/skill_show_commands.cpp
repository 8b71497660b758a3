/*
 * Carries out the commands that show a skill: animation, sound, flash, camera shake, projectiles
 * and effects. Run returns true while a command still has something to wait for and false once it
 * is finished. Most commands act once when IsWaiting ends, while the random effects follow a list
 * of times drawn in SetData. SkillCmdEffect also holds on to its effect after Run, so that the end
 * of a rush, a time limit or ClearEffect can still reach it.
 */
#include "action/skill/skill_show_commands.h"

#include "action/core/action_interface.h"
#include "action/internal/helpers.h"
#include "action/skill/ammo_system.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_script_data.h"
#include "base/math/random.h"
#include "effect/body/damage_filter_controller.h"
#include "effect/object/effect_components.h"
#include "effect/object/effect_controller.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/mount/mono_interface.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/object/creature_object.h"
#include "logic/sound/sound_controller.h"
#include "logic/utility/logic_math_util.h"

namespace SkillCmd {
namespace {

using Code = ESkillExecuteFuncType;
using Engine::Random;
using RoleAction::Living;

constexpr float kDefaultFadeTime = 0.1f;
constexpr float kShakeTime = 2.f;
// Bounds the list of play times, whatever number the script's text asks for.
constexpr int kMostRandomEffects = 10'000;

/// Where a `PlayEffect` command puts its effect.
struct Placement {
  enum class Tie { None, AtMountPoint, Bound, Following };

  /// The kinds go in pairs: the even one is at the target, the odd one at the owner.
  Placement(int kind, const SkillAction& skill) {
    // A kind outside 0 to 5 has no host and no tie, and keeps the default position.
    if (kind < 0 || kind > 5) return;
    host = kind % 2 == 0 ? skill.GetNowTarget() : skill.GetOwner();
    if (host) {
      // Kind 0 or 1 takes the position of a mount point once, 2 or 3 binds the effect to the host,
      // and 4 or 5 makes it follow. Kind 3, for example, is odd and below 4: bound to the owner.
      tie = kind < 2 ? Tie::AtMountPoint : kind < 4 ? Tie::Bound : Tie::Following;
    } else {
      // Without a host the effect is played untied at the skill's target position.
      position = skill.GetTargetPosition();
    }
  }

  Ref<CreatureObject> host;
  Tie tie = Tie::None;
  Vector3 position;
};

/// An offset in the caster's own space.
Vector3 DrawOffset(const SkillCmdDataRandomEffect& area) {
  // A rectangle centred on the origin, fParam2 wide and fParam1 deep: with 2 and 4, x runs from -1
  // to 1 and z from -2 to 2.
  if (area.iRangeType != 0) {
    const float x = Random::Range(-area.fParam2 / 2.f, area.fParam2 / 2.f);
    return {x, 0.f, Random::Range(-area.fParam1 / 2.f, area.fParam1 / 2.f)};
  }
  // Otherwise a sector around the forward axis, with fParam2 as its full angle in degrees: 90
  // gives -45 to 45, and 0 stands for the full circle. The distance lies between fParam3 and
  // fParam1.
  const float halfAngle = area.fParam2 == 0.f ? 180.f : area.fParam2 / 2.f;
  const float angle = Random::Range(-halfAngle, halfAngle) * Engine::Math::Deg2Rad;
  return Vector3(std::sin(angle), 0.f, std::cos(angle)) * Random::Range(area.fParam3, area.fParam1);
}

}  // namespace

ESkillExecuteFuncType SkillCmdAnimation::GetCmdType() const { return Code::PlayAnimation; }
ESkillExecuteFuncType SkillCmdAnimationSpeed::GetCmdType() const { return Code::AnimationSpeedChange; }
ESkillExecuteFuncType SkillCmdSound::GetCmdType() const { return Code::PlaySound; }
ESkillExecuteFuncType SkillCmdFilter::GetCmdType() const { return Code::PlayFilter; }
ESkillExecuteFuncType SkillCmdCameraShake::GetCmdType() const { return Code::CameraShake; }
ESkillExecuteFuncType SkillCmdAmmo::GetCmdType() const { return Code::PlayAmmo; }
ESkillExecuteFuncType SkillCmdEffect::GetCmdType() const { return Code::PlayEffect; }
ESkillExecuteFuncType SkillCmdRandomEffect::GetCmdType() const { return Code::RandomEffect; }

bool SkillCmdAnimation::Run() {
  if (IsWaiting()) return true;
  const auto data = Data<SkillCmdDataAnimation>();
  // A skill that joins on from an earlier one takes the default fade even if its command names
  // another.
  const float fade = data->fadeTime == 0.f || m_Action->m_joinPreShowID > 0 ? kDefaultFadeTime : data->fadeTime;
  Owner()->PlayAnimation(data->sAnimName, fade, data->WrapMode, false);
  return false;
}

bool SkillCmdAnimationSpeed::Run() {
  if (IsWaiting()) return true;
  const auto data = Data<SkillCmdDataAnimationSpeed>();
  const auto speed = m_Action->GetCmdComp<SkillComponents::SkillCompAnimationSpeed>();
  // A curve found by its id wins; fSpeed and fAspeed count only when there is none.
  if (const SpeedCurve curve = SkillAniSpeedCurveManage::Instance().GetACByID(data->curveID)) {
    speed->SetData(Owner(), data->fDuringTime, curve);
  } else {
    speed->SetData(Owner(), data->fDuringTime, data->fSpeed, data->fAspeed);
  }
  return false;
}

bool SkillCmdSound::Run() {
  if (IsWaiting()) return true;
  SoundController& sounds = SoundController::Instance();
  const float volume = SkillCmdDataSound::SoundVolume();
  // A muted sound is dropped, not postponed: the command ends here.
  if (sounds.MuteAllSound() || volume <= 0.f) return false;
  const auto data = Data<SkillCmdDataSound>();
  const auto sound = sounds.PlaySound(data->sSoundName, Owner()->GetPosition(), data->Duration, nullptr, {}, true);
  if (sound) sound->Data().set_Volume(volume);
  return false;
}

bool SkillCmdFilter::Run() {
  if (IsWaiting()) return true;
  const auto data = Data<SkillCmdDataFilter>();
  const Color color = LogicMathUtil::UintToColor(static_cast<uint32_t>(data->iFilterColor));
  DamageFilterController::Instance().OnDamageFilter(Owner(), data->fFilterDuration, color, data->fFilterPower,
                                                    data->fFilterIntensity, 1.f, true);
  return false;
}

bool SkillCmdCameraShake::Run() {
  // In an unverified skill this returns false at once, so the command ends without waiting for its
  // time.
  if (!m_bIsVerify || IsWaiting()) return m_bIsVerify;
  const auto data = Data<SkillCmdDataCameraShake>();
  ActionInterface::Instance().CameraShake(data->OffsetX, data->OffsetY, data->OffsetZ, kShakeTime);
  return false;
}

bool SkillCmdAmmo::Run() {
  if (IsWaiting()) return true;
  if (!m_Action->GetIsPlayEffect()) return false;
  const auto data = Data<SkillCmdDataAmmo>();
  const Ref<CreatureObject> owner = Owner();
  // Following needs both the flag and a current target; without either, the shot goes to a fixed
  // point.
  if (const Ref<CreatureObject> target = m_Action->GetNowTarget(); target && data->bFollowTarget) {
    AmmoSystem::Instance().LaunchAmmo(owner, target, data->fSpeed, data->fASpeed, data->sEffectName,
                                      data->sHitEffectName, data->sStartMountID, data->sHitMountID);
    return false;
  }
  // The fixed direction is the world's x axis, whatever the owner faces.
  const Vector3 ahead = data->bFixedDirection ? Vector3::right : owner->GetForward().normalized();
  // The angle turns the direction about the vertical axis. An owner at the origin with a fixed
  // direction, angle 0 and distance 5 hits (5, 0, 0).
  const Vector3 hit = owner->GetPosition() + Quaternion::AngleAxis(data->fAngle, Vector3::up) * ahead * data->fDistance;
  AmmoSystem::Instance().LaunchAmmo(owner, hit, data->fSpeed, data->fASpeed, data->sEffectName, data->sHitEffectName,
                                    data->sStartMountID);
  return false;
}

void SkillCmdEffect::SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) {
  SkillCmdBase::SetData(action, data);
  // Withdrawing first keeps a second SetData from leaving two registrations behind.
  m_OnSkillRushEnd.WithdrawAll();
  m_OnSkillRushEnd.Add(*Owner(), "skillRushEnd", {this, &SkillCmdEffect::OnSkillRushEnd});
}

bool SkillCmdEffect::Run() {
  if (IsWaiting()) return true;
  if (m_Action->GetIsPlayEffect()) Play();
  return false;
}

void SkillCmdEffect::Recovery() {
  m_OnSkillRushEnd.WithdrawAll();
  // The effect is let go without being released, unlike in ClearEffect, so recovery does not cut
  // it short.
  effectObject = nullptr;
  SkillCmdBase::Recovery();
}

void SkillCmdEffect::ClearEffect() {
  // The field is emptied before the release, so a second call finds nothing to do.
  if (const auto effect = Living(std::exchange(effectObject, nullptr))) effect->Release();
}

void SkillCmdEffect::Play() {
  const auto data = Data<SkillCmdDataEffect>();
  const Ref<SkillAction> skill = m_Action.Lock();
  const Ref<CreatureObject> owner = Owner();
  MountPointManager& mounts = MountPointManager::Instance();

  const Placement place(data->fPositionType, *skill);
  // Bound and following effects start at the default position, as the ties made below place them.
  const Vector3 position = place.tie == Placement::Tie::AtMountPoint
                               ? mounts.GetMountPointPosByName(*place.host, data->iMountID)
                               : place.position;
  // When the target position is the owner's own, this is zero and the mount point's direction
  // alone decides.
  const Vector3 aim = skill->GetTargetPosition() - owner->GetPosition();
  const Vector3 forward = aim + mounts.GetMountPointForByName(*owner, data->iMountID);
  const auto effect = EffectController::Instance().PlayEffect2(data->sEffectName, position, forward, data->fDuration);
  effectObject = effect;
  if (!effect) return;

  // A tie is set only together with a host, so place.host can be used in both branches without a
  // check.
  if (place.tie == Placement::Tie::Bound) {
    MonoInterface::BindEffectTo(effect, place.host, data->iMountID, Vector3::zero, Vector3::zero);
  } else if (place.tie == Placement::Tie::Following) {
    effect->GetOrAddComponent<EffectFollowComponent>()->SetAttachObject(place.host->RenderGameObject());
  }
  // With a follow time of 2, an effect played at 10 is detached from 12 on. Zero or less gives
  // infinity, which leaves the detaching to the end of a rush.
  m_followEndTime = data->fFollowTime > 0.f ? Engine::Time::time() + data->fFollowTime : Engine::Math::Infinity;
}

void SkillCmdEffect::Detach() {
  const auto effect = Living(std::exchange(effectObject, nullptr));
  // Without a parent the effect stays in the world but no longer moves with its host.
  if (effect && effect->RenderGameObject()) effect->RenderGameObject()->SetParent(nullptr);
}

void SkillCmdEffect::Linger() {
  if (Engine::Time::time() >= m_followEndTime) Detach();
}

void SkillCmdEffect::OnSkillRushEnd(const Any&, const Any&) {
  Detach();
  // The first rush end is enough; later ones in the same cast are not listened for.
  m_OnSkillRushEnd.WithdrawAll();
}

void SkillCmdRandomEffect::SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) {
  SkillCmdBase::SetData(action, data);
  const auto span = Data<SkillCmdDataRandomEffect>();
  // All times are drawn up front as delays from the start of the skill. A count of zero or less
  // draws none, and Run then ends at once.
  for (int i = 0; i < std::min(span->iPlayNum, kMostRandomEffects); ++i) {
    l_play_time.push_back(Random::Range(span->fExcuteTime, span->fEndTime));
  }
}

bool SkillCmdRandomEffect::Run() {
  // Switching effects off midway ends the command and drops the times still left.
  if (l_play_time.empty() || !m_Action->GetIsPlayEffect()) return false;
  const float now = Engine::Time::time();
  // Started at 10 with delays 1.2, 1.5 and 1.9, a call at 11.6 removes two times and plays two
  // effects. The negated comparison also counts a NaN time as due; with a plain greater-than it
  // would stay in the list and the command would not end.
  size_t due = std::erase_if(l_play_time, [&](float time) { return !(now <= m_fStartTime + time); });
  for (; due > 0; --due) PlayOne();
  // True even if the last effect was just played; the next call finds the list empty and ends.
  return true;
}

void SkillCmdRandomEffect::Recovery() {
  SkillCmdBase::Recovery();
  // SetData appends to this list, so times left from a cast that was cut short would otherwise
  // play in the next one.
  l_play_time.clear();
}

void SkillCmdRandomEffect::PlayOne() {
  const auto data = Data<SkillCmdDataRandomEffect>();
  EffectController::Instance().PlayEffect2(data->sEffectPath, DrawPosition(), Owner()->GetForward(), data->fDuration);
}

Vector3 SkillCmdRandomEffect::DrawPosition() const {
  const Ref<Engine::Node> root = Owner()->RenderGameObject();
  if (!root) return Vector3::zero;
  const auto data = Data<SkillCmdDataRandomEffect>();
  const Ref<SkillAction> skill = m_Action.Lock();
  // The server type alone is not enough: without a current target the area lies ahead of the
  // caster.
  const bool aroundTarget =
      skill->GetData()->serverType == SkillServerTargetType::TargetAround && skill->GetNowTarget();
  // The centre is brought into the caster's space, so the area drawn around a target still turns
  // with the caster.
  const Vector3 centre =
      aroundTarget ? root->InverseTransformPoint(skill->GetTargetPosition()) : Vector3::forward * data->fOffest;
  // For an unrotated, unscaled caster at the origin, fOffest 3 and a drawn offset of (1, 0, 2)
  // give (1, 0, 5).
  return root->TransformPoint(centre + DrawOffset(*data));
}

}  // namespace SkillCmd
