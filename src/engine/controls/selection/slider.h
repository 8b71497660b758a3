#pragma once

#include "engine/controls/events/selectable.h"
#include "engine/controls/selection/slide_direction.h"

namespace Engine {

/// A value in a range, set by dragging a handle along its travel area, the handle's parent. A press away from the
/// handle jumps it there; a press on it keeps the point where it was taken. The fill stretches from the start to the
/// value. Both are placed by their anchors alone, so their size deltas and positions remain the caller's margins.
class Slider : public Selectable {
 public:
  PROPERTY SlideDirection direction() const { return m_direction; }
  void set_direction(SlideDirection value);
  /// A range given the wrong way round is used the right way round.
  PROPERTY float minValue() const { return m_minValue; }
  void set_minValue(float value);
  PROPERTY float maxValue() const { return m_maxValue; }
  void set_maxValue(float value);
  /// Rounds the value to whole numbers.
  PROPERTY bool wholeNumbers() const { return m_wholeNumbers; }
  void set_wholeNumbers(bool value);

  /// Always in the range. Writing it tells `onValueChanged` when it changes.
  PROPERTY float value() const { return m_value; }
  void set_value(float value) { Set(value, true); }
  void SetValueQuietly(float value) { Set(value, false); }
  /// The value as a share of the range; 0 when the range is empty.
  PROPERTY float normalizedValue() const;
  void set_normalizedValue(float value);

  /// Stretched from the start to the value. A filled image is filled to it instead, and stretched over the area.
  PROPERTY const Ref<RectTransform>& fill() const { return m_fill; }
  void set_fill(const Ref<RectTransform>& value);
  /// Setting it makes the handle's graphic the target graphic.
  PROPERTY const Ref<RectTransform>& handle() const { return m_handle; }
  void set_handle(const Ref<RectTransform>& value);

  /// With the new value.
  PROPERTY Event<void(float)>& onValueChanged() { return m_onValueChanged; }

  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  void OnEnable() override;
  void DropReferences() override;
  /// The handle's, so that a template that sets only the handle shows the state on it.
  Ref<Graphic> DefaultTargetGraphic() const override;

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void Grab(const PointerEventData& data);
  void FollowPointer(const PointerEventData& data);
  /// The handle's parent, or else the fill's.
  RectTransform* TravelArea() const;

  STORED SlideDirection m_direction = SlideDirection::LeftToRight;
  STORED float m_minValue = 0.f;
  STORED float m_maxValue = 1.f;
  STORED bool m_wholeNumbers = false;
  STORED float m_value = 0.f;
  STORED Ref<RectTransform> m_fill;
  STORED Ref<RectTransform> m_handle;
  Event<void(float)> m_onValueChanged;
  /// From the value's place to where the pointer took the handle.
  Vector2 m_grabOffset;
};

}  // namespace Engine
