/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. OnUiEvent
 * sends a left press to Grab and a drag to FollowPointer, which turns the pointer into a share of
 * the travel area and then into a value. Setters that touch the value or its range go through Set,
 * which clamps, redraws and then notifies. The handle is placed at a point, not over a length, so
 * shares here are measured over the whole area with no handle length.
 */
#include "engine/controls/selection/slider.h"

#include <cmath>

#include "engine/controls/internal/find_component.h"
#include "engine/controls/selection/internal/travel.h"

namespace Engine {

void Slider::set_direction(SlideDirection value) {
  m_direction = value;
  UpdateVisuals();
}

void Slider::set_minValue(float value) {
  m_minValue = value;
  // The value is clamped again at once, so the order of range changes matters. With the default
  // range 0 to 1 and value 0, a minimum of 5 makes the range 1 to 5 and the value 1; a maximum of
  // 10 then makes it 5. Listeners are told of both changes.
  Set(m_value, true);
}

void Slider::set_maxValue(float value) {
  m_maxValue = value;
  Set(m_value, true);
}

void Slider::set_wholeNumbers(bool value) {
  m_wholeNumbers = value;
  Set(m_value, true);
}

float Slider::normalizedValue() const {
  if (Math::Approximately(m_minValue, m_maxValue)) return 0.f;
  return Math::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::set_normalizedValue(float value) { set_value(Math::Lerp(m_minValue, m_maxValue, value)); }

void Slider::set_fill(const Ref<RectTransform>& value) {
  m_fill = value;
  UpdateVisuals();
}

void Slider::set_handle(const Ref<RectTransform>& value) {
  m_handle = value;
  if (value) set_targetGraphic(FindOn<Graphic>(value->node()));
  UpdateVisuals();
}

bool Slider::Handles(UiEvent kind) const { return kind == UiEvent::Drag || Selectable::Handles(kind); }

void Slider::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  // Listeners run inside this call and may let go of the slider, so it holds itself until the end.
  const Ref<Slider> self(this);
  if (kind != UiEvent::Drag) Selectable::OnUiEvent(kind, data);
  if (data->button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  if (kind == UiEvent::PointerDown) Grab(*data);
  if (kind == UiEvent::Drag) FollowPointer(*data);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // A template stores the value as it is written, without the range.
  m_value = Clamped(m_value);
  UpdateVisuals();
}

Ref<Graphic> Slider::DefaultTargetGraphic() const {
  return m_handle ? Ref<Graphic>(FindOn<Graphic>(m_handle->node())) : Selectable::DefaultTargetGraphic();
}

void Slider::DropReferences() {
  Selectable::DropReferences();
  m_fill = m_handle = nullptr;
  m_onValueChanged.RemoveAllListeners();
}

float Slider::Clamped(float value) const {
  // The ends are sorted for clamping only. The share keeps the order given: with a minimum of 10
  // and a maximum of 0, share 0 stands for 10.
  const float low = std::min(m_minValue, m_maxValue), high = std::max(m_minValue, m_maxValue);
  const float clamped = Math::Clamp(value, low, high);
  if (!m_wholeNumbers) return clamped;
  // Rounding may step past an end that is not whole: the nearest whole number inside takes its place, and a range
  // with none inside keeps the end.
  float whole = Math::Round(clamped);
  // In 0.4 to 2.6, the low end rounds to 0 and is moved to 1, and the high end rounds to 3 and is
  // moved to 2. In 0.2 to 0.8 no whole number fits, and the last clamp gives 0.2.
  if (whole < low) whole = std::ceil(low);
  if (whole > high) whole = std::floor(high);
  return Math::Clamp(whole, low, high);
}

void Slider::Set(float value, bool notify) {
  const float next = Clamped(value);
  const bool changes = next != m_value;
  m_value = next;
  UpdateVisuals();
  if (changes && notify) m_onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals() {
  const Travel travel(m_direction);
  const float share = normalizedValue();
  if (m_fill) {
    Image* image = FindOn<Image>(m_fill->node());
    const bool isFilled = image && image->type() == ImageType::Filled;
    if (isFilled) image->set_fillAmount(share);
    // A filled image already cuts itself to the share. Shrinking its anchors too would apply the
    // share twice, so that 0.5 showed only a quarter.
    travel.Span(*m_fill, 0.f, isFilled ? 1.f : share);
  }
  // Both anchors meet at the share, so the handle gets no length from the area along the axis.
  if (m_handle) travel.Span(*m_handle, share, share);
}

void Slider::Grab(const PointerEventData& data) {
  m_grabOffset = Vector2::zero;
  RectTransform* area = TravelArea();
  Vector2 at;
  if (m_handle && area && Travel::Contains(*m_handle, data) && Travel::LocalPointer(*area, data, at)) {
    // Taking hold of the handle doesn't change the value; the offset keeps the handle from jumping
    // to the pointer on the first drag.
    m_grabOffset = Travel(m_direction).GrabOffset(*area, at, normalizedValue());
  } else {
    FollowPointer(data);
  }
}

void Slider::FollowPointer(const PointerEventData& data) {
  RectTransform* area = TravelArea();
  Vector2 at;
  if (!area || !Travel::LocalPointer(*area, data, at)) return;
  // The share goes through the range and then Set, so with whole numbers from 0 to 10 a share of
  // 0.34 becomes 3.4 and then 3.
  set_normalizedValue(Travel(m_direction).ShareAt(*area, at - m_grabOffset));
}

RectTransform* Slider::TravelArea() const {
  // With no handle, the fill's parent serves, so a slider that has only a fill can still be
  // dragged.
  const Ref<RectTransform>& moved = m_handle ? m_handle : m_fill;
  const Ref<Node> parent = moved ? moved->node().parent() : nullptr;
  return parent ? &RectTransform::Of(*parent) : nullptr;
}

}  // namespace Engine
