#include "engine/render/renderer/skinned_mesh_renderer.h"

#include "engine/render/pipeline/render_view.h"
#include "engine/scene/node.h"

namespace Engine {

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
  if (!PoseIsKept(used) || !m_hasBounds) {
    m_bounds = SkinnedBounds(used);
    m_hasBounds = true;
  }
  return m_bounds;
}

Renderer::Geometry SkinnedMeshRenderer::PrepareGeometry(RenderView& view) {
  if (!m_mesh) return {};
  const std::span<const Mesh::UsedBone> used = m_mesh->usedBones();
  if (used.empty()) return {m_mesh.get(), node().localToWorld(), {}};
  if (!PoseIsKept(used) || !m_hasRows) {
    FillRows(used);
    m_hasRows = true;
  }
  const std::span<Vector4> rows = view.AllocateRows(m_rows.size());
  std::ranges::copy(m_rows, rows.begin());
  return {m_mesh.get(), Matrix4x4::identity, rows};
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

const Node* SkinnedMeshRenderer::FindBone(size_t index) const {
  if (index < m_heldBones.size()) return m_heldBones[index].get();
  return index < m_bones.size() ? m_bones[index].Lock().get() : nullptr;
}

bool SkinnedMeshRenderer::PoseIsKept(std::span<const Mesh::UsedBone> used) {
  // Only held bones stay the same nodes: without them a bone may die and another take its place, so nothing is kept.
  if (m_heldBones.size() != m_bones.size()) {
    ForgetPose();
    return false;
  }
  const auto stampOf = [this](size_t index) {
    const Node* bone = index < m_heldBones.size() ? m_heldBones[index].get() : nullptr;
    return bone ? bone->worldStamp() : 0u;
  };
  const uint32_t ownStamp = node().worldStamp();
  if (m_poseStamps.size() == used.size() + 1 && m_poseStamps.back() == ownStamp &&
      m_poseMeshVersion == m_mesh->version()) {
    size_t same = 0;
    while (same < used.size() && stampOf(used[same].index) == m_poseStamps[same]) ++same;
    if (same == used.size()) return true;
  }

  m_hasBounds = m_hasRows = false;
  m_poseStamps.resize(used.size() + 1);
  for (size_t i = 0; i < used.size(); ++i) m_poseStamps[i] = stampOf(used[i].index);
  m_poseStamps.back() = ownStamp;
  m_poseMeshVersion = m_mesh->version();
  return false;
}

void SkinnedMeshRenderer::ForgetPose() {
  m_poseStamps.clear();
  m_hasBounds = m_hasRows = false;
}

Bounds SkinnedMeshRenderer::SkinnedBounds(std::span<const Mesh::UsedBone> used) {
  Vector3 low = Vector3::one * Math::Infinity;
  Vector3 high = -low;
  for (const auto& [index, reach] : used) {
    const Node* bone = FindBone(index);
    const Bounds moved = bone ? reach.Transformed(bone->localToWorld())
                              : m_mesh->bounds().Transformed(node().localToWorld());
    low = Vector3::Min(moved.min(), low);
    high = Vector3::Max(moved.max(), high);
  }
  return Bounds::MinMax(low, high);
}

void SkinnedMeshRenderer::FillRows(std::span<const Mesh::UsedBone> used) {
  const std::vector<Matrix4x4>& bindPoses = m_mesh->bindposes();
  m_rows.resize(used.size() * 3);
  Vector4* next = m_rows.data();
  for (const Mesh::UsedBone& usedBone : used) {
    const Node* bone = FindBone(usedBone.index);
    const Matrix4x4 skin = bone ? bone->localToWorld() * bindPoses[usedBone.index] : node().localToWorld();
    for (int row = 0; row < 3; ++row) *next++ = {skin(row, 0), skin(row, 1), skin(row, 2), skin(row, 3)};
  }
}

}  // namespace Engine
