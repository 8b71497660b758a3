#pragma once

#include "engine/render/effects/effect_renderer.h"

namespace Engine {

/// The way that its node has lately come. Its start is at the node. Switching it off clears it.
class TrailRenderer : public RibbonRenderer {
 public:
  /// How long a point lasts, in seconds.
  STORED float time = 0.5f;
  STORED float minVertexDistance = 0.1f;
  /// False lets what is there run out.
  STORED bool emitting = true;

  /// Call it after moving the node by a jump.
  void Clear() { m_points.clear(); }
  PROPERTY int positionCount() const { return static_cast<int>(m_points.size()); }

 protected:
  void OnDisable() override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };

  void OnLateUpdate() override;
  void DropOlderThan(double limit);
  size_t PointCount() const override { return m_points.size() + HasHead(); }
  Vector3 PointAt(size_t index) const override;
  /// Whether the node itself comes before the recorded points.
  bool HasHead() const { return emitting && !m_points.empty(); }

  std::vector<Point> m_points;  ///< oldest first
};

}  // namespace Engine
