#include "engine/scene/skeleton.h"

#include <algorithm>
#include <atomic>

#include "base/math/lanes.h"
#include "base/scope_exit.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

uint32_t NewSkeletonId() {
  static std::atomic<uint32_t> last = 0;
  uint32_t id = ++last;
  while (id == 0) id = ++last;
  return id;
}

Lanes Load(const float (&lanes)[4]) { return LoadLanes(lanes); }

/// The upper three rows of four local matrices, a joint to a lane: `Matrix4x4::TRS` in the same sums, so that a view
/// and an ordinary node with the same pose agree.
struct LocalBlock {
  Lanes column[3][3];

  explicit LocalBlock(const Skeleton::PoseBlock& pose) {
    const Lanes rx = Load(pose.rx), ry = Load(pose.ry), rz = Load(pose.rz), rw = Load(pose.rw);
    const Lanes sx = Load(pose.sx), sy = Load(pose.sy), sz = Load(pose.sz);
    const Lanes x2 = rx * 2.f, y2 = ry * 2.f, z2 = rz * 2.f;
    const Lanes xx = rx * x2, yy = ry * y2, zz = rz * z2;
    const Lanes xy = rx * y2, xz = rx * z2, yz = ry * z2;
    const Lanes wx = rw * x2, wy = rw * y2, wz = rw * z2;
    column[0][0] = (1.f - (yy + zz)) * sx;
    column[0][1] = (xy + wz) * sx;
    column[0][2] = (xz - wy) * sx;
    column[1][0] = (xy - wz) * sy;
    column[1][1] = (1.f - (xx + zz)) * sy;
    column[1][2] = (yz + wx) * sy;
    column[2][0] = (xz + wy) * sz;
    column[2][1] = (yz - wx) * sz;
    column[2][2] = (1.f - (xx + yy)) * sz;
  }
};

/// `parent * local` for the local matrix in `lane`, column by column in the general product's order of sums. The
/// local matrix's last row is (0, 0, 0, 1), so its terms are left out.
void PutUnder(const Matrix4x4& parent, const LocalBlock& local, const Skeleton::PoseBlock& pose, size_t lane,
              Matrix4x4& world) {
  const Lanes p0 = ColumnLanes(parent, 0), p1 = ColumnLanes(parent, 1), p2 = ColumnLanes(parent, 2),
              p3 = ColumnLanes(parent, 3);
  const auto put = [&](int index, const Lanes& column) { StoreLanes(column, &world.m[4 * index]); };
  // Spelt out, so that each column goes straight to its place.
  put(0, p0 * local.column[0][0][lane] + p1 * local.column[0][1][lane] + p2 * local.column[0][2][lane]);
  put(1, p0 * local.column[1][0][lane] + p1 * local.column[1][1][lane] + p2 * local.column[1][2][lane]);
  put(2, p0 * local.column[2][0][lane] + p1 * local.column[2][1][lane] + p2 * local.column[2][2][lane]);
  put(3, p0 * pose.px[lane] + p1 * pose.py[lane] + p2 * pose.pz[lane] + p3);
}

/// Of a joint that is not a view: an ordinary node under a view has its own pose under the parent's matrix here, which
/// its node would read back. Apart, to keep the unrolled pass small.
[[gnu::noinline]] void WorkOutPlainWorld(const Node* node, const Matrix4x4* parent, Matrix4x4& world) {
  if (!node) {
    world = Matrix4x4::identity;
  } else if (parent) {
    world = *parent * Matrix4x4::TRS(node->localPosition(), node->localRotation(), node->localScale());
  } else {
    world = node->localToWorld();
  }
}

}  // namespace

Skeleton::Skeleton() : m_id(NewSkeletonId()) {}

Skeleton::~Skeleton() { Clear(); }

