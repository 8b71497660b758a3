/*
 * Keeps the parts an owner wears in step with its body. A part comes from the controller, which
 * starts its load later; the finished load returns through `LoadPartCallBack` to `SetPart`, which
 * fits layer, materials and animation. Messages from the owner drive the rest: animation changes
 * are repeated on the parts, and a change of body runs from `OnMainBodyReplace`, which saves the
 * playback, to `OnMainBodyAttached`, which resumes it and fits the parts again. `Added` has to run
 * before a part is put on, since `AddPart` reads the owner.
 */
#include "logic/part/exchange_part_component.h"

#include <algorithm>
#include <limits>

#include "base/text/text.h"
#include "core/log/log_system.h"
#include "logic/animation/animation_component.h"
#include "logic/material/model_material_component.h"
#include "logic/message/logic_notify_data.h"
#include "logic/mount/mono_interface.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/part/part_combine.h"

using Engine::ClipPlayer;
using Engine::ClipState;

namespace Logic::Component {
namespace {

/// Equals no speed, not even that of a frozen owner.
constexpr float kSpeedNotPassedOn = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// A player without the clip is left as it is, since the test comes before the first change.
// Otherwise the state gets its values before `Play`, so the clip goes on from the saved time.
Ref<ClipState> ExchangePartComponent::Playback::ResumeOn(ClipPlayer& player) const {
  const Ref<ClipState> state = player.GetState(name);
  if (!state) return nullptr;
  state->set_speed(speed);
  state->set_time(time);
  state->set_wrapMode(wrapMode);
  player.Play(name);
  return state;
}

/// The loaded parts with a clip player that get the owner's cross-fades.
template <class F>
void ExchangePartComponent::ForEachFollower(F visit) {
  // The index, the size read anew each round and the `Ref` held here keep the loop valid when a
  // visit adds or removes parts.
  for (size_t i = 0; i < partInfos.size(); ++i) {
    const Ref<ExchangePartObject> part = partInfos[i].part;
    if (partInfos[i].getsCrossFades && part->MainBody() && part->ani) visit(*part, *part->ani);
  }
}

void ExchangePartComponent::Added() {
  const Ref<LogicObjectBase> owner = Cast<LogicObjectBase>(Owner());
  m_lo = owner;
  m_animated = Cast<AnimationObject>(owner);
  m_subscriptions.Add(*owner, NotifyMessage::AnimationChanged, {this, &ExchangePartComponent::AnimationChanged});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyReplace, {this, &ExchangePartComponent::OnMainBodyReplace});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached, {this, &ExchangePartComponent::OnMainBodyAttached});
  m_subscriptions.Add(*owner, NotifyMessage::OnVisible, {this, &ExchangePartComponent::OnVisible});
  // From here on a null `m_Pb` means that nothing is combined, and its users have to allow for
  // that.
  if (!PartCombine::ENABLE_COMBINE_PART) return;
  m_Pb = PartCombine::GetObject();
  m_Pb->m_OnCombineException = {this, &ExchangePartComponent::onCombineException};
  m_Pb->AttachMainModel(*owner);
}

void ExchangePartComponent::Update() {
  if (!m_lo || !m_lo->MainBody()) return;
  // Cleared before the visits, so a request made during them waits for the next update. While the
  // owner has no body, the return above leaves the request standing.
  if (std::exchange(m_MatchAllPartAnimation, false)) {
    ForEachFollower([&](ExchangePartObject& part, ClipPlayer&) { MatchMainAnimation(part); });
  }
  FollowOwnerSpeed();
  // A failed merge calls `onCombineException`, which empties `m_Pb`. The `Ref` held here keeps the
  // combiner alive until its `Update` returns.
  if (const Ref<PartCombine> combine = m_Pb) combine->Update();
}

// The parts go first, because unbinding them and clearing their materials needs `m_lo`.
// `Recovery(this)` comes last: by then the fields are reset for the next owner.
void ExchangePartComponent::Removed() {
  ClearAllParts();
  PartCombine::Recovery(std::exchange(m_Pb, nullptr));
  m_subscriptions.WithdrawAll();
  m_lo = nullptr;
  m_animated = nullptr;
  m_replacedPlayback = {};
  m_curAnimationSpeed = 0.f;
  m_MatchAllPartAnimation = m_isReplaceMainBody = false;
  Recovery(this);
}

