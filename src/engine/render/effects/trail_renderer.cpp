/*
 * Records the node's path as timed points, cuts off what has grown too old on each late update,
 * and gives the ribbon the rest from newest to oldest.
 */
#include "engine/render/effects/trail_renderer.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace Engine {

void TrailRenderer::OnDisable() {
  Clear();
  RibbonRenderer::OnDisable();
}

void TrailRenderer::OnLateUpdate() {
  const double now = Time::preciseTime();
  DropOlderThan(now - time);
  if (!emitting) return;
  const Vector3 position = node().position();
  if (m_points.empty() || Vector3::Distance(position, m_points.back().position) > minVertexDistance) {
    m_points.push_back({position, now});
  }
}

void TrailRenderer::DropOlderThan(double limit) {
  auto oldest = std::ranges::lower_bound(m_points, limit, {}, &Point::time);
  if (oldest != m_points.begin() && oldest != m_points.end()) {
    // The tail slides along its segment, and so does not jump from point to point.
    const Point& next = *oldest;
    Point& tail = *--oldest;
    // The tail is older than the limit and the next point is not, so the divisor is above zero.
    // Times 1 and 2 with a limit of 1.25 give a share of 0.25.
    const auto share = static_cast<float>((limit - tail.time) / (next.time - tail.time));
    tail = {Vector3::Lerp(tail.position, next.position, share), limit};
  }
  m_points.erase(m_points.begin(), oldest);
}

Vector3 TrailRenderer::PointAt(size_t index) const {
  // With a head and 3 recorded points, index 1 reads `m_points[2]` and index 3 reads
  // `m_points[0]`.
  return HasHead() && index == 0 ? node().position() : m_points[PointCount() - 1 - index].position;
}

}  // namespace Engine
