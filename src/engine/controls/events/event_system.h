#pragma once

#include <memory>

#include "engine/controls/events/ui_event.h"
#include "engine/scene/node.h"

namespace Engine {

class Pointer;

/// Beside a canvas: lets pointers hit the graphics whose nearest canvas that is.
class GraphicRaycaster : public Component {};

/// Turns touches, the mouse and the Return key into events, at the start of each frame. The one that was switched on
/// first does the work.
class EventSystem : public Component {
 public:
  EventSystem();
  ~EventSystem() override;

  PROPERTY static Ref<EventSystem> current();

  /// Pixels that a pointer moves before its press becomes a drag.
  STORED float dragThreshold = 10.f;

  PROPERTY const Ref<Node>& selected() const { return m_selected; }
  /// Tells the old one and the new one.
  void set_selected(const Ref<Node>& node);

  /// Whether that finger, or with a negative id the mouse, was over a graphic at the start of this frame.
  bool IsPointerOverUi(int pointerId = -1) const;

  /// The topmost graphic at a screen point, and all of them from the top down. Rectangles are hit, not pixels.
  static RaycastResult Raycast(const Vector2& screenPoint);
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

  /// The nearest node at or above `node` that handles the kind.
  static Ref<Node> FindHandler(const Ref<Node>& node, UiEvent kind);
  /// To the handlers of that node alone; blank data unless given. False when it has none.
  static bool Send(const Ref<Node>& node, UiEvent kind, const Ref<PointerEventData>& data = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DropReferences() override { m_selected = nullptr; }

 private:
  friend class CanvasSystem;

  void Process();
  /// False when no finger is on the screen.
  bool ProcessFingers();
  void ProcessMouse(bool fingersAreDown);
  Pointer& PointerWithId(int id);

  Ref<Node> m_selected;
  std::vector<std::unique_ptr<Pointer>> m_pointers;
  std::vector<int> m_idsOverUi;
  Vector2 m_mousePosition;
  bool m_mouseIsInUse = false;
  /// It was switched off since the last frame, so what the pointers remember is out of date.
  bool m_wasInterrupted = false;
};

}  // namespace Engine