Ref<ExchangePartObject> ExchangePartComponent::Exchangepart(const std::string& partName, EChangePartType changeType,
                                                            const std::string& resPath, const std::string& mountID,
                                                            float scale, const Vector3& pos, const Vector3& fw,
                                                            bool isMatchMain, bool) {
  if (partName.empty()) return nullptr;
  if (changeType == EChangePartType::replaceMainBody) {
    m_lo->LoadModel(resPath);
    return nullptr;
  }
  Ref<ExchangePartObject> part = GetPartByName(partName);
  if (!part) {
    // The `true` goes into the list entry, while `isMatchMain` is stored on the part below. With
    // `isMatchMain` false the part still repeats the owner's cross-fades, but `SetPart` does not
    // put it at the owner's clip and `FollowOwnerSpeed` passes it by.
    part = AddPart(partName, true);
    if (m_Pb) m_Pb->AttachPartModel(partName, *part);
  }
  part->mountID = mountID;
  part->isMatchMain = isMatchMain;
  part->scale = scale;
  // The scale is set before, since it is applied when the body arrives. This call only queues the
  // load, but it gives the part its render root at once, ahead of the binding.
  part->LoadModel(resPath);
  MonoInterface::BindModleTo(part, m_lo.Lock(), mountID, pos, fw);
  return part;
}

// For a name already worn the existing part comes back with its flags unchanged; `isMatchMain`
// counts only for a new one.
Ref<ExchangePartObject> ExchangePartComponent::AddPart(const std::string& partName, bool isMatchMain) {
  if (Ref<ExchangePartObject> worn = GetPartByName(partName)) {
    LogSystem::Log("part : {} exited !!! ", partName);
    return worn;
  }
  const Ref<ExchangePartObject> part = ExchangePartController::Instance().GetPart(
      {this, &ExchangePartComponent::LoadPartCallBack}, m_lo->MData().bCanPool());
  partInfos.push_back({partName, part, isMatchMain});
  part->Init();
  part->partName = partName;
  part->isMatchMain = isMatchMain;
  m_subscriptions.Add(*part, NotifyMessage::MainBodyReplace, {this, &ExchangePartComponent::OnPartBodyReplace});
  m_subscriptions.Add(*part, NotifyMessage::SelfRelease, {this, &ExchangePartComponent::OnPartRelease});
  return part;
}

Ref<ExchangePartObject> ExchangePartComponent::GetPartByName(const std::string& partName) const {
  const auto found = std::ranges::find(partInfos, partName, &Worn::name);
  return found == partInfos.end() ? nullptr : found->part;
}

void ExchangePartComponent::clearPart(const std::string& partName) { clearPart(GetPartByName(partName)); }

void ExchangePartComponent::clearPart(const Ref<ExchangePartObject>& part) {
  // The argument may refer into `partInfos`, whose entry is erased next, so the part is held here.
  const Ref<ExchangePartObject> leaving = part;
  // An unknown name arrives as null, matches no entry and ends here, as does a part that was
  // cleared before.
  if (std::erase_if(partInfos, [&](const Worn& worn) { return worn.part == leaving; }) == 0) return;
  // Withdrawn before the release below, so that its `SelfRelease` message does not lead back into
  // this method.
  m_subscriptions.WithdrawFrom(*leaving);
  ClearPartMount(*leaving);
  MonoInterface::RemoveBindModleTo(leaving, m_lo.Lock());
  ExchangePartController::Instance().ReleasePart(leaving);
}

void ExchangePartComponent::ClearAllParts() {
  // Goes over a copy, because `clearPart` erases from `partInfos`.
  for (const Worn& worn : std::vector(partInfos)) clearPart(worn.part);
}

