/*
 * Draws a shade with a hole over a target and lets hits inside the target's rectangle pass.
 * SetTarget and each late update measure the target in the mask's own space through _RefreshView,
 * and a changed measure marks the graphic dirty. The rebuild then reads the stored corners and
 * fields in OnPopulateMesh.
 */
#include "ui/game/hollow_out_mask.h"

#include <algorithm>

#include "engine/controls/layout/rect_utility.h"

using namespace Engine;

namespace {

constexpr int kRingType = 1;
constexpr uint32_t kMinSegments = 3;
constexpr uint32_t kMaxSegments = 1024;
constexpr float pi2 = 2.f * Math::Pi;
/// Where the ring starts.
constexpr float boomRadian = Math::Deg2Rad;

}  // namespace

void HollowOutMask::SetTarget(const Ref<RectTransform>& target) {
  _target = target;
  _RefreshView();
}

bool HollowOutMask::IsRaycastLocationValid(const Vector2& screenPoint, const Ref<Camera>& camera) {
  return !_target || !RectTransformUtility::RectangleContainsScreenPoint(*_target, screenPoint, camera);
}

void HollowOutMask::OnPopulateMesh(VertexBuilder& mesh) {
  // Both corners at zero stand for no hole, and the base class then draws its usual mesh.
  if (_targetMin == Vector2::zero && _targetMax == Vector2::zero) return Graphic::OnPopulateMesh(mesh);
  mesh.Clear();
  type == kRingType ? AddRing(mesh) : AddFrame(mesh);
}

void HollowOutMask::DropReferences() {
  Graphic::DropReferences();
  _target = nullptr;
}

void HollowOutMask::OnLateUpdate() { _RefreshView(); }

void HollowOutMask::_RefreshView() {
  const Bounds hole = _target ? RectTransformUtility::CalculateRectBounds(node(), *_target) : Bounds();
  _SetTarget(Vector2(hole.min()), Vector2(hole.max()));
}

void HollowOutMask::_SetTarget(const Vector2& min, const Vector2& max) {
  if (min == _targetMin && max == _targetMax) return;
  _targetMin = min;
  _targetMax = max;
  SetAllDirty();
}

// Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, both from the top left in the same
// direction. The last side wraps round: outer 3 has next 0, which gives the triangles 7, 3, 0 and
// 7, 0, 4.
void HollowOutMask::AddFrame(VertexBuilder& mesh) {
  const Color32 shade(color());
  for (const Rect& edge : {rectTransform().rect(), Rect(_targetMin, _targetMax - _targetMin)}) {
    mesh.AddVertex({edge.xMin(), edge.yMax()}, shade, {});
    mesh.AddVertex({edge.xMax(), edge.yMax()}, shade, {});
    mesh.AddVertex({edge.xMax(), edge.yMin()}, shade, {});
    mesh.AddVertex({edge.xMin(), edge.yMin()}, shade, {});
  }
  for (int outer = 0; outer < 4; ++outer) {
    const int next = (outer + 1) % 4;
    mesh.AddTriangle(4 + outer, outer, next);
    mesh.AddTriangle(4 + outer, next, 4 + next);
  }
}

void HollowOutMask::AddRing(VertexBuilder& mesh) {
  if (_target) node().set_position(_target->node().position());
  const uint32_t segments = std::clamp(Smooth, kMinSegments, kMaxSegments);
  const auto point = [&](uint32_t index, float distance) {
    // The remainder makes the last segment end at exactly the angle where the first began: with 36
    // segments, index 36 is index 0 again.
    const float angle = boomRadian + pi2 * (index % segments) / segments;
    return UiVertex{Vector3(std::cos(angle), std::sin(angle)) * distance, Color32(color())};
  };
  std::vector<UiVertex> triangles;
  for (uint32_t i = 0; i < segments; ++i) {
    triangles.insert(triangles.end(), {point(i, radius), point(i + 1, radius), point(i, MaxRadius),  //
                                       point(i, MaxRadius), point(i + 1, radius), point(i + 1, MaxRadius)});
  }
  mesh.AddTriangleStream(triangles);
}
