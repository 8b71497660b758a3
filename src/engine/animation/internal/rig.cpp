#include "engine/animation/internal/rig.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

void MoveToward(LocalPose& pose, const LocalPose& other, float share) {
  pose.rotation = Quaternion::LerpUnclamped(pose.rotation, other.rotation, share);
  pose.position += (other.position - pose.position) * share;
  pose.scale += (other.scale - pose.scale) * share;
}

uint32_t NewSkeletonId() {
  static std::atomic<uint32_t> last = 0;
  uint32_t id = ++last;
  while (id == 0) id = ++last;
  return id;
}

LocalPose PoseOf(const Node* node) {
  return node ? LocalPose{node->localRotation(), node->localPosition(), node->localScale()} : LocalPose{};
}

/// The nodes of the skeleton: each bone below the root, with every node between it and the root.
std::unordered_set<const Node*> MembersBelow(const Node& root, std::span<const Ref<Node>> bones) {
  std::unordered_set<const Node*> members;
  for (const Ref<Node>& bone : bones) {
    if (!bone || !bone->IsChildOf(root)) continue;
    // A node that is in already brings the nodes above it.
    for (const Node* node = bone.get(); members.insert(node).second && node != &root; node = node->parent().get()) {
    }
  }
  return members;
}

/// `parent * Matrix4x4::TRS(pose)`, in exactly the scene graph's arithmetic, so that a bone posed here and one whose
/// world matrix the graph works out when read agree to the bit. Inlined, the local matrix never leaves the registers.
[[gnu::always_inline]] inline Matrix4x4 PoseUnder(const Matrix4x4& parent, const LocalPose& pose) {
  return parent * Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
}

}  // namespace

Rig::Rig(Node& root) : m_root(root), m_skeleton{NewSkeletonId()} {}

Rig::~Rig() { Release(); }

void Rig::Blend(AnimationClip& clip, float time, float weight) {
  if (!(weight > 0.f)) return;
  const std::vector<int>& bones = Bind(clip).bones;
  const auto targets = clip.targets();
  for (size_t i = 0; i < targets.size(); ++i) m_bones[bones[i]].driven |= targets[i].parts;

  const bool isFirst = m_totalWeight == 0.f;
  std::vector<LocalPose>& sample = isFirst ? m_poses : m_sample;
  sample = m_restPoses;
  clip.Sample(time, bones, sample);

  m_totalWeight += weight;
  if (isFirst) return;
  const float share = weight / m_totalWeight;
  for (size_t i = 0; i < m_poses.size(); ++i) MoveToward(m_poses[i], sample[i], share);
}

void Rig::Apply() {
  if (std::exchange(m_totalWeight, 0.f) == 0.f) return;
  if (!m_isArranged) Arrange();
  // Parents first, so that each node is posed under a parent that is already up to date. A node that no clip drives and
  // whose parent did not move keeps its world matrix, or has it brought up to date when read if a node above moved.
  // The arrays are held in locals, since the nodes' stores could otherwise be taken to change them.
  const std::span<Bone> bones = m_bones;
  Move* const moves = m_moves.data();
  LocalPose* const poses = m_poses.data();
  Matrix4x4* const worlds = m_worlds.data();
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    // What the last pose drove and this one does not goes back to rest.
    const uint8_t parts = bone.driven | bone.wasDriven;
    bone.wasDriven = std::exchange(bone.driven, 0);
    const bool parentMoved = bone.parent >= 0 && moves[bone.parent] != Move::kNone;
    Node* const node = bone.node.get();
    moves[i] = !node ? Move::kNone : parts ? Move::kPosed : parentMoved ? Move::kCarried : Move::kNone;
    if (moves[i] == Move::kNone) continue;
    // The blended pose is used up here, so it takes the parts that are left to others.
    LocalPose& pose = poses[i];
    if (!(parts & LocalPose::kRotation)) pose.rotation = node->localRotation();
    if (!(parts & LocalPose::kPosition)) pose.position = node->localPosition();
    if (!(parts & LocalPose::kScale)) pose.scale = node->localScale();
    // A node that was given another parent is posed as any other; the next pass orders the bones again.
    if (bone.claimed && node->skeleton() != &m_skeleton) m_isArranged = false;
    // The world matrix of the node's parent: the pass's own when it posed that parent, the node's otherwise.
    const Node* const parent = node->parentNode();
    const Matrix4x4& parentWorld = parentMoved && parent == bones[bone.parent].node.get() ? worlds[bone.parent]
                                   : parent                                               ? parent->localToWorld()
                                                                                          : Matrix4x4::identity;
    const Matrix4x4& world = worlds[i] = PoseUnder(parentWorld, pose);
    if (moves[i] == Move::kPosed) {
      node->PoseInPass(pose.position, pose.rotation, pose.scale, world, &m_skeleton);
    } else {
      node->MovedInPass(world, &m_skeleton);
    }
  }
}

