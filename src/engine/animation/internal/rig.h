#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

class SkinnedMeshRenderer;

/// The sampler behind both players: it blends clips and writes the result to the nodes that they name. Only the first
/// use of a clip allocates.
///
/// It keeps its skeleton as flat arrays in parent-first order: the nodes that its clips drive, with every node between
/// them and its root. Clips sample into those arrays, and one pass in that order works out each world matrix in its own
/// buffer, from the parent's there, and writes it with the local pose into the node, so that the scene graph never
/// marks the skeleton as moved node by node. The skinned renderers of the model that a camera saw last take their
/// bounds and bone rows from that buffer at the end of the pass; the others, and those added later, work them out when
/// read.
class Rig {
 public:
  /// `root` must outlive it.
  explicit Rig(Node& root);
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  /// Takes a clip into the next pose. Weights count in proportion; what a clip has no keys for, it holds at rest.
  void Blend(AnimationClip& clip, float time, float weight);
  /// Writes what was blended, if anything was. Parts of a pose that no clip drives are left to others.
  void Apply();

 private:
  struct Bone {
    Ref<Node> node;
    /// Of the node's parent, when that is a bone too; -1 for the root, for nodes that left it, and for lacking ones.
    int parent = -1;
    uint8_t driven = 0;
    uint8_t wasDriven = 0;
    /// Whether the node is this skeleton's to pose after its parent. Another skeleton may have taken it first.
    bool claimed = false;
    /// Whether a skin uses the node, so that the pass keeps its world matrix in the buffer even when it does not move
    /// it.
    bool skinned = false;
  };
  /// A skinned renderer below the root, with the bone of each of its used bones: -1 for those that are none of the
  /// skeleton's.
  struct Skin {
    Ref<SkinnedMeshRenderer> renderer;
    uint32_t bonesVersion = 0;
    uint32_t meshVersion = 0;
    std::vector<int> slots;
  };
  struct Binding {
    Weak<AnimationClip> clip;
    int64_t clipId;
    std::vector<int> bones;  ///< for each target of the clip
  };

  const Binding& Bind(AnimationClip& clip);
  int BoneIndex(const Ref<Node>& node);
  /// Puts the bones in parent-first order again and claims the nodes that the pass may pose without a mark.
  void Arrange();
  void Release();
  /// Finds the skinned renderers below the root and maps their bones.
  void FindSkins();
  /// Maps the skin's used bones to the skeleton's. False when the buffer lacks some of them until the next pass.
  bool Map(Skin& skin);
  /// Hands each skin that a camera saw and whose bones the pass moved the world matrices in the buffer.
  void HandOutPoses();

  Node& m_root;
  const uint32_t m_id;
  bool m_isArranged = true;
  std::vector<Binding> m_bindings;
  std::vector<Bone> m_bones;
  std::vector<LocalPose> m_restPoses;
  std::vector<LocalPose> m_poses;
  std::vector<LocalPose> m_sample;
  /// Of each bone, in the pass.
  enum class Move : uint8_t { kNone, kPosed, kCarried };
  std::vector<Move> m_moves;
  /// Of each bone that the pass moved, and each skinned one, its world matrix, for its children and skins to build on.
  std::vector<Matrix4x4> m_worlds;
  std::vector<Skin> m_skins;
  /// For mapping, kept to save allocations.
  std::vector<const Node*> m_skinBones;
  float m_totalWeight = 0.f;
};

}  // namespace Engine
