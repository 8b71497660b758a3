/*
 * Runs the UI's models from load to destruction. `CreateObjectByPath` lists a new object and
 * starts its load; the arriving model comes in through `SetAttachGameObject`, which runs the
 * creation callback and then shows the model. Layer and position are kept in the object itself, so
 * both can be set before there is a render object. Releasing only ends an object's run: the
 * manager's `Update` later finds it in its walk, files it and destroys it at the start of its next
 * call.
 */
#include "ui/game/ui_animation_object.h"

#include <utility>

#include "core/frame/updater_manager.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "engine/scene/node.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/utility/layers.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "world/objects/role_object.h"

namespace {

/// The layer that the UI's model cameras draw: the screen's, or the default name before there is a screen.
int UISceneLayer() {
  const Ref<UIGScreenMgr> screen = GIU::screenMgr;
  return ELayerName::GetLayerByName(screen ? screen->uiSceneLayerName : std::string(ELayerName::UIScene));
}

}  // namespace

// ----- UIAnimationObject

UIAnimationObject::UIAnimationObject() { m_eClass = ELogicalClass::UIObject; }

void UIAnimationObject::Init() {
  set_AnimComp(New<ActionAnimationComp>());
  SceneObject::Init();
}

// A call without a callback leaves an earlier one stored, and an empty parameter does not clear an
// earlier parameter.
void UIAnimationObject::PostCreate(const Ref<RoleObject>& role, const std::string& modelPath,
                                   const CreateUIAnimationCallBack& callback, const Any& parem) {
  m_AttachRole = role;
  if (callback) {
    m_CreateUIAnimationCallBack = callback;
    if (!parem.empty()) m_CreateUIAnimationCallBackParem = parem;
  }
  // Hidden before the load is asked for, since the model may be attached inside `LoadModel`;
  // hiding afterwards would undo the showing done there.
  set_Visible(false);
  m_ModelPath = modelPath;
  // Not ready to wait: the model is asked for now.
  SceneObject::PostCreate(false);
  LoadModel(modelPath);
}

void UIAnimationObject::SetAttachGameObject(const Ref<Engine::Node>& go) {
  // Keeps the object alive to the end of the method even if the callback drops the last outside
  // reference.
  const Ref<UIAnimationObject> self = this;
  SceneObject::SetAttachGameObject(go);
  if (m_CreateUIAnimationCallBack && m_RenderObject) {
    // One shot: cleared before the call, which may create, place or release models.
    const CreateUIAnimationCallBack callback = std::exchange(m_CreateUIAnimationCallBack, {});
    const Any parem = std::exchange(m_CreateUIAnimationCallBackParem, {});
    callback(parem, self);
    // The callback released the object: showing it or setting its layer now would undo part of
    // that release.
    if (!IsRunning()) return;
  }
  // This comes after the callback, so a layer that the callback chose is replaced by the UI's
  // model layer.
  set_Visible(true);
  SetLayer(UISceneLayer());
}

int UIAnimationObject::Layer() const { return m_Layer; }

void UIAnimationObject::set_Layer(int layer) {
  // Remembered even without a render object, so `Layer` reports it although no node has been
  // changed yet.
  m_Layer = layer;
  if (!m_RenderObject) return;
  for (const Ref<Engine::Renderer>& renderer : m_RenderObject->GetComponentsInChildren<Engine::Renderer>(true)) {
    renderer->node().set_layer(layer);
  }
}

void UIAnimationObject::SetLayer(int layer) { set_Layer(layer); }

Ref<Engine::Node> UIAnimationObject::UIModelLight() {
  if (!m_UIModelLight) m_UIModelLight = New<Engine::Node>("UIModelLight");
  return m_UIModelLight;
}

// A node handed in here is destroyed by `Release`, just like one made on first read.
void UIAnimationObject::set_UIModelLight(const Ref<Engine::Node>& light) { m_UIModelLight = light; }

void UIAnimationObject::SetAttachRole(const Ref<RoleObject>& role) { m_AttachRole = role; }

void UIAnimationObject::SetActivety(bool active) {
  if (m_RenderObject) m_RenderObject->SetActive(active);
}

