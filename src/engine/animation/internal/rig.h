#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

/// The sampler behind both players: it blends clips and writes the result to the nodes that they name. Only the first
/// use of a clip allocates.
///
/// It keeps its skeleton as flat arrays in parent-first order: the nodes that its clips drive, with every node between
/// them and its root. Clips sample into those arrays, and one pass in that order works out each world matrix in its own
/// buffer, from the parent's there, and writes it with the local pose into the node, so that the scene graph never
/// marks the skeleton as moved node by node. The nodes that it claims share its `Skeleton`, whose count of moves tells
/// whoever works something out from their world matrices whether any of them moved since.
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

  Node& m_root;
  /// Of the nodes that it claims.
  Skeleton m_skeleton;
  bool m_isArranged = true;
  std::vector<Binding> m_bindings;
  std::vector<Bone> m_bones;
  std::vector<LocalPose> m_restPoses;
  std::vector<LocalPose> m_poses;
  std::vector<LocalPose> m_sample;
  /// Of each bone, in the pass.
  enum class Move : uint8_t { kNone, kPosed, kCarried };
  std::vector<Move> m_moves;
  /// Of each bone that the pass moved, its world matrix, for its children to build on.
  std::vector<Matrix4x4> m_worlds;
  float m_totalWeight = 0.f;
};

}  // namespace Engine
