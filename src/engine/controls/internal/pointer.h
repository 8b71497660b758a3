#pragma once

#include "engine/controls/events/event_system.h"

namespace Engine {

/// One finger or mouse button, and the events that its moves call for. Any handler may destroy any of its targets.
class Pointer {
 public:
  explicit Pointer(int id) : m_id(id) {}
  int id() const { return m_id; }

  /// Only takes note.
  void MoveTo(const Vector2& position, const Vector2& delta, const RaycastResult& hit);
  void Hover();
  void Press(EventSystem& system);
  void Drag(float threshold);
  void Release(bool mayClick);
  /// Releases, and leaves what it is over.
  void Lift(bool mayClick);
  void Scroll(const Vector2& notches);

 private:
  Ref<PointerEventData> Snapshot() const;
  void Send(const Ref<Node>& node, UiEvent kind) const;
  Ref<Node> HandlerOf(std::initializer_list<UiEvent> kindsByPreference) const;

  int m_id;
  Vector2 m_position;
  Vector2 m_delta;
  RaycastResult m_hit;
  /// The node that it is over, then the ones above that.
  std::vector<Ref<Node>> m_entered;

  Vector2 m_pressPosition;
  Ref<Camera> m_pressCamera;
  Ref<Node> m_pressed;
  Ref<Node> m_clickTarget;
  Ref<Node> m_dragTarget;
  bool m_dragging = false;
};

}  // namespace Engine
