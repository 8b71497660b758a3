#pragma once

#include "engine/controls/events/selectable.h"
#include "engine/controls/selection/slide_direction.h"

namespace Engine {

/// A handle that shows which share of something is in view, and where. It travels in its parent, the sliding area,
/// placed there by its anchors alone. Dragging it moves the value; a press beside it moves the value a page toward
/// the press.
class Scrollbar : public Selectable {
 public:
  PROPERTY SlideDirection direction() const { return m_direction; }
  void set_direction(SlideDirection value);

  /// 0 to 1. Writing it tells `onValueChanged` when it changes.
  PROPERTY float value() const { return m_value; }
  void set_value(float value) { Set(value, true); }
  void SetValueQuietly(float value) { Set(value, false); }
  /// The handle's share of the sliding area, 0 to 1.
  PROPERTY float size() const { return m_size; }
  void set_size(float value);
  /// With 2 or more, the value only takes that many evenly spaced values. 0 and 1 leave it free.
  PROPERTY int numberOfSteps() const { return m_numberOfSteps; }
  void set_numberOfSteps(int value);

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
  float Stepped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void Press(const PointerEventData& data);
  void FollowPointer(const PointerEventData& data);
  RectTransform* SlidingArea() const;

  STORED SlideDirection m_direction = SlideDirection::LeftToRight;
  STORED float m_value = 0.f;
  STORED float m_size = 0.2f;
  STORED int m_numberOfSteps = 0;
  STORED Ref<RectTransform> m_handle;
  Event<void(float)> m_onValueChanged;
  /// From the handle's middle to where the pointer took it.
  Vector2 m_grabOffset;
};

}  // namespace Engine
