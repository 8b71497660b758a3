/*
 * Keeps the line's points and hands them to the ribbon in world space, converting them from the
 * node's space on each read when `useWorldSpace` is off.
 */
#include "engine/render/effects/line_renderer.h"

#include "base/error.h"
#include "engine/scene/node.h"

namespace Engine {

void LineRenderer::set_positionCount(int count) {
  // One more than the maximum, because a count may equal `MaxPositions` while an index must stay
  // below its bound.
  CheckIndex(count, MaxPositions + 1);
  m_positions.resize(count);
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index, positionCount());
  return m_positions[index];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index, positionCount());
  m_positions[index] = position;
}

Vector3 LineRenderer::PointAt(size_t index) const {
  return useWorldSpace ? m_positions[index] : node().TransformPoint(m_positions[index]);
}

}  // namespace Engine
