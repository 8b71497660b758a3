/*
 * Builds a flat grid and, on each `Update`, moves it to its target and fits its vertices to the
 * ground. `SetData` starts with `Recover`, makes the nodes and the grid, then asks for a material
 * for each path. Materials that are not ready at once come in later through `AsyncLoadNotify`.
 */
#include "effect/ground/foot_halo_object.h"

#include <algorithm>

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"
#include "logic/utility/physics_util.h"

using Engine::Material;
using Engine::Node;

namespace FootHalo {

void FootHaloObject::SetData(const Ref<LogicObjectBase>& target, const std::vector<std::string>& paths, float width,
                             float height, float yOffset, bool isRotBytarget, bool isAlawysOnGround, uint32_t segmentX,
                             uint32_t segmentY) {
  // Needed on reuse: `CreateGrid` appends to `m_vertices`, and `CreateObject` overwrites the old
  // root without destroying it.
  Recover();
  m_target = target;
  m_paths = paths;
  // Slot i belongs to path i and stays null until its material comes.
  m_mats.resize(paths.size());
  m_yOffset = yOffset;
  m_isRotByTarget = isRotBytarget;
  m_isAlawysOnGround = isAlawysOnGround;
  CreateObject({width, height});
  // The lower bound keeps `CreateGrid` from dividing by zero. The upper one limits the grid to 129
  // x 129 = 16641 vertices, each of which costs a ground query per update.
  CreateGrid({width, height}, std::clamp(segmentX, 1u, MaxSegments), std::clamp(segmentY, 1u, MaxSegments));

  bool filled = false;
  for (size_t i = 0; i < paths.size(); ++i) {
    // The size is tested after the hook has run, since a hook that called `Recover` would have
    // emptied `m_mats`.
    if (const Ref<Material> material = LoadMaterial(paths[i]); material && i < m_mats.size()) {
      m_mats[i] = material;
      filled = true;
    }
  }
  // Until a material arrives the renderer keeps the one it was made with.
  if (filled) RefreshHaloMaterial();
}

void FootHaloObject::SetData(const Ref<LogicObjectBase>& target, const std::string& path, float width, float height,
                             float yOffset, bool isRotBytarget, bool isAlawysOnGround, uint32_t segmentX,
                             uint32_t segmentY) {
  SetData(target, std::vector{path}, width, height, yOffset, isRotBytarget, isAlawysOnGround, segmentX, segmentY);
}

void FootHaloObject::Update() {
  const Ref<LogicObjectBase> target = m_target.Lock();
  if (!target || !target->IsRunning() || !m_halo) return;
  const float ground = PhysicsUtil::GetGroundHeight(target->GetPosition());
  // The move comes first because the next step finds the ground under each vertex through the
  // halo's world transform.
  UpdatePosAndRot(*target, ground);
  UpdateGroundHeightOffset(ground);
  m_mesh->set_vertices(m_vertices);
  m_mesh->RecalculateNormals();
}

void FootHaloObject::Recover() {
  if (const Ref<Node> root = std::exchange(m_renderObject, nullptr)) root->DestroyNow();
  m_halo = nullptr;
  m_meshRenderer = nullptr;
  m_mesh = nullptr;
  m_target = nullptr;
  m_paths.clear();
  m_mats.clear();
  m_vertices.clear();
}

Ref<Material> FootHaloObject::LoadMaterial(const std::string& path) {
  return loadMaterial ? loadMaterial(path, this) : nullptr;
}

bool FootHaloObject::AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, int) {
  if (!resObj) return false;
  const Ref<Material> material = getMaterialsFromResObject ? getMaterialsFromResObject(resObj) : nullptr;
  // Answers are matched by name, so they may come in any order. One that comes after `Recover`
  // finds neither a path nor a renderer and changes nothing, though the result is still true.
  const auto path = std::ranges::find(m_paths, strObjectName);
  if (material && path != m_paths.end()) m_mats[path - m_paths.begin()] = material;
  RefreshHaloMaterial();
  return true;
}

void FootHaloObject::CreateObject(const Vector2& size) {
  m_renderObject = New<Node>("FootHalo");
  m_halo = New<Node>("Halo", *m_renderObject);
  // Vertices run from 0 to the full size, so half of it is taken off to centre the grid: 4 by 2
  // gives {-2, 0, -1}.
  m_halo->set_localPosition({-size.x / 2.f, 0.f, -size.y / 2.f});
  m_mesh = m_halo->AddComponent<Engine::MeshFilter>()->mesh();
  m_meshRenderer = m_halo->AddComponent<Engine::MeshRenderer>();
  m_meshRenderer->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
}

void FootHaloObject::CreateGrid(const Vector2& size, int columns, int rows) {
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const int here = static_cast<int>(uvs.size());
      const int above = here + columns + 1;
      const Vector2 uv = uvs.emplace_back(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
      m_vertices.emplace_back(uv.x * size.x, 0.f, uv.y * size.y);
      // Each vertex with a left neighbour and a row above completes one cell. With 2 columns,
      // vertex 1 has `above` 4 and adds 0 4 1 and 0 3 4.
      if (row < rows && column > 0)
        triangles.insert(triangles.end(), {here - 1, above, here, here - 1, above - 1, above});
    }
  }
  m_mesh->set_uv(uvs);
  m_mesh->set_triangles(triangles);
  m_mesh->set_vertices(m_vertices);
}

void FootHaloObject::UpdatePosAndRot(const LogicObjectBase& target, float ground) {
  Vector3 position = target.GetPosition();
  if (m_isAlawysOnGround) position.y = ground;
  m_renderObject->set_position(position + Vector3::up * m_yOffset);
  if (m_isRotByTarget) m_renderObject->set_eulerAngles({0.f, target.GetYAngle(), 0.f});
}

void FootHaloObject::UpdateGroundHeightOffset(float ground) {
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    bool hit = false;
    const float height = PhysicsUtil::GetGroundHeight(m_halo->TransformPoint(m_vertices[i]), hit);
    // Heights are relative to the ground under the target: 5.5 against 5 lifts the vertex by 0.5.
    // Where no ground is hit, the vertex stays level with the root.
    m_vertices.at(i).y = hit ? height - ground : 0.f;
  }
}

void FootHaloObject::RefreshHaloMaterial() {
  if (m_meshRenderer) m_meshRenderer->set_sharedMaterials(m_mats);
}

}  // namespace FootHalo
