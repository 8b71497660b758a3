#pragma once

#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "effect/ground/ground_mesh_object.h"
#include "logic/model/running_list.h"

namespace GroundMesh {

/// Spare markers.
class NATIVE GroundMeshObjectPool {
 public:
  /// A free marker, or a new one, whose fill gives its render root back to a pool when `bCanPool`.
  Ref<GroundMeshObject> GetNode(bool bCanPool);
  /// Calls its `Recover` first.
  void RecoverNode(const Ref<GroundMeshObject>& node);
  void ClearPool() { m_Pool.Clear(); }

 private:
  SimpleObjectPoll<GroundMeshObject> m_Pool;
};

/// Makes ground markers, runs them and pools them.
class GroundMeshSystem final : public CoreSingleton<GroundMeshSystem> {
 public:
  void Init();
  void Update();

  /// The paths name the materials of the fill and the outline. Both give nothing unless the duration is above 0.
  Ref<GroundMeshObject> AddRectangleMeshObject(const std::string& matPath, const std::string& lineMatPath,
                                               float duration, const Vector3& pos, const Vector3& forward, float width,
                                               float height, GroundMeshScaleType scaleType);
  Ref<GroundMeshObject> AddCircleMeshObject(const std::string& matPath, const std::string& lineMatPath, float duration,
                                            const Vector3& centerPos, const Vector3& forward, float radius, float angle,
                                            GroundMeshScaleType scaleType);
  /// Takes a live marker off the screen now, and pools it at the next update.
  void RemoveGroundMeshObject(const Ref<GroundMeshObject>& gmo);
  void ClearPool();

  /// The live markers.
  PROPERTY Ref<List<Ref<GroundMeshObject>>> m_List() const { return m_markers.running; }
  void set_m_List(const Ref<List<Ref<GroundMeshObject>>>& list);

 private:
  Ref<GroundMeshObject> GetNode(GroundMeshType meshType, GroundMeshScaleType scaleType);

  RunningList<GroundMeshObject> m_markers;
  GroundMeshObjectPool m_Pool;
};

}  // namespace GroundMesh

using GroundMesh::GroundMeshSystem;
