/*
 * Clamps the height of a head or a boid between its two limits.
 */
#include "scene/flock/flock_member.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Flock {

// The floor wins if the limits cross.
float FlockMember::WithinHeights(float y) const { return std::max(std::min(y, MaxHeight), MinHeight); }

void FlockMember::KeepWithinHeights() {
  const Vector3 position = node().position();
  if (const float y = WithinHeights(position.y); y != position.y) node().set_position({position.x, y, position.z});
}

}  // namespace Flock
