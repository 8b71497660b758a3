#include "engine/render/renderer/skinned_mesh_renderer.h"

#include "engine/render/pipeline/render_view.h"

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

const Node* SkinnedMeshRenderer::FindLostBone(size_t index) const {
  return index < m_bones.size() ? m_bones[index].Lock().get() : nullptr;
}

bool SkinnedMeshRenderer::PoseIsKept(std::span<const Mesh::UsedBone> used) {
  // Only held bones stay the same nodes: without them a bone may die and another take its place, so nothing is kept.
  if (m_heldBones.size() != m_bones.size()) {
    ForgetPose();
    return false;
  }
  const uint32_t ownStamp = node().worldStamp();
  if (m_poseStamps.size() == used.size() + 1 && m_poseStamps.back() == ownStamp &&
      m_poseMeshVersion == m_mesh->version()) {
    size_t same = 0;
    while (same < used.size() && StampOf(FindBone(used[same].index)) == m_poseStamps[same]) ++same;
    if (same == used.size()) return true;
  }
  // The walk that works the pose out notes the bones' stamps.
  m_hasBounds = m_hasRows = false;
  m_poseStamps.resize(used.size() + 1);
  m_poseStamps.back() = ownStamp;
  m_poseMeshVersion = m_mesh->version();
  return false;
}

void SkinnedMeshRenderer::ForgetPose() {
  m_poseStamps.clear();
  m_hasBounds = m_hasRows = false;
}

Bounds SkinnedMeshRenderer::SkinnedBounds(std::span<const Mesh::UsedBone> used) {
  const bool notes = !m_poseStamps.empty();
  Vector3 low = Vector3::one * Math::Infinity;
  Vector3 high = -low;
  for (size_t i = 0; i < used.size(); ++i) {
    const Node* bone = FindBone(used[i].index);
    if (notes) m_poseStamps[i] = StampOf(bone);
    const Bounds moved =
        bone ? used[i].bounds.Transformed(bone->localToWorld()) : m_mesh->bounds().Transformed(node().localToWorld());
    low = Vector3::Min(moved.min(), low);
    high = Vector3::Max(moved.max(), high);
  }
  return Bounds::MinMax(low, high);
}

void SkinnedMeshRenderer::FillRows(std::span<const Mesh::UsedBone> used) {
  const bool notes = !m_poseStamps.empty();
  const std::vector<Matrix4x4>& bindPoses = m_mesh->bindposes();
  m_rows.resize(used.size() * 3);
  Vector4* next = m_rows.data();
  for (size_t i = 0; i < used.size(); ++i) {
    const Node* bone = FindBone(used[i].index);
    if (notes) m_poseStamps[i] = StampOf(bone);
    const Matrix4x4 skin = bone ? bone->localToWorld() * bindPoses[used[i].index] : node().localToWorld();
    for (int row = 0; row < 3; ++row) *next++ = {skin(row, 0), skin(row, 1), skin(row, 2), skin(row, 3)};
  }
}

}  // namespace Engine
