#pragma once

#include <tuple>
#include <vector>

#include "base/math/geometry.h"
#include "engine/controls/events/ui_event.h"

namespace Engine {

class Canvas;

/// The graphics at one screen point. It first finds those whose rectangle, groups and masks let the point through,
/// which runs no foreign code, and asks their filters only on the way down from the top.
class HitTest {
 public:
  explicit HitTest(const Vector2& point);
  HitTest(const HitTest&) = delete;
  ~HitTest();

  /// Until `visit` gives false.
  template <class F>
  void FromTheTop(const F& visit) {
    for (size_t i = m_end; i-- > m_first;) {
      const RaycastResult hit = Candidates()[i].hit;
      if (PassesFilters(hit) && !visit(hit)) return;
    }
  }

 private:
  struct Candidate {
    RaycastResult hit;
    /// Overlay, camera depth, sorting layer and order, canvas, graphic: the greatest is drawn last.
    std::tuple<bool, float, int, int, int, int> place;
  };
  struct Scope {
    const Canvas* sheet;
    int sheetNumber = 0;
    bool canvasTakesHits = false;
    bool isMaskedOut = false;
  };

  /// A filter may start another test, so they share a stack.
  static std::vector<Candidate>& Candidates();
  void Visit(Node& node, Scope scope);
  bool Shows(int layer) const;
  bool PassesFilters(const RaycastResult& hit) const;

  Vector2 m_point;
  size_t m_first;
  size_t m_end;
  Camera* m_camera = nullptr;
  Ray m_ray;
  int m_count = 0;
};

}  // namespace Engine
