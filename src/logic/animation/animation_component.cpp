/*
 * Plays named animations on the owner's main body, through its `Animator` or else its clip player.
 * `PlayAnimation` defers a request while there is no player, and otherwise hands it to `Restart`
 * or `Switch`. Those two and `PlayBackAnimation` start the engine's play between `BeginPlay`,
 * which announces it, and `EndPlay`, which records and publishes it. `Update` watches for the end.
 * Start and end notices are posted on the owner and return through this component's own
 * subscriptions to the virtual hooks.
 */
#include "logic/animation/animation_component.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "logic/message/logic_notify_data.h"

using namespace Engine;

namespace {

bool HasPlayer(const AnimationObject& owner) { return owner.GetAnimator() || owner.GetAnimation(); }
bool IsActive(const Ref<Animator>& animator) { return animator && animator->node().activeInHierarchy(); }
// Under an `Animator` there is no clip state, so its notices carry `Default`.
WrapMode WrapModeOf(const Ref<ClipState>& state) { return state ? state->wrapMode() : WrapMode::Default; }

}  // namespace

void AnimationComponent::Added() {
  const Ref<AnimationObject> owner = Cast<AnimationObject>(Owner());
  m_AnimObject = owner;
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached2, {this, &AnimationComponent::OnMainBodyAttached2});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyReplace, {this, &AnimationComponent::OnMainBodyReplace});
  m_subscriptions.Add(*owner, NotifyMessage::AnimationEnd, {this, &AnimationComponent::OnAnimationEnd});
  m_subscriptions.Add(*owner, NotifyMessage::AnimationStart, {this, &AnimationComponent::OnAnimationStart});
}

void AnimationComponent::Update() {
  const Ref<AnimationObject> owner = m_AnimObject.Lock();
  if (!owner || !owner->MainBody() || !HasEnded(*owner)) return;
  // Nothing marks the end as reported, so it is posted again in each update until another play
  // changes the state. Listeners must bear repeats.
  LogicNotifyData::Post(*owner, NotifyMessage::AnimationEnd,
                        LogicNotifyData::G(owner, m_PreAnimName, m_AnimName, WrapModeOf(m_PreAnimState)));
}

void AnimationComponent::Removed() {
  m_subscriptions.WithdrawAll();
  m_AnimObject = nullptr;
  playTime = 0.f;
  m_AnimName.clear();
  m_PreAnimName.clear();
  m_deferred = {};
  m_CurAnimState = m_PreAnimState = nullptr;
  m_curQueuedAnimationState = nullptr;
  m_bLockAnimation = m_bIsPlayback = false;
  m_AniSpeed = 1.f;
}

void AnimationComponent::PlayAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode, bool ClearPreAnim) {
  const Ref<AnimationObject> owner = m_AnimObject.Lock();
  if (!owner || sName.empty() || m_bLockAnimation) return;
  // The name is copied, since it may be a view of one of ours.
  const Request request{std::string(sName), fFadeTime, wrapMode, ClearPreAnim};
  // Without a player there is nothing to look the name up in, and a hidden owner is not asked, so
  // both keep the name unchecked.
  if (HasPlayer(*owner) && owner->Visible() && !CheckExists(*owner, request.name)) return;

  // Comes after the checks, so a refused request leaves a backward play running.
  StopPlayingBackwards();
  if (!HasPlayer(*owner)) {
    // There is one slot: a later request replaces an earlier one that still waits.
    m_deferred = request;
  } else if (!owner->Visible()) {
    m_AnimName = request.name;  // the owner starts it when it is shown
  } else if (request.name == m_AnimName || ClearPreAnim) {
    Restart(*owner, request);
  } else {
    Switch(*owner, request);
  }
}

