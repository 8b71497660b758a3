/*
 * Joins triangle meshes into shared ones, so that sub-meshes with one material can be drawn
 * together. Both `Combine` calls gather renderers for `CombineRenderers`, which drops the unfit,
 * sorts the rest by draw state and place, and cuts the list into groups that fit 16-bit indices.
 * `Bake` turns each group into one mesh and gives every renderer in it a batch record, which says
 * what it was baked from and where its sub-meshes went.
 */
#include "engine/render/renderer/static_batching.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

/// So that a batch keeps 16-bit indices.
constexpr int kMaxVertices = 65535;
/// Renderers in one square of the ground lie side by side in a batch, since they tend to be seen together.
constexpr float kCellSize = 32.f;

bool CanBatch(const Mesh* mesh) {
  // Half the limit, 32767, so that two fitting meshes have room in one batch: together they have
  // at most 65534 vertices.
  if (!mesh || mesh->subMeshCount() == 0 || mesh->vertexCount() > kMaxVertices / 2) return false;
  for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
    if (mesh->GetTopology(subMesh) != MeshTopology::Triangles) return false;
  }
  return true;
}

/// Sub-meshes that agree in this can be drawn together.
auto DrawKey(const MeshRenderer& renderer, size_t slot) {
  const std::vector<Ref<Material>>& materials = renderer.sharedMaterials();
  // An empty or absent slot counts as material 0, so such sub-meshes sort together.
  const int64_t material = slot < materials.size() && materials[slot] ? materials[slot]->instanceId() : 0;
  return std::tuple(material, renderer.lightmapIndex(), renderer.node().layer(), renderer.receiveShadows());
}

auto BatchOrder(const Ref<MeshRenderer>& renderer) {
  const Vector3 cell = renderer->bounds().center / kCellSize;
  // The id comes last, so that a renderer listed twice ends up next to itself, which `std::unique`
  // needs.
  return std::tuple(DrawKey(*renderer, 0), Math::FloorToInt(cell.z), Math::FloorToInt(cell.x), renderer->instanceId());
}

}  // namespace

void StaticBatching::Combine(Node& root) { CombineRenderers(root.GetComponentsInChildren<MeshRenderer>(), root); }

void StaticBatching::Combine(const std::vector<Ref<Node>>& nodes, Node& root) {
  std::vector<Ref<MeshRenderer>> renderers;
  for (const Ref<Node>& node : nodes) renderers.push_back(node ? node->GetComponent<MeshRenderer>() : nullptr);
  CombineRenderers(std::move(renderers), root);
}

void StaticBatching::CombineRenderers(std::vector<Ref<MeshRenderer>> renderers, const Node& root) {
  std::erase_if(renderers, [](const Ref<MeshRenderer>& renderer) {
    return !renderer || !CanBatch(renderer->FindMesh()) || renderer->isPartOfStaticBatch();
  });
  std::ranges::sort(renderers, {}, BatchOrder);
  renderers.erase(std::unique(renderers.begin(), renderers.end()), renderers.end());

  std::vector<MeshRenderer*> group;
  int vertices = 0;
  for (const Ref<MeshRenderer>& renderer : renderers) {
    const int added = renderer->FindMesh()->vertexCount();
    if (vertices + added > kMaxVertices) {
      // The exchange empties the group for the next batch before the renderer that did not fit
      // joins it.
      Bake(std::exchange(group, {}), root);
      vertices = 0;
    }
    group.push_back(renderer.get());
    vertices += added;
  }
  Bake(group, root);
}

void StaticBatching::Bake(const std::vector<MeshRenderer*>& renderers, const Node& root) {
  // A lone renderer would save no draws, so it keeps its own mesh.
  if (renderers.size() < 2) return;
  const Ref<Mesh> combined = New<Mesh>();
  combined->set_name("Combined Mesh (" + root.name() + ")");

  std::vector<CombineInstance> parts;
  std::vector<MeshRenderer*> owners;
  for (MeshRenderer* renderer : renderers) {
    Mesh& mesh = *renderer->FindMesh();
    const Matrix4x4& pose = renderer->node().localToWorld();
    // The sub-mesh places start as zeros and are filled in by the last loop, once the order is
    // known.
    renderer->m_batch.reset(new MeshRenderer::Batch{combined, std::vector<int>(mesh.subMeshCount()), mesh.instanceId(),
                                                    mesh.version(), pose, renderer->lightmapScaleOffset()});
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
      parts.push_back({&mesh, subMesh, pose, renderer->lightmapScaleOffset()});
      owners.push_back(renderer);
    }
  }
  combined->CombineMeshes(parts, false);

  // The sub-meshes came renderer by renderer, to share vertices. To be drawn together they must lie by material.
  std::vector<int> order(parts.size());
  std::iota(order.begin(), order.end(), 0);
  // Two renderers with materials A and B give parts A, B, A, B, drawn in the order 0, 2, 1, 3. The
  // first renderer's sub-meshes then lie at 0 and 2, the second's at 1 and 3.
  std::ranges::stable_sort(order, {}, [&](int part) { return DrawKey(*owners[part], parts[part].subMeshIndex); });
  // Indices are read from a copy, since writing a place overwrites a part that may still have to
  // be moved.
  const Ref<Mesh> unsorted = combined->Copy();
  for (int place = 0; const int part : order) {
    combined->SetTriangles(unsorted->GetIndices(part), place);
    owners[part]->m_batch->subMeshes[parts[part].subMeshIndex] = place++;
  }
}

}  // namespace Engine
