#pragma once

#include "base/math/vector.h"
#include "base/ref.h"

namespace Engine {

class Camera;
class Node;

enum class UiEvent {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Select,
  Deselect,
  Submit,
  /// At a press, to what would take its drag: the moment to stop moving on its own.
  DragPress,
};

/// What lies under a screen point.
struct RaycastResult {
  /// None when nothing was hit.
  Ref<Node> node;
  /// Of its canvas; none for the overlay.
  Ref<Camera> camera;
};

/// One event as it was when it was sent: it is never reused, so it may be kept. Positions are pixels from the bottom
/// left of the screen.
class PointerEventData final : public Object {
 public:
  /// A finger's id; -1, -2 and -3 are the left, right and middle mouse buttons.
  int pointerId = -1;
  /// 0 is the left one or a finger, 1 the right and 2 the middle.
  int button = 0;
  Vector2 position;
  Vector2 pressPosition;
  /// Since the last frame.
  Vector2 delta;
  /// In notches.
  Vector2 scrollDelta;
  bool dragging = false;
  Ref<Camera> pressEventCamera;
  /// What the pointer is over now.
  RaycastResult pointerCurrentRaycast;
  /// The nodes that get the release and the drag.
  Ref<Node> pointerPress;
  Ref<Node> pointerDrag;
};

/// For a component that takes events while it is on. An event goes to the nearest node at or above the hit that handles
/// its kind, to all of that node's handlers, and no further. Enter and exit go to each node that is entered or left.
class NATIVE IUiEventHandler {
 public:
  virtual bool Handles(UiEvent kind) const = 0;
  virtual void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) = 0;

 protected:
  ~IUiEventHandler() = default;
};

/// For a component that can refuse hits on the graphics at and below its node.
class NATIVE IRaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Ref<Camera>& camera) = 0;

 protected:
  ~IRaycastFilter() = default;
};

}  // namespace Engine
