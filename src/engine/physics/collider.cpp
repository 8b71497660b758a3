/*
 * Turns each collider's settings and its node's transform into a shape in world space, and keeps
 * PhysicsWorld informed. Enabling adds the collider; a changed setting or a moved node only marks
 * its entry stale, and the world calls MakeShape when it next refreshes.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/physics_world.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

Vector3 SizeFactors(const Node& node) { return Vector3::Abs(node.lossyScale()); }

float Largest(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

CollisionShape SolidOn(const Node& node, const Vector3& center, const Vector3& extents, float radius) {
  return CollisionShape(Solid(node.TransformPoint(center), node.rotation(), extents, radius));
}

}  // namespace

// Both are defined here because the header only declares CollisionProxy, which unique_ptr must see
// whole to delete.
Collider::Collider() = default;
Collider::~Collider() = default;

Bounds Collider::bounds() const {
  // Made afresh, since the shape in the world may still be stale.
  const std::optional<Bounds> bounds = isActiveAndEnabled() ? MakeShape().bounds() : std::nullopt;
  return bounds.value_or(Bounds(node().position(), Vector3::zero));
}

std::string Collider::ToString() const { return fmt::format("{} ({})", node().name(), GetType().name()); }

void Collider::OnEnable() {
  WatchPose();
  PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

void Collider::OnMoved() noexcept {
  // Setters also get here while the collider is absent and has no entry.
  if (m_proxy) PhysicsWorld::Instance().MarkStale(*m_proxy);
}

CollisionShape BoxCollider::MakeShape() const {
  return SolidOn(node(), m_center, Vector3::Scale(Vector3::Abs(m_size), SizeFactors(node())) * 0.5f, 0.f);
}

CollisionShape SphereCollider::MakeShape() const {
  return SolidOn(node(), m_center, Vector3::zero, std::abs(m_radius) * Largest(SizeFactors(node())));
}

CollisionShape CapsuleCollider::MakeShape() const {
  const Vector3 axis = m_direction == 0 ? Vector3::right : m_direction == 2 ? Vector3::forward : Vector3::up;
  const Vector3 scale = SizeFactors(node());
  // Taking the axis out of the scale leaves the two directions across it, and the larger one sets
  // the radius.
  const float radius = std::abs(m_radius) * Largest(Vector3::Scale(scale, Vector3::one - axis));
  const float halfHeight = 0.5f * std::abs(m_height) * Vector3::Dot(scale, axis);
  // The core is what remains between the round ends: height 2 and radius 0.5 give 0.5 each way. A
  // height below twice the radius leaves a sphere.
  return SolidOn(node(), m_center, axis * std::max(halfHeight - radius, 0.f), radius);
}

CollisionShape MeshCollider::MakeShape() const {
  const Matrix4x4& toWorld = node().localToWorld();
  const Ref<TriangleTree> tree = m_sharedMesh ? TriangleTree::Of(*m_sharedMesh) : nullptr;
  return tree ? CollisionShape(PlacedMesh(tree, toWorld)) : CollisionShape();
}

}  // namespace Engine
