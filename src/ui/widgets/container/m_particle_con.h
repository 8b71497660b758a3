#pragma once

#include <vector>

#include "ui/widgets/container/m_render_layer.h"

namespace Engine {
class Renderer;
}

namespace UI::MUI {

/// Lifts the engine renderers below it (particles, meshes) into the UI's order: each draws at the order it was made
/// with, plus the container's sort order and 10, so that effects show just above the panel they sit in. Each
/// renderer's own order is remembered when the container first collects them, so refreshing any number of times
/// never adds the offset twice.
class MParticleCon : public MRenderLayer {
 public:
  MParticleCon() : MRenderLayer(UiTypeEnmu::particlecon) { SetCanBeQuickFound(true); }

  /// Every renderer below, inactive ones too, collected on first read.
  PROPERTY virtual std::vector<Ref<Engine::Renderer>> rendererComps();
  /// For a caller that added or removed renderers below: they are collected again and ordered.
  virtual void OnChildrenChange();
  /// Puts each renderer back at the order it was made with.
  void ClearLastOrder();
  /// The offset last applied: the sort order plus 10.
  PROPERTY int lastSortOrder() const { return m_last_sortOrder; }
  void RefreshSelfRendererOrder() override;
  void RefreshSelfRendererLayer(int layerid) override;

 protected:
  void DropReferences() override;

 private:
  struct Lifted {
    Weak<Engine::Renderer> renderer;
    int baseOrder = 0;
  };
  void Collect();

  bool m_rendererChecked = false;
  std::vector<Lifted> m_rendererComps;
  int m_last_sortOrder = 0;
};

}  // namespace UI::MUI
