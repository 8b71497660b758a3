/*
 * Finds the graphics under a screen point, for each root canvas that the screen shows. HitTargets
 * flattens a canvas's tree into an array, depth first, and is rebuilt when stale. Gather walks
 * that array with a stack of open ancestors, passes sorting, masking and raycasting state down it,
 * and pushes candidates. These are sorted by drawing order, and the filters are asked later, while
 * the caller goes from the top down. Candidates of all running tests share one stack, so a nested
 * test must end before the one around it.
 */
#include "engine/controls/internal/hit_test.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/internal/canvas_system.h"
#include "engine/controls/internal/find_component.h"
#include "engine/controls/internal/screen_ray.h"
#include "engine/platform/log.h"

namespace Engine {
namespace {

/// The components of a node that decide its hits. Every test visits every node, and asking for each kind in turn
/// took most of its time, so they are found in one pass.
struct Parts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  Component* mask = nullptr;
  Component* rectMask = nullptr;
  Component* raycaster = nullptr;
};

/// The first of each kind, on or off.
Parts PartsOf(const Node& node) {
  const auto [canvas, group, graphic, rect, mask, rectMask, raycaster] =
      FindEachOn<Canvas, CanvasGroup, Graphic, RectTransform, Mask, RectMask, GraphicRaycaster>(node);
  return {canvas, group, graphic, rect, mask, rectMask, raycaster};
}

template <class T>
T* IfOn(T* component) {
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

/// Wide enough to cover the rounding of the exact test, which works in the rectangle's own axes.
constexpr float kBoundsSlack = 1e-5f;

// As a box from minus to plus infinity it rules out no ray, which leaves the decision to the exact
// test.
constexpr Vector3 kEverywhere(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::infinity());

}  // namespace

void HitTargets::Build(Node& root) {
  m_generation = s_generation;
  m_movesSeen = s_moves;
  m_targets.clear();
  Add(root, nullptr, 0);
}

void HitTargets::CatchUpMoves() {
  // While nothing has moved, this comparison is the whole cost of catching up.
  if (m_movesSeen == s_moves) return;
  m_movesSeen = s_moves;
  for (Target& target : m_targets) {
    if (!target.graphic || !target.graphic->m_hitBox.isStale) continue;
    // Nothing tells the list of a rectangle that is gone, so it is looked for again.
    if (const RectTransform* rect = FindOn<RectTransform>(*target.node)) target.box = BoxOf(*target.graphic, *rect);
  }
}

void HitTargets::Add(Node& node, const Node* parent, uint32_t siblingIndex) {
  const Parts parts = PartsOf(node);
  // An index is kept because adding children may reallocate the vector, after which the reference
  // is dangling.
  const auto at = static_cast<uint32_t>(m_targets.size());
  Target& target = m_targets.emplace_back();
  target.node = &node;
  target.parent = parent;
  target.siblingIndex = siblingIndex;
  // A canvas that is off hides its node and its tree, so there is nothing to keep of them.
  if (parts.canvas && !parts.canvas->isActiveAndEnabled()) {
    target.end = at + 1;
    return;
  }
  target.canvas = parts.canvas;
  target.group = IfOn(parts.group);
  target.graphic = IfOn(parts.graphic);
  target.masks = IfOn(parts.rectMask) || (target.graphic && IfOn(parts.mask));
  if (target.graphic && parts.rect) target.box = BoxOf(*target.graphic, *parts.rect);
  // Without a rectangle yet, one that comes later is found by the exact test.
  if (target.graphic && !parts.rect) target.box = {-kEverywhere, kEverywhere};
  const std::vector<Ref<Node>>& children = node.children();
  for (uint32_t i = 0; i < children.size(); ++i) {
    // Inactive children are left out but still counted by i, so that siblingIndex matches the
    // position in children().
    if (children[i]->activeSelf()) Add(*children[i], &node, i);
  }
  // The vector may have grown since.
  m_targets[at].end = static_cast<uint32_t>(m_targets.size());
}

bool HitTargets::IsInPlace(const Target& target) {
  if (!target.parent) return true;
  const std::vector<Ref<Node>>& siblings = target.parent->children();
  // The bound is tested first, since siblings may have been removed after the list was built.
  return target.siblingIndex < siblings.size() && siblings[target.siblingIndex].get() == target.node;
}

const Graphic::HitBox& HitTargets::BoxOf(Graphic& graphic, const RectTransform& rect) {
  Graphic::HitBox& box = graphic.m_hitBox;
  if (!box.isStale) return box;
  box.isStale = false;
  const Matrix4x4& toWorld = graphic.node().localToWorld();
  const Rect area = rect.rect();
  // One point and two edge vectors give all four corners, also when the rectangle is turned or
  // skewed.
  const Vector3 corner = toWorld.MultiplyPoint3x4(Vector3(area.min()));
  const Vector3 across = toWorld.MultiplyVector({area.width, 0.f});
  const Vector3 upward = toWorld.MultiplyVector({0.f, area.height});
  box.min =
      Vector3::Min(Vector3::Min(corner, corner + across), Vector3::Min(corner + upward, corner + across + upward));
  box.max =
      Vector3::Max(Vector3::Max(corner, corner + across), Vector3::Max(corner + upward, corner + across + upward));
  float largest = 1.f;
  for (int axis = 0; axis < 3; ++axis) largest = std::max({largest, std::abs(box.min[axis]), std::abs(box.max[axis])});
  // The slack grows with the coordinates, as float rounding does: 0.02 at a largest coordinate of
  // 2000, and 0.00001 at 1 or below.
  const Vector3 slack = Vector3::one * (kBoundsSlack * largest);
  box.min -= slack;
  box.max += slack;
  return box;
}

HitTest::HitTest(const Vector2& point) : m_point(point), m_first(Candidates().size()) {
  for (const Ref<Canvas>& canvas : CanvasSystem::Instance().canvases()) {
    if (!canvas->isRootCanvas()) continue;
    m_camera = canvas->worldCamera().get();
    // A camera that is off, or that draws into a texture, shows nothing at this screen point.
    if (m_camera && (!m_camera->isActiveAndEnabled() || m_camera->targetTexture())) continue;
    m_ray = ScreenRay(m_camera, point);
    for (int axis = 0; axis < 3; ++axis) m_inverseDirection[axis] = 1.f / m_ray.direction[axis];
    if (!canvas->m_hitTargets) canvas->m_hitTargets = std::make_unique<HitTargets>();
    HitTargets& targets = *canvas->m_hitTargets;
    // A stale list may point to components that are gone, so its boxes are not refreshed; building
    // measures them anyway.
    if (!targets.isStale()) targets.CatchUpMoves();
    // Gather gives false when a hit's node or one above it has changed place. It has then undone
    // its own work, so gathering again after the build counts nothing twice.
    if (targets.isStale() || !Gather(*canvas, targets)) {
      targets.Build(canvas->node());
      Gather(*canvas, targets);
    }
  }
  m_end = Candidates().size();
  // Only this test's part is sorted. The entries before m_first belong to tests that are still
  // running.
  std::ranges::sort(std::span(Candidates()).subspan(m_first), {}, &Candidate::place);
}

HitTest::~HitTest() { Candidates().resize(m_first); }

std::vector<HitTest::Candidate>& HitTest::Candidates() {
  static auto& candidates = *new std::vector<Candidate>;
  return candidates;
}

std::vector<HitTest::Open>& HitTest::OpenTargets() {
  static auto& open = *new std::vector<Open>;
  return open;
}

bool HitTest::Gather(Canvas& root, const HitTargets& list) {
  const std::span<const HitTargets::Target> targets = list.targets();
  std::vector<Open>& open = OpenTargets();
  open.clear();
  const size_t firstCandidate = Candidates().size();
  // Kept so that a failed walk can put the numbering back.
  const int count = m_count;
  const Scope rootScope{&root, ++m_count};
  for (uint32_t at = 0; at < targets.size();) {
    while (!open.empty() && open.back().target->end <= at) open.pop_back();
    const HitTargets::Target& target = targets[at];
    // A copy, so that what this target changes reaches its own subtree and not its siblings.
    Scope scope = open.empty() ? rootScope : open.back().scope;
    const Node& node = *target.node;
    if (const Canvas* canvas = target.canvas) {
      // A canvas with its own sorting becomes a new sheet. A nested one without it keeps the sheet
      // above, but still decides by its own raycaster whether the graphics below take hits.
      if (canvas->overrideSorting) scope = {canvas, ++m_count};
      scope.canvasTakesHits = Shows(node.layer()) && FindEnabledOn<GraphicRaycaster>(node);
    }
    if (target.group && !target.group->blocksRaycasts) {
      // Jumping to end passes over the whole subtree: a group at 3 whose end is 9 continues at 9.
      at = target.end;
      continue;
    }

    // The flag is inherited, so a miss here hides everything below, however far a child reaches
    // out of the mask.
    if (target.masks && !IsUnderPoint(target)) scope.isMaskedOut = true;
    bool isInPlace = false;
    // The box, which is at hand, comes first.
    if (const Graphic* graphic = target.graphic; graphic && scope.canvasTakesHits && !scope.isMaskedOut &&
                                                 IsUnderPoint(target) && graphic->raycastTarget &&
                                                 (node.layer() == Layers::Default || Shows(node.layer()))) {
      // The order among siblings is checked just for hits, which are few, and not for the whole
      // list.
      if (!IsInPlace(target)) {
        Candidates().resize(firstCandidate);
        m_count = count;
        return false;
      }
      isInPlace = true;
      // NaN compares false with everything and would break the ordering that the sort relies on,
      // so it counts as 0.
      const float depth = m_camera && !std::isnan(m_camera->depth()) ? m_camera->depth() : 0.f;
      Candidates().push_back(
          {{Ref<Node>(target.node), m_camera},
           {!m_camera, depth, scope.sheet->sortingLayerID, scope.sheet->sortingOrder, scope.sheetNumber, ++m_count}});
    }
    // A leaf at 4 has end 5 and nothing below to inherit from it, so it is not opened.
    if (target.end > at + 1) open.push_back({&target, scope, isInPlace});
    ++at;
  }
  return true;
}

bool HitTest::IsInPlace(const HitTargets::Target& target) {
  if (!HitTargets::IsInPlace(target)) return false;
  for (Open& above : std::views::reverse(OpenTargets())) {
    // A target is marked once all above it are known to be in place, so the walk upward can stop
    // at the first marked one.
    if (above.isInPlace) break;
    if (!HitTargets::IsInPlace(*above.target)) return false;
    above.isInPlace = true;
  }
  return true;
}

bool HitTest::IsUnderPoint(const HitTargets::Target& target) const {
  // The box is filled in just for targets with a graphic. A mask without one goes straight to the
  // exact test.
  if (target.graphic && !RayMeetsBox(target.box.min, target.box.max)) return false;
  const RectTransform* rect = FindOn<RectTransform>(*target.node);
  return rect && RayHitsRect(m_ray, *rect);
}

bool HitTest::RayMeetsBox(const Vector3& low, const Vector3& high) const {
  float enters = -std::numeric_limits<float>::infinity();
  float leaves = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float start = m_ray.origin[axis];
    // A ray parallel to the slab has an infinite inverse, and 0 times infinity would give NaN
    // below.
    if (m_ray.direction[axis] == 0.f) {
      if (!(start >= low[axis] && start <= high[axis])) return false;
      continue;
    }
    const float toLow = (low[axis] - start) * m_inverseDirection[axis];
    const float toHigh = (high[axis] - start) * m_inverseDirection[axis];
    // The ray is inside the box where its spans on all axes overlap. From 0 with direction 2, a
    // slab from 4 to 6 gives 2 to 3; if another axis is entered at 3.5, the ray misses.
    enters = std::max(enters, std::min(toLow, toHigh));
    leaves = std::min(leaves, std::max(toLow, toHigh));
  }
  return enters <= leaves;
}

bool HitTest::Shows(int layer) const { return !m_camera || Layers::Contains(m_camera->cullingMask(), layer); }

bool HitTest::PassesFilters(const RaycastResult& hit) const {
  bool passes = true;
  // Filters are foreign code that runs between these steps, so the node is tested again before its
  // parent is read, and the hit's node once more at the end.
  for (Ref<Node> node = hit.node; node && passes; node = node ? node->parent() : nullptr) {
    ForEachOn<IRaycastFilter>(node, [&](IRaycastFilter& filter) {
      Guarded([&] { passes = passes && filter.IsRaycastLocationValid(m_point, hit.camera); });
    });
  }
  return passes && hit.node;
}

}  // namespace Engine
