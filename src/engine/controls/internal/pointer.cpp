/*
 * Turns the movement, presses and scrolling of one pointer into events for nodes. MoveTo stores
 * the position and what lies under it, and the other methods read that state, so it has to come
 * first. A press fixes which nodes get the release, click and drag, and Release sends the closing
 * events before it forgets them.
 */
#include "engine/controls/internal/pointer.h"

#include <algorithm>

namespace Engine {

using enum UiEvent;

void Pointer::MoveTo(const Vector2& position, const Vector2& delta, const RaycastResult& hit) {
  m_position = position;
  m_delta = delta;
  m_hit = hit;
}

void Pointer::Hover() {
  // The front of m_entered is the deepest node, so an equal hit means nothing was entered or left.
  if (m_entered.empty() ? !m_hit.node : m_entered.front() == m_hit.node) return;
  const std::vector<Ref<Node>> before = std::exchange(m_entered, {});
  for (Ref<Node> node = m_hit.node; node; node = node->parent()) m_entered.push_back(node);
  for (const Ref<Node>& node : before) {
    // Nodes in both chains hear nothing: moving between two children does not leave their parent.
    if (std::ranges::count(m_entered, node) == 0) Send(node, PointerExit);
  }
  for (const Ref<Node>& node : m_entered) {
    if (std::ranges::count(before, node) == 0) Send(node, PointerEnter);
  }
}

void Pointer::Press(EventSystem& system) {
  // Ends a press that is still open, without a click.
  Release(false);
  m_pressPosition = m_position;
  m_pressCamera = m_hit.camera;
  m_pressed = HandlerOf({PointerDown, PointerUp, PointerClick});
  m_clickTarget = HandlerOf({PointerClick});
  m_dragTarget = HandlerOf({UiEvent::Drag, BeginDrag, EndDrag});
  if (HandlerOf({Select}) != system.selected()) system.set_selected(nullptr);
  Send(m_dragTarget, DragPress);
  Send(m_pressed, PointerDown);
}

void Pointer::Drag(float threshold) {
  if (!m_dragTarget || m_delta == Vector2::zero) return;
  if (!m_dragging) {
    if (Vector2::Distance(m_position, m_pressPosition) < threshold) return;
    m_dragging = true;
    Send(m_dragTarget, BeginDrag);
    // Once a drag begins on another node, the pressed one gets its release early and can no longer
    // be clicked.
    if (m_pressed != m_dragTarget) {
      Send(m_pressed, PointerUp);
      m_pressed = m_clickTarget = nullptr;
    }
  }
  Send(m_dragTarget, UiEvent::Drag);
}

void Pointer::Release(bool mayClick) {
  Send(m_pressed, PointerUp);
  // A click needs the release to be over the same click handler as the press.
  if (mayClick && HandlerOf({PointerClick}) == m_clickTarget) Send(m_clickTarget, PointerClick);
  if (m_dragging) Send(m_dragTarget, EndDrag);
  // Cleared after the events, because Snapshot copies these fields into them.
  m_pressed = m_clickTarget = m_dragTarget = nullptr;
  m_dragging = false;
}

void Pointer::Lift(bool mayClick) {
  Release(mayClick);
  m_hit = {};
  Hover();
}

void Pointer::Scroll(const Vector2& notches) {
  const Ref<PointerEventData> data = Snapshot();
  data->scrollDelta = notches;
  EventSystem::Send(HandlerOf({UiEvent::Scroll}), UiEvent::Scroll, data);
}

Ref<PointerEventData> Pointer::Snapshot() const {
  Ref<PointerEventData> data = New<PointerEventData>();
  data->pointerId = m_id;
  // Negative ids are buttons: -1 gives 0 and -2 gives 1. Other ids count as button 0.
  data->button = m_id < 0 ? -1 - m_id : 0;
  data->position = m_position;
  data->pressPosition = m_pressPosition;
  data->delta = m_delta;
  data->dragging = m_dragging;
  data->pressEventCamera = m_pressCamera;
  data->pointerCurrentRaycast = m_hit;
  data->pointerPress = m_pressed;
  data->pointerDrag = m_dragTarget;
  return data;
}

void Pointer::Send(const Ref<Node>& node, UiEvent kind) const {
  if (node) EventSystem::Send(node, kind, Snapshot());
}

Ref<Node> Pointer::HandlerOf(std::initializer_list<UiEvent> kindsByPreference) const {
  for (const UiEvent kind : kindsByPreference) {
    if (Ref<Node> handler = EventSystem::FindHandler(m_hit.node, kind)) return handler;
  }
  return nullptr;
}

}  // namespace Engine
