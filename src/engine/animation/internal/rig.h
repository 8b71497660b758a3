#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

/// The sampler behind both players: it blends clips and writes the result to the nodes that they name. Only the first
/// use of a clip allocates.
class Rig {
 public:
  /// `root` must outlive it.
  explicit Rig(Node& root) : m_root(root) {}

  /// Takes a clip into the next pose. Weights count in proportion; what a clip has no keys for, it holds at rest.
  void Blend(AnimationClip& clip, float time, float weight);
  /// Writes what was blended, if anything was. Parts of a pose that no clip drives are left to others.
  void Apply();

 private:
  struct Bone {
    Ref<Node> node;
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

  Node& m_root;
  std::vector<Binding> m_bindings;
  std::vector<Bone> m_bones;
  std::vector<LocalPose> m_restPoses;
  std::vector<LocalPose> m_poses;
  std::vector<LocalPose> m_sample;
  float m_totalWeight = 0.f;
};

}  // namespace Engine