void AnimationComponent::PlayBackAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode,
                                           bool ClearPreAnim) {
  const Ref<AnimationObject> owner = m_AnimObject.Lock();
  if (!owner || sName.empty() || m_bLockAnimation) return;
  Request request{std::string(sName), fFadeTime, wrapMode, ClearPreAnim};
  if (HasPlayer(*owner) && !CheckExists(*owner, request.name)) return;

  // The exchange runs first, so the flag is set for any name, but only the same name already
  // playing backwards counts as repeated.
  const bool repeated = std::exchange(m_bIsPlayback, true) && request.name == m_AnimName;
  if (!HasPlayer(*owner)) {
    m_deferred = request;
    return;
  }
  if (const auto& animator = owner->GetAnimator()) {
    // Set ahead of the early return below, so even a repeat that changes nothing else takes the
    // current speed.
    animator->set_speed(-m_AniSpeed);
  } else {
    owner->GetAnimation()->GetState(request.name)->set_speed(-m_AniSpeed);
  }
  if (repeated && !ClearPreAnim) return;

  // From here on the flag means that the play starts over, which is how `EndPlay` publishes it.
  request.clearPrevious = repeated;
  // A repeat keeps the older name, or the animation would become its own predecessor.
  if (!repeated) m_PreAnimName = m_AnimName;
  if (!BeginPlay(*owner, m_AnimName, request)) return;
  if (const auto& animator = owner->GetAnimator()) {
    // Normalized time 1 is the end of the clip, from where the negative speed runs towards 0.
    animator->CrossFade(request.name, fFadeTime, 1.f);
  } else {
    // At time 0 a backward play would be over at once, so it jumps to the end. A clip caught
    // halfway turns round where it is, unless it is repeated.
    if (repeated || m_CurAnimState->time() == 0.f) m_CurAnimState->set_time(m_CurAnimState->length());
    owner->GetAnimation()->CrossFade(request.name, fFadeTime);
  }
  EndPlay(*owner, request, repeated);
}

void AnimationComponent::RePlayerAnimation() {
  // Copied, because the plays below may write to `m_deferred`.
  const Request request = m_deferred;
  if (m_bIsPlayback) {
    PlayBackAnimation(request.name, request.fadeTime, request.wrapMode, true);
  } else if (!request.name.empty()) {
    PlayAnimation(request.name, request.fadeTime, request.wrapMode, true);
  }
}

void AnimationComponent::AdoptPlayingState(const Ref<ClipState>& state) {
  m_AnimName = state->name();
  m_CurAnimState = state;
  // Keeps `RePlayerAnimation` from starting an older request over the adopted state.
  m_deferred.name.clear();
}

void AnimationComponent::ResetStandAnimation() {
  const Ref<Animator> animator = m_AnimObject ? m_AnimObject->GetAnimator() : nullptr;
  if (!EAnimationName::AnimatorHasState(animator, EAnimationName::Stand1, 0)) return;
  animator->Play(EAnimationName::Stand1, 0.f);
  // Most bodies put away are destroyed before anybody looks at them again.
  animator->EvaluateWhenNeeded();
}

float AnimationComponent::GetPlayAnimationSpeed() const { return m_bIsPlayback ? -m_AniSpeed : m_AniSpeed; }

void AnimationComponent::SetPlayAnimationSpeed(float fSpeedFactor) {
  // Written as a negation so that NaN is refused along with negative factors. 0 is accepted and
  // freezes the animation.
  if (!(fSpeedFactor >= 0.f)) return;
  // Stored even without an owner or a player; `OnMainBodyAttached2` applies it once a body is
  // there.
  m_AniSpeed = fSpeedFactor;
  const Ref<AnimationObject> owner = m_AnimObject.Lock();
  if (!owner) return;
  // What plays backwards goes on doing so, in step with the equipment and the mount, which follow the sign.
  const float signedSpeed = AnimationComponent::GetPlayAnimationSpeed();
  if (const auto& animator = owner->GetAnimator()) {
    animator->set_speed(signedSpeed);
  } else if (const auto& player = owner->GetAnimation()) {
    for (const Ref<ClipState>& state : player->states()) {
      // Only the current state takes the sign; the others keep running forwards.
      state->set_speed(state == m_CurAnimState ? signedSpeed : m_AniSpeed);
    }
  }
}

