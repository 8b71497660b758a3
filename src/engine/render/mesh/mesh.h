#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/math/color.h"
#include "base/math/geometry.h"
#include "engine/scene/asset.h"

namespace Engine {

class GpuMesh;
class Mesh;

enum class MeshTopology { Triangles = 0, Lines = 3, LineStrip = 4, Points = 5 };

/// The bones that move a vertex, as indices into the mesh's bind poses, and their shares.
struct BoneWeight {
  NATIVE int indices[4] = {};
  NATIVE float weights[4] = {};
};

/// A sub-mesh to go into `Mesh::CombineMeshes`.
struct CombineInstance {
  Ref<Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4x4 transform;
  /// Applied to the second texture coordinates.
  Vector4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};
};

/// Vertices and the sub-meshes that index them. Front faces are clockwise. A mesh is always readable, may be made and
/// filled on any one thread, and goes to the GPU at the first draw after a change. Refilling one allocates nothing once
/// it has been as large.
///
/// Parts may be set in any order. When it is drawn, a channel whose length is not the vertex count is left out, and so
/// is a sub-mesh with an index beyond the vertices.
class Mesh : public Asset {
 public:
  Mesh();
  ~Mesh() override;

  Ref<Mesh> Copy() const;
  /// Leaves no vertices and one empty sub-mesh.
  void Clear();
  /// Makes room for that many coloured, textured vertices and indices of the first sub-mesh.
  NATIVE void Reserve(size_t vertices, size_t indices);

  PROPERTY int vertexCount() const { return static_cast<int>(m_vertices.size()); }
  /// Setting the positions also recomputes the bounds.
  PROPERTY const std::vector<Vector3>& vertices() const { return m_vertices; }
  void set_vertices(const std::vector<Vector3>& values);
  /// The box around positions, grown the way the mesh measures its own: a coordinate that is not a number loses.
  struct NATIVE Extent {
    Vector3 low = Vector3::one * Math::Infinity;
    Vector3 high = -Vector3::one * Math::Infinity;
    void Add(const Vector3& position) {
      low = Vector3::Min(position, low);
      high = Vector3::Max(position, high);
    }
    /// As if the positions of the other had been added.
    void Add(const Extent& other) {
      low = Vector3::Min(other.low, low);
      high = Vector3::Max(other.high, high);
    }
    /// Empty when nothing finite was added.
    Bounds bounds() const;
    static Extent Of(std::span<const Vector3> positions);
  };
  /// As `set_vertices`, for positions whose extent the caller has measured already.
  NATIVE void SetMeasuredVertices(const std::vector<Vector3>& values, const Extent& extent);
  /// New positions for as many vertices, written in place: `rewrite` is given all of them, changes those it will and
  /// returns the `Extent` of them all, so that one walk over them moves them and measures the bounds.
  template <class Rewrite>
  void RewriteVertices(Rewrite&& rewrite) {
    VerticesRewritten(rewrite(std::span<Vector3>(m_vertices)));
  }
  PROPERTY const std::vector<Vector3>& normals() const { return m_normals; }
  void set_normals(const std::vector<Vector3>& values);
  PROPERTY const std::vector<Color32>& colors32() const { return m_colors; }
  void set_colors32(const std::vector<Color32>& values);
  PROPERTY const std::vector<Vector2>& uv() const { return m_uv; }
  void set_uv(const std::vector<Vector2>& values);
  /// Lightmap coordinates; `uv` serves when there are none.
  PROPERTY const std::vector<Vector2>& uv2() const { return m_uv2; }
  void set_uv2(const std::vector<Vector2>& values);
  PROPERTY const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
  void set_boneWeights(const std::vector<BoneWeight>& values);
  /// For each bone, from the mesh's space to that bone's.
  PROPERTY const std::vector<Matrix4x4>& bindposes() const { return m_bindPoses; }
  void set_bindposes(const std::vector<Matrix4x4>& values);

  PROPERTY int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
  void set_subMeshCount(int count);
  const std::vector<int>& GetIndices(int subMesh) const;
  MeshTopology GetTopology(int subMesh) const;
  void SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh);
  void SetTriangles(const std::vector<int>& indices, int subMesh) {
    SetIndices(indices, MeshTopology::Triangles, subMesh);
  }
  /// Reading gives the whole, valid triangles of all sub-meshes; writing leaves one sub-mesh.
  PROPERTY std::vector<int> triangles() const;
  void set_triangles(const std::vector<int>& indices);

  PROPERTY const Bounds& bounds() const { return m_bounds; }
  void set_bounds(const Bounds& value) { m_bounds = value; }
  void RecalculateBounds();
  /// A vertex of degenerate triangles alone gets a normal that points up.
  void RecalculateNormals();

  /// Becomes the given sub-meshes together, as one sub-mesh or one each. Entries that follow each other through the
  /// sub-meshes of one mesh share a single copy of its vertices. Skin data is not carried over.
  void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true, bool useMatrices = true);

  int64_t byteSize() const override;
  /// Grows with every change of the vertices or indices.
  NATIVE uint32_t version() const { return m_version; }
  /// Grows with every change but new positions for as many vertices, after which the GPU takes only those.
  NATIVE uint32_t layoutVersion() const { return m_layoutVersion; }
  /// Hands pending changes to the GPU now and not at the next draw. Main thread only; does nothing without a context.
  NATIVE void Upload();

  struct NATIVE UsedBone {
    int index;
    /// Of the vertices that it moves, in its own space.
    Bounds bounds;
    /// The four rows of its bind pose, for the renderer's products.
    Vector4 bindRows[4];
  };
  /// The bones that have weight somewhere; none without valid skin data. A draw carries three matrix rows for each.
  NATIVE std::span<const UsedBone> usedBones();
  /// For the renderer. Needs a context.
  NATIVE GpuMesh& gpu();

 protected:
  void Dismantle() override;

 private:
  struct SubMesh {
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
  };

  template <class T>
  void Assign(std::vector<T>& channel, const std::vector<T>& values);
  void Changed();
  void VerticesRewritten(const Extent& extent);
  void FindUsedBones();
  void AppendVertices(const CombineInstance& part, const Matrix4x4& transform, bool needsUv2);

  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Color32> m_colors;
  std::vector<Vector2> m_uv;
  std::vector<Vector2> m_uv2;
  std::vector<BoneWeight> m_boneWeights;
  std::vector<Matrix4x4> m_bindPoses;
  std::vector<SubMesh> m_subMeshes;
  std::vector<SubMesh> m_spareSubMeshes;  ///< emptied ones, kept for their memory
  Bounds m_bounds;
  uint32_t m_version = 1;
  uint32_t m_layoutVersion = 1;

  std::vector<UsedBone> m_usedBones;
  uint32_t m_usedBonesVersion = 0;
  std::unique_ptr<GpuMesh> m_gpu;
};

}  // namespace Engine