void ExchangePartComponent::SetPart(ExchangePartObject& part) {
  const Ref<LogicObjectBase> owner = m_lo.Lock();
  // A part that loads before the owner has a body stays unfitted; `OnMainBodyAttached` brings it
  // here again through `RefreshAllPart`.
  if (!owner || !owner->MainBody()) return;
  part.isSetSucc = true;
  part.set_Layer(owner->Layer());
  if (const auto materials = owner->GetComponent<ModelMaterialComponent>())
    materials->SaveOrignalMatData(part.MainBody());
  // Makes the next `FollowOwnerSpeed` pass the speed on even if it has not changed. With an owner
  // frozen at 0, the comparison 0 == 0 would skip the new part, whose clips start at speed 1.
  m_curAnimationSpeed = kSpeedNotPassedOn;
  if (part.isMatchMain) MatchMainAnimation(part);
  owner->Notify(NotifyMessage::SetPartEnd, &part);
}

void ExchangePartComponent::RefreshAllPart() {
  // A copy again, since listeners to `SetPartEnd` may put parts on or off.
  for (const Worn& worn : std::vector(partInfos)) LoadPartCallBack(*worn.part);
}

void ExchangePartComponent::ClearPartMount(ExchangePartObject& part) {
  const auto materials = m_lo ? m_lo->GetComponent<ModelMaterialComponent>() : nullptr;
  if (materials) materials->ClearOrignalMatData(part.MainBody());
}

void ExchangePartComponent::MountPart(ExchangePartObject&) {}

void ExchangePartComponent::MatchMainAnimation(ExchangePartObject& part) {
  if (!part.MainBody() || !part.ani) return;
  // Keeps the clip running while the part is out of view, so that it does not fall behind the
  // owner.
  part.ani->set_cullingType(Engine::AnimationCullingType::AlwaysAnimate);
  if (m_animated && m_animated->GetAnimation()) OwnerPlayback().ResumeOn(*part.ani);
}

// A part with neither the clip nor a default one goes on as it is. `WrapMode::Default` leaves the
// wrap mode of the requested state alone.
void ExchangePartComponent::CrossFade(const std::string& animation, float fadeLength, bool isClear, WrapMode wrapMode) {
  ForEachFollower([&](ExchangePartObject&, ClipPlayer& player) {
    if (const Ref<ClipState> state = player.GetState(animation)) {
      if (isClear) {
        // `PlayNow` starts the clip afresh even if it is already playing, while the plain
        // `CrossFade` below lets a playing clip run on.
        player.CrossFadeQueued(animation, fadeLength, Engine::QueueMode::PlayNow);
      } else {
        player.CrossFade(animation, fadeLength);
      }
      if (wrapMode != WrapMode::Default) state->set_wrapMode(wrapMode);
    } else if (const Ref<ClipState> fallback = player.clip() ? player.GetState(player.clip()->name()) : nullptr) {
      player.CrossFade(fallback->name(), fadeLength);
      fallback->set_wrapMode(WrapMode::Default);
    }
  });
}

void ExchangePartComponent::CrossFadeQueued(const std::string& animation, float fadeLength, Engine::QueueMode queue,
                                            WrapMode wrapMode) {
  ForEachFollower([&](ExchangePartObject&, ClipPlayer& player) {
    const Ref<ClipState> state = player.GetState(animation);
    // Unlike in `CrossFade`, a part that lacks the clip does not go to its default one.
    if (!state) return;
    player.CrossFadeQueued(animation, fadeLength, queue);
    if (wrapMode != WrapMode::Default) state->set_wrapMode(wrapMode);
  });
}

void ExchangePartComponent::LoadPartCallBack(ExchangePartObject& partInfo) {
  if (partInfo.MainBody()) SetPart(partInfo);
}

void ExchangePartComponent::AnimationChanged(const Any& value, const Any&) {
  const auto change = value.AsObject<LogicNotifyData3>();
  if (!change || change->animObj != m_animated) return;
  FollowOwnerSpeed();  // the direction decides at which end a clip starts
  // From "idle" to "run" the parts fade. From "run" to "run" they queue the clip again if
  // `bClearPreAnim` is set, and otherwise play on undisturbed.
  if (change->nowAnimName != change->preAnimName) {
    CrossFade(change->nowAnimName, change->fFadeTime, change->bClearPreAnim, change->wrapMode);
  } else if (change->bClearPreAnim) {
    CrossFadeQueued(change->nowAnimName, change->fFadeTime, change->queueMode, change->wrapMode);
  }
}

