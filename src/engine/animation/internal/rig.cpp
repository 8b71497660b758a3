#include "engine/animation/internal/rig.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/math/lanes.h"

namespace Engine {

namespace {

using PoseBlock = Skeleton::PoseBlock;

/// Of four bones, lanes of all ones where `parts` has `part`.
LaneBits HasPart(const uint8_t* parts, LocalPose::Part part) {
  return (LaneBits{parts[0], parts[1], parts[2], parts[3]} & static_cast<int32_t>(part)) != 0;
}

/// Moves the parts of four poses that `parts` names toward `other` by `share`, in the sums of
/// `Quaternion::LerpUnclamped` and of vectors, so that a blend comes out as it would bone by bone.
void MoveToward(PoseBlock& pose, const PoseBlock& other, float share, const uint8_t* parts) {
  const auto blend = [](float(&lanes)[4], const Lanes& value, const LaneBits& isDriven) {
    StoreLanes(isDriven ? value : LoadLanes(lanes), lanes);
  };
  const auto toward = [&](float(&lanes)[4], const float(&others)[4], const LaneBits& isDriven) {
    const Lanes from = LoadLanes(lanes);
    blend(lanes, from + (LoadLanes(others) - from) * share, isDriven);
  };

  const Lanes ax = LoadLanes(pose.rx), ay = LoadLanes(pose.ry), az = LoadLanes(pose.rz), aw = LoadLanes(pose.rw);
  const Lanes bx = LoadLanes(other.rx), by = LoadLanes(other.ry), bz = LoadLanes(other.rz), bw = LoadLanes(other.rw);
  const Lanes keep = Lanes{} + (1.f - share);
  const Lanes take = ax * bx + ay * by + az * bz + aw * bw < 0.f ? Lanes{} - share : Lanes{} + share;
  Lanes x = ax * keep + bx * take, y = ay * keep + by * take, z = az * keep + bz * take, w = aw * keep + bw * take;
  MakeUnit(x, y, z, w);
  const LaneBits isTurned = HasPart(parts, LocalPose::kRotation);
  blend(pose.rx, x, isTurned);
  blend(pose.ry, y, isTurned);
  blend(pose.rz, z, isTurned);
  blend(pose.rw, w, isTurned);

  const LaneBits isMoved = HasPart(parts, LocalPose::kPosition);
  toward(pose.px, other.px, isMoved);
  toward(pose.py, other.py, isMoved);
  toward(pose.pz, other.pz, isMoved);
  const LaneBits isScaled = HasPart(parts, LocalPose::kScale);
  toward(pose.sx, other.sx, isScaled);
  toward(pose.sy, other.sy, isScaled);
  toward(pose.sz, other.sz, isScaled);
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

// The bones of a model that is being destroyed need not take the pose that is due.
Rig::~Rig() { m_skeleton.SettleDuePose(m_root); }

bool Rig::PoseLater(AnimationClip& clip, float time) {
  m_skeleton.WritePoseIfDue();
  if (m_totalWeight != 0.f || m_skeleton.hasChanged()) return false;
  const auto binding = std::ranges::find(m_bindings, clip.instanceId(), &Binding::clipId);
  if (binding == m_bindings.end() || !binding->isBound || binding->channelChanges != clip.channelChanges() ||
      binding->parts.empty()) {
    return false;
  }
  // What the pose writes: what the clip drives, and what the last pose drove, which goes back to rest.
  // Four bones at a time, as the lists are padded to whole blocks.
  for (size_t first = 0; first < m_driven.size(); first += 4) {
    uint32_t parts, was;
    std::memcpy(&parts, &binding->parts[first], sizeof parts);
    std::memcpy(&was, &m_wasDriven[first], sizeof was);
    parts |= was;
    std::memcpy(&m_driven[first], &parts, sizeof parts);
  }
  const bool writesANode = std::ranges::any_of(m_ownPosers, [&](int index) { return m_driven[index] != 0; });
  if (!writesANode) {
    m_skeleton.PoseLater(*this, m_driven);
    m_due = Due{&clip, time};
  }
  std::ranges::fill(m_driven, 0);
  return !writesANode;
}

void Rig::PoseNow() {
  const Due due = *std::exchange(m_due, std::nullopt);
  Blend(*due.clip, due.time, 1.f);
  Apply();
}

void Rig::Blend(AnimationClip& clip, float time, float weight) {
  m_skeleton.WritePoseIfDue();  // the pose that was put off comes first
  if (!(weight > 0.f)) return;
  const bool isFirst = m_totalWeight == 0.f;
  if (isFirst && m_skeleton.hasChanged()) Arrange();
  Binding& binding = Bind(clip);
  const std::vector<int>& bones = binding.bones;
  Drive(clip, binding, isFirst);
  m_totalWeight += weight;
  const std::span<PoseBlock> poses = m_skeleton.poseBlocks();
  if (isFirst) {
    const bool hasStillParts =
        m_alone && m_alone->clipId == clip.instanceId() && m_alone->poseWrites == m_skeleton.poseWrites();
    clip.Sample(time, bones, poses, hasStillParts);
    m_first = Sampled{clip.instanceId(), m_skeleton.poseWrites()};
    return;
  }

  m_first.reset();
  Sample& sample = SampleFor(clip);
  const bool hasStillParts = sample.clipId == clip.instanceId();
  if (!hasStillParts) {
    sample.clipId = clip.instanceId();
    sample.blocks.assign(m_restBlocks.begin(), m_restBlocks.end());
  }
  clip.Sample(time, bones, sample.blocks, hasStillParts);
  const float share = weight / m_totalWeight;
  for (size_t i = 0; i < poses.size(); ++i) {
    uint32_t driven;
    std::memcpy(&driven, &m_driven[4 * i], sizeof driven);
    if (driven) MoveToward(poses[i], sample.blocks[i], share, &m_driven[4 * i]);
  }
}

Rig::Sample& Rig::SampleFor(const AnimationClip& clip) {
  const auto isFree = [&](const Sample& sample) { return sample.lastPose != m_poses; };
  auto found = std::ranges::find(m_samples, clip.instanceId(), &Sample::clipId);
  if (found == m_samples.end()) found = std::ranges::find_if(m_samples, isFree);
  Sample& sample = found == m_samples.end() ? m_samples.emplace_back() : *found;
  sample.lastPose = m_poses;
  return sample;
}

void Rig::Apply() {
  if (std::exchange(m_totalWeight, 0.f) == 0.f) return;
  m_alone = std::exchange(m_first, std::nullopt);
  ++m_poses;
  if (m_skeleton.hasChanged()) Arrange();
  Settle();
  m_skeleton.Posed(m_wasDriven);
  std::swap(m_driven, m_wasDriven);
  std::ranges::fill(m_driven, 0);
}

void Rig::Drive(const AnimationClip& clip, Binding& binding, bool isFirst) {
  if (binding.parts.empty()) {
    binding.parts.assign(m_driven.size(), 0);
    const auto targets = clip.targets();
    for (size_t i = 0; i < targets.size(); ++i) binding.parts[binding.bones[i]] |= targets[i].parts;
  }
  Join(binding.parts, m_driven, m_driven, !isFirst);
}

void Rig::Settle() {
  Join(m_wasDriven, m_driven, m_wasDriven, true);
  for (const int index : m_ownPosers) {
    const uint8_t parts = m_wasDriven[index];
    if (!parts) continue;
    // Posed as any other bone; what is not driven stays its own.
    Node& node = *m_bones[index].node;
    const LocalPose pose = m_skeleton.Pose(index);
    node.SetLocalPose(parts & LocalPose::kPosition ? pose.position : node.localPosition(),
                      parts & LocalPose::kRotation ? pose.rotation : node.localRotation(),
                      parts & LocalPose::kScale ? pose.scale : node.localScale());
  }
}

void Rig::Join(std::span<const uint8_t> parts, std::span<const uint8_t> others, std::span<uint8_t> joined,
               bool restsTheRest) {
  const std::span<PoseBlock> poses = m_skeleton.poseBlocks();
  // Four bones at a time, since a part is seldom in one and not the other.
  for (size_t first = 0; first < joined.size(); first += 4) {
    uint32_t these, those;
    std::memcpy(&these, &parts[first], sizeof these);
    std::memcpy(&those, &others[first], sizeof those);
    if (restsTheRest && (these & ~those)) {
      for (size_t i = first; i < first + 4; ++i) {
        if (const uint8_t rest = parts[i] & ~others[i]) poses[i / 4].SetParts(i % 4, RestPose(i), rest);
      }
    }
    these |= those;
    std::memcpy(&joined[first], &these, sizeof these);
  }
}

Rig::Binding& Rig::Bind(AnimationClip& clip) {
  const auto known = std::ranges::find(m_bindings, clip.instanceId(), &Binding::clipId);
  if (known != m_bindings.end() && known->isBound && known->channelChanges == clip.channelChanges()) return *known;

  // The parts that the clip drives and holds still are taken again.
  if (m_alone && m_alone->clipId == clip.instanceId()) m_alone.reset();
  std::erase_if(m_bindings, [](const Binding& old) { return !old.clip; });
  for (Sample& sample : m_samples) {
    if (sample.clipId == clip.instanceId()) sample.clipId = 0;
  }
  // A binding made before, or room reserved for one, is filled anew in the storage that it has. The bound ones come
  // first, in the order that they were bound, so that the clips played most are found first.
  auto kept = std::ranges::find(m_bindings, clip.instanceId(), &Binding::clipId);
  if (kept != m_bindings.end() && !kept->isBound) {
    const auto firstFree = std::ranges::find(m_bindings, false, &Binding::isBound);
    std::iter_swap(kept, firstFree);
    kept = firstFree;
  }
  Binding& binding = kept != m_bindings.end() ? *kept : m_bindings.emplace_back();
  binding.clip = &clip;
  binding.clipId = clip.instanceId();
  binding.channelChanges = clip.channelChanges();
  binding.isBound = true;
  binding.bones.clear();
  binding.parts.clear();
  const size_t boneCount = m_bones.size();
  binding.bones.reserve(clip.targets().size());
  for (const AnimationClip::Target& target : clip.targets()) {
    binding.bones.push_back(BoneIndex(target.path.empty() ? &m_root : m_root.FindChild(target.path)));
  }
  if (m_bones.size() != boneCount) Arrange();
  return binding;
}

void Rig::Reserve(std::span<const Ref<AnimationClip>> clips, size_t mostBlended) {
  m_skeleton.WritePoseIfDue();
  const auto isKnown = [&](const Ref<AnimationClip>& clip) {
    return !clip || std::ranges::find(m_bindings, clip->instanceId(), &Binding::clipId) != m_bindings.end();
  };
  m_bindings.reserve(m_bindings.size() + std::ranges::count_if(clips, std::not_fn(isKnown)));
  for (const Ref<AnimationClip>& clip : clips) {
    if (isKnown(clip)) continue;
    Binding& binding = m_bindings.emplace_back(Binding{clip.get(), clip->instanceId(), clip->channelChanges()});
    binding.bones.reserve(clip->targets().size());
  }
  // The first clip of a pose samples straight into the skeleton.
  const size_t blended = std::min(m_bindings.size(), mostBlended);
  if (blended > m_samples.size() + 1) m_samples.resize(blended - 1, Sample{.lastPose = m_poses - 1});
  ReserveForBlocks();
}

void Rig::ReserveForBlocks() {
  for (Binding& binding : m_bindings) binding.parts.reserve(m_driven.size());
  for (Sample& sample : m_samples) sample.blocks.reserve(m_restBlocks.size());
}

/// Targets that the model lacks share one bone without a node.
int Rig::BoneIndex(const Ref<Node>& node) {
  const auto index = static_cast<size_t>(std::ranges::find(m_bones, node, &Bone::node) - m_bones.begin());
  if (index == m_bones.size()) m_bones.push_back({node});
  return static_cast<int>(index);
}

void Rig::Arrange() {
  // Of each bone: its rest pose and what has been blended so far in this pose, kept through the new order. A bone new
  // since the last arrangement starts from its node's pose.
  std::vector<LocalPose> oldRests, blended;
  for (size_t i = 0; i < m_bones.size(); ++i) {
    const bool isKnown = i < m_skeleton.size();
    oldRests.push_back(isKnown ? RestPose(i) : PoseOf(m_bones[i].node.get()));
    blended.push_back(isKnown ? m_skeleton.Pose(static_cast<int>(i)) : oldRests.back());
  }
  m_skeleton.Clear();
  std::vector<Ref<Node>> nodes;
  for (const Bone& bone : m_bones) nodes.push_back(bone.node);
  const std::unordered_set<const Node*> members = MembersBelow(m_root, nodes);
  std::unordered_map<const Node*, int> oldIndices;
  for (size_t i = 0; i < m_bones.size(); ++i) {
    if (const Node* node = m_bones[i].node.get()) oldIndices.emplace(node, static_cast<int>(i));
  }

  std::vector<Bone> bones;
  std::vector<LocalPose> restPoses;
  std::vector<LocalPose> poses;
  std::vector<uint8_t> driven;
  std::vector<uint8_t> wasDriven;
  std::vector<int> newIndices(m_bones.size(), -1);
  const auto partsOf = [](const std::vector<uint8_t>& parts, int old) {
    return old < std::ssize(parts) ? parts[old] : 0;
  };
  const auto take = [&](int old, int parent) {
    newIndices[old] = static_cast<int>(bones.size());
    bones.push_back(m_bones[old]);
    bones.back().parent = parent;
    restPoses.push_back(oldRests[old]);
    poses.push_back(blended[old]);
    driven.push_back(partsOf(m_driven, old));
    wasDriven.push_back(partsOf(m_wasDriven, old));
  };
  // Level by level from the root, so that the four joints of a block seldom hang on one another and their products
  // run side by side; then the bones that left its tree, then the one for lacking targets. Below the bones, the other
  // nodes come too, such as the ends of limbs, the points that things are mounted on and the meshes hung on them:
  // their matrices are worked out in the pass at little cost rather than each on its own when read. A node with
  // components that no clip drives ends the walk, so that what is mounted on it, such as a rider with a rig of its
  // own, stays its own; one whose components hear of each move stays an ordinary node, told only when its bone moves.
  const auto isEnd = [&](const Node& node) { return !members.contains(&node) && !node.components().empty(); };
  const auto visit = [&](Node& node, int parent) {
    if (!members.contains(&node) && (parent < 0 || node.isPoseWatched())) return;
    if (const auto old = oldIndices.find(&node); old != oldIndices.end()) return take(old->second, parent);
    bones.push_back({&node, parent});
    restPoses.push_back(PoseOf(&node));
    poses.push_back(restPoses.back());
    driven.push_back(0);
    wasDriven.push_back(0);
  };
  // The members come first, so that the blocks that clips drive are apart from those of the other nodes, which a
  // blend passes over.
  visit(m_root, -1);
  for (const bool isMember : {true, false}) {
    for (size_t parent = 0; parent < bones.size(); ++parent) {
      if (isEnd(*bones[parent].node)) continue;
      for (const Ref<Node>& child : bones[parent].node->children()) {
        if (members.contains(child.get()) == isMember) visit(*child, static_cast<int>(parent));
      }
    }
  }
  for (size_t i = 0; i < m_bones.size(); ++i) {
    if (newIndices[i] < 0) take(static_cast<int>(i), -1);
  }

  for (Sample& sample : m_samples) sample.clipId = 0;
  for (Binding& binding : m_bindings) {
    for (int& bone : binding.bones) bone = newIndices[bone];
    binding.parts.clear();
  }
  m_bones = std::move(bones);
  std::vector<Node*> joints;
  std::vector<int> parents;
  for (const Bone& bone : m_bones) {
    joints.push_back(bone.node.get());
    parents.push_back(bone.parent);
  }
  m_skeleton.Assign(joints, parents);
  m_ownPosers.clear();
  for (size_t i = 0; i < m_bones.size(); ++i) {
    if (m_bones[i].node && !m_skeleton.IsView(static_cast<int>(i))) m_ownPosers.push_back(static_cast<int>(i));
  }

  const size_t blockCount = m_skeleton.poseBlocks().size();
  m_restBlocks.assign(blockCount, PoseBlock{});
  for (size_t i = 0; i < restPoses.size(); ++i) m_restBlocks[i / 4].SetParts(i % 4, restPoses[i], LocalPose::kAll);
  for (size_t i = 0; i < poses.size(); ++i) m_skeleton.poseBlocks()[i / 4].SetParts(i % 4, poses[i], driven[i]);
  m_driven = std::move(driven);
  m_wasDriven = std::move(wasDriven);
  m_driven.resize(4 * blockCount);
  m_wasDriven.resize(4 * blockCount);
  ReserveForBlocks();
}

void Rig::AskAhead() const {
  for (const void* list : {static_cast<const void*>(m_bindings.data()), static_cast<const void*>(m_bones.data()),
                           static_cast<const void*>(m_restBlocks.data()), static_cast<const void*>(m_driven.data()),
                           static_cast<const void*>(m_wasDriven.data()), static_cast<const void*>(m_samples.data())}) {
    __builtin_prefetch(list);
  }
}

}  // namespace Engine