void AnimationComponent::ReSetPlayAnimationSpeed() { SetPlayAnimationSpeed(m_AniSpeed); }

void AnimationComponent::AnimationEnd(const Ref<AnimationObject>&, const std::string&, const std::string&, WrapMode) {}
void AnimationComponent::AnimationStart(const Ref<AnimationObject>&, const std::string&, const std::string&) {}

void AnimationComponent::Play(const Ref<Animator>& animator, std::string_view name, float fadetime) {
  if (!IsActive(animator)) return;
  animator->Evaluate();
  // A transition is under way: its target is made the current state, so the new fade leaves from
  // there and not from the state before it.
  if (const int pending = animator->nextState().fullPathHash) {
    animator->Play(pending);
    animator->Evaluate();
  }
  animator->CrossFade(name, fadetime);
}

void AnimationComponent::CrossFade(const Ref<Animator>& animator, std::string_view name, float fadetime) {
  if (!IsActive(animator)) return;
  // A one-shot that is over but still fading out would go on from its end, and so not be seen at all.
  const AnimatorStateInfo left = animator->currentState();
  // Example: a one-shot hit at 1.2 is fading to a stand when the same hit is asked for again, so
  // it starts at 0. A looping state, or one not yet past 1, is left to the animator.
  const bool startsOver = animator->nextState().fullPathHash != 0 &&
                          left.fullPathHash == EAnimationName::GetStateId(name) && !left.loop &&
                          left.normalizedTime > 1.f;
  animator->CrossFade(name, fadetime, startsOver ? std::optional(0.f) : std::nullopt);
}

void AnimationComponent::OnMainBodyAttached2(const Any&, const Any&) {
  // The waiting animation is started first, and then the speed, with its sign, is brought to the
  // new body's player.
  RePlayerAnimation();
  ReSetPlayAnimationSpeed();
}

void AnimationComponent::OnMainBodyReplace(const Any&, const Any&) {
  // What plays now becomes the waiting request, so `RePlayerAnimation` can start it on the next
  // body.
  m_deferred.name = m_AnimName;
  if (m_CurAnimState) m_deferred.wrapMode = m_CurAnimState->wrapMode();
  m_CurAnimState = m_PreAnimState = nullptr;
  m_curQueuedAnimationState = nullptr;  // the old body will play for somebody else
}

void AnimationComponent::OnAnimationEnd(const Any& value, const Any&) {
  const auto data = value.As<Ref<LogicNotifyData1>>();
  AnimationEnd(data->animObj.Lock(), data->nowAnimName, data->preAnimName, data->preWrapMode);
}

void AnimationComponent::OnAnimationStart(const Any& value, const Any&) {
  const auto data = value.As<Ref<LogicNotifyData1>>();
  // `BeginPlay` posts the animation being left in the first slot, so that one is the hook's
  // `nowName` and the one to come its `newName`. At an end the slots mean what they say.
  AnimationStart(data->animObj.Lock(), data->preAnimName, data->nowAnimName);
}

bool AnimationComponent::CheckExists(AnimationObject& owner, std::string_view name) {
  if (owner.ExsitAnimation(name)) return true;
  LogicNotifyData::Post(owner, NotifyMessage::AnimationClipIsNull, LogicNotifyData::G(&owner, name));
  return false;
}

void AnimationComponent::StopPlayingBackwards() {
  // The flag falls before the speed is set again, since the sign is taken from it.
  if (std::exchange(m_bIsPlayback, false)) ReSetPlayAnimationSpeed();
}

