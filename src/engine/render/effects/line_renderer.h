#pragma once

#include "engine/render/effects/effect_renderer.h"

namespace Engine {

/// A line through given points; two to begin with. One that ends where it starts is closed without a seam.
class LineRenderer : public RibbonRenderer {
 public:
  static constexpr int MaxPositions = 1 << 15;

  /// False takes the points in the node's own space.
  STORED bool useWorldSpace = true;

  /// New points are at the origin. Counts and indices out of range throw.
  PROPERTY int positionCount() const { return static_cast<int>(m_positions.size()); }
  void set_positionCount(int count);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  /// Sets the count too.
  void SetPositions(const std::vector<Vector3>& positions) { m_positions = positions; }

 private:
  size_t PointCount() const override { return m_positions.size(); }
  Vector3 PointAt(size_t index) const override;

  STORED std::vector<Vector3> m_positions{Vector3::zero, Vector3::zero};
};

}  // namespace Engine
