#include "engine/animation/internal/rig.h"

#include <algorithm>

namespace Engine {

namespace {

void MoveToward(LocalPose& pose, const LocalPose& other, float share) {
  pose.rotation = Quaternion::LerpUnclamped(pose.rotation, other.rotation, share);
  pose.position += (other.position - pose.position) * share;
  pose.scale += (other.scale - pose.scale) * share;
}

}  // namespace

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
  for (size_t i = 0; i < m_bones.size(); ++i) {
    Bone& bone = m_bones[i];
    // What the last pose drove and this one does not goes back to rest.
    const uint8_t parts = bone.driven | bone.wasDriven;
    bone.wasDriven = std::exchange(bone.driven, 0);
    Node* node = bone.node.get();
    if (!parts || !node) continue;
    const LocalPose& pose = m_poses[i];
    node->SetLocalPose(parts & LocalPose::kPosition ? pose.position : node->localPosition(),
                       parts & LocalPose::kRotation ? pose.rotation : node->localRotation(),
                       parts & LocalPose::kScale ? pose.scale : node->localScale());
  }
}

const Rig::Binding& Rig::Bind(AnimationClip& clip) {
  const auto known = std::ranges::find(m_bindings, clip.instanceId(), &Binding::clipId);
  if (known != m_bindings.end() && known->bones.size() == clip.targets().size()) return *known;

  std::erase_if(m_bindings, [&](const Binding& old) { return !old.clip || old.clipId == clip.instanceId(); });
  Binding& binding = m_bindings.emplace_back(Binding{&clip, clip.instanceId()});
  for (const AnimationClip::Target& target : clip.targets()) {
    binding.bones.push_back(BoneIndex(target.path.empty() ? &m_root : m_root.FindChild(target.path)));
  }
  return binding;
}

/// Targets that the model lacks share one bone without a node.
int Rig::BoneIndex(const Ref<Node>& node) {
  const auto index = static_cast<size_t>(std::ranges::find(m_bones, node, &Bone::node) - m_bones.begin());
  if (index == m_bones.size()) {
    const LocalPose rest =
        node ? LocalPose{node->localRotation(), node->localPosition(), node->localScale()} : LocalPose{};
    m_bones.push_back({node});
    m_restPoses.push_back(rest);
    m_poses.push_back(rest);
    m_sample.push_back(rest);
  }
  return static_cast<int>(index);
}

}  // namespace Engine
