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
  const auto unskinned = [this] { return m_mesh->bounds().Transformed(node().localToWorld()); };
  const std::span<const Mesh::UsedBone> used = m_mesh->usedBones();
  if (used.empty()) return unskinned();

  Vector3 low = Vector3::one * Math::Infinity;
  Vector3 high = -low;
  for (const auto& [index, reach] : used) {
    const Node* bone = FindBone(index);
    const Bounds moved = bone ? reach.Transformed(bone->localToWorld()) : unskinned();
    low = Vector3::Min(moved.min(), low);
    high = Vector3::Max(moved.max(), high);
  }
  return Bounds::MinMax(low, high);
}

Renderer::Geometry SkinnedMeshRenderer::PrepareGeometry(RenderView& view) {
  if (!m_mesh) return {};
  const std::span<const Mesh::UsedBone> used = m_mesh->usedBones();
  const std::vector<Matrix4x4>& bindPoses = m_mesh->bindposes();
  const std::span<Vector4> rows = view.AllocateRows(used.size() * 3);
  Vector4* next = rows.data();
  for (const Mesh::UsedBone& usedBone : used) {
    const Node* bone = FindBone(usedBone.index);
    const Matrix4x4 skin = bone ? bone->localToWorld() * bindPoses[usedBone.index] : node().localToWorld();
    for (int row = 0; row < 3; ++row) *next++ = {skin(row, 0), skin(row, 1), skin(row, 2), skin(row, 3)};
  }
  return {m_mesh.get(), rows.empty() ? node().localToWorld() : Matrix4x4::identity, rows};
}

void SkinnedMeshRenderer::OnEnable() {
  Renderer::OnEnable();
  HoldBones();
}

void SkinnedMeshRenderer::OnDisable() {
  m_heldBones.clear();
  Renderer::OnDisable();
}

void SkinnedMeshRenderer::OnDestroy() {
  Renderer::OnDestroy();
  m_mesh = nullptr;
}

void SkinnedMeshRenderer::HoldBones() {
  m_heldBones.clear();
  for (const Weak<Node>& bone : m_bones) m_heldBones.push_back(bone.Lock());
}

const Node* SkinnedMeshRenderer::FindBone(size_t index) const {
  if (index < m_heldBones.size()) return m_heldBones[index].get();
  return index < m_bones.size() ? m_bones[index].Lock().get() : nullptr;
}

}  // namespace Engine
