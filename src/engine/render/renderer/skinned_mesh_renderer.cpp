#include "engine/render/renderer/skinned_mesh_renderer.h"

#include <algorithm>

#include "base/math/lanes.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {

namespace {

Lanes LanesOf(const Vector4& vector) { return LoadLanes(&vector.x); }

Lanes Abs(Lanes lanes) { return __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneBits, lanes) & 0x7fffffff); }

/// The corners of a box along the axes, four floats at a time; the last lane is unused.
struct Extent {
  Lanes low = Lanes{} + Math::Infinity;
  Lanes high = Lanes{} - Math::Infinity;

  /// Takes in `bounds.Transformed(matrix)`, worked out in the same order, so that the figures are the same to the bit.
  void Encapsulate(const Bounds& bounds, const Matrix4x4& matrix) {
    const Lanes x = ColumnLanes(matrix, 0), y = ColumnLanes(matrix, 1), z = ColumnLanes(matrix, 2);
    const Lanes center = x * bounds.center.x + y * bounds.center.y + z * bounds.center.z + ColumnLanes(matrix, 3);
    const Lanes extents = Abs(x) * bounds.extents.x + Abs(y) * bounds.extents.y + Abs(z) * bounds.extents.z;
    const Lanes min = center - extents, max = center + extents;
    low = min < low ? min : low;
    high = max > high ? max : high;
  }

  Bounds ToBounds() const { return Bounds::MinMax({low[0], low[1], low[2]}, {high[0], high[1], high[2]}); }
};

/// The three rows of `world * bind`, from the rows of `bind`: each figure is the sum that the matrix product forms, in
/// the same order, so that the rows are the product's to the bit without a transpose.
void WriteSkinRows(const Matrix4x4& world, const Vector4 (&bindRows)[4], Vector4* rows) {
  const Lanes b0 = LanesOf(bindRows[0]), b1 = LanesOf(bindRows[1]), b2 = LanesOf(bindRows[2]),
              b3 = LanesOf(bindRows[3]);
  const auto writeRow = [&](int row) {
    const Lanes skin = b0 * world(row, 0) + b1 * world(row, 1) + b2 * world(row, 2) + b3 * world(row, 3);
    rows[row] = {skin[0], skin[1], skin[2], skin[3]};
  };
  // Spelt out, since the compiler keeps a loop of three here.
  writeRow(0);
  writeRow(1);
  writeRow(2);
}

}  // namespace

std::vector<Ref<Node>> SkinnedMeshRenderer::bones() const {
  std::vector<Ref<Node>> bones;
  for (const Weak<Node>& bone : m_bones) bones.push_back(bone.Lock());
  return bones;
}

void SkinnedMeshRenderer::set_bones(const std::vector<Ref<Node>>& bones) {
  m_bones.assign(bones.begin(), bones.end());
  if (isActiveAndEnabled()) HoldBones();
}

Bounds SkinnedMeshRenderer::bounds() {
  if (!m_mesh) return {node().position(), Vector3::zero};
  const std::span<const Mesh::UsedBone> used = m_mesh->usedBones();
  if (used.empty()) return m_mesh->bounds().Transformed(node().localToWorld());
  if (!PoseIsKept()) WorkOutPose(used);
  return m_bounds;
}

Renderer::Geometry SkinnedMeshRenderer::PrepareGeometry(RenderView&) {
  if (!m_mesh) return {};
  const std::span<const Mesh::UsedBone> used = m_mesh->usedBones();
  if (used.empty()) return {m_mesh.get(), node().localToWorld(), {}};
  if (!PoseIsKept()) WorkOutPose(used);
  // They stay as they are until the view has drawn: only this renderer writes them, in a walk like this one.
  return {m_mesh.get(), Matrix4x4::identity, m_rows};
}

void SkinnedMeshRenderer::OnEnable() {
  Renderer::OnEnable();
  HoldBones();
}

void SkinnedMeshRenderer::OnDisable() {
  m_heldBones.clear();
  ForgetPose();
  Renderer::OnDisable();
}

