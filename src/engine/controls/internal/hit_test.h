#pragma once

#include <span>
#include <tuple>
#include <vector>

#include "base/math/geometry.h"
#include "engine/controls/events/ui_event.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;

/// What a root canvas offers to pointers: every active node at and below it, nested canvases included, in drawing
/// order, each with the parts of it that decide its hits. It is kept between tests, so that a test walks an array
/// rather than the tree.
///
/// It holds what the components' hooks announce: switching a canvas, group, graphic or mask on or off, or giving a
/// graphic a new parent, makes every list stale. A test notices by itself that a node has another place among its
/// siblings or has left its parent. The plain fields (`raycastTarget`, `blocksRaycasts`, sorting, layers) are read at
/// each test.
class HitTargets {
 public:
  struct Target {
    /// The world-space box around a graphic's rectangle, slightly widened: a ray that misses it misses the rectangle.
    Vector3 boundsMin;
    Vector3 boundsMax;
    /// Past the last one below it.
    uint32_t end = 0;
    /// Its place when the list was built; no parent for the root.
    uint32_t siblingIndex = 0;
    const Node* parent = nullptr;
    /// Those that were on; the list is stale once any of them switches.
    Graphic* graphic = nullptr;
    const CanvasGroup* group = nullptr;
    const Canvas* canvas = nullptr;
    /// Its own rectangle, or its graphic beside a mask, clips the hits below.
    bool masks = false;
    Ref<RectTransform> rect;
    Ref<Node> node;
  };

  /// After any change that a list cannot see for itself.
  static void MarkAllStale() { ++s_generation; }

  bool isStale() const { return m_generation != s_generation; }
  void Build(Node& root);
  std::span<Target> targets() { return m_targets; }

  /// False when the node is no longer where the list found it.
  static bool IsInPlace(const Target& target);
  /// Once its graphic has moved or changed size.
  static void RefreshBounds(Target& target);

 private:
  void Add(Node& node, const Node* parent, uint32_t siblingIndex);

  static inline uint64_t s_generation = 1;
  uint64_t m_generation = 0;
  std::vector<Target> m_targets;
};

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
  /// False, having gathered nothing from it, when the canvas's list was out of date.
  bool Gather(Canvas& root, HitTargets& targets);
  /// Past the last target below the one at `at`.
  uint32_t Visit(std::span<HitTargets::Target> targets, uint32_t at, Scope scope);
  bool IsUnderPoint(HitTargets::Target& target) const;
  /// Along the whole line of the ray, as the exact test goes.
  bool RayMeetsBox(const Vector3& low, const Vector3& high) const;
  bool Shows(int layer) const;
  bool PassesFilters(const RaycastResult& hit) const;

  Vector2 m_point;
  size_t m_first;
  size_t m_end;
  Camera* m_camera = nullptr;
  Ray m_ray;
  /// Of the ray's direction; where that is 0 the ray runs within the slab or misses the box.
  Vector3 m_inverseDirection;
  int m_count = 0;
  bool m_foundMisplaced = false;
};

}  // namespace Engine
