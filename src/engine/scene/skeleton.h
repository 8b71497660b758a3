#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math/matrix.h"

namespace Engine {

class Node;

/// A node's place under its parent.
struct NATIVE LocalPose {
  /// Bits for the parts of a pose.
  enum Part : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kAll = 7 };

  Quaternion rotation;
  Vector3 position;
  Vector3 scale = Vector3::one;
};

/// The pose of a tree of nodes that one animation drives, kept in flat arrays in parent-first order, four joints to a
/// block. Its local poses are the truth of its nodes' poses; its world matrices are worked out from them in one pass,
/// four joints at a time, and again when read after a change. The pass works out only the joints whose matrices were
/// ever read, with those above them: a joint read for the first time joins them, and nothing that is never read costs.
///
/// A joint is either a view or plain. A view's node keeps no pose of its own: it reads its local pose and its world
/// matrix from here, and what is written to it is written here. A plain joint (the root, a node that another skeleton
/// took first, one that left the tree, a lacking one) is an ordinary node, whose world matrix is read from it. The
/// nodes below a view that are not views themselves hang on it: they are told when the skeleton moves, as are the
/// components that watch a view.
class NATIVE Skeleton {
 public:
  /// Four joints' poses, a lane each.
  struct alignas(16) PoseBlock {
    float rx[4] = {}, ry[4] = {}, rz[4] = {}, rw[4] = {1.f, 1.f, 1.f, 1.f};
    float px[4] = {}, py[4] = {}, pz[4] = {};
    float sx[4] = {1.f, 1.f, 1.f, 1.f}, sy[4] = {1.f, 1.f, 1.f, 1.f}, sz[4] = {1.f, 1.f, 1.f, 1.f};

    LocalPose Pose(size_t lane) const {
      return {{rx[lane], ry[lane], rz[lane], rw[lane]}, {px[lane], py[lane], pz[lane]}, {sx[lane], sy[lane], sz[lane]}};
    }
    void SetRotation(size_t lane, const Quaternion& rotation) {
      rx[lane] = rotation.x;
      ry[lane] = rotation.y;
      rz[lane] = rotation.z;
      rw[lane] = rotation.w;
    }
    void SetPosition(size_t lane, const Vector3& position) {
      px[lane] = position.x;
      py[lane] = position.y;
      pz[lane] = position.z;
    }
    void SetScale(size_t lane, const Vector3& scale) {
      sx[lane] = scale.x;
      sy[lane] = scale.y;
      sz[lane] = scale.z;
    }
    /// Writes the parts that `parts` names.
    void SetParts(size_t lane, const LocalPose& pose, uint8_t parts) {
      if (parts & LocalPose::kRotation) SetRotation(lane, pose.rotation);
      if (parts & LocalPose::kPosition) SetPosition(lane, pose.position);
      if (parts & LocalPose::kScale) SetScale(lane, pose.scale);
    }
  };

  /// What writes a pose that was put off until the skeleton's poses are next needed.
  class Poser {
   public:
    virtual void PoseNow() = 0;

   protected:
    ~Poser() = default;
  };

  Skeleton();
  ~Skeleton();
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  /// Never the same for two skeletons, so that one made where another was is not taken for it.
  uint32_t id() const { return m_id; }
  /// Grows whenever a world matrix of its joints may have changed, so that whatever is worked out from them may be kept
  /// while it stays the same, without a look at each node.
  uint32_t moves() const { return m_moves; }
  /// Grows whenever a local pose is set other than through `poseBlocks()`.
  uint32_t poseWrites() const { return m_poseWrites; }

  /// Takes `nodes` as its joints, parents first, with `parents` their indices (-1 for none: the root and the nodes
  /// outside its tree). Those with a parent become views, starting from their own poses, unless another skeleton took
  /// them first. The nodes must outlive their membership.
  void Assign(std::span<Node* const> nodes, std::span<const int> parents);
  /// Gives every view its pose back and forgets the joints.
  void Clear();
  /// Whether a node left it or stopped being a view since `Assign`.
  bool hasChanged() const { return m_hasChanged; }
  size_t size() const { return m_joints.size(); }
  bool IsView(int index) const { return m_joints[index].isView; }