// Without a render object the point is only stored; `SetRenderObjParent` uses it later.
void UIAnimationObject::SetPosition(const Vector3& position) {
  if (position == m_vWorldPostion) return;
  m_vWorldPostion = position;
  m_needChangePos = true;
  if (m_RenderObject) m_RenderObject->set_localPosition(position);
}

void UIAnimationObject::SetRenderObjParent(const Ref<Engine::Node>& parent) {
  if (!m_RenderObject) return;
  m_RenderObject->SetParent(parent);
  // Set after the parent, because the stored point is relative to the new parent.
  m_RenderObject->set_localPosition(m_vWorldPostion);
}

void UIAnimationObject::ResetOrder() {
  if (!m_RenderObject) return;
  for (const Ref<Engine::SkinnedMeshRenderer>& mesh :
       m_RenderObject->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
    mesh->set_sortingOrder(0);
  }
}

Vector3 UIAnimationObject::GetObjPosition() const { return m_vWorldPostion; }

void UIAnimationObject::CloseRefreleProbe() { m_bCloseReflection = true; }

void UIAnimationObject::Update() {
  SceneObject::Update();
  // A position set before or during the base update counts as new until here, then no longer.
  m_needChangePos = false;
}

void UIAnimationObject::Release() {
  if (!IsRunning()) return;
  const Ref<UIAnimationObject> self = this;
  // Done before the base release, because `set_Layer` reaches the renderers only through the
  // render object.
  SetLayer(ELayerName::GetLayerByName(ELayerName::JueSe));
  SceneObject::Release();
  m_AttachRole = nullptr;
  m_CreateUIAnimationCallBack = {};
  m_CreateUIAnimationCallBackParem = {};
  // The member is emptied first, so nothing that runs during the destruction can reach the dying
  // node through it.
  if (const Ref<Engine::Node> light = std::exchange(m_UIModelLight, nullptr)) light->DestroyNow();
}

// ----- UIAnimationObjMgr

UIAnimationObjMgr::UIAnimationObjMgr() {
  Updater::UpdaterManager::RegisterStandingUpdater({this, &UIAnimationObjMgr::Update}, "UIAnimationObjMgr");
}

Ref<UIAnimationObject> UIAnimationObjMgr::CreateObjectByPath(
    const std::string& modelPath, const UIAnimationObject::CreateUIAnimationCallBack& callback, const Any& parem,
    const Any& noPool) {
  const Ref<UIAnimationObject> obj = New<UIAnimationObject>();
  obj->Init();
  // After `Init`, which makes every new object poolable.
  obj->MData().set_bCanPool(noPool.empty() && m_CanPool);
  obj->MData().set_bCreateImmd(m_CreateImmd);
  // Listed first, so that a callback that runs inside the load already finds it.
  m_list.push_back(obj);
  obj->PostCreate(nullptr, modelPath, callback, parem);
  return obj;
}

void UIAnimationObjMgr::RemoveObject(const Ref<UIAnimationObject>& obj) {
  // The list is left untouched, so a call from within the walk in `Update` cannot shift its
  // indices.
  if (obj) obj->Release();
}

void UIAnimationObjMgr::Update() {
  // Destroying and updating may run scripts that create or remove models: each walk takes its entries by index.
  const std::vector<Ref<UIAnimationObject>> removes = std::exchange(m_removes, {});
  // A model filed in frame 10's walk is erased and destroyed here in frame 11. Working on the
  // exchanged list leaves `m_removes` free to change meanwhile.
  for (const Ref<UIAnimationObject>& obj : removes) {
    std::erase(m_list, obj);
    obj->Destory();
  }
  // The size is read again on each pass, so a model created during the walk is visited in the same
  // frame.
  for (size_t i = 0; i < m_list.size(); ++i) {
    // A copy, not a reference: a model created inside `Update` may make the vector move its
    // entries.
    const Ref<UIAnimationObject> obj = m_list[i];
    if (obj->State() == ModelObjectState::Destory) {
      if (std::find(m_removes.begin(), m_removes.end(), obj) == m_removes.end()) m_removes.push_back(obj);
    } else {
      obj->Update();
    }
  }
}