void Skeleton::Assign(std::span<Node* const> nodes, std::span<const int> parents) {
  if (m_due) WriteDuePose();
  Clear();
  // A new id for each arrangement of the joints, so that what found its bones' places in it finds them again.
  m_id = NewSkeletonId();
  m_joints.resize(nodes.size());
  m_poses.assign((nodes.size() + 3) / 4, PoseBlock{});
  m_worlds.assign(nodes.size(), Matrix4x4::identity);
  m_wantedLanes.assign(m_poses.size(), 0);
  m_wantedCount = 0;
  m_moved.assign(nodes.size(), 1);
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node* const node = nodes[i];
    const bool isView = node && parents[i] >= 0 && !node->m_skeleton;
    m_joints[i] = {node, parents[i], isView};
    if (node) SetPose(static_cast<int>(i), node->CurrentPose());
    if (isView) node->BecomeView(*this, static_cast<int>(i));
    if (isView && node->m_poseIsWatched) Watch(*node);
  }
  for (const Joint& joint : m_joints) {
    if (!joint.isView) continue;
    for (const Ref<Node>& child : joint.node->children()) {
      if (child->m_skeleton != this) AddHanger(*child);
    }
  }
  m_hasChanged = false;
  MarkStale();
  ++m_moves;
}

void Skeleton::Clear() {
  if (m_due) WriteDuePose();
  // Each view keeps its matrix: wanted all at once, they are worked out in one pass.
  WantAll();
  for (size_t i = 0; i < m_joints.size(); ++i) {
    if (m_joints[i].isView) m_joints[i].node->LeaveView(Pose(static_cast<int>(i)), World(static_cast<int>(i)));
  }
  if (!m_joints.empty()) m_id = NewSkeletonId();
  for (Node* hanger : m_hangers) hanger->m_hangsOn = nullptr;
  m_joints.clear();
  m_poses.clear();
  m_worlds.clear();
  m_wantedLanes.clear();
  m_wantedCount = 0;
  m_allAreCurrent = false;
  m_moved.clear();
  m_hangers.clear();
  m_watched.clear();
  ++m_moves;
}

void Skeleton::Posed(std::span<const uint8_t> written) {
  MarkStale();
  if (!m_wasTold) TellWritten(written);
}

void Skeleton::PoseLater(Poser& poser, std::span<const uint8_t> written) {
  if (m_due) WriteDuePose();
  MarkStale();
  TellWritten(written);
  m_due = &poser;
}

void Skeleton::SettleDuePose(const Node& root) {
  if (m_due && root.isDying()) m_due = nullptr;
  WritePoseIfDue();
}

void Skeleton::WriteDuePose() const {
  auto& self = const_cast<Skeleton&>(*this);
  Poser& poser = *std::exchange(self.m_due, nullptr);
  self.m_wasTold = true;
  ScopeExit told([&] { self.m_wasTold = false; });
  poser.PoseNow();
}

void Skeleton::TellWritten(std::span<const uint8_t> written) {
  m_allTold = false;
  // With nobody to tell, which joints moved matters to no one: the count of moves is all that changes. The joints that
  // are new stay marked, so that whoever comes to watch one later hears of its next move.
  if (m_hangers.empty() && m_watched.empty()) {
    ++m_moves;
    return;
  }
  // A joint moved when it was written or its parent moved, or it is new.
  for (size_t i = 0; i < m_joints.size(); ++i) {
    const int parent = m_joints[i].parent;
    m_moved[i] |= written[i] || (parent >= 0 && m_moved[parent]);
  }
  Tell(true);
  std::ranges::fill(m_moved, 0);
}

void Skeleton::SetPose(int index, const LocalPose& pose) {
  ++m_poseWrites;
  m_poses[index / 4].SetParts(index % 4, pose, LocalPose::kAll);
}

void Skeleton::Wrote(int index, const LocalPose& pose) {
  if (m_due) WriteDuePose();
  SetPose(index, pose);
  TellAll();
}

void Skeleton::Moved() { TellAll(); }

