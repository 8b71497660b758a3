#pragma once

#include "base/math/quaternion.h"
#include "engine/scene/component.h"

namespace Engine {

/// A sphere that spring bones stay out of. It follows its node's pose and scale.
class SpringBoneCollider final : public Component {
 public:
  STORED Vector3 center;
  STORED float radius = 0.5f;

  /// The nearest place outside it for a sphere, in world space.
  Vector3 PushOut(const Vector3& position, float sphereRadius) const;
};

/// Lets hair, tails and cloth swing behind the animation. It turns the chain of bones that runs from its node through
/// each first child.
class SpringBone final : public Component {
 public:
  /// While it is off the bones keep their animated pose.
  STORED bool isOn = true;
  /// How hard a joint is pulled to its animated place, per second squared.
  STORED float stiffness = 120.f;
  /// How fast its speed dies away, per second.
  STORED float damping = 8.f;
  STORED Vector3 gravity;
  /// Of each joint, against the colliders.
  STORED float radius = 0.05f;

  void AddCollider(SpringBoneCollider& collider);
  void RemoveCollider(const SpringBoneCollider& collider);

 private:
  struct Joint {
    Weak<Node> bone;
    Weak<Node> tip;
    Vector3 position;  ///< of the tip, in the world
    Vector3 velocity;
    Quaternion animatedRotation;
  };

  void OnUpdate() override { Straighten(); }
  void OnLateUpdate() override;
  void OnDisable() override;

  void FindJoints();
  void Swing(Joint& joint, float deltaTime);
  /// Gives the bones their animated rotations back, since not every clip writes them.
  void Straighten();

  STORED std::vector<Weak<SpringBoneCollider>> m_colliders;
  std::vector<Joint> m_joints;
  bool m_isBent = false;
};

}  // namespace Engine
