#pragma once

#include "base/event.h"
#include "engine/controls/events/ui_event.h"
#include "engine/controls/layout/rect_transform.h"

namespace Engine {

class Scrollbar;

/// What happens at the content's edges.
enum class MovementType {
  /// It moves freely.
  Unrestricted = 0,
  /// It may be pulled past them, against a growing pull, and springs back when let go.
  Elastic = 1,
  /// It stops at them.
  Clamped = 2,
};

enum class ScrollbarVisibility {
  Permanent = 0,
  /// Shown only while the content is larger than the viewport along it.
  AutoHide = 1,
  /// The same, and the viewport is laid out to fill what the scrollbars leave.
  AutoHideAndExpandViewport = 2,
};

/// Lets a drag, the wheel or scrollbars move its content, the viewport's direct child, inside the viewport. Positions
/// are in the viewport's units; content smaller than the viewport rests at the side of its pivot.
///
/// It moves on its own in the late step of each frame: it glides on after a fling, springs back past the edges, and
/// moves content that is left out of range, after it shrank, back in. That step also raises `onValueChanged`, once, in
/// any frame in which the content or the viewport moved or changed size, whoever changed them; setters never raise it.
class ScrollRect : public Control, public IUiEventHandler {
 public:
  /// A direct child of the viewport. Taller content than its parent scrolls vertically, wider horizontally.
  PROPERTY const Ref<RectTransform>& content() const { return m_content; }
  void set_content(const Ref<RectTransform>& value) { m_content = value; }
  /// None is the scroll rect's own rectangle.
  PROPERTY const Ref<RectTransform>& viewport() const { return m_viewport; }
  void set_viewport(const Ref<RectTransform>& value) { m_viewport = value; }

  STORED bool horizontal = true;
  STORED bool vertical = true;
  STORED MovementType movementType = MovementType::Elastic;
  /// Seconds that an elastic spring takes, roughly, to bring the content back.
  STORED float elasticity = 0.1f;
  /// Whether the content glides on after a drag.
  STORED bool inertia = true;
  /// The share of its speed that gliding content keeps after a second.
  STORED float decelerationRate = 0.135f;
  /// Units that one notch of the wheel moves.
  STORED float scrollSensitivity = 20.f;

  /// Its value and size follow the content; dragging it moves the content.
  PROPERTY const Ref<Scrollbar>& horizontalScrollbar() const { return m_horizontalScrollbar; }
  void set_horizontalScrollbar(const Ref<Scrollbar>& value);
  PROPERTY const Ref<Scrollbar>& verticalScrollbar() const { return m_verticalScrollbar; }
  void set_verticalScrollbar(const Ref<Scrollbar>& value);
  /// For the viewport to expand, the vertical scrollbar is at the right and the horizontal one at the bottom. The
  /// scroll view then lays out the viewport, and stretches each scrollbar along its side, short of an expanding one.
  STORED ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  STORED ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  /// The gap between that scrollbar and an expanded viewport.
  STORED float horizontalScrollbarSpacing = 0.f;
  STORED float verticalScrollbarSpacing = 0.f;

  /// Units a second.
  PROPERTY const Vector2& velocity() const { return m_velocity; }
  void set_velocity(const Vector2& value) { m_velocity = value; }
  void StopGliding() { m_velocity = Vector2::zero; }

  /// Where the view is on the content: 0 at the left and the bottom, 1 at the right and the top, outside 0..1 while
  /// pulled past an edge. Along an axis where the content fits, it is the content's pivot, and writing does nothing.
  PROPERTY Vector2 normalizedPosition() const;
  void set_normalizedPosition(const Vector2& value);
  PROPERTY float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  PROPERTY float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  /// With `normalizedPosition`.
  PROPERTY Event<void(Vector2)>& onValueChanged() { return m_onValueChanged; }

  /// What its own drags call. Another control may hand its drags on to these, so that dragging it scrolls. The
  /// finger that began the latest drag moves the content; the others are ignored.
  void OnBeginDrag(const Ref<PointerEventData>& data);
  void OnDrag(const Ref<PointerEventData>& data);
  void OnEndDrag(const Ref<PointerEventData>& data);
  void OnScroll(const Ref<PointerEventData>& data);

  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DropReferences() override;

 private:
  struct Frame {
    Rect view;
    Rect content;
    Vector2 position;
    friend bool operator==(const Frame&, const Frame&) = default;
  };

  void OnLateUpdate() override;
  /// Glides, springs back or clamps, for one frame.
  void Move(float deltaTime);
  void TrackDragSpeed(float deltaTime);
  void UpdateScrollbars(const Frame& frame);
  void LayOutScrollbars();

  RectTransform& viewRect() const { return m_viewport ? *m_viewport : rectTransform(); }
  /// The viewport's rectangle and the content's, in the viewport's space. Content smaller than the viewport along
  /// an axis is taken as large as it, at the side of its pivot.
  Frame Measure() const;
  /// What moves the content by `delta` back into range, if that is needed.
  Vector2 OffsetToRange(const Frame& frame, const Vector2& delta) const;
  bool IsScrollable(const Frame& frame, int axis) const;
  float NormalizedPosition(const Frame& frame, int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void SetContentPosition(Vector2 position);
  void OnHorizontalScrollbar(float value) { SetNormalizedPosition(value, 0); }
  void OnVerticalScrollbar(float value) { SetNormalizedPosition(value, 1); }
  void Listen(const Ref<Scrollbar>& scrollbar, bool listens);

  STORED Ref<RectTransform> m_content;
  STORED Ref<RectTransform> m_viewport;
  STORED Ref<Scrollbar> m_horizontalScrollbar;
  STORED Ref<Scrollbar> m_verticalScrollbar;
  Event<void(Vector2)> m_onValueChanged;

  Vector2 m_velocity;
  bool m_dragging = false;
  int m_dragPointer = 0;
  /// The wheel moved it this frame, which softens the spring.
  bool m_scrolling = false;
  Vector2 m_pointerStart;
  Vector2 m_contentStart;
  /// As it was when `onValueChanged` was last raised.
  Frame m_last;
  bool m_isAnnounced = false;
  /// Where the content was at the end of the last frame.
  Vector2 m_positionBeforeFrame;
};

}  // namespace Engine