// Makes the wanted state current and announces the start. False means that a listener changed the
// body or left the owner without a player, and the caller must then leave the player alone.
bool AnimationComponent::BeginPlay(AnimationObject& owner, std::string_view leftName, const Request& request) {
  const Ref<ClipState> state = owner.GetAnimation() ? owner.GetAnimation()->GetState(request.name) : nullptr;
  m_PreAnimState = std::exchange(m_CurAnimState, state);
  const Ref<Node> body = owner.MainBody();
  LogicNotifyData::Post(owner, NotifyMessage::AnimationStart,
                        LogicNotifyData::G(&owner, leftName, request.name, WrapModeOf(state)));
  if (owner.MainBody() != body || !HasPlayer(owner)) return false;
  m_CurAnimState = state;  // a listener may have played something in between
  return true;
}

void AnimationComponent::EndPlay(AnimationObject& owner, const Request& request, bool restarted) {
  // `Default` leaves the clip's own wrap mode as it is.
  if (m_CurAnimState && request.wrapMode != WrapMode::Default) m_CurAnimState->set_wrapMode(request.wrapMode);
  // Written before the notice, so listeners already find the new name. It also overrides a name
  // that a listener's play left here during `BeginPlay`.
  m_AnimName = request.name;
  LogicNotifyData::Post(owner, NotifyMessage::AnimationChanged,
                        LogicNotifyData::G(&owner, restarted ? request.name : m_PreAnimName, request.name,
                                           request.wrapMode, request.clearPrevious, request.fadeTime,
                                           restarted ? QueueMode::PlayNow : QueueMode::CompleteOthers));
}

void AnimationComponent::Switch(AnimationObject& owner, const Request& request) {
  // Saved now, because `EndPlay` overwrites `m_AnimName` and publishes this as the animation left.
  m_PreAnimName = m_AnimName;
  if (!BeginPlay(owner, m_AnimName, request)) return;
  if (const auto& animator = owner.GetAnimator()) {
    // The exchange returns the time of the last start. If that equals the present time, this is
    // the second start in the frame, and `Play` settles the first one's fade before beginning its
    // own.
    const bool secondInFrame = std::exchange(playTime, Time::time()) == Time::time();
    (secondInFrame ? Play : CrossFade)(animator, request.name, request.fadeTime);
  } else {
    owner.GetAnimation()->CrossFade(request.name, request.fadeTime);
  }
  EndPlay(owner, request, false);
}

void AnimationComponent::Restart(AnimationObject& owner, const Request& request) {
  // Stamped here too, so a switch later in the same frame counts as the second.
  playTime = Time::time();
  // `m_PreAnimName` stays untouched, so after a restart the way back still leads to the animation
  // before it.
  m_AnimName = request.name;
  if (!BeginPlay(owner, request.name, request)) return;
  if (const auto& animator = owner.GetAnimator()) {
    // Starts at time 0 without a fade; `fadeTime` matters only to the clip player below.
    animator->Play(request.name, 0.f);
    m_curAnimatorState = animator->currentState();
  } else {
    m_curQueuedAnimationState =
        owner.GetAnimation()->CrossFadeQueued(request.name, request.fadeTime, QueueMode::PlayNow);
  }
  EndPlay(owner, request, true);
}

bool AnimationComponent::HasEnded(const AnimationObject& owner) const {
  if (const auto& animator = owner.GetAnimator()) {
    // Through a fade, the state being left may be over; the one that was asked for is not.
    const AnimatorStateInfo next = animator->nextState();
    const AnimatorStateInfo state = next.fullPathHash != 0 ? next : animator->currentState();
    // Forwards the end lies above 1, backwards below 0: a backward play that has just begun at 1
    // is not over. A looping state never ends.
    return !state.loop && (animator->speed() < 0.f ? state.normalizedTime < 0.f : state.normalizedTime > 1.f);
  }
  // A restart, or being shown again, plays a copy of the state, which counts as playing.
  const auto& player = owner.GetAnimation();
  return player && m_CurAnimState && !m_CurAnimState->enabled() && !player->IsPlaying(m_AnimName);
}
