/*
 * Keeps the renderers of a model object's body on that object's layer. SetLayer and
 * OnMainBodyAttached both collect renderers with ReSetRandersObj and then write the layer with
 * RefreshLayer, in that order, since the second walks the list that the first has built. The
 * choice last made in SetLayer, refreshAll, decides in both steps which renderers count. When the
 * body is replaced or the owner released, the list is emptied.
 */
#include "logic/model/modle_layer_component.h"

#include "engine/scene/node.h"
#include "logic/material/mesh_renderers.h"

using Engine::Renderer;

namespace Logic::Component {

void ModleLayerComponent::Added() {
  const Ref<ModelObject> owner = Cast<ModelObject>(Owner());
  m_mo = owner;
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached, {this, &ModleLayerComponent::OnMainBodyAttached});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyReplace, {this, &ModleLayerComponent::ForgetRenderers});
  m_subscriptions.Add(*owner, NotifyMessage::SelfRelease, {this, &ModleLayerComponent::ForgetRenderers});
}

void ModleLayerComponent::Removed() {
  m_subscriptions.WithdrawAll();
  m_mo = nullptr;
  m_RendersObj.clear();
  refreshAll = false;
  // Last, since a recovered component may be used again and must hold nothing of this owner.
  Recovery(this);
}

void ModleLayerComponent::SetLayer(int layer, bool all) {
  refreshAll = all;
  const Ref<ModelObject> owner = m_mo.Lock();
  if (layer < 0 || !owner) return;
  if (owner->RenderGameObject()) owner->RenderGameObject()->set_layer(layer);
  if (owner->MainBody()) owner->MainBody()->set_layer(layer);
  // The root and the body took `layer` itself, but the renderers get owner->Layer(), so the owner
  // must hold the new value by now.
  ReSetRandersObj();
  RefreshLayer();
}

void ModleLayerComponent::OnMainBodyAttached(const Any&, const Any&) {
  const Ref<ModelObject> owner = m_mo.Lock();
  if (!owner || owner->Layer() < 0) return;
  ReSetRandersObj();
  RefreshLayer();
}

void ModleLayerComponent::ReSetRandersObj() {
  m_RendersObj.clear();
  const Ref<ModelObject> owner = m_mo.Lock();
  if (!owner || !owner->RenderGameObject() || !owner->MainBody()) return;
  for (const Ref<Renderer>& renderer : owner->MainBody()->GetComponentsInChildren<Renderer>(true)) {
    if (refreshAll || DrawsMesh(*renderer)) m_RendersObj.emplace_back(renderer);
  }
}

void ModleLayerComponent::RefreshLayer() {
  const int layer = m_mo ? m_mo->Layer() : -1;
  if (layer < 0) return;
  for (const Weak<Renderer>& link : m_RendersObj) {
    const Ref<Renderer> renderer = link.Lock();
    // Shadow casting is tested here and not while collecting, so the mode at the time of the
    // refresh counts.
    if (renderer && (refreshAll || renderer->shadowCastingMode() != Engine::ShadowCastingMode::Off)) {
      renderer->node().set_layer(layer);
    }
  }
}

void ModleLayerComponent::ForgetRenderers(const Any&, const Any&) { m_RendersObj.clear(); }

}  // namespace Logic::Component
