#include "engine/scene/node.h"

namespace Engine {

namespace {

float WrapAngle(float degrees) {
  const float wrapped = Math::Repeat(degrees, 360.f);
  return wrapped < 360.f ? wrapped : 0.f;
}

float Undo(float value, float scale) { return scale == 0.f ? 0.f : value / scale; }

}  // namespace

void Node::MarkWorldStale() {
  m_worldIsStale = true;
  ++m_worldStamp;
  if (m_skeleton) ++m_skeleton->moves;
  if (m_poseIsWatched) {
    for (const Ref<Component>& component : m_components) component->OnMoved();
  }
  for (const Ref<Node>& child : m_children) child->PoseChanged();
}

void Node::RefreshWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  m_world = m_parent ? m_parent->localToWorld() * local : local;
  m_worldIsStale = false;
}

void Node::PosedInPass(const Matrix4x4& world, const Skeleton* skeleton) {
  m_world = world;
  m_worldIsStale = false;
  ++m_worldStamp;
  if (m_skeleton) ++m_skeleton->moves;
  if (m_poseIsWatched) {
    for (const Ref<Component>& component : m_components) component->OnMoved();
  }
  // The skeleton's own children come later in its pass, so they need no mark.
  for (const Ref<Node>& child : m_children) {
    if (!skeleton || child->m_skeleton != skeleton) child->PoseChanged();
  }
}

void Node::set_localPosition(const Vector3& position) {
  m_localPosition = position;
  PoseChanged();
}

void Node::set_localRotation(const Quaternion& rotation) {
  m_localRotation = rotation.normalized();
  m_hasWrittenAngles = false;
  PoseChanged();
}

Vector3 Node::localEulerAngles() const { return m_hasWrittenAngles ? m_writtenAngles : m_localRotation.eulerAngles(); }

void Node::set_localEulerAngles(const Vector3& angles) {
  set_localRotation(Quaternion::Euler(angles));
  m_writtenAngles = {WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z)};
  m_hasWrittenAngles = true;
}

void Node::set_localScale(const Vector3& scale) {
  m_localScale = scale;
  PoseChanged();
}

void Node::set_position(const Vector3& position) {
  set_localPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Node::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

void Node::set_rotation(const Quaternion& rotation) {
  set_localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation.normalized() : rotation);
}

Vector3 Node::eulerAngles() const {
  const bool parentIsTurned = m_parent && !m_parent->rotation().Equals(Quaternion::identity);
  return parentIsTurned ? rotation().eulerAngles() : localEulerAngles();
}

void Node::set_eulerAngles(const Vector3& angles) {
  const bool parentIsTurned = m_parent && !m_parent->rotation().Equals(Quaternion::identity);
  parentIsTurned ? set_rotation(Quaternion::Euler(angles)) : set_localEulerAngles(angles);
}

Vector3 Node::lossyScale() const {
  if (!m_parent) return m_localScale;
  const Matrix4x4 unturned = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorld();
  return {unturned(0, 0), unturned(1, 1), unturned(2, 2)};
}

Vector3 Node::InverseTransformPoint(const Vector3& point) const {
  const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(point) : point;
  const Vector3 scaled = Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition);
  return {Undo(scaled.x, m_localScale.x), Undo(scaled.y, m_localScale.y), Undo(scaled.z, m_localScale.z)};
}

Vector3 Node::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

void Node::Translate(const Vector3& offset, bool inWorld) {
  set_position(position() + (inWorld ? offset : TransformDirection(offset)));
}

void Node::Rotate(const Vector3& angles, bool inWorld) {
  const Quaternion turn = Quaternion::Euler(angles);
  inWorld ? set_rotation(turn * rotation()) : set_localRotation(m_localRotation * turn);
}

void Node::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void Node::LookAt(const Vector3& point, const Vector3& up) {
  const Vector3 direction = point - position();
  if (direction != Vector3::zero) set_rotation(Quaternion::LookRotation(direction, up));
}

}  // namespace Engine
