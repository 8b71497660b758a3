#pragma once

#include <span>
#include <tuple>
#include <vector>

#include "base/math/geometry.h"
#include "engine/controls/events/ui_event.h"
#include "engine/controls/graphics/graphic.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class RectTransform;

/// What a root canvas offers to pointers: every active node at and below it, nested canvases included, in drawing
/// order, each with the parts of it that decide its hits. It is kept between tests, so that a test walks an array
/// rather than the tree.
///
/// It holds what the components' hooks announce: switching a canvas, group, graphic or mask on or off, or giving a
/// graphic or a node above it a new parent, makes every list stale. While a list is current, each of its graphics
/// therefore has the same nodes above it as when the list was built, alive and with the same parts; only their order
/// among their siblings may have changed, which decides nothing but the order of the hits. A test checks that order
/// for the nodes above each hit, and builds the list again when one has moved. The plain fields (`raycastTarget`,
/// `blocksRaycasts`, sorting, layers) are read at each test.
class HitTargets {
 public:
  struct Target {
    /// A copy of its graphic's box, so that most targets are passed over without a look at the graphic.
    Graphic::HitBox box;
    /// Past the last one below it.
    uint32_t end = 0;
    /// Its own rectangle, or its graphic beside a mask, clips the hits below.
    bool masks = false;
    /// Those that were on; the list is stale once any of them switches.
    Graphic* graphic = nullptr;
    const CanvasGroup* group = nullptr;
    const Canvas* canvas = nullptr;
    Node* node = nullptr;
    /// Where the list found it; none for the root.
    const Node* parent = nullptr;
    uint32_t siblingIndex = 0;
  };

  /// After any change that a list cannot see for itself.
  static void MarkAllStale() { ++s_generation; }
  /// A graphic has moved or changed size.
  static void NoteMove() noexcept { ++s_moves; }

  bool isStale() const { return m_generation != s_generation; }
  void Build(Node& root);
  /// Brings the boxes of the graphics that have moved since the last test up to date.
  void CatchUpMoves();
  /// Depth first, with the subtree of each right behind it.
  std::span<const Target> targets() const { return m_targets; }

  /// False when the node is no longer where the list found it.
  static bool IsInPlace(const Target& target);

 private:
  void Add(Node& node, const Node* parent, uint32_t siblingIndex);
  /// The world-space box around a graphic's rectangle, slightly widened: a ray that misses it misses the rectangle.
  /// It is measured again once the graphic has moved or changed size.
  static const Graphic::HitBox& BoxOf(Graphic& graphic, const RectTransform& rect);

  static inline uint64_t s_generation = 1;
  static inline uint64_t s_moves = 0;
  uint64_t m_generation = 0;
  uint64_t m_movesSeen = 0;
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
  /// A target whose tree the walk is in.
  struct Open {
    const HitTargets::Target* target;
    /// What the targets below it inherit.
    Scope scope;
    /// Whether it and all above it are where the list found them.
    bool isInPlace = false;
  };

  /// A filter may start another test, so they share a stack.
  static std::vector<Candidate>& Candidates();
  /// False, having gathered nothing from it, when the canvas's list was out of date.
  bool Gather(Canvas& root, const HitTargets& list);
  /// Gathering runs no foreign code, so no two tests gather at once.
  static std::vector<Open>& OpenTargets();
  /// The target and those above it.
  static bool IsInPlace(const HitTargets::Target& target);
  bool IsUnderPoint(const HitTargets::Target& target) const;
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
};

}  // namespace Engine
