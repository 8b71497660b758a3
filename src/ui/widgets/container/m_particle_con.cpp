/*
 * Shifts the renderers below the container by its sort order, working from the order each had when
 * collected. `Collect` runs on first need and then holds its result until `OnChildrenChange`
 * resets it, so the order and layer refreshes work on the same list.
 */
#include "ui/widgets/container/m_particle_con.h"

#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

namespace UI::MUI {

void MParticleCon::Collect() {
  if (m_rendererChecked) return;
  // Set even when no renderer is found, so an empty subtree is not searched again on each refresh.
  m_rendererChecked = true;
  m_rendererComps.clear();
  for (const Ref<Engine::Renderer>& renderer : node().GetComponentsInChildren<Engine::Renderer>(true)) {
    m_rendererComps.push_back({renderer, renderer->sortingOrder()});
  }
}

std::vector<Ref<Engine::Renderer>> MParticleCon::rendererComps() {
  Collect();
  std::vector<Ref<Engine::Renderer>> renderers;
  renderers.reserve(m_rendererComps.size());
  for (const Lifted& lifted : m_rendererComps) renderers.push_back(lifted.renderer.Lock());
  return renderers;
}

void MParticleCon::RefreshSelfRendererOrder() {
  MRenderLayer::RefreshSelfRendererOrder();
  Collect();
  if (m_rendererComps.empty()) return;
  // With a base order of 2 and a sort order of 100 the renderer gets 112; if the sort order
  // becomes 200 it gets 212, since the base is used again.
  const int offset = sortOrder() + 10;
  for (const Lifted& lifted : m_rendererComps) {
    if (const Ref<Engine::Renderer> renderer = lifted.renderer.Lock())
      renderer->set_sortingOrder(lifted.baseOrder + offset);
  }
  m_last_sortOrder = offset;
}

void MParticleCon::ClearLastOrder() {
  for (const Lifted& lifted : m_rendererComps) {
    if (const Ref<Engine::Renderer> renderer = lifted.renderer.Lock()) renderer->set_sortingOrder(lifted.baseOrder);
  }
}

void MParticleCon::OnChildrenChange() {
  // The base orders must be back before collecting again. Otherwise the 112 of a lifted renderer
  // would be remembered as its base and lifted a second time.
  ClearLastOrder();
  m_rendererChecked = false;
  m_rendererComps.clear();
  RefreshRendererOrder();
}

void MParticleCon::RefreshSelfRendererLayer(int layerid) {
  Collect();
  for (const Lifted& lifted : m_rendererComps) {
    if (const Ref<Engine::Renderer> renderer = lifted.renderer.Lock()) renderer->set_sortingLayerID(layerid);
  }
}

void MParticleCon::DropReferences() {
  m_rendererComps.clear();
  MRenderLayer::DropReferences();
}

}  // namespace UI::MUI
