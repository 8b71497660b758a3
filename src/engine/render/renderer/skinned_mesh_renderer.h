#pragma once

#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

namespace Engine {

/// Draws a mesh bent by bones, on the GPU. The bones alone place it; its own node counts only for a mesh without skin
/// data and for vertices whose bone is missing. Its bounds follow the pose.
///
/// The bounds and the bone rows are worked out once for each pose and kept while its bones and its node stay where they
/// were, so the cameras of a frame share them, and the draws read the rows where they are kept. The bones of one
/// skeleton are read from its buffer by their places in it, found once for each arrangement of its joints, and checked
/// at once by its count of moves; the others and its node are checked by their world stamps. A bone moved by hand
/// changes both.
class SkinnedMeshRenderer : public Renderer {
 public:
  PROPERTY const Ref<Mesh>& sharedMesh() const { return m_mesh; }
  void set_sharedMesh(const Ref<Mesh>& mesh) {
    m_mesh = mesh;
    ForgetPose();
  }
  /// One for each of the mesh's bind poses.
  PROPERTY std::vector<Ref<Node>> bones() const;
  void set_bones(const std::vector<Ref<Node>>& bones);

  Bounds bounds() override;

 protected:
  Geometry PrepareGeometry(RenderView& view) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HoldBones();
  const Node* FindBone(size_t index) const {
    return index < m_heldBones.size() ? m_heldBones[index].get() : FindLostBone(index);
  }
  /// A bone that is not held, while it is off.
  const Node* FindLostBone(size_t index) const;
  static uint32_t StampOf(const Node* bone) { return bone ? bone->worldStamp() : 0; }
  /// Whether the kept bounds and rows still fit the bones, their skeleton's count or their world stamps, and the mesh.
  bool PoseIsKept() const;
  void ForgetPose() {
    m_hasPose = false;
    m_hasSources = false;
  }
  /// Whether the used bones' joints still fit the mesh and their skeleton's arrangement.
  bool SourcesFit() const;
  /// Finds where each used bone's matrix is read: the skeleton of the first bone that has one, and its joints there.
  void FindSources(std::span<const Mesh::UsedBone> used);
  /// Works out the bounds and the rows in one walk of the bones, and notes what says whether they still fit, where the
  /// bones are held.
  void WorkOutPose(std::span<const Mesh::UsedBone> used);
  static void WriteRows(const Matrix4x4& matrix, Vector4* rows);

  STORED Ref<Mesh> m_mesh;
  /// Weak, since a bone may own this component.
  STORED std::vector<Weak<Node>> m_bones;
  /// The same while it is on, for speed.
  std::vector<Ref<Node>> m_heldBones;

  // While `m_hasSources`: for each used bone, its joint in `m_skeleton`, or -1 when its matrix is read from the bone
  // itself (or, for a missing bone, from the renderer's own node); with the mesh's version and the skeleton's id (which
  // a new arrangement of its joints renews) that they were found for, and a node in it that stays alive while held, by
  // which it is found again: its own node or a used bone.
  std::vector<int> m_joints;
  bool m_hasSources = false;
  uint32_t m_sourcesMeshVersion = 0;
  const Skeleton* m_skeleton = nullptr;
  const Node* m_skeletonMember = nullptr;
  uint32_t m_skeletonId = 0;

  // What the bounds and the rows below were worked out from, while `m_hasPose`: the skeleton's count, and each used
  // bone outside it, held, with its world stamp.
  uint32_t m_poseMoves = 0;
  struct PoseBone {
    const Node* node;
    uint32_t stamp;
  };
  std::vector<PoseBone> m_poseBones;
  bool m_hasPose = false;
  uint32_t m_poseOwnStamp = 0;
  Bounds m_bounds;
  /// Three for each used bone.
  std::vector<Vector4> m_rows;
};

}  // namespace Engine
