/*
 * Keeps the group's alpha between 0 and 1 and has the selectables below look at their state again
 * when its interactable flag changes or starts or stops counting. Switching it also marks hit
 * targets stale.
 */
#include "engine/controls/canvas/canvas_group.h"

#include "engine/controls/events/selectable.h"
#include "engine/controls/internal/hit_test.h"

namespace Engine {

void CanvasGroup::set_alpha(float value) { m_alpha = Math::Clamp01(value); }

void CanvasGroup::set_interactable(bool value) {
  if (std::exchange(m_interactable, value) != value) RefreshSelectables();
}

void CanvasGroup::OnEnable() {
  HitTargets::MarkAllStale();
  if (!m_interactable) RefreshSelectables();
}

void CanvasGroup::OnDisable() {
  HitTargets::MarkAllStale();
  // In an inactive hierarchy the refresh would do nothing, as RefreshState returns early there.
  if (!m_interactable && node().activeInHierarchy()) RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
  for (const Ref<Selectable>& selectable : node().GetComponentsInChildren<Selectable>()) {
    if (selectable) selectable->RefreshState();
  }
}

}  // namespace Engine
