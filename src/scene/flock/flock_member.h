#pragma once

#include <cfloat>

#include "engine/scene/component.h"

namespace Flock {

/// The steering values that a head keeps, and hands to its boids.
class FlockMember : public Engine::Component {
 public:
  float minSpeed = 5.f;
  float maxSpeed = 10.f;
  /// Radians a second.
  float minTurnSpeed = 5.f;
  /// Random pushes a second. A boid that starts to move inverts its own into the seconds between two.
  float randomFreq = 1.f;
  float randomForce = 5.f;
  /// The pull toward the head, as it is at a distance of `toHeadRange`.
  float toHeadForce = 10.f;
  float toHeadRange = 5.f;
  /// The pull toward the middle of the others.
  float gravity = 2.f;
  float avoidRadius = 2.f;
  float avoidForce = 15.f;
  /// How strongly a boid takes the heading of those within `followRadius`.
  float followVelocity = 4.f;
  float followRadius = 5.f;

  float MaxHeight = FLT_MAX;
  float MinHeight = -FLT_MAX;
  bool isMove = false;

 protected:
  FlockMember() = default;

  /// Moves the node back between the two heights.
  void KeepWithinHeights();
  float WithinHeights(float y) const;
};

}  // namespace Flock
