/*
 * Swings a chain of bones by giving the tip of each a damped spring in world space and turning the
 * bone toward it. Each frame the update puts the animated rotations back, then the late update
 * saves the pose it finds and bends it. Joints run from the base outward, so each pivot already
 * includes the swing of the bones before it.
 */
#include "engine/animation/spring_bone.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

/// A longer step would make a stiff spring blow up.
constexpr float kMaxStep = 1.f / 30.f;

}  // namespace

Vector3 SpringBoneCollider::PushOut(const Vector3& position, float sphereRadius) const {
  const Vector3 middle = node().TransformPoint(center);
  // Only the node's x axis sets the scale: radius 0.5 at scale 2 and a joint of 0.05 give a reach
  // of 1.05.
  const float reach = node().localToWorld().MultiplyVector({radius, 0.f, 0.f}).magnitude() + sphereRadius;
  const Vector3 offset = position - middle;
  return offset.sqrMagnitude() < reach * reach ? middle + offset.normalized() * reach : position;
}

void SpringBone::AddCollider(SpringBoneCollider& collider) {
  // Taken out first so that a collider is listed once; added again, it pushes last.
  RemoveCollider(collider);
  m_colliders.emplace_back(&collider);
}

void SpringBone::RemoveCollider(const SpringBoneCollider& collider) {
  std::erase_if(m_colliders, [&](const Weak<SpringBoneCollider>& held) { return !held || held.Lock() == &collider; });
}

void SpringBone::OnLateUpdate() {
  if (!isOn) return m_joints.clear();
  if (m_joints.empty()) FindJoints();
  for (Joint& joint : m_joints) Swing(joint, std::min(Time::deltaTime(), kMaxStep));
  m_isBent = true;
}

void SpringBone::OnDisable() {
  // Must come before the clearing, as the joints hold the rotations to put back.
  Straighten();
  m_joints.clear();
}

void SpringBone::FindJoints() {
  for (Node* bone = &node(); bone->childCount() > 0; bone = &bone->GetChild(0)) {
    Node& tip = bone->GetChild(0);
    m_joints.push_back({bone, &tip, tip.position()});
  }
}

void SpringBone::Swing(Joint& joint, float deltaTime) {
  const Ref<Node> bone = joint.bone.Lock(), tip = joint.tip.Lock();
  if (!bone) return;
  joint.animatedRotation = bone->localRotation();
  if (!tip) return;
  const Vector3 pivot = bone->position();
  const Vector3 animated = tip->position() - pivot;

  joint.velocity += ((pivot + animated - joint.position) * stiffness + gravity) * deltaTime;
  Vector3 wanted = joint.position + joint.velocity * (std::exp(-damping * deltaTime) * deltaTime);
  for (const Weak<SpringBoneCollider>& held : m_colliders) {
    const Ref<SpringBoneCollider> collider = held.Lock();
    if (collider && collider->isActiveAndEnabled()) wanted = collider->PushOut(wanted, radius);
  }
  const Vector3 swung = (wanted - pivot).normalized() * animated.magnitude();

  // The limit keeps a teleport from flinging the chain about.
  const Vector3 moved = Vector3::ClampMagnitude(pivot + swung - joint.position, animated.magnitude());
  // Taken from the distance really covered, so that colliders and the fixed bone length also
  // change the speed. A step of zero keeps the old velocity, as it cannot be divided by.
  if (deltaTime > 0.f) joint.velocity = moved / deltaTime;
  joint.position = pivot + swung;
  bone->set_rotation(Quaternion::FromToRotation(animated, swung) * bone->rotation());
}

void SpringBone::Straighten() {
  if (!std::exchange(m_isBent, false)) return;
  for (const Joint& joint : m_joints) {
    if (joint.bone) joint.bone->set_localRotation(joint.animatedRotation);
  }
}

}  // namespace Engine
