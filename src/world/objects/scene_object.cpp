/*
 * Runs a scene object through one use: model request, body arrival, measurement of the head,
 * release. `LoadModel` either loads at once or leaves a flag that `StartLoad` later clears. When
 * the body arrives through `SetAttachGameObject`, the head point is looked up and its height kept
 * in `HpPointDif`, from which the head queries work. Box measurements are read on demand and kept
 * until the next body. `Release` undoes all this in a fixed order, colliders first.
 */
#include "world/objects/scene_object.h"

#include <algorithm>

#include "core/log/log_system.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "logic/material/model_material_component.h"
#include "logic/mount/mount_point_manager.h"

using namespace Engine;

namespace {

constexpr float kHiddenHeadHeight = 2.f;

/// Half as wide as the model, so that a click between two neighbours picks neither.
void Fit(BoxCollider& box, const Bounds& bounds, const Node& origin) {
  box.set_center(bounds.center - origin.position());
  // `extents` are half sizes, so the y term is doubled and the others are not: extents of (0.5,
  // 0.9, 0.4) give a box of (0.5, 1.8, 0.4) for a model of (1, 1.8, 0.8).
  box.set_size({bounds.extents.x, 2.f * bounds.extents.y, bounds.extents.z});
}

}  // namespace

SceneObject::SceneObject() { m_eClass = "SceneObject"; }

void SceneObject::PostCreate(bool isToReady) { _isReadyLoad = isToReady; }

void SceneObject::Release() {
  // Holds a reference to itself, since the steps below may drop the last one held elsewhere while
  // members are still in use.
  const Ref<SceneObject> self = this;
  DestroyOwnColliders();
  CreatureObject::Release();
  DropActions(true);
  ResetFields();
}

void SceneObject::AddModelMaterialComponent() {
  CreatureObject::AddModelMaterialComponent();
  if (const auto materials = m_Mmc.Lock()) materials->set_IsAddWillRenderSc(true);
}

void SceneObject::LoadModel(const std::string& resPath) {
  ModelPath = resPath;
  _isStartLoad = true;
  // When loads must wait, only the flag stays set, and `SceneObjectManager::Update` starts the
  // load when its turn comes.
  if (!_isReadyLoad) StartLoad();
}

void SceneObject::StartLoad() {
  _isStartLoad = false;
  // The qualified call goes to the base loader. The override above would only mark the load as
  // waiting again.
  CreatureObject::LoadModel(ModelPath);
}

void SceneObject::SetAttachGameObject(const Ref<Node>& go) {
  // Must come before the base call, while the old body is still attached.
  DestroyOwnColliders();
  CreatureObject::SetAttachGameObject(go);
  // The head point belongs to the new body, so it is looked up before it is measured. Zeroing the
  // two box sizes below makes the next query read them from the new body.
  FindHeadPoint();
  RefershHpPointPos();
  boxHeight = 0.f;
  boxColliderSize = Vector3::zero;
}

void SceneObject::SetScale(const Vector3& vNewScale) {
  CreatureObject::SetScale(vNewScale);
  // Scaling the body moves the head point. The kept `boxHeight` needs no reset, as the scale is
  // applied when it is read.
  RefershHpPointPos();
}

void SceneObject::SetID(int iTableID, uint64_t iUniquely) {
  m_iTableID = iTableID;
  m_iUniquely = iUniquely;
}

void SceneObject::set_IsFight(bool fighting) {
  // Setting the same value again posts nothing. Listeners already see the new value.
  if (std::exchange(m_isFight, fighting) != fighting) Notify(FightChanged, this);
}

void SceneObject::set_HpMpName(const std::string& name) {
  m_HpName = name;
  if (name.empty()) HpPointDif = 0.f;
  // A name set before the body arrives is only stored; `SetAttachGameObject` does the lookup then.
  if (name.empty() || m_MainBody) FindHeadPoint();
  RefershHpPointPos();
}

void SceneObject::SetHeadToFootDistance(float height) { m_fHeadToFootDistance = height; }

void SceneObject::RefershHpPointPos() {
  if (!Visible()) {
    // A hidden object gets a fixed head height of 2 instead of a measured one. If it is visible
    // but has no head point, the last value stays.
    HpPointDif = -kHiddenHeadHeight;
  } else if (!m_HpName.empty() && m_hpTransform) {
    // With the object at y 10 and the head point at y 11.8 this is -1.8, and `GetHpPointPos`
    // subtracts it to get back to 11.8.
    HpPointDif = m_vWorldPostion.y - m_hpTransform->position().y;
  }
}

Vector3 SceneObject::GetHpPointPos() const { return Raised(-HpPointDif); }

float SceneObject::CalcHeadHeight(float maxHeight) {
  float height = m_fHeadToFootDistance;
  // The exact comparison works because the marker is only ever assigned, not calculated.
  if (height == kHeadHeightNotSet) {
    height = !m_HpName.empty() && m_hpTransform ? -HpPointDif : std::max(GetBoxCliderHeight(), 0.f);
  }
  // `kNoHeightCap` is the lowest float and fails the first test, so the height passes uncapped.
  // With a cap of 3.5, a height of 4.2 becomes 3.5 and one of 1.8 stays.
  return maxHeight > kNoHeightCap && maxHeight < height ? maxHeight : height;
}

Vector3 SceneObject::GetHeadPosition(bool) { return Raised(CalcHeadHeight(kNoHeightCap)); }
Vector3 SceneObject::GetHeadPosition2(bool) { return Raised(CalcHeadHeight(f_MaxHeadHeight)); }
void SceneObject::AskForHead() const {
  for (const void* field : {static_cast<const void*>(this), static_cast<const void*>(&m_vWorldPostion),
                            static_cast<const void*>(&HpPointDif), static_cast<const void*>(&m_HpName),
                            static_cast<const void*>(&m_fHeadToFootDistance), static_cast<const void*>(&boxHeight)}) {
    // Only a hint to the processor: it changes no state and no result.
    __builtin_prefetch(field);
  }
}

