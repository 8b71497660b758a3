/*
 * Turns presses and drags in the sliding area into a value from 0 to 1 and places the handle to
 * match. Pointer events pass through OnUiEvent to Press or FollowPointer, which work out a share
 * with Travel and hand it to set_value. Value changes end in Set, which snaps, redraws and then
 * tells listeners; only OnEnable writes the value directly, and quietly. Press leaves m_grabOffset
 * behind for the drags that follow it.
 */
#include "engine/controls/selection/scrollbar.h"

#include "engine/controls/internal/find_component.h"
#include "engine/controls/selection/internal/travel.h"

namespace Engine {

void Scrollbar::set_direction(SlideDirection value) {
  m_direction = value;
  UpdateVisuals();
}

void Scrollbar::set_size(float value) {
  m_size = Math::Clamp01(value);
  UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int value) {
  m_numberOfSteps = std::max(value, 0);
  // Setting the present value again snaps it to the new steps, and listeners hear of it if that
  // moves it.
  Set(m_value, true);
}

void Scrollbar::set_handle(const Ref<RectTransform>& value) {
  m_handle = value;
  if (value) set_targetGraphic(FindOn<Graphic>(value->node()));
  UpdateVisuals();
}

bool Scrollbar::Handles(UiEvent kind) const { return kind == UiEvent::Drag || Selectable::Handles(kind); }

void Scrollbar::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  // A listener reached through set_value may drop the last reference to this scrollbar, so one is
  // held until the call ends.
  const Ref<Scrollbar> self(this);
  if (kind != UiEvent::Drag) Selectable::OnUiEvent(kind, data);
  if (data->button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  if (kind == UiEvent::PointerDown) Press(*data);
  if (kind == UiEvent::Drag) FollowPointer(*data);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // A template stores its values as they are written, without the steps and the range.
  m_size = Math::Clamp01(m_size);
  m_value = Stepped(m_value);
  UpdateVisuals();
}

Ref<Graphic> Scrollbar::DefaultTargetGraphic() const {
  return m_handle ? Ref<Graphic>(FindOn<Graphic>(m_handle->node())) : Selectable::DefaultTargetGraphic();
}

void Scrollbar::DropReferences() {
  Selectable::DropReferences();
  m_handle = nullptr;
  m_onValueChanged.RemoveAllListeners();
}

float Scrollbar::Stepped(float value) const {
  const float clamped = Math::Clamp01(value);
  if (m_numberOfSteps < 2) return clamped;
  // Five steps have four gaps between them: 0.6 * 4 = 2.4 rounds to 2, which gives 0.5. Fewer than
  // two steps would leave no gap to divide by.
  const float gaps = static_cast<float>(m_numberOfSteps - 1);
  return Math::Round(clamped * gaps) / gaps;
}

void Scrollbar::Set(float value, bool notify) {
  const float next = Stepped(value);
  const bool changes = next != m_value;
  m_value = next;
  UpdateVisuals();
  if (changes && notify) m_onValueChanged.Invoke(m_value);
}

void Scrollbar::UpdateVisuals() {
  if (!m_handle) return;
  // The value runs over the room the handle leaves, so the handle stays inside the area: with size
  // 0.2, value 0.5 spans 0.4 to 0.6 and value 1 spans 0.8 to 1.
  const float start = m_value * (1.f - m_size);
  Travel(m_direction).Span(*m_handle, start, start + m_size);
}

void Scrollbar::Press(const PointerEventData& data) {
  // Cleared before any return, so that a drag after a press beside the handle doesn't use the
  // offset of an earlier grab.
  m_grabOffset = Vector2::zero;
  RectTransform* area = SlidingArea();
  Vector2 at;
  if (!area || !Travel::LocalPointer(*area, data, at)) return;
  const Travel travel(m_direction);
  const float handleLength = area->rect().size()[travel.axis()] * m_size;
  // SlidingArea gives an area only when there is a handle, so m_handle can be dereferenced here.
  if (Travel::Contains(*m_handle, data)) {
    m_grabOffset = travel.GrabOffset(*area, at, m_value, handleLength);
    return;
  }
  // A page is one step, or else the share in view.
  const float page = m_numberOfSteps >= 2 ? 1.f / static_cast<float>(m_numberOfSteps - 1) : std::max(m_size, 0.1f);
  const float pressed = travel.ShareAt(*area, at, handleLength);
  // The press itself is the limit, so a page never carries the value past it. With five steps a
  // page is 0.25: a press at 0.6 moves 0 to 0.25, while one at 0.1 is rounded back to 0 by Set.
  set_value(pressed > m_value ? std::min(m_value + page, pressed) : std::max(m_value - page, pressed));
}

void Scrollbar::FollowPointer(const PointerEventData& data) {
  RectTransform* area = SlidingArea();
  Vector2 at;
  if (!area || !Travel::LocalPointer(*area, data, at)) return;
  const Travel travel(m_direction);
  // Taking off the grab offset gives the point where the handle's middle belongs. The handle
  // length has to be worked out as in Press, or the handle would jump when the drag starts.
  set_value(travel.ShareAt(*area, at - m_grabOffset, area->rect().size()[travel.axis()] * m_size));
}

RectTransform* Scrollbar::SlidingArea() const {
  const Ref<Node> parent = m_handle ? m_handle->node().parent() : nullptr;
  return parent ? &RectTransform::Of(*parent) : nullptr;
}

}  // namespace Engine
