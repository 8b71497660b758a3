/*
 * Binds a flying creature's body to a mount model that loads on its own time. `SetModel` asks the
 * slot for the model; once that has arrived, the callback hangs it under the owner, posts
 * `SetMountEnd` and resumes the current animation. While both bodies exist and the model is to be
 * shown, `Update` activates it and returns ended one-shots to standing, and `LateUpdate` puts the
 * owner's body back on it.
 */
#include "world/ride/flying_component.h"

#include "engine/scene/node.h"
#include "logic/animation/animation_name.h"
#include "world/ride/ride_message.h"

using namespace Engine;

namespace {

constexpr float kFadeTime = 0.2f;

// During a cross-fade the state being faded in counts, so the outgoing clip near its end does not
// set off another change. A one-shot of 2 s passes after 1.9 s.
bool IsNearItsEnd(const Animator& animator) {
  const AnimatorStateInfo next = animator.nextState();
  const AnimatorStateInfo state = next.fullPathHash != 0 ? next : animator.currentState();
  return !state.loop && state.normalizedTime > 0.95f;
}

}  // namespace

void FlyingComponent::ClearMemory() { Clear(); }

void FlyingComponent::Added() {
  logicObj = Cast<AnimationObject>(Owner());
  curAniName = EAnimationName::Stand1;
}

void FlyingComponent::Update() {
  if (!IsCarrying()) return;
  const Ref<::MountObject> mount = mountObj.Get();
  if (!mount->MainBody()->activeSelf()) {
    mount->MainBody()->SetActive(true);
    mount->Play(curAniName);
  } else if (mount->animator && curAniName != EAnimationName::Stand1 && IsNearItsEnd(*mount->animator)) {
    PlayModelAni(EAnimationName::Stand1);
  }
}

void FlyingComponent::LateUpdate() {
  if (IsCarrying()) logicObj->ReapplyMainBodyPos();
}

void FlyingComponent::Removed() {
  logicObj = nullptr;
  // All fields are reset before `Recovery` gives the component back to the pool.
  m_isUse = m_isVisable = false;
  ReleaseModel();
  curAniName.clear();
  aniSpeed = 1.f;
  Recovery(this);
}

void FlyingComponent::SetModel(const std::string& res, const std::string& mountPoint, const Vector3& mountPos) {
  const bool wasInUse = std::exchange(m_isUse, true);
  if (res.empty()) {
    if (mountObj.Get()) RemoveModel();
    return;
  }
  if (!wasInUse) ReleaseModel();  // one that was left behind
  const Ref<::MountObject> mount = mountObj.GetOrTake({this, &FlyingComponent::OnMountLoaded});
  mount->SetSeat(mountPoint, mountPos);
  mount->LoadModel(res);
}

void FlyingComponent::SetModelVisable(bool visible) {
  m_isVisable = visible;
  if (const Ref<Node> body = mountObj.Body(); body && !visible) body->SetActive(false);
}

void FlyingComponent::RemoveModel() {
  m_isUse = m_isVisable = false;
  if (logicObj) logicObj->SetMainBodyPos(Vector3::zero);
  if (const Ref<Node> body = mountObj.Body()) body->SetParent(nullptr);
}

void FlyingComponent::ReleaseModel() { mountObj.Release(); }

void FlyingComponent::PlayModelAni(const std::string& name) {
  // The name is kept even while the model is hidden or still loading, so that `Update` or
  // `OnMountLoaded` can play it later.
  curAniName = name;
  if (const auto mount = mountObj.Get(); mount && m_isVisable) mount->PlayAnimation(curAniName, kFadeTime);
}

void FlyingComponent::SetAniSpeed(float speed) {
  aniSpeed = speed;
  if (const auto mount = mountObj.Get()) mount->SetAniSpeed(speed);
}

Vector3 FlyingComponent::CalcMainBodyPos() const {
  const Ref<::MountObject> mount = mountObj.Get();
  const Ref<AnimationObject> owner = logicObj.Lock();
  return mount && owner ? mount->SeatOffsetOf(*owner) : Vector3::zero;
}

void FlyingComponent::OnMountLoaded(::MountObject& mountObject) {
  const Ref<AnimationObject> owner = logicObj.Lock();
  if (!owner || !mountObject.MainBody()) return;
  mountObject.HangUnder(*owner);
  // Visibility may have been set while the model was loading, when there was no body to hide.
  SetModelVisable(m_isVisable);
  owner->Notify(RideMessage::SetMountEnd, &mountObject);
  PlayModelAni(curAniName);
}

bool FlyingComponent::IsCarrying() const { return m_isVisable && mountObj.Body() && logicObj && logicObj->MainBody(); }
