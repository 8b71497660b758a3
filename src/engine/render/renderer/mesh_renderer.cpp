/*
 * Chooses what a node draws: its filter's mesh under the node's matrix, or its share of a combined
 * mesh while all that was baked into it still holds. The filter tracks whether its mesh is its
 * own, so that reading `mesh` copies a shared one just once.
 */
#include "engine/render/renderer/mesh_renderer.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Engine {

void MeshFilter::set_sharedMesh(const Ref<Mesh>& mesh) {
  // Setting the same mesh again keeps ownership; any other counts as shared, and the next read of
  // `mesh` copies it.
  m_ownsMesh = m_ownsMesh && mesh == m_mesh;
  m_mesh = mesh;
}

const Ref<Mesh>& MeshFilter::mesh() {
  if (!m_mesh || !m_ownsMesh) set_mesh(m_mesh ? m_mesh->Copy() : New<Mesh>());
  return m_mesh;
}

void MeshFilter::set_mesh(const Ref<Mesh>& mesh) {
  m_mesh = mesh;
  m_ownsMesh = true;
}

Bounds MeshRenderer::bounds() {
  const Mesh* mesh = FindMesh();
  return (mesh ? mesh->bounds() : Bounds()).Transformed(node().localToWorld());
}

bool MeshRenderer::isPartOfStaticBatch() {
  if (!m_batch) return false;
  // Whatever was baked in must still be true; otherwise the renderer draws by itself from now on.
  const Mesh* mesh = FindMesh();
  const bool holds = mesh && m_batch->combined && mesh->instanceId() == m_batch->sourceId &&
                     mesh->version() == m_batch->sourceVersion &&
                     std::ranges::equal(node().localToWorld().m, m_batch->pose.m) &&
                     lightmapScaleOffset().Equals(m_batch->lightmapScaleOffset);
  if (!holds) m_batch.reset();
  return holds;
}

Renderer::Geometry MeshRenderer::PrepareGeometry(RenderView&) {
  // The pose is baked in, so no matrix is given. With sub-meshes {4, 5}, slot 1 draws sub-mesh 5.
  if (isPartOfStaticBatch()) return {.mesh = m_batch->combined.get(), .batchedSubMeshes = m_batch->subMeshes};
  return {FindMesh(), node().localToWorld()};
}

void MeshRenderer::OnDestroy() {
  Renderer::OnDestroy();
  m_batch.reset();
}

Mesh* MeshRenderer::FindMesh() {
  // Looked for again on each call until a filter is found, then kept.
  if (!m_filter) m_filter = node().GetComponent<MeshFilter>();
  return m_filter ? m_filter->sharedMesh().get() : nullptr;
}

}  // namespace Engine
