#pragma once

#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/node.h"

namespace Logic::Component {

/// Several meshes on their way to becoming one skinned mesh. The lists of vertex data are equally long.
struct MergedGeometry final : Object {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uvs;
  std::vector<Engine::BoneWeight> boneWeights;
  /// For each vertex, an index into `materials`. One that two materials share is there twice.
  std::vector<int> vertexMaterials;

  std::vector<int> triangles;
  std::vector<Ref<Engine::Material>> materials;
  std::vector<Ref<Engine::Node>> bones;
  std::vector<Matrix4x4> bindposes;
};

class PartMergeMeshUtil {
 public:
  /// Appends the sub-meshes that have a material. A mesh without skin data gets `fromTransform` as its one bone. False,
  /// with nothing appended, when there is no mesh or one of those sub-meshes has no sound triangles.
  static bool MergeMeshInto(MergedGeometry& merged, const Ref<Engine::Mesh>& fromMesh,
                            const std::vector<Ref<Engine::Node>>& fromBones,
                            const std::vector<Ref<Engine::Material>>& fromMaterials, Engine::Node& fromTransform);
};

}  // namespace Logic::Component
