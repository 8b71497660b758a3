/*
 * Gives roles their shadows according to the current level: blobs from `TYPE_SPHEREAO` up, and
 * from `TYPE_PROJECTOR` up a projected silhouette for the local player in place of its blob. New
 * roles come in through the messages that `init` subscribes to, and existing ones through
 * `RefreshData`. Both ways lead to `CheckNeedAddShadowPanelCom`, which hands the role to
 * `OnLoadMainBody` at once or when its body is attached.
 */
#include "world/look/shadow_manager.h"

#include "core/message/logical_message_notify.h"
#include "core/message/notify_message.h"
#include "effect/shadow/shadow_projector_controller.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/lighting/light.h"
#include "engine/scene/node.h"
#include "logic/material/model_material_component.h"
#include "logic/utility/layers.h"
#include "world/objects/logic_object_manager.h"

using namespace Engine;

namespace {

// Values of `RoleObject::shadowType`.
constexpr int kNoShadow = 0;
constexpr int kStaticShadow = 2;

ShadowProjectorController& Silhouette() { return ShadowProjectorController::Instance(); }

}  // namespace

// A layer's number, while the three below are bit masks.
int ShadowManager::layerHero() { return ELayerName::GetLayerByName(ELayerName::Gantry); }
int ShadowManager::cameraCullingMask() { return ELayerName::MaskOf(ELayerName::Gantry); }
int ShadowManager::layerFloor() { return ELayerName::MaskOf(ELayerName::Floor); }
// Everything but the floor, so the silhouette falls on nothing else.
int ShadowManager::projectorIgnoreLayers() { return ~layerFloor(); }

ShadowManager::ShadowManager() : shadowShader(Shader::Find("Nolk/Scene/ShadowCollision")) {}

void ShadowManager::init() {
  Silhouette().init(cameraCullingMask(), projectorIgnoreLayers());
  for (const auto message : {ELogicalMessageType::CreateNPCOrMonster, ELogicalMessageType::CreatePlayer}) {
    LogicalMessageNotify::Instance().AddNotify(message, {this, &ShadowManager::CreateRole});
  }
}

// Refreshes only on a real change. Without a light, the angle and strength of the last one are
// used again.
void ShadowManager::SetLevel(int level) {
  if (std::exchange(m_CurLevel, level) != level) RefreshData(nullptr);
}

void ShadowManager::Open(const Ref<Light>& light) { RefreshData(light); }

// Leaves the level as it is, so setting the same level again doesn't bring the shadows back;
// `Open` does.
void ShadowManager::Close() {
  Silhouette().set_IsActive(false);
  BlobShadows::set_enabled(false);
}

void ShadowManager::RefreshData(const Ref<Light>& light) {
  Silhouette().set_IsActive(m_CurLevel >= TYPE_PROJECTOR);
  if (m_CurLevel >= TYPE_PROJECTOR) {
    if (light) {
      projectorAngle = light->node().localEulerAngles();
      factor = light->shadowStrength();
    }
    Silhouette().SetData(projectorAngle, factor, bulerWidth);
  }
  // Below this level the shared switch turns the blobs off, and the components stay on their
  // bodies for a later rise.
  BlobShadows::set_enabled(m_CurLevel >= TYPE_SPHEREAO);
  if (m_CurLevel < TYPE_SPHEREAO) return;
  const LogicObjectManager& objects = LogicObjectManager::Instance();
  for (int i = 0; i < objects.GetObjectCount(); ++i) {
    CheckNeedAddShadowPanelCom(Cast<RoleObject>(objects.GetObjectAt(i)), true);
  }
}

void ShadowManager::SetProjetorMat(const Ref<Material>& material) { Silhouette().set_projectMaterial(material); }
void ShadowManager::SetFsShadowMat(const Ref<Material>& material) { BlobShadows::set_material(material); }
void ShadowManager::SetShadowTexture(const Ref<Texture>& texture) { BlobShadows::set_texture(texture); }

void ShadowManager::CreateRole(const Any& value, const Any&) {
  CheckNeedAddShadowPanelCom(value.AsObject<RoleObject>(), false);
}

// `checkRemove` is for roles that may already be waiting for their body from an earlier pass;
// removing the callback first keeps it from being registered twice.
void ShadowManager::CheckNeedAddShadowPanelCom(const Ref<RoleObject>& role, bool checkRemove) {
  if (!role) return;
  // The silhouette's camera is given only this layer in `init`, so the player must be on it to be
  // drawn. This comes before the test of `shadowType`, so it holds for a player without a shadow
  // too.
  if (HasSilhouette(*role)) role->set_Layer(layerHero());
  if (m_CurLevel < TYPE_SPHEREAO || role->shadowType == kNoShadow) return;
  if (role->MainBody()) return OnLoadMainBody(role, {});
  const LogicalMessageNotifyCallback onBody(this, &ShadowManager::OnLoadMainBody);
  if (checkRemove) role->RemoveNotify(NotifyMessage::MainBodyAttached, onBody);
  role->AddNotify(NotifyMessage::MainBodyAttached, onBody);
}

// Runs directly for a role that has its body, or as the callback for `MainBodyAttached`.
void ShadowManager::OnLoadMainBody(const Any& value, const Any&) {
  const Ref<RoleObject> role = value.AsObject<RoleObject>();
  if (!role) return;
  const Ref<Node> body = role->MainBody();
  // The callback stays registered on this branch, so a body attached later sets the target again.
  // The blob is disabled so that the player doesn't have two shadows.
  if (HasSilhouette(*role)) {
    Silhouette().target = role->RenderGameObject();
    if (const auto blob = body ? body->GetComponent<BlobShadow>() : nullptr) blob->set_enabled(false);
  } else if (body && body->activeInHierarchy()) {
    // A body may have a blob already, from another level or another owner.
    const auto blob = body->GetOrAddComponent<BlobShadow>();
    blob->groundMask = layerFloor();
    blob->isStatic = role->shadowType == kStaticShadow;
    blob->set_enabled(true);
    // The blob is in place, so the role need not be watched any longer. With a missing or inactive
    // body this isn't reached, and a waiting callback stays.
    role->RemoveNotify(NotifyMessage::MainBodyAttached, {this, &ShadowManager::OnLoadMainBody});
  }
}

// The bounds of the first live renderer found, not of the whole role; default bounds when there is
// none.
Bounds ShadowManager::GetRoleBounds(RoleObject& role) const {
  const auto materials = role.ModelMaterialComp();
  if (!materials) return {};
  for (const auto& [renderer, originals] : materials->OrignalMatData()->items()) {
    if (renderer) return renderer->bounds();
  }
  return {};
}

// Compares identity, so without a local player the null pointer matches no role.
bool ShadowManager::HasSilhouette(const RoleObject& role) const {
  return m_CurLevel >= TYPE_PROJECTOR && PlayerObject::LocalPlayer().get() == &role;
}