void SkinnedMeshRenderer::OnDestroy() {
  Renderer::OnDestroy();
  m_mesh = nullptr;
}

void SkinnedMeshRenderer::HoldBones() {
  ForgetPose();
  m_heldBones.clear();
  for (const Weak<Node>& bone : m_bones) m_heldBones.push_back(bone.Lock());
}

const Node* SkinnedMeshRenderer::FindLostBone(size_t index) const {
  return index < m_bones.size() ? m_bones[index].Lock().get() : nullptr;
}

bool SkinnedMeshRenderer::PoseIsKept() const {
  if (!m_hasPose || m_poseOwnStamp != node().worldStamp() || !SourcesFit()) return false;
  if (m_skeleton && m_skeleton->moves() != m_poseMoves) return false;
  return std::ranges::all_of(m_poseBones, [](const PoseBone& bone) { return StampOf(bone.node) == bone.stamp; });
}

bool SkinnedMeshRenderer::SourcesFit() const {
  if (!m_hasSources || m_sourcesMeshVersion != m_mesh->version()) return false;
  return !m_skeleton || (m_skeletonMember->skeleton() == m_skeleton && m_skeleton->id() == m_skeletonId);
}

void SkinnedMeshRenderer::FindSources(std::span<const Mesh::UsedBone> used) {
  // Only held bones stay the same nodes: without them a bone may die and another take its place, so nothing is kept.
  m_hasSources = m_heldBones.size() == m_bones.size();
  m_sourcesMeshVersion = m_mesh->version();
  m_skeleton = nullptr;
  m_joints.clear();
  for (const Mesh::UsedBone& bone : used) {
    const Node* const node = FindBone(bone.index);
    if (!m_skeleton && node && node->skeleton()) {
      m_skeleton = node->skeleton();
      m_skeletonMember = node;
      m_skeletonId = m_skeleton->id();
    }
    const bool isInSkeleton = node && m_skeleton && node->skeleton() == m_skeleton;
    m_joints.push_back(isInSkeleton ? node->boneIndex() : -1);
  }
  // Its own node, when it is in the same skeleton, is read for its stamp anyway: checking it spares a look at a bone.
  if (m_skeleton && node().skeleton() == m_skeleton) m_skeletonMember = &node();
}

void SkinnedMeshRenderer::WorkOutPose(std::span<const Mesh::UsedBone> used) {
  if (!SourcesFit()) FindSources(used);
  m_hasPose = m_hasSources;
  m_poseOwnStamp = node().worldStamp();
  m_poseMoves = m_skeleton ? m_skeleton->moves() : 0;
  m_poseBones.clear();

  const Matrix4x4& own = node().localToWorld();
  m_rows.resize(used.size() * 3);
  Vector4* rows = m_rows.data();
  Extent extent;
  for (size_t i = 0; i < used.size(); ++i) {
    // A bone outside the skeleton is looked up each time, since it may have been destroyed.
    const int joint = m_joints[i];
    const Node* const bone = joint >= 0 ? nullptr : FindBone(used[i].index);
    if (bone) m_poseBones.push_back({bone, bone->worldStamp()});
    // A bone that joined a skeleton since the sources were found, as when the model is first animated after it was
    // first drawn, is read from the skeleton once they are found again.
    if (bone && bone->skeleton()) m_hasSources = false;
    const Matrix4x4& world = joint >= 0 ? m_skeleton->World(joint) : bone ? bone->localToWorld() : own;
    const bool hasBone = joint >= 0 || bone;
    extent.Encapsulate(hasBone ? used[i].bounds : m_mesh->bounds(), world);
    if (hasBone) {
      WriteSkinRows(world, used[i].bindRows, rows + 3 * i);
    } else {
      WriteRows(world, rows + 3 * i);
    }
  }
  m_bounds = extent.ToBounds();
}

void SkinnedMeshRenderer::WriteRows(const Matrix4x4& matrix, Vector4* rows) {
  for (int row = 0; row < 3; ++row) rows[row] = matrix.GetRow(row);
}

}  // namespace Engine
