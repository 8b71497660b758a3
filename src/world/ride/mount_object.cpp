/*
 * Holds one mount model from loading to reuse. LoadModel takes a render root, attaching finds the
 * seat node and starts the animator, and OnLoadSuccess calls back so that the owner can hang the
 * body under a rider. Seat, clip name and speed are kept here and not in the model, so they can be
 * set before it arrives. At the end come Release, Destory and Recover, and ForgetBody drops what
 * belonged to the old body.
 */
#include "world/ride/mount_object.h"

#include "engine/scene/node.h"
#include "logic/animation/animation_component.h"
#include "logic/animation/animation_name.h"
#include "logic/model/game_object_pool.h"
#include "logic/mount/mount_point_manager.h"

using namespace Engine;

namespace {

constexpr std::string_view kRootType = "MountObject";

Ref<Node> FindBelow(const Ref<Node>& body, const std::string& name) {
  return body ? MountPointManager::Instance().FindChildTransform(body, name) : nullptr;
}

}  // namespace

MountObject::MountObject() : curAniName(EAnimationName::Stand1) {}

void MountObject::Init() { ModelObject::Init(); }

void MountObject::Release() {
  if (!IsRunning()) return;
  if (m_RenderObject) {
    m_RenderObject->SetActive(false);
    m_RenderObject->SetParent(nullptr, false);
  }
  ForgetBody();
  const bool canPool = m_modelData->bCanPool();
  ModelObject::Release();
  m_modelData->set_bCanPool(canPool);  // `Destory` still has to ask
}

void MountObject::Destory() {
  GiveBackRenderRoot(kRootType);
  ModelObject::Destory();
  ForgetBody();
}

void MountObject::Recover() {
  ForgetBody();
  curAniName = EAnimationName::Stand1;
  curAniSpeed = headOffSet = tailOffSet = stepSpeed = 0.f;
  isMount = false;
  SetSeat("", Vector3::zero);
  loadMountCallBack = nullptr;
}

void MountObject::LoadModel(const std::string& resPath) {
  if (!m_RenderObject) {
    m_RenderObject = GameObjectPool::Instance().GetGameObject(kRootType);
    m_RenderObject->SetActive(true);
  }
  ModelObject::LoadModel(resPath);
}

bool MountObject::OnLoadSuccess(const Ref<Object>& resObj) {
  // The callback may drop the last outside reference, and this one keeps the object alive until
  // the return.
  const Ref<MountObject> self = this;
  const bool attached = ModelObject::OnLoadSuccess(resObj);
  if (attached) loadMountCallBack.TryInvoke(*this);
  return attached;
}

void MountObject::SetAttachGameObject(const Ref<Node>& go) {
  // Runs before the base class swaps the body, while animator still points to the old one, whose
  // culling and speed are to be restored.
  ForgetBody();
  ModelObject::SetAttachGameObject(go);
  if (!m_RenderObject || !m_MainBody) return;
  HangBodyUnderRoot(Vector3::zero);
  mountTramfrom = FindBelow(m_MainBody, mountPoint);
  animator = m_MainBody->GetComponentInChildren<Animator>();
  if (animator) StartAnimator();
}

void MountObject::PlayAnimation(const std::string& name, float fadeTime) {
  curAniName = name;
  AnimationComponent::CrossFade(animator, curAniName, fadeTime);
}

void MountObject::Play(const std::string& name) {
  curAniName = name;
  if (CanAnimate()) animator->Play(curAniName);
}

void MountObject::SetAniSpeed(float speed) {
  curAniSpeed = speed;
  if (animator) animator->set_speed(speed);
}

void MountObject::ResetAnimator() {
  if (!CanAnimate()) return;
  animator->Play(EAnimationName::Stand1, 0.f);
  animator->Evaluate();
}

Vector3 MountObject::GetMpPoint(const std::string& mpName) {
  if (!m_MainBody || mpName.empty()) return Vector3::zero;
  const auto [entry, isNew] = dic_mpTransform.try_emplace(mpName);
  // A miss is stored as null, so the search is not repeated until ForgetBody clears the map.
  if (isNew) entry->second = FindBelow(m_MainBody, mpName);
  return entry->second ? entry->second->position() : Vector3::zero;
}

void MountObject::SetSeat(const std::string& point, const Vector3& offset) {
  mountPoint = point;
  mountPos = offset;
  mountTramfrom = FindBelow(m_MainBody, mountPoint);
}

Vector3 MountObject::SeatOffsetOf(const ModelObject& rider) const {
  if (!m_MainBody || !mountTramfrom || !rider.RenderGameObject()) return Vector3::zero;
  // Goes from the seat node's space to the world, then into the rider's root. With mountPos 0.2 up
  // and the node 1.1 above the root, neither being rotated or scaled, the result is 1.3 up.
  return rider.RenderGameObject()->InverseTransformPoint(mountTramfrom->TransformPoint(mountPos));
}

// Needs a loaded body, which is not checked here; OnMountLoaded tests for it first.
void MountObject::HangUnder(const ModelObject& rider) {
  set_Layer(rider.Layer());
  const Ref<Node> body = m_MainBody;
  body->SetParent(rider.RenderGameObject(), false);
  body->set_localPosition(Vector3::zero);
  body->set_localEulerAngles(Vector3::zero);
  isMount = true;
}

bool MountObject::CanAnimate() const { return animator && animator->node().activeInHierarchy(); }

void MountObject::StartAnimator() {
  animator->set_cullingMode(AnimatorCullingMode::AlwaysAnimate);  // the seat moves with the bones, seen or not
  // Read before SetAniSpeed overwrites it, so that ForgetBody can put it back.
  m_ownAnimatorSpeed = animator->speed();
  SetAniSpeed(curAniSpeed != 0.f ? curAniSpeed : m_ownAnimatorSpeed);
  AnimationComponent::CrossFade(animator, curAniName, 0.f);
}

void MountObject::ForgetBody() {
  if (animator) {
    animator->set_cullingMode(AnimatorCullingMode::CullUpdateTransforms);
    animator->set_speed(m_ownAnimatorSpeed);
  }
  animator = nullptr;
  mountTramfrom = nullptr;
  dic_mpTransform.clear();
}
