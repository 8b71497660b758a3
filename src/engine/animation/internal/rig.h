#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

/// The sampler behind both players: it blends clips and writes the result to the nodes that they name. Only the first
/// use of a clip allocates.
///
/// Its bones are the nodes that its clips drive, with every node between them and its root, in parent-first order.
/// Their poses live in its `Skeleton`, whose buffers the nodes below the root read: clips blend into its own arrays,
/// the driven parts go into the skeleton's, and one pass there works out the world matrices, four bones at a time. No
/// node is written or walked on the way; a node is worked out from the buffer when read.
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
  };
  struct Binding {
    Weak<AnimationClip> clip;
    int64_t clipId;
    std::vector<int> bones;  ///< for each target of the clip
  };

  const Binding& Bind(AnimationClip& clip);
  int BoneIndex(const Ref<Node>& node);
  /// Puts the bones in parent-first order again and gives them to the skeleton.
  void Arrange();

  Node& m_root;
  Skeleton m_skeleton;
  bool m_isArranged = true;
  std::vector<Binding> m_bindings;
  std::vector<Bone> m_bones;
  std::vector<LocalPose> m_restPoses;
  std::vector<LocalPose> m_poses;
  std::vector<LocalPose> m_sample;
  float m_totalWeight = 0.f;
};

}  // namespace Engine
