/*
 * Appends one mesh at a time to a growing `MergedGeometry`. The chosen sub-meshes are checked
 * before anything is written, then the skin is translated into merged bone numbers once for the
 * whole mesh, and then each sub-mesh that has a material copies its vertices and triangles with
 * those weights. Bones and materials are looked up before they are added, so meshes can share
 * entries. The lists only grow here, so an index that was handed out stays valid for the meshes
 * that follow.
 */
#include "logic/part/part_merge_mesh_util.h"

#include <algorithm>

using namespace Engine;

namespace Logic::Component {
namespace {

// `AppendSubMesh` uses these indices unchecked to read the vertex lists, so a stray one has to be
// turned down here.
bool HasSoundTriangles(const Mesh& mesh, int subMesh) {
  const std::vector<int>& indices = mesh.GetIndices(subMesh);
  return mesh.GetTopology(subMesh) == MeshTopology::Triangles && !indices.empty() && indices.size() % 3 == 0 &&
         std::ranges::all_of(indices, [&](int index) { return index >= 0 && index < mesh.vertexCount(); });
}

/// Sources that share a skeleton share its entries, which keeps the count within what one draw can carry.
int AddBone(MergedGeometry& merged, const Ref<Node>& bone, const Matrix4x4& bindpose) {
  const size_t count = std::min(merged.bones.size(), merged.bindposes.size());
  for (size_t i = 0; i < count; ++i) {
    // A weight picks the bone and the bindpose by one index, so the same node with another
    // bindpose needs its own entry.
    if (merged.bones[i] == bone && merged.bindposes[i] == bindpose) return static_cast<int>(i);
  }
  merged.bones.push_back(bone);
  merged.bindposes.push_back(bindpose);
  return static_cast<int>(count);
}

int AddMaterial(MergedGeometry& merged, const Ref<Material>& material) {
  const auto index = std::ranges::find(merged.materials, material) - merged.materials.begin();
  if (index == std::ssize(merged.materials)) merged.materials.push_back(material);
  return static_cast<int>(index);
}

/// The weights of each vertex, in terms of the merged bones.
std::vector<BoneWeight> MergeSkin(MergedGeometry& merged, const Mesh& mesh, const std::vector<Ref<Node>>& bones,
                                  Node& own) {
  if (bones.empty() || mesh.bindposes().empty() || mesh.boneWeights().size() != mesh.vertices().size()) {
    const BoneWeight rigid{{AddBone(merged, &own, Matrix4x4::identity)}, {1.f}};
    return std::vector(mesh.vertices().size(), rigid);
  }
  std::vector<int> boneMap;
  for (size_t i = 0; i < mesh.bindposes().size(); ++i) {
    const bool present = i < bones.size() && bones[i];
    boneMap.push_back(present ? AddBone(merged, bones[i], mesh.bindposes()[i])
                              : AddBone(merged, &own, Matrix4x4::identity));
  }
  std::vector<BoneWeight> weights = mesh.boneWeights();
  for (BoneWeight& weight : weights) {
    // `boneMap` has an entry for each bindpose and is not empty here, so an index out of range can
    // fall back to the first. With {5, 2}, index 1 becomes 2 and index 7 becomes 5.
    for (int& index : weight.indices) index = boneMap[index >= 0 && index < std::ssize(boneMap) ? index : 0];
  }
  return weights;
}

void AppendSubMesh(MergedGeometry& merged, const Mesh& mesh, int subMesh, int material,
                   const std::vector<BoneWeight>& weights) {
  const auto channel = [&]<class T>(const std::vector<T>& values, int vertex, const T& fallback) {
    // A channel that is absent or has the wrong length yields the fallback for each vertex, which
    // keeps the merged lists equally long.
    return values.size() == mesh.vertices().size() ? values[vertex] : fallback;
  };
  // -1 marks a vertex that this sub-mesh has not copied yet. With 100 vertices merged so far, the
  // triangles 4 5 6 and 4 6 7 become 100 101 102 and 100 102 103.
  std::vector<int> mergedIndex(mesh.vertices().size(), -1);
  for (const int vertex : mesh.GetIndices(subMesh)) {
    if (mergedIndex[vertex] < 0) {
      mergedIndex[vertex] = static_cast<int>(merged.vertices.size());
      merged.vertices.push_back(mesh.vertices()[vertex]);
      merged.normals.push_back(channel(mesh.normals(), vertex, Vector3::up));
      merged.colors.push_back(channel(mesh.colors32(), vertex, Color32(255, 255, 255, 255)));
      merged.uvs.push_back(channel(mesh.uv(), vertex, Vector2()));
      merged.boneWeights.push_back(weights[vertex]);
      merged.vertexMaterials.push_back(material);
    }
    merged.triangles.push_back(mergedIndex[vertex]);
  }
}

}  // namespace

bool PartMergeMeshUtil::MergeMeshInto(MergedGeometry& merged, const Ref<Mesh>& fromMesh,
                                      const std::vector<Ref<Node>>& fromBones,
                                      const std::vector<Ref<Material>>& fromMaterials, Node& fromTransform) {
  if (!fromMesh) return false;
  const int count = std::min(fromMesh->subMeshCount(), static_cast<int>(fromMaterials.size()));
  for (int i = 0; i < count; ++i) {
    if (fromMaterials[i] && !HasSoundTriangles(*fromMesh, i)) return false;
  }
  // Adds bones to `merged`, so it has to wait until no sub-mesh can be refused any more.
  const std::vector<BoneWeight> weights = MergeSkin(merged, *fromMesh, fromBones, fromTransform);
  for (int i = 0; i < count; ++i) {
    if (fromMaterials[i]) AppendSubMesh(merged, *fromMesh, i, AddMaterial(merged, fromMaterials[i]), weights);
  }
  return true;
}

}  // namespace Logic::Component
