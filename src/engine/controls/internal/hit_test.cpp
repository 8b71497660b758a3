#include "engine/controls/internal/hit_test.h"

#include <algorithm>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/internal/canvas_system.h"
#include "engine/controls/internal/find_component.h"
#include "engine/controls/internal/screen_ray.h"
#include "engine/platform/log.h"

namespace Engine {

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
  if (const Canvas* canvas = FindOn<Canvas>(node)) {
    if (!canvas->isActiveAndEnabled()) return;
    if (canvas->overrideSorting) scope = {canvas, ++m_count};
    scope.canvasTakesHits = Shows(node.layer()) && FindEnabledOn<GraphicRaycaster>(node);
  }
  if (const CanvasGroup* group = FindEnabledOn<CanvasGroup>(node); group && !group->blocksRaycasts) return;

  const auto isUnderPoint = [&] {
    const RectTransform* rect = FindOn<RectTransform>(node);
    return rect && RayHitsRect(m_ray, *rect);
  };
  const Graphic* graphic = FindEnabledOn<Graphic>(node);
  const bool masks = FindEnabledOn<RectMask>(node) || (graphic && FindEnabledOn<Mask>(node));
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
