#include "engine/animation/internal/rig.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

void MoveToward(LocalPose& pose, const LocalPose& other, float share) {
  pose.rotation = Quaternion::LerpUnclamped(pose.rotation, other.rotation, share);
  pose.position += (other.position - pose.position) * share;
  pose.scale += (other.scale - pose.scale) * share;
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

}  // namespace

Rig::Rig(Node& root) : m_root(root) {}

Rig::~Rig() = default;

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
  if (!m_isArranged || m_skeleton.hasChanged()) Arrange();
  const std::span<Bone> bones = m_bones;
  const LocalPose* const poses = m_poses.data();
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    // What the last pose drove and this one does not goes back to rest.
    const uint8_t parts = bone.driven | bone.wasDriven;
    bone.wasDriven = std::exchange(bone.driven, 0);
    if (!parts) continue;
    if (m_skeleton.IsView(static_cast<int>(i))) {
      m_skeleton.SetPoseParts(static_cast<int>(i), poses[i], parts);
    } else if (Node* const node = bone.node.get()) {
      // A node that holds its own pose, such as the root, is posed as any other; what is not driven stays its own.
      const LocalPose& pose = poses[i];
      node->SetLocalPose(parts & LocalPose::kPosition ? pose.position : node->localPosition(),
                         parts & LocalPose::kRotation ? pose.rotation : node->localRotation(),
                         parts & LocalPose::kScale ? pose.scale : node->localScale());
    }
  }
  m_skeleton.Posed();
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
  m_skeleton.Clear();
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
  // Depth first from the root, then the bones that left its tree, then the one for lacking targets. Below the bones,
  // nodes without components, such as the ends of limbs and the points that things are mounted on, come too: their
  // matrices are worked out in the pass at little cost rather than each on its own when read.
  const auto visit = [&](const auto& self, Node& node, int parent) -> void {
    if (!members.contains(&node) && (parent < 0 || !node.components().empty())) return;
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
  m_bones = std::move(bones);
  m_restPoses = std::move(restPoses);
  m_poses = std::move(poses);
  m_sample = m_restPoses;
  std::vector<Node*> joints;
  std::vector<int> parents;
  for (const Bone& bone : m_bones) {
    joints.push_back(bone.node.get());
    parents.push_back(bone.parent);
  }
  m_skeleton.Assign(joints, parents);
  m_isArranged = true;
}

}  // namespace Engine
