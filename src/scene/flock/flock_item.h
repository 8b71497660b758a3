#pragma once

#include "base/math/vector.h"
#include "scene/flock/flock_member.h"

namespace Flock {

class FlockControl;

/// One boid. It follows its head and the other boids, and keeps its model when it is pooled.
class FlockItem final : public FlockMember {
 public:
  static inline std::string DEFAULT_SWIM_ANIMATION = "stand";

  void SetHeadControl(const Ref<FlockControl>& control);
  /// Copies the head's steering values.
  NATIVE void TakeSteering(const FlockControl& control);
  /// Gives it a copy of the template, unless it has a model.
  void SetItemObject(const Ref<Engine::Node>& model);
  PROPERTY float ItemScale() const { return m_ItemScale; }
  void set_ItemScale(float scale);

  void StartMove();
  void StopMove();
  /// Leaves its flock.
  void Free();
  /// Destroys its node.
  void Release();

  float MaxturnSpeed = 10.f;
  /// The turn rate of the moment.
  float randomTrunSpeed = 0.f;
  Vector3 velocity;
  Vector3 normalizedVelocity;
  Vector3 randomPush;
  Vector3 originPush;
  /// Its key in the pool.
  std::string m_ItemPath;
  Ref<Engine::Node> ItemObejct;

 private:
  void OnUpdate() override;
  void DropReferences() override;

  Engine::Routine PushAtRandom();
  void PlayDefaultAnimation();
  /// Separation, alignment and cohesion.
  Vector3 PullOfOthers(const FlockControl& head) const;
  void LimitSpeed();
  void BrakeNearLimits(float deltaTime);

  Weak<FlockControl> headControl;
  float m_ItemScale = 1.f;
};

}  // namespace Flock