Vector3 SceneObject::GetHeadPositionByBoxClider() { return HeadPositionForBox(GetBoxCliderHeight()); }
Vector3 SceneObject::GetHeadPositionByBoxClider2() {
  return HeadPositionForBox(std::min(GetBoxCliderHeight(), f_MaxHeadHeight));
}

float SceneObject::GetBoxCliderHeight() {
  // Zero means not read yet, so without a box the lookup is repeated on each call.
  if (boxHeight == 0.f) {
    if (const auto box = BodyBox()) boxHeight = box->size().y;
  }
  // A y scale of 0 counts as 1. A box 1.8 high at scale 2 gives 3.6; `BoxColliderSize` leaves the
  // scale out.
  return boxHeight * (m_vWorldScale.y == 0.f ? 1.f : m_vWorldScale.y);
}

Vector3 SceneObject::BoxColliderSize() const {
  if (boxColliderSize == Vector3::zero) {
    if (const auto box = BodyBox()) boxColliderSize = box->size();
  }
  return boxColliderSize;
}

Bounds SceneObject::CalcRenderBounds(const Ref<Node>& gameObject) {
  if (!gameObject) return {};
  const auto renderers = gameObject->GetComponentsInChildren<Renderer>();
  // Starts from the first renderer, not from empty bounds, which would stretch the result to the
  // world's origin.
  Bounds all = renderers.empty() ? Bounds() : renderers.front()->bounds();
  for (size_t i = 1; i < renderers.size(); ++i) all.Encapsulate(renderers[i]->bounds());
  return all;
}

void SceneObject::AutoAddCollider() {
  // An existing box is kept, whoever added it.
  if (!MayHaveCollider() || BodyBox()) return;
  const Ref<BoxCollider> box = m_MainBody->AddComponent<BoxCollider>();
  // A negative layer leaves the body on the one it has.
  if (Layer() >= 0) m_MainBody->set_layer(Layer());
  OwnCollider(box);
  Fit(*box, CalcRenderBounds(m_MainBody), *m_RenderObject);
}

void SceneObject::ResetColliderSize() {
  if (const auto box = BodyBox(); box && MayHaveCollider()) Fit(*box, CalcRenderBounds(m_RenderObject), *m_MainBody);
}

float SceneObject::GetPosX() const { return m_vWorldPostion.x; }
float SceneObject::GetPosY() const { return m_vWorldPostion.y; }
float SceneObject::GetPosZ() const { return m_vWorldPostion.z; }

void SceneObject::GetPositionXYZ(float& x, float& y, float& z) const {
  x = m_vWorldPostion.x, y = m_vWorldPostion.y, z = m_vWorldPostion.z;
}

float SceneObject::GetForwardX() const { return GetForward().x; }
float SceneObject::GetForwardY() const { return GetForward().y; }
float SceneObject::GetForwardZ() const { return GetForward().z; }

void SceneObject::GetForwardXYZ(float& x, float& y, float& z) const {
  const Vector3 forward = GetForward();
  x = forward.x, y = forward.y, z = forward.z;
}

void SceneObject::RequestModel(bool isToReady, std::string_view kind) {
  // The flag must be set before `LoadModel` reads it. The qualified call keeps an override of
  // `PostCreate` that calls this method from being entered again.
  SceneObject::PostCreate(isToReady);
  LoadModel(ModelPath);
  if (ModelPath.empty()) LogSystem::LogError("Create {} model path is empty.table id is:{}", kind, m_iTableID);
}

void SceneObject::OwnCollider(const Ref<Collider>& collider) { m_ownColliders.push_back(collider); }

Ref<BoxCollider> SceneObject::BodyBox() const { return m_MainBody ? m_MainBody->GetComponent<BoxCollider>() : nullptr; }

// Both nodes are required, since fitting a box measures one and takes its origin from the other.
bool SceneObject::MayHaveCollider() const {
  return ClassType() != ELogicalClass::background && m_RenderObject && m_MainBody;
}

void SceneObject::DestroyOwnColliders() {
  for (const Ref<Collider>& collider : m_ownColliders) {
    if (collider) collider->DestroyNow();
  }
  m_ownColliders.clear();
}

void SceneObject::FindHeadPoint() {
  m_hpTransform = m_MainBody && !m_HpName.empty()
                      ? MountPointManager::Instance().FindChildTransform(m_MainBody, m_HpName)
                      : nullptr;
}

Vector3 SceneObject::Raised(float height) const { return m_vWorldPostion + Vector3(0.f, height, 0.f); }

// Without a usable box height, the set height or the head point decides.
Vector3 SceneObject::HeadPositionForBox(float height) { return height > 0.f ? Raised(height) : GetHeadPosition(false); }

// Writes the fields directly, not through the setters, so leaving a fight by release posts no
// "FightChanged".
void SceneObject::ResetFields() {
  m_iUniquely = m_iClientGUID = 0;
  m_iTableID = 0;
  ModelPath.clear();
  m_HpName.clear();
  m_hpTransform = nullptr;
  m_fHeadToFootDistance = kHeadHeightNotSet;
  f_MaxHeadHeight = kDefaultMaxHeadHeight;
  boxHeight = HpPointDif = StepSpeed = 0.f;
  boxColliderSize = Vector3::zero;
  fHighLightRate = fAlpha = 1.f;
  SceneVisible = true;
  m_isFight = _isReadyLoad = false;
  m_fMoveSpeed = kDefaultMoveSpeed;
  fRotateSpeed = kDefaultRotateSpeed;
}
