#include "engine/controls/internal/hit_test.h"

#include <algorithm>
#include <typeinfo>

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
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const Graphic* graphic = nullptr;
  const RectTransform* rect = nullptr;
  const Component* mask = nullptr;
  const Component* rectMask = nullptr;
  const Component* raycaster = nullptr;
};

enum Role : uint8_t {
  kCanvas = 1,
  kGroup = 2,
  kGraphic = 4,
  kRect = 8,
  kMask = 16,
  kRectMask = 32,
  kRaycaster = 64,
};

template <class T>
uint8_t RoleIf(const Component& component, Role role) {
  return dynamic_cast<const T*>(&component) ? role : 0;
}

/// Remembered for each class, as `ComponentAs` does.
uint8_t RolesOf(const Component& component) {
  struct Answer {
    const std::type_info* type;
    uint8_t roles;
  };
  constexpr size_t kSlots = 61;
  static thread_local Answer answers[kSlots];
  const std::type_info* type = &typeid(component);
  Answer& answer = answers[reinterpret_cast<uintptr_t>(type) / alignof(std::type_info) % kSlots];
  if (answer.type == type) return answer.roles;
  answer = {type, static_cast<uint8_t>(RoleIf<Canvas>(component, kCanvas) | RoleIf<CanvasGroup>(component, kGroup) |
                                       RoleIf<Graphic>(component, kGraphic) | RoleIf<RectTransform>(component, kRect) |
                                       RoleIf<Mask>(component, kMask) | RoleIf<RectMask>(component, kRectMask) |
                                       RoleIf<GraphicRaycaster>(component, kRaycaster))};
  return answer.roles;
}

/// The first of each kind, on or off.
Parts PartsOf(const Node& node) {
  Parts parts;
  for (const Ref<Component>& component : node.components()) {
    const uint8_t roles = component ? RolesOf(*component) : 0;
    if (roles == 0) continue;
    const Component* found = component.get();
    if ((roles & kCanvas) && !parts.canvas) parts.canvas = static_cast<const Canvas*>(found);
    if ((roles & kGroup) && !parts.group) parts.group = static_cast<const CanvasGroup*>(found);
    if ((roles & kGraphic) && !parts.graphic) parts.graphic = static_cast<const Graphic*>(found);
    if ((roles & kRect) && !parts.rect) parts.rect = static_cast<const RectTransform*>(found);
    if ((roles & kMask) && !parts.mask) parts.mask = found;
    if ((roles & kRectMask) && !parts.rectMask) parts.rectMask = found;
    if ((roles & kRaycaster) && !parts.raycaster) parts.raycaster = found;
  }
  return parts;
}

template <class T>
const T* IfOn(const T* component) {
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

}  // namespace

HitTest::HitTest(const Vector2& point) : m_point(point), m_first(Candidates().size()) {
  for (const Ref<Canvas>& canvas : CanvasSystem::Instance().canvases()) {
    if (!canvas->isRootCanvas()) continue;
    m_camera = canvas->worldCamera().get();
    if (m_camera && (!m_camera->isActiveAndEnabled() || m_camera->targetTexture())) continue;
    m_ray = ScreenRay(m_camera, point);
    Visit(canvas->node(), {canvas.get(), ++m_count});
  }
  m_end = Candidates().size();
  std::ranges::sort(std::span(Candidates()).subspan(m_first), {}, &Candidate::place);
}

HitTest::~HitTest() { Candidates().resize(m_first); }

std::vector<HitTest::Candidate>& HitTest::Candidates() {
  static auto& candidates = *new std::vector<Candidate>;
  return candidates;
}

void HitTest::Visit(Node& node, Scope scope) {
  const Parts parts = PartsOf(node);
  if (const Canvas* canvas = parts.canvas) {
    if (!canvas->isActiveAndEnabled()) return;
    if (canvas->overrideSorting) scope = {canvas, ++m_count};
    scope.canvasTakesHits = Shows(node.layer()) && IfOn(parts.raycaster);
  }
  if (const CanvasGroup* group = IfOn(parts.group); group && !group->blocksRaycasts) return;

  const auto isUnderPoint = [&] { return parts.rect && RayHitsRect(m_ray, *parts.rect); };
  const Graphic* graphic = IfOn(parts.graphic);
  const bool masks = IfOn(parts.rectMask) || (graphic && IfOn(parts.mask));
  if (masks && !isUnderPoint()) scope.isMaskedOut = true;
  if (graphic && graphic->raycastTarget && scope.canvasTakesHits && !scope.isMaskedOut &&
      (node.layer() == Layers::Default || Shows(node.layer())) && isUnderPoint()) {
    const float depth = m_camera && !std::isnan(m_camera->depth()) ? m_camera->depth() : 0.f;
    Candidates().push_back(
        {{&node, m_camera},
         {!m_camera, depth, scope.sheet->sortingLayerID, scope.sheet->sortingOrder, scope.sheetNumber, ++m_count}});
  }
  for (const Ref<Node>& child : node.children()) {
    if (child->activeSelf()) Visit(*child, scope);
  }
}

bool HitTest::Shows(int layer) const { return !m_camera || Layers::Contains(m_camera->cullingMask(), layer); }

bool HitTest::PassesFilters(const RaycastResult& hit) const {
  bool passes = true;
  for (Ref<Node> node = hit.node; node && passes; node = node ? node->parent() : nullptr) {
    ForEachOn<IRaycastFilter>(node, [&](IRaycastFilter& filter) {
      Guarded([&] { passes = passes && filter.IsRaycastLocationValid(m_point, hit.camera); });
    });
  }
  return passes && hit.node;
}

}  // namespace Engine