void Skeleton::TellAll() {
  // Those told since the last read of a world matrix still hold theirs as stale, as below a moved node.
  if (m_allTold) return;
  MarkStale();
  m_allTold = true;
  Tell();
}

void Skeleton::Leave(int index, bool detached) {
  if (m_due) WriteDuePose();
  Joint& joint = m_joints[index];
  joint.node->LeaveView(Pose(index), World(index));
  joint.isView = false;
  if (detached) joint.parent = -1;
  m_id = NewSkeletonId();
  std::erase(m_watched, joint.node);
  m_hasChanged = true;
  ++m_moves;
}

void Skeleton::AddHanger(Node& node) {
  if (node.m_hangsOn == this) return;
  if (node.m_hangsOn) node.m_hangsOn->RemoveHanger(node);
  node.m_hangsOn = this;
  m_hangers.push_back(&node);
}

void Skeleton::RemoveHanger(Node& node) {
  node.m_hangsOn = nullptr;
  if (const auto found = std::ranges::find(m_hangers, &node); found != m_hangers.end()) {
    *found = m_hangers.back();
    m_hangers.pop_back();
  }
}

void Skeleton::Want(int index) const {
  // The parents come first, so once one is wanted so are those above it.
  for (int i = index; i >= 0 && !IsWanted(i); i = m_joints[i].parent) {
    m_wantedLanes[i / 4] |= 1 << i % 4;
    ++m_wantedCount;
  }
}

void Skeleton::WantAll() {
  for (size_t block = 0; block < m_wantedLanes.size(); ++block) {
    const size_t lanes = std::min<size_t>(4, m_joints.size() - 4 * block);
    const auto all = static_cast<uint8_t>((1 << lanes) - 1);
    if (m_wantedLanes[block] != all) MarkStale();
    m_wantedLanes[block] = all;
  }
  m_wantedCount = m_joints.size();
}

/// Parents first. Each block's local matrices are made four at a time, then each wanted one is put under its parent's
/// world matrix through the general product, as the scene graph does.
void Skeleton::WorkOutWorlds(int read) const {
  // A pose that is due left the matrices stale, so a read comes here.
  if (m_due) WriteDuePose();
  Want(read);
  m_worldsAreStale = false;
  m_allAreCurrent = m_wantedCount == m_joints.size();
  m_allTold = false;
  const Joint* const joints = m_joints.data();
  Matrix4x4* const worlds = m_worlds.data();
  for (size_t block = 0; block < m_poses.size(); ++block) {
    const unsigned wanted = m_wantedLanes[block];
    if (!wanted) continue;
    const PoseBlock& pose = m_poses[block];
    const LocalBlock local(pose);
    // Unrolled, so that each lane's figures are picked from the registers that hold the block.
#pragma GCC unroll 4
    for (size_t lane = 0; lane < 4; ++lane) {
      if (!(wanted >> lane & 1)) continue;
      const size_t i = 4 * block + lane;
      const Joint& joint = joints[i];
      if (joint.isView) {
        PutUnder(worlds[joint.parent], local, pose, lane, worlds[i]);
      } else {
        WorkOutPlainWorld(joint.node, joint.parent >= 0 ? &worlds[joint.parent] : nullptr, worlds[i]);
      }
    }
  }
}

void Skeleton::Tell(bool onlyMoved) {
  ++m_moves;
  const auto hasMoved = [&](const Node* view) {
    return !onlyMoved || !view || view->m_skeleton != this || m_moved[view->m_boneIndex];
  };
  for (size_t i = 0; i < m_hangers.size(); ++i) {
    if (hasMoved(m_hangers[i]->m_parent)) m_hangers[i]->ParentMoved();
  }
  for (size_t i = 0; i < m_watched.size(); ++i) {
    if (hasMoved(m_watched[i])) m_watched[i]->TellMoved();
  }
}

}  // namespace Engine
