#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Fades, disables or lets pointers through everything at and below its node, nested canvases included.
class CanvasGroup : public Component {
 public:
  /// Multiplies down the tree. At 0 nothing below is drawn, though it still takes hits.
  PROPERTY float alpha() const { return m_alpha; }
  void set_alpha(float value);
  /// Without it the selectables below are disabled.
  PROPERTY bool interactable() const { return m_interactable; }
  void set_interactable(bool value);
  STORED bool blocksRaycasts = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshSelectables();

  STORED float m_alpha = 1.f;
  STORED bool m_interactable = true;
};

}  // namespace Engine