  LocalPose Pose(int index) const {
    if (m_due) WriteDuePose();
    return m_poses[index / 4].Pose(index % 4);
  }
  /// For the animation: the local poses, block by block, to be written in place. `Posed` must follow.
  std::span<PoseBlock> poseBlocks() {
    if (m_due) WriteDuePose();
    return m_poses;
  }
  /// Takes the animation's writes, whose world matrices are worked out when first read, and tells whoever hangs on the
  /// joints that moved: those that `written` marks (one for each joint, non-zero for written), and the joints below
  /// them.
  void Posed(std::span<const uint8_t> written);
  /// Tells of a pose as `Posed` does, now, but leaves `poser` to write it when a local pose or a world matrix is next
  /// read, or a pose set: until then the buffers hold the last pose, and a model put away that nobody looks at again
  /// never pays for the new one. `poser` writes it with `Posed`, which then tells nobody again.
  void PoseLater(Poser& poser, std::span<const uint8_t> written);
  void WritePoseIfDue() {
    if (m_due) WriteDuePose();
  }
  /// Before its poser goes: writes the pose that is due, unless `root` is being destroyed, and the joints with it.
  void SettleDuePose(const Node& root);

  /// Current whenever read.
  const Matrix4x4& World(int index) const {
    if (!m_allAreCurrent) Refresh(index);
    return m_worlds[index];
  }

 private:
  friend class Node;

  struct Joint {
    Node* node = nullptr;
    int parent = -1;
    bool isView = false;
  };
  void SetPose(int index, const LocalPose& pose);
  // For the views and the nodes that hang on them.
  void Wrote(int index, const LocalPose& pose);
  /// The world matrix of a plain joint or of the root moved.
  void Moved();
  /// Tells everyone who hangs on a joint or watches one, unless they were told since the world matrices were last read.
  void TellAll();
  /// The view stops being one, keeping the pose that it had. A joint that is `detached` from its parent takes its world
  /// matrix from its node from then on.
  void Leave(int index, bool detached);
  void AddHanger(Node& node);
  void RemoveHanger(Node& node);
  void Watch(Node& view) { m_watched.push_back(&view); }

  /// Has the pose that is due written. Logically const: the buffers then hold what they stood for all along.
  void WriteDuePose() const;
  /// Marks what moved, from `written` and the parents, and tells whoever hangs on it.
  void TellWritten(std::span<const uint8_t> written);

  /// Works out the matrices if the one at `index` is not current.
  void Refresh(int index) const {
    if (m_worldsAreStale || !IsWanted(index)) WorkOutWorlds(index);
  }
  void MarkStale() const {
    m_worldsAreStale = true;
    m_allAreCurrent = false;
  }
  bool IsWanted(int index) const { return m_wantedLanes[index / 4] >> index % 4 & 1; }
  /// Makes the joint and those above it part of the pass.
  void Want(int index) const;
  /// Makes every joint part of the pass, and the matrices stale if one was not.
  void WantAll();
  /// The pass, after which `read` too is current.
  void WorkOutWorlds(int read) const;
  /// Counts a move and tells whoever hangs on a joint that `m_moved` marks, or on any joint when not `onlyMoved`.
  void Tell(bool onlyMoved = false);

  uint32_t m_id;
  uint32_t m_moves = 0;
  uint32_t m_poseWrites = 0;
  bool m_hasChanged = false;
  /// The writer of a pose that was told of and is not written yet.
  mutable Poser* m_due = nullptr;
  /// While the pose that is due is written: it was told of already.
  bool m_wasTold = false;
  mutable bool m_worldsAreStale = false;
  /// Whether every joint is wanted and current, so that a read need not look at its own.
  mutable bool m_allAreCurrent = false;
  /// Whether all were told of a move that no read of a world matrix has followed yet.
  mutable bool m_allTold = false;
  std::vector<Joint> m_joints;
  std::vector<PoseBlock> m_poses;
  /// Of each joint, whether it is new since the last pass after the animation's writes; in that pass, whether it moved.
  std::vector<uint8_t> m_moved;
  mutable std::vector<Matrix4x4> m_worlds;
  /// Of each block, a bit for each joint whose world matrix the pass works out.
  mutable std::vector<uint8_t> m_wantedLanes;
  mutable size_t m_wantedCount = 0;
  std::vector<Node*> m_hangers;
  /// Views whose components want to hear of each move.
  std::vector<Node*> m_watched;
};

}  // namespace Engine
