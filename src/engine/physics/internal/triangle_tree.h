#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <vector>

#include "base/math/geometry.h"
#include "base/ref.h"

namespace Engine {

class Mesh;

/// A mesh's triangles, sorted for searching. All colliders of a mesh share one, whatever their poses.
class TriangleTree final : public Object {
 public:
  /// Empty for a mesh with nothing to hit. It is built once for each state of the mesh.
  static Ref<TriangleTree> Of(Mesh& mesh);
  /// Frees the trees of meshes that are gone.
  static void ForgetGoneMeshes();

  TriangleTree(std::vector<Vector3> vertices, std::vector<int> indices);

  const std::vector<Vector3>& vertices() const { return m_vertices; }
  const Bounds& bounds() const { return m_bounds; }
  btBvhTriangleMeshShape& shape() { return m_shape; }

 private:
  std::vector<Vector3> m_vertices;
  std::vector<int> m_indices;
  btTriangleIndexVertexArray m_triangles;
  btBvhTriangleMeshShape m_shape;
  Bounds m_bounds;
};

}  // namespace Engine
