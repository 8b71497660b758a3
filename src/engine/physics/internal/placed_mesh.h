#pragma once

#include "engine/physics/internal/solid.h"
#include "engine/physics/internal/triangle_tree.h"

namespace Engine {

/// A triangle tree under any transform. Queries are taken into the mesh's own space, so moving it rebuilds nothing.
class PlacedMesh {
 public:
  PlacedMesh(Ref<TriangleTree> tree, const Matrix4x4& toWorld);

  Bounds bounds() const { return m_tree->bounds().Transformed(m_toWorld); }
  std::optional<Contact> Cast(const Sweep& sweep) const;
  bool HullOverlaps(const Solid& solid) const;

 private:
  /// Both search only the given stretch of the sweep.
  std::optional<Contact> CastRay(const Ray& ray, const RaySpan& span) const;
  std::optional<Contact> CastSphere(const Sweep& sweep, const RaySpan& span) const;
  btVector3 LocalPoint(const Ray& ray, float distance) const;

  Ref<TriangleTree> m_tree;
  Matrix4x4 m_toWorld;
  Matrix4x4 m_toLocal;
  Bounds m_searchBounds;
};

}  // namespace Engine
