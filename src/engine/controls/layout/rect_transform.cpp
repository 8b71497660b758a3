/*
 * Turns anchors, pivot, size delta and anchored position into a size, an anchor point and the
 * node's local position, measured against the parent's rectangle. A setter edits a copy of the
 * record; Apply resolves that copy, moves the node and hands it to Store. Store announces a
 * changed rectangle to the child nodes, whose own Apply carries it further down, and then to the
 * controls on this node. While driven, Apply does nothing and Drive stores a size directly.
 */
#include "engine/controls/layout/rect_transform.h"

#include "engine/controls/internal/find_component.h"
#include "engine/platform/log.h"

namespace Engine {

RectTransform& RectTransform::Of(Node& node) {
  RectTransform* found = FindOn<RectTransform>(node);
  return found ? *found : *node.AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
  if (m_driven) return m_layout.anchoredPosition;
  // The stored value is exact, and holds until somebody moves the node itself.
  const Vector2 position(node().localPosition());
  // With an anchor point of 50 and a stored 10, a node at 60 gives back the stored 10, free of
  // rounding; one moved to 75 gives 25.
  const bool wasMoved = !position.Equals(m_layout.anchorPoint + m_layout.anchoredPosition);
  return wasMoved ? position - m_layout.anchorPoint : m_layout.anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 position = anchoredPosition();
  return {position.x, position.y, node().localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const Vector3& value) {
  if (m_driven) return;
  // Brings z across, which Apply keeps. Apply then rewrites x and y with the anchor point added,
  // so this has to come first.
  node().set_localPosition(value);
  set_anchoredPosition(Vector2(value));
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta(), pivot()); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta(), Vector2::one - pivot());
}

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
  Apply({.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .sizeDelta = size, .anchoredPosition = position});
}

void RectTransform::Stretch(float margin) {
  Apply({.anchorMin = Vector2::zero, .anchorMax = Vector2::one, .sizeDelta = Vector2::one * (-2.f * margin)});
}

std::vector<Vector3> RectTransform::GetWorldCorners() const {
  const Rect area = rect();
  const auto corner = [this](float x, float y) { return node().TransformPoint({x, y}); };
  return {corner(area.xMin(), area.yMin()), corner(area.xMin(), area.yMax()), corner(area.xMax(), area.yMax()),
          corner(area.xMax(), area.yMin())};
}

void RectTransform::AdoptPosition() {
  RectLayout layout = m_layout;
  Resolve(layout);
  // The node stays where it is and the anchored position gives way, the reverse of Apply.
  layout.anchoredPosition = Vector2(node().localPosition()) - layout.anchorPoint;
  m_layout = layout;
  AnnounceRect();
}

void RectTransform::StartDriving() {
  if (m_driven) return;
  // Taken before the flag is set: once driven, anchoredPosition() no longer looks at where the
  // node is.
  m_undriven = {Current(), node().localPosition(), node().localRotation(), node().localScale()};
  m_driven = true;
}

void RectTransform::StopDriving() {
  // The flag falls first, or Apply would ignore the restored layout.
  if (!std::exchange(m_driven, false)) return;
  node().SetLocalPose(m_undriven.position, m_undriven.rotation, m_undriven.scale);
  Apply(m_undriven.layout);
}

void RectTransform::Drive(const Vector2& size) {
  Store({.anchorMin = Vector2::zero, .anchorMax = Vector2::zero, .sizeDelta = size, .size = size});
}

RectLayout RectTransform::Current() const {
  RectLayout layout = m_layout;
  layout.anchoredPosition = anchoredPosition();
  return layout;
}

void RectTransform::Change(Vector2 RectLayout::*field, const Vector2& value) {
  // Starts from where the node is now, so that writing another field does not undo a move made on
  // the node itself.
  RectLayout layout = Current();
  layout.*field = value;
  Apply(layout);
}

void RectTransform::SetOffsets(const Vector2& min, const Vector2& max) {
  RectLayout layout = m_layout;
  layout.sizeDelta = max - min;
  layout.anchoredPosition = min + Vector2::Scale(layout.sizeDelta, layout.pivot);
  Apply(layout);
}

void RectTransform::Resolve(RectLayout& layout) const {
  const Ref<Node> parent = node().parent();
  const RectTransform* outer = parent ? FindOn<RectTransform>(*parent) : nullptr;
  const Rect space = outer ? outer->rect() : Rect::zero;
  const Vector2 span = layout.anchorMax - layout.anchorMin;
  // For a parent from -100 to 100, anchors 0.25 and 0.75, size delta 20 and pivot 0, the size is
  // 200 * 0.5 + 20 = 120 and the anchor point -100 + 200 * 0.25 = -50. Without a parent rectangle
  // the size is just the delta.
  layout.size = Vector2::Scale(space.size(), span) + layout.sizeDelta;
  layout.anchorPoint =
      space.min() + Vector2::Scale(space.size(), layout.anchorMin + Vector2::Scale(span, layout.pivot));
}

void RectTransform::Apply(RectLayout layout) {
  if (m_driven) return;
  Resolve(layout);
  const Vector2 position = layout.anchorPoint + layout.anchoredPosition;
  node().set_localPosition({position.x, position.y, node().localPosition().z});
  Store(layout);
}

void RectTransform::Store(const RectLayout& layout) {
  // The rectangle is made of pivot and size alone, so a mere change of position announces nothing.
  const Rect before = rect();
  m_layout = layout;
  if (rect() != before) AnnounceRect();
}

void RectTransform::AnnounceRect() {
  const Ref<Node> owner(&node());
  // Children go first, so that the controls here find them already laid out.
  for (int i = 0; owner && i < owner->childCount(); ++i) {
    if (const Ref<RectTransform> child = FindOn<RectTransform>(owner->GetChild(i))) child->FollowParent();
  }
  ForEachOn<Control>(owner, [](Control& control) { Guarded([&] { control.OnRectChanged(); }); });
}

}  // namespace Engine
