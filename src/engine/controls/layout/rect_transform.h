#pragma once

#include "base/math/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"

namespace Engine {

/// What a `RectTransform` keeps, as one record so that a clone gets it whole.
struct RectLayout {
  STORED Vector2 anchorMin{0.5f, 0.5f};
  STORED Vector2 anchorMax{0.5f, 0.5f};
  STORED Vector2 pivot{0.5f, 0.5f};
  STORED Vector2 sizeDelta{100.f, 100.f};
  STORED Vector2 anchoredPosition;
  /// These two follow from the rest and the parent's rectangle.
  STORED Vector2 anchorPoint;
  STORED Vector2 size{100.f, 100.f};
};

/// Gives its node a rectangle that is anchored in the parent's. y is up and the node's origin is the pivot. Every value
/// is current straight after a write, also on inactive nodes, and moving the node changes the anchored position.
class RectTransform final : public Component, public IPlacement {
 public:
  /// The node's own, which is added when it has none.
  static RectTransform& Of(Node& node);

  /// In the node's own space. The size may be negative.
  PROPERTY Rect rect() const { return {-Vector2::Scale(m_layout.pivot, m_layout.size), m_layout.size}; }

  /// Shares of the parent's rectangle. Writing these three keeps the anchored position and the size delta.
  PROPERTY const Vector2& anchorMin() const { return m_layout.anchorMin; }
  void set_anchorMin(const Vector2& value) { Change(&RectLayout::anchorMin, value); }
  PROPERTY const Vector2& anchorMax() const { return m_layout.anchorMax; }
  void set_anchorMax(const Vector2& value) { Change(&RectLayout::anchorMax, value); }
  PROPERTY const Vector2& pivot() const { return m_layout.pivot; }
  void set_pivot(const Vector2& value) { Change(&RectLayout::pivot, value); }

  /// How much larger it is than the space between its anchors.
  PROPERTY const Vector2& sizeDelta() const { return m_layout.sizeDelta; }
  void set_sizeDelta(const Vector2& value) { Change(&RectLayout::sizeDelta, value); }
  /// From the anchors to the pivot.
  PROPERTY Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& value) { Change(&RectLayout::anchoredPosition, value); }
  /// With the node's local z.
  PROPERTY Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& value);

  /// From each anchor to its corner. Writing one keeps the other corner.
  PROPERTY Vector2 offsetMin() const;
  void set_offsetMin(const Vector2& value) { SetOffsets(value, offsetMax()); }
  PROPERTY Vector2 offsetMax() const;
  void set_offsetMax(const Vector2& value) { SetOffsets(offsetMin(), value); }

  /// Pins it to one point of the parent, which also becomes its pivot: (1, 1) measures from the top right corner.
  void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
  /// Fills the parent, less a margin on each side.
  void Stretch(float margin = 0.f);

  /// Bottom left, top left, top right, bottom right.
  std::vector<Vector3> GetWorldCorners() const;

  NATIVE void AdoptPosition() override;
  NATIVE void FollowParent() override { Apply(Current()); }

 private:
  friend class Canvas;

  /// A root canvas dictates the size, and all writes are ignored until it lets go.
  void StartDriving();
  void Drive(const Vector2& size);
  /// Gives it back the layout and the pose that it had before.
  void StopDriving();

  RectLayout Current() const;
  void Change(Vector2 RectLayout::*field, const Vector2& value);
  void SetOffsets(const Vector2& min, const Vector2& max);
  void Resolve(RectLayout& layout) const;
  void Apply(RectLayout layout);
  void Store(const RectLayout& layout);
  void AnnounceRect();

  STORED RectLayout m_layout;
  bool m_driven = false;

  struct Undriven {
    RectLayout layout;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  Undriven m_undriven;
};

/// A component that lives in its node's rectangle.
class Control : public Component {
 public:
  PROPERTY RectTransform& rectTransform() const { return RectTransform::Of(node()); }

 protected:
  void OnCreate() override { rectTransform(); }
  /// The size or the pivot has changed. Only called while it is on.
  virtual void OnRectChanged() {}

 private:
  friend class RectTransform;
};

}  // namespace Engine
