/*
 * Gives a part a render root that exists before its model and carries mount and scale, with the
 * loaded body hung below it. `LoadModel` queues a path, `StartLoad` loads it, and `OnLoadSuccess`
 * attaches the body and tells the wearer. `Release` undoes all this so that the part can be used
 * again.
 */
#include "logic/part/exchange_part_object.h"

#include "engine/animation/clip_player.h"
#include "logic/model/game_object_pool.h"
#include "logic/mount/internal/placing.h"
#include "logic/utility/layers.h"
#include "logic/utility/physics_util.h"

using Engine::Node;

namespace Part {

void ExchangePartObject::Release() {
  // Makes a second release harmless.
  if (!IsRunning()) return;
  // Layer and mount are undone first, while body and root still belong to the part.
  ResetMainBodyLayer();
  MountPoint::Unhang(m_RenderObject);
  partName.clear();
  mountID.clear();
  resPath.clear();
  isMatchMain = isSetSucc = m_runLoad = false;
  loadPartCallBack = nullptr;
  ani = nullptr;
  ModelObject::Release();
}

void ExchangePartObject::Destory() {
  GiveBackRenderRoot(kNodeType);
  ModelObject::Destory();
}

void ExchangePartObject::LoadModel(const std::string& path) {
  if (!m_RenderObject) m_RenderObject = GameObjectPool::Instance().GetGameObject(kNodeType);
  m_RenderObject->SetActive(true);
  // A second call before the load starts just replaces the path, so only the latest model is
  // loaded.
  resPath = path;
  m_runLoad = true;
}

void ExchangePartObject::StartLoad() {
  m_runLoad = false;  // first, since the load's callbacks may ask for the next one
  ModelObject::LoadModel(resPath);
}

bool ExchangePartObject::OnLoadSuccess(const Ref<Object>& resObj) {
  // Still meets the old body, before the base call attaches another.
  ResetMainBodyLayer();
  const bool attached = ModelObject::OnLoadSuccess(resObj);
  // Called even if nothing was attached, so the receiver has to test for a body.
  loadPartCallBack.TryInvoke(*this);
  return attached;
}

void ExchangePartObject::SetAttachGameObject(const Ref<Node>& go) {
  ModelObject::SetAttachGameObject(go);
  ani = m_MainBody ? m_MainBody->GetComponent<Engine::ClipPlayer>() : nullptr;
  if (ani) {
    // A pooled body comes with the speed of its last wearer.
    for (const Ref<Engine::ClipState>& state : ani->states()) state->set_speed(1.f);
  }
  HangBodyUnderRoot(Vector3::zero);
  if (m_RenderObject) m_RenderObject->set_localScale(Vector3::one * scale);
}

void ExchangePartObject::OnAttachMainBodyReplace(const Any&, const Any&) { MountPoint::Unhang(m_RenderObject); }

void ExchangePartObject::ResetMainBodyLayer() {
  PhysicsUtil::SetLayerRecursively(m_MainBody, ELayerName::GetLayerByName(ELayerName::JueSe));
}

Ref<Node> ExchangePartObject::FindChildTransform(const Ref<Node>& transform, std::string_view name, int level) const {
  if (!transform || name.empty()) return nullptr;
  if (transform->name() == name) return transform;
  // A call at level 3 still visits the children, at level 4; a call at level 4 tests only its own
  // node.
  for (int i = 0; level <= 3 && i < transform->childCount(); ++i) {
    if (Ref<Node> found = FindChildTransform(&transform->GetChild(i), name, level + 1)) return found;
  }
  return nullptr;
}

}  // namespace Part
