#pragma once

#include "engine/physics/internal/placed_mesh.h"

namespace Engine {

/// What a collider is in the world: a solid, a mesh, or nothing.
class CollisionShape {
 public:
  CollisionShape() = default;
  explicit CollisionShape(const Solid& solid) : m_solid(solid) {}
  explicit CollisionShape(PlacedMesh mesh) : m_mesh(std::move(mesh)) {}

  bool isMesh() const { return m_mesh.has_value(); }

  /// Nothing when there is no shape, or its pose is not finite.
  std::optional<Bounds> bounds() const {
    if (!m_solid && !m_mesh) return std::nullopt;
    const Bounds box = m_solid ? m_solid->bounds() : m_mesh->bounds();
    return std::isfinite(box.center.sqrMagnitude() + box.extents.sqrMagnitude()) ? std::optional(box) : std::nullopt;
  }

  // These two are for shapes that have bounds.
  std::optional<Contact> Cast(const Sweep& sweep) const { return m_solid ? m_solid->Cast(sweep) : m_mesh->Cast(sweep); }
  /// A mesh counts as its hull, and two meshes never overlap.
  bool Overlaps(const CollisionShape& other) const {
    if (other.m_mesh) return m_solid && other.m_mesh->HullOverlaps(*m_solid);
    return m_solid ? m_solid->Overlaps(*other.m_solid) : m_mesh->HullOverlaps(*other.m_solid);
  }

 private:
  std::optional<Solid> m_solid;
  std::optional<PlacedMesh> m_mesh;
};

}  // namespace Engine
