#pragma once

#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "engine/scene/asset.h"
#include "engine/scene/skeleton.h"

namespace Engine {

/// Key frames for the poses of nodes. They are found by their paths below the node that plays the clip, so one clip
/// serves every model with those names. Fill a clip before it is first played.
class AnimationClip final : public Asset {
 public:
  /// In seconds: the time of the last key.
  PROPERTY float length() const { return m_length; }
  /// What players start from.
  PROPERTY WrapMode wrapMode() const { return m_wrapMode; }
  void set_wrapMode(WrapMode mode) { m_wrapMode = mode; }
  int64_t byteSize() const override;

  /// Adds keys for one part of a node's pose. An empty path is the player's own node. Vectors leave `w` unused. Throws
  /// unless there is one value for each time and the times are finite and in order.
  NATIVE void AddChannel(std::string_view path, LocalPose::Part part, std::span<const float> times,
                         std::span<const Vector4> values, bool stepped = false);

  struct NATIVE Target {
    std::string path;
    uint8_t parts = 0;
  };
  NATIVE std::span<const Target> targets() const { return m_targets; }
  /// Counts the channels added, so that a player that bound the clip before sees that it changed.
  uint32_t channelChanges() const { return m_channelChanges; }
  /// Writes the keyed parts of target i to the pose of joint `slots[i]` in `poses`, four joints to a block. Outside its
  /// keys a channel holds its end values. With `movingOnly` the parts that never change are left as they are, for
  /// poses that hold them from the last sample.
  NATIVE void Sample(float time, std::span<const int> slots, std::span<Skeleton::PoseBlock> poses,
                     bool movingOnly = false) const;

 private:
  struct Channel {
    int target;
    LocalPose::Part part;
  };
  /// Channels that have their keys at the same times, so that one search serves them all.
  struct Timeline {
    std::vector<float> times;
    bool stepped;
    /// The rotations first, so that they are made unit four at a time.
    std::vector<Channel> channels;
    size_t rotationCount = 0;
    std::vector<Vector4> values;  ///< channel by channel
  };

  int TargetIndex(std::string_view path);
  Timeline& TimelineFor(std::span<const float> times, bool stepped);
  void Dismantle() override;

  std::vector<Target> m_targets;
  std::vector<LocalPose> m_stillPoses;  ///< of each target: the parts that never change
  std::vector<uint8_t> m_movingParts;   ///< of each target: the parts that a timeline writes over its still pose
  std::vector<Timeline> m_timelines;
  float m_length = 0.f;
  uint32_t m_channelChanges = 0;
  WrapMode m_wrapMode = WrapMode::Default;
};

}  // namespace Engine
