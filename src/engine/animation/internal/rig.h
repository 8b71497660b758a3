#pragma once

#include <optional>
#include <span>

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Engine {

/// The sampler behind both players: it blends clips and writes the result to the nodes that they name. Only the first
/// use of a clip allocates, and the first pose that blends as many clips as it does.
///
/// Its bones are the nodes that its clips drive, with every node between them and its root, in parent-first order.
/// Their poses live in its `Skeleton`, whose buffers the nodes below the root read: the first clip samples straight
/// into the skeleton's blocks, the others into blocks that it keeps for them, which are blended in four bones at a
/// time, and one pass there works out the world matrices. No node below the root is written or walked on the way; a
/// node is worked out from the buffer when read.
class Rig final : Skeleton::Poser {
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
  /// As `Blend(clip, time, 1)` and `Apply`, except that the clip is sampled only when the skeleton's poses are next
  /// read or set, or the rig next poses. False, having done nothing, when that cannot wait: when the skeleton must be
  /// arranged anew, the clip was never bound, or the pose would write a node that holds its own pose.
  bool PoseLater(AnimationClip& clip, float time);
  /// Makes room for blending these clips, up to `mostBlended` of them in one pose, so that their first blends allocate
  /// nothing: a crowd whose members meet their clips one by one over minutes then allocates nothing while it plays.
  /// Their bones are still found at their first blends, so that the clip blended first keeps its bones together.
  void Reserve(std::span<const Ref<AnimationClip>> clips, size_t mostBlended);
  /// Asks for the memory of its lists, ahead of posing many rigs one after another.
  void AskAhead() const;

 private:
  struct Bone {
    Ref<Node> node;
    /// Of the node's parent, when that is a bone too; -1 for the root, for nodes that left it, and for lacking ones.
    int parent = -1;
  };
  struct Binding {
    Weak<AnimationClip> clip;
    int64_t clipId;
    uint32_t channelChanges;  ///< of the clip when it was bound
    /// False while it only holds room for the clip's first blend.
    bool isBound = false;
    std::vector<int> bones;  ///< for each target of the clip
    /// Of each bone, padded to whole blocks: the parts that the clip drives.
    std::vector<uint8_t> parts;
  };
  /// Where a clip after the first of a pose is sampled: rest poses with the parts of `clipId` that never change, so
  /// that only its moving parts are sampled again while it keeps coming after the first. A few serve every clip, so
  /// that a rig that was once blended allocates nothing for the clips that it blends later.
  struct Sample {
    int64_t clipId = 0;  ///< none
    uint32_t lastPose = 0;
    std::vector<Skeleton::PoseBlock> blocks;
  };

  /// Samples the pose that was put off.
  void PoseNow() override;
  Binding& Bind(AnimationClip& clip);
  /// Lets every binding and sample hold the parts and blocks of the skeleton as it is arranged now.
  void ReserveForBlocks();
  /// The sample that holds the still parts of `clip`, or else one that no other clip of this pose took, with none.
  Sample& SampleFor(const AnimationClip& clip);
  int BoneIndex(const Ref<Node>& node);
  /// Puts the bones in parent-first order again and gives them to the skeleton, with the pose blended so far.
  void Arrange();
  /// Notes the parts that `clip` drives. What it drives and no clip before it in this pose did starts from rest.
  void Drive(const AnimationClip& clip, Binding& binding, bool isFirst);
  /// Gives the parts that the last pose drove and this one does not back to rest, and the nodes that hold their own
  /// pose what was blended for them. Then `m_wasDriven` holds all the parts written.
  void Settle();
  /// Puts back at rest, where `restsTheRest`, the parts that `parts` names and `others` does not; then `joined` holds
  /// the parts of both. All three are padded to whole blocks, and `joined` may be either of the others.
  void Join(std::span<const uint8_t> parts, std::span<const uint8_t> others, std::span<uint8_t> joined,
            bool restsTheRest);
  LocalPose RestPose(size_t bone) const { return m_restBlocks[bone / 4].Pose(bone % 4); }

  Node& m_root;
  std::vector<Binding> m_bindings;
  /// Declared before the skeleton, so that the bones are still held while the skeleton lets go of their nodes.
  std::vector<Bone> m_bones;
  Skeleton m_skeleton;
  /// The poses of the bones at rest, in blocks as the skeleton holds them.
  std::vector<Skeleton::PoseBlock> m_restBlocks;
  /// Of each bone, padded to whole blocks: the parts that this pose drives, and that the last one did.
  std::vector<uint8_t> m_driven;
  std::vector<uint8_t> m_wasDriven;
  /// The bones whose nodes hold their own pose, such as the root: they are written as nodes.
  std::vector<int> m_ownPosers;
  float m_totalWeight = 0.f;
  std::vector<Sample> m_samples;
  /// Counts the poses applied, for the samples.
  uint32_t m_poses = 0;
  /// A clip that sampled straight into the skeleton, and the skeleton's count of pose writes after it.
  struct Sampled {
    int64_t clipId = 0;
    uint32_t poseWrites = 0;
  };
  /// The first clip of this pose while it is the only one; and of the last pose, when it was: then the skeleton still
  /// holds the parts that it keeps still, unless a pose was set since, and it need not write them again.
  std::optional<Sampled> m_first;
  std::optional<Sampled> m_alone;
  /// The clip and time of the pose that was put off.
  struct Due {
    Ref<AnimationClip> clip;
    float time = 0.f;
  };
  std::optional<Due> m_due;
};

}  // namespace Engine