void ExchangePartComponent::OnMainBodyReplace(const Any&, const Any&) {
  m_isReplaceMainBody = true;
  // Saved now, because the player that holds the time and speed belongs to the body being
  // replaced. With `isSetSucc` false, `FollowOwnerSpeed` leaves the parts alone until `SetPart`
  // has fitted them again.
  m_replacedPlayback = OwnerPlayback();
  for (const Worn& worn : partInfos) worn.part->isSetSucc = false;
}

void ExchangePartComponent::OnMainBodyAttached(const Any&, const Any&) {
  // A first body has no saved playback and only needs the parts fitted. After a replacement the
  // owner resumes before `RefreshAllPart`, since the parts are matched to what it plays then.
  if (std::exchange(m_isReplaceMainBody, false)) {
    ResumeOwner();
    m_MatchAllPartAnimation = true;  // the parts cannot play until they have been bound again
  }
  RefreshAllPart();
}

void ExchangePartComponent::OnVisible(const Any&, const Any&) {
  if (m_lo->Visible()) m_MatchAllPartAnimation = true;
}

void ExchangePartComponent::OnPartBodyReplace(const Any& value, const Any&) {
  ClearPartMount(*value.As<Ref<ExchangePartObject>>());
}

// Reached when someone other than `clearPart` releases the part.
void ExchangePartComponent::OnPartRelease(const Any& value, const Any&) {
  clearPart(value.AsObject<ExchangePartObject>());
}
// `m_Pb` stays null afterwards, so the parts are drawn by their own renderers until `Added`
// fetches a new combiner.
void ExchangePartComponent::onCombineException() { PartCombine::Recovery(std::exchange(m_Pb, nullptr)); }

ExchangePartComponent::Playback ExchangePartComponent::OwnerPlayback() const {
  const Ref<AnimationObject> owner = m_animated.Lock();
  if (!owner) return {};
  // For an animator only the name is kept; time 0 and speed 1 are the defaults.
  if (owner->GetAnimator()) return {std::string(owner->AnimName())};
  const Ref<ClipState> state = owner->GetAnimation() ? owner->GetAnimation()->GetState(owner->AnimName()) : nullptr;
  if (!state) return {};

  // After a restart it is a copy of the state that plays.
  const Ref<ClipState> copy = owner->CurQueuedAnimationState();
  // If "run" stands at 0 and an enabled copy, whose name contains "run", stands at 0.4, the result
  // is "run" at 0.4. The name is the original's, because a new body has no such copy.
  const bool copyPlays = state->time() == 0.f && copy && copy->enabled() && Text::Contains(copy->name(), state->name());
  return {state->name(), (copyPlays ? copy : state)->time(), state->speed(), state->wrapMode()};
}

void ExchangePartComponent::ResumeOwner() {
  const Ref<AnimationObject> owner = m_animated.Lock();
  if (!owner || !owner->ExsitAnimation(m_replacedPlayback.name)) return;
  // No time was saved for an animator, so the animation is played by name alone.
  if (owner->GetAnimator()) return owner->GetAnimator()->Play(m_replacedPlayback.name);
  const Ref<ClipState> state = m_replacedPlayback.ResumeOn(*owner->GetAnimation());
  // The clip was started directly on the player, so the animation component has to be told which
  // state plays.
  if (owner->AnimComp()) owner->AnimComp()->AdoptPlayingState(state);
}

void ExchangePartComponent::FollowOwnerSpeed() {
  const Ref<AnimationObject> owner = m_animated.Lock();
  if (!owner || !owner->AnimComp()) return;
  const float speed = owner->AnimComp()->GetPlayAnimationSpeed();
  // The new speed is stored in any case, and the parts are visited only if it differs: going from
  // 1 to 0.5 reaches them once, not in each update.
  if (std::exchange(m_curAnimationSpeed, speed) == speed) return;
  for (const Worn& worn : partInfos) {
    const ExchangePartObject& part = *worn.part;
    if (!part.MainBody() || !part.isSetSucc || !part.isMatchMain || !part.ani) continue;
    // Sets the clips that are not playing as well, so a later cross-fade starts at the right
    // speed.
    for (const Ref<ClipState>& state : part.ani->states()) state->set_speed(speed);
  }
}

}  // namespace Logic::Component
