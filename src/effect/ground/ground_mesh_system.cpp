/*
 * Creates markers on request, runs them at each update and returns ended ones to a pool. Both add
 * methods take a marker from the pool, list it, fill in its size and call `SetData`. Removal has
 * two stages: `RemoveGroundMeshObject` hides and retires the marker at once, and the next `Update`
 * gives back its render root and then the marker itself.
 */
#include "effect/ground/ground_mesh_system.h"

#include "core/logic_base_global.h"

namespace GroundMesh {

Ref<GroundMeshObject> GroundMeshObjectPool::GetNode(bool bCanPool) {
  const Ref<GroundMeshObject> marker = m_Pool.GetNode();
  marker->GData().bCanPool = bCanPool;
  return marker;
}

void GroundMeshObjectPool::RecoverNode(const Ref<GroundMeshObject>& node) {
  if (!node) return;
  node->Recover();
  m_Pool.RecoverNode(node);
}

void GroundMeshSystem::Init() {
  LogicBaseGlobal::RegisterUpdate({this, &GroundMeshSystem::Update}, "GroundMeshSystem");
}

void GroundMeshSystem::Update() {
  // Retired markers go first, so one that ends itself in the loop below waits for the next update.
  // `Destory` comes before `RecoverNode`, whose `Recover` resets the data that `Destory` reads.
  m_markers.Sweep([&](const Ref<GroundMeshObject>& marker) {
    marker->Destory();
    m_Pool.RecoverNode(marker);
  });
  m_markers.ForEach([](const Ref<GroundMeshObject>& marker) { marker->Update(); });
}

Ref<GroundMeshObject> GroundMeshSystem::AddRectangleMeshObject(const std::string& matPath,
                                                               const std::string& lineMatPath, float duration,
                                                               const Vector3& pos, const Vector3& forward, float width,
                                                               float height, GroundMeshScaleType scaleType) {
  // Written this way round, the test refuses a NaN too.
  if (!(duration > 0.f)) return nullptr;
  const Ref<GroundMeshObject> marker = GetNode(GroundMeshType::RECTANGLE, scaleType);
  // The size must be in place before `SetData`, which builds the outline from it.
  marker->GData().width = width;
  marker->GData().height = height;
  marker->SetData(matPath, lineMatPath, duration, pos, forward);
  return marker;
}

Ref<GroundMeshObject> GroundMeshSystem::AddCircleMeshObject(const std::string& matPath, const std::string& lineMatPath,
                                                            float duration, const Vector3& centerPos,
                                                            const Vector3& forward, float radius, float angle,
                                                            GroundMeshScaleType scaleType) {
  if (!(duration > 0.f)) return nullptr;
  // A circle scales evenly about its centre, so it has no front edge to grow from.
  if (scaleType == GroundMeshScaleType::FRONTTOBACK) scaleType = GroundMeshScaleType::INTOOUT;
  const Ref<GroundMeshObject> marker = GetNode(GroundMeshType::CIRCLE, scaleType);
  marker->GData().radius = radius;
  marker->GData().angle = angle;
  marker->SetData(matPath, lineMatPath, duration, centerPos, forward);
  return marker;
}

void GroundMeshSystem::RemoveGroundMeshObject(const Ref<GroundMeshObject>& gmo) {
  // The caller may pass a reference to a list's own entry. This copy keeps the marker alive until
  // `Release` is done, whatever becomes of that entry.
  const Ref<GroundMeshObject> marker = gmo;
  if (!marker || !marker->IsLive()) return;
  m_markers.Retire(marker);
  marker->Release();
}

void GroundMeshSystem::ClearPool() { m_Pool.ClearPool(); }

void GroundMeshSystem::set_m_List(const Ref<List<Ref<GroundMeshObject>>>& list) {
  // Null becomes an empty list, so `Update` still has one to go through.
  m_markers.running = list ? list : New<List<Ref<GroundMeshObject>>>();
}

/// It is listed before it is built, so one whose hook throws still ends in its time.
Ref<GroundMeshObject> GroundMeshSystem::GetNode(GroundMeshType meshType, GroundMeshScaleType scaleType) {
  const Ref<GroundMeshObject> marker = m_Pool.GetNode(true);
  marker->GData().meshType = meshType;
  marker->GData().scaleType = scaleType;
  m_markers.Add(marker);
  return marker;
}

}  // namespace GroundMesh
