/*
 * Converts between a node's local pose, which is stored, and its world pose, which is worked out
 * through the chain of parents. World setters turn their input into the parent's space and end in
 * the local setters, which finish with `PoseChanged`. The world matrix is a cache:
 * `MarkWorldStale` flags it and `RefreshWorld` rebuilds it. While a node is a view of a skeleton's
 * bone, its pose fields are a copy too, which `PullPose` brings up to date and `WroteView` sends
 * back.
 */
#include "engine/scene/node.h"

namespace Engine {

namespace {

// The result stays below 360 even when rounding makes the remainder 360 itself, as adding 360 to
// -0.000001 does in a float; that becomes 0.
float WrapAngle(float degrees) {
  const float wrapped = Math::Repeat(degrees, 360.f);
  return wrapped < 360.f ? wrapped : 0.f;
}

// An axis scaled to nothing cannot be undone, so it gives 0 rather than an infinity or NaN.
float Undo(float value, float scale) { return scale == 0.f ? 0.f : value / scale; }

}  // namespace

void Node::MarkWorldStale() {
  m_worldIsStale = true;
  ++m_worldStamp;
  if (m_poseIsWatched) TellMoved();
  for (const Ref<Node>& child : m_children) child->ParentMoved();
}

void Node::RefreshWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  m_world = m_parent ? m_parent->localToWorld() * local : local;
  m_worldIsStale = false;
}

void Node::BecomeView(Skeleton& skeleton, int index) {
  m_skeleton = &skeleton;
  m_boneIndex = index;
  m_poseSeen = skeleton.moves();
}

void Node::LeaveView(const LocalPose& pose, const Matrix4x4& world) {
  m_localRotation = pose.rotation;
  m_localPosition = pose.position;
  m_localScale = pose.scale;
  m_world = world;
  m_worldIsStale = false;
  // Past every stamp that it showed as a view.
  m_worldStamp += m_skeleton->moves() + 1;
  // Cleared only now, because the stamp above still needs the skeleton's count of moves.
  m_skeleton = nullptr;
  m_boneIndex = -1;
}

void Node::WatchPose() {
  if (m_skeleton && !m_poseIsWatched) m_skeleton->Watch(*this);
  m_poseIsWatched = true;
}

// The skeleton's count of moves tells whether the copy is out of date, so repeated reads cost one
// comparison.
void Node::PullPose() const {
  if (m_poseSeen == m_skeleton->moves()) return;
  const LocalPose pose = m_skeleton->Pose(m_boneIndex);
  // Compared before the old rotation is overwritten. A bone that only moved or was scaled keeps
  // the angles that were written.
  if (!pose.rotation.Equals(m_localRotation)) m_hasWrittenAngles = false;
  m_localRotation = pose.rotation;
  m_localPosition = pose.position;
  m_localScale = pose.scale;
  m_poseSeen = m_skeleton->moves();
}

void Node::WroteView() {
  m_skeleton->Wrote(m_boneIndex, {m_localRotation, m_localPosition, m_localScale});
  // Read after the write, so that the node does not pull back its own pose as news.
  m_poseSeen = m_skeleton->moves();
}

void Node::LeaveSkeleton() {
  if (m_skeleton) m_skeleton->Leave(m_boneIndex, true);
  if (m_hangsOn) m_hangsOn->RemoveHanger(*this);
}

void Node::set_localPosition(const Vector3& position) {
  // `WroteView` sends all three parts of the pose, so the two that are not set here must be
  // current first.
  if (m_skeleton) PullPose();
  m_localPosition = position;
  PoseChanged();
}

void Node::set_localRotation(const Quaternion& rotation) {
  if (m_skeleton) PullPose();
  m_localRotation = rotation.normalized();
  m_hasWrittenAngles = false;
  PoseChanged();
}

Vector3 Node::localEulerAngles() const {
  // Fetched before the flag is tested, because `PullPose` clears the flag when the bone has
  // turned.
  const Quaternion& rotation = localRotation();
  return m_hasWrittenAngles ? m_writtenAngles : rotation.eulerAngles();
}

void Node::set_localEulerAngles(const Vector3& angles) {
  set_localRotation(Quaternion::Euler(angles));
  // Must follow `set_localRotation`, which drops the written angles. Writing (0, 370, 0) reads
  // back as (0, 10, 0), not as whatever equal angles the quaternion yields.
  m_writtenAngles = {WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z)};
  m_hasWrittenAngles = true;
}

void Node::set_localScale(const Vector3& scale) {
  if (m_skeleton) PullPose();
  m_localScale = scale;
  PoseChanged();
}

void Node::set_position(const Vector3& position) {
  set_localPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Node::rotation() const { return m_parent ? m_parent->rotation() * localRotation() : localRotation(); }

void Node::set_rotation(const Quaternion& rotation) {
  // Takes the parent's turn off the left: under a parent turned 90 degrees about Y, a world turn
  // of 120 about Y is stored as 30.
  set_localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation.normalized() : rotation);
}

Vector3 Node::eulerAngles() const {
  // Under an unturned parent the world and local rotations agree, so the angles as written can be
  // given back.
  const bool parentIsTurned = m_parent && !m_parent->rotation().Equals(Quaternion::identity);
  return parentIsTurned ? rotation().eulerAngles() : localEulerAngles();
}

void Node::set_eulerAngles(const Vector3& angles) {
  const bool parentIsTurned = m_parent && !m_parent->rotation().Equals(Quaternion::identity);
  parentIsTurned ? set_rotation(Quaternion::Euler(angles)) : set_localEulerAngles(angles);
}

Vector3 Node::lossyScale() const {
  if (!m_parent) return localScale();
  // Without the rotation, the scale is left on the diagonal: 3 under an unturned parent scaled by
  // 2 gives 6. Any shear off the diagonal is ignored.
  const Matrix4x4 unturned = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorld();
  return {unturned(0, 0), unturned(1, 1), unturned(2, 2)};
}

// Goes up to the root first, then undoes offset, turn and scale in that order on the way down. For
// an unturned root at x = 1 with scale 2, x = 5 becomes (5 - 1) / 2 = 2.
Vector3 Node::InverseTransformPoint(const Vector3& point) const {
  const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(point) : point;
  const Vector3 scaled = Quaternion::Inverse(localRotation()) * (inParent - localPosition());
  const Vector3& scale = localScale();
  return {Undo(scaled.x, scale.x), Undo(scaled.y, scale.y), Undo(scaled.z, scale.z)};
}

Vector3 Node::InverseTransformDirection(const Vector3& direction) const {
  // Only the rotation is undone, so the length stays the same whatever the scale.
  return Quaternion::Inverse(rotation()) * direction;
}

void Node::Translate(const Vector3& offset, bool inWorld) {
  set_position(position() + (inWorld ? offset : TransformDirection(offset)));
}

void Node::Rotate(const Vector3& angles, bool inWorld) {
  const Quaternion turn = Quaternion::Euler(angles);
  // A turn on the left is about the world's axes, one on the right about the node's own.
  inWorld ? set_rotation(turn * rotation()) : set_localRotation(localRotation() * turn);
}

void Node::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void Node::LookAt(const Vector3& point, const Vector3& up) {
  const Vector3 direction = point - position();
  // A point at the node's own position gives no direction, so the rotation is left alone.
  if (direction != Vector3::zero) set_rotation(Quaternion::LookRotation(direction, up));
}

}  // namespace Engine
