/*
 * Turns a mesh's triangles into a Bullet search tree and keeps it in one table for the whole
 * process, keyed by weak mesh references. Of looks a mesh up there and goes through Build when its
 * version has changed. ForgetGoneMeshes drops the entries whose mesh has died.
 */
#include "engine/physics/internal/triangle_tree.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/internal/sweep.h"
#include "engine/render/mesh/mesh.h"

namespace Engine {

namespace {

/// Bullet's compact tree numbers its triangles in 21 bits.
constexpr int kMostCompactTriangles = 1 << 21;
/// Beyond this, building the tree overflows.
constexpr float kFarthestVertex = 1e9f;

struct KnownMesh {
  std::optional<uint32_t> version;
  Ref<TriangleTree> tree;
};

std::unordered_map<Weak<Mesh>, KnownMesh>& KnownMeshes() {
  static auto* known = new std::unordered_map<Weak<Mesh>, KnownMesh>;
  return *known;
}

Ref<TriangleTree> Build(const Mesh& mesh) {
  std::vector<int> indices = mesh.triangles();
  // NaN fails this comparison too, so such a vertex also rules the mesh out.
  const auto isSane = [](const Vector3& vertex) { return vertex.magnitude() < kFarthestVertex; };
  if (indices.empty() || !std::ranges::all_of(mesh.vertices(), isSane)) return nullptr;
  return New<TriangleTree>(mesh.vertices(), std::move(indices));
}

}  // namespace

Ref<TriangleTree> TriangleTree::Of(Mesh& mesh) {
  KnownMesh& known = KnownMeshes()[&mesh];
  // A new entry holds no version and so differs from any number. A null tree is remembered as
  // well: Build is not tried again until the version changes.
  if (known.version != mesh.version()) known = {mesh.version(), Build(mesh)};
  return known.tree;
}

void TriangleTree::ForgetGoneMeshes() {
  std::erase_if(KnownMeshes(), [](const auto& entry) { return !entry.first; });
}

// Members initialise in the order of their declaration. Bullet's array keeps pointers into
// m_vertices and m_indices, so both must be filled before it and keep their storage afterwards.
TriangleTree::TriangleTree(std::vector<Vector3> vertices, std::vector<int> indices)
    : m_vertices(std::move(vertices)),
      m_indices(std::move(indices)),
      m_triangles(static_cast<int>(m_indices.size() / 3), m_indices.data(), 3 * sizeof(int),
                  static_cast<int>(m_vertices.size()), &m_vertices[0].x, sizeof(Vector3)),
      m_shape(&m_triangles, m_indices.size() / 3 < kMostCompactTriangles),
      m_bounds(Bounds::MinMax(FromBullet(m_shape.getLocalAabbMin()), FromBullet(m_shape.getLocalAabbMax()))) {}

}  // namespace Engine