const Rig::Binding& Rig::Bind(AnimationClip& clip) {
  const auto known = std::ranges::find(m_bindings, clip.instanceId(), &Binding::clipId);
  if (known != m_bindings.end() && known->bones.size() == clip.targets().size()) return *known;

  std::erase_if(m_bindings, [&](const Binding& old) { return !old.clip || old.clipId == clip.instanceId(); });
  Binding& binding = m_bindings.emplace_back(Binding{&clip, clip.instanceId()});
  const size_t boneCount = m_bones.size();
  binding.bones.reserve(clip.targets().size());
  for (const AnimationClip::Target& target : clip.targets()) {
    binding.bones.push_back(BoneIndex(target.path.empty() ? &m_root : m_root.FindChild(target.path)));
  }
  if (m_bones.size() != boneCount) Arrange();
  return binding;
}

/// Targets that the model lacks share one bone without a node.
int Rig::BoneIndex(const Ref<Node>& node) {
  const auto index = static_cast<size_t>(std::ranges::find(m_bones, node, &Bone::node) - m_bones.begin());
  if (index == m_bones.size()) {
    m_bones.push_back({node});
    m_restPoses.push_back(PoseOf(node.get()));
  }
  return static_cast<int>(index);
}

void Rig::Arrange() {
  Release();
  std::vector<Ref<Node>> nodes;
  for (const Bone& bone : m_bones) nodes.push_back(bone.node);
  const std::unordered_set<const Node*> members = MembersBelow(m_root, nodes);
  std::unordered_map<const Node*, int> oldIndices;
  for (size_t i = 0; i < m_bones.size(); ++i) {
    if (const Node* node = m_bones[i].node.get()) oldIndices.emplace(node, static_cast<int>(i));
  }

  // A pose that is being blended moves with its bone.
  std::vector<Bone> bones;
  std::vector<LocalPose> restPoses;
  std::vector<LocalPose> poses;
  std::vector<int> newIndices(m_bones.size(), -1);
  const auto take = [&](int old, int parent) {
    newIndices[old] = static_cast<int>(bones.size());
    bones.push_back(m_bones[old]);
    bones.back().parent = parent;
    restPoses.push_back(m_restPoses[old]);
    poses.push_back(old < std::ssize(m_poses) ? m_poses[old] : m_restPoses[old]);
  };
  // Depth first from the root, then the bones that left its tree, then the one for lacking targets.
  const auto visit = [&](const auto& self, Node& node, int parent) -> void {
    if (!members.contains(&node)) return;
    const int index = static_cast<int>(bones.size());
    if (const auto old = oldIndices.find(&node); old != oldIndices.end()) {
      take(old->second, parent);
    } else {
      bones.push_back({&node, parent});
      restPoses.push_back(PoseOf(&node));
      poses.push_back(restPoses.back());
    }
    for (const Ref<Node>& child : node.children()) self(self, *child, index);
  };
  visit(visit, m_root, -1);
  for (size_t i = 0; i < m_bones.size(); ++i) {
    if (newIndices[i] < 0) take(static_cast<int>(i), -1);
  }

  for (Binding& binding : m_bindings) {
    for (int& bone : binding.bones) bone = newIndices[bone];
  }
  for (Bone& bone : bones) {
    bone.claimed = bone.parent >= 0 && !bone.node->skeleton();
    if (bone.claimed) bone.node->set_skeleton(&m_skeleton);
  }
  m_bones = std::move(bones);
  m_restPoses = std::move(restPoses);
  m_poses = std::move(poses);
  m_sample = m_restPoses;
  m_moves.assign(m_bones.size(), Move::kNone);
  m_worlds.resize(m_bones.size());
  m_isArranged = true;
}

void Rig::Release() {
  for (Bone& bone : m_bones) {
    if (bone.claimed && bone.node && bone.node->skeleton() == &m_skeleton) bone.node->set_skeleton(nullptr);
    bone.claimed = false;
  }
}

}  // namespace Engine
