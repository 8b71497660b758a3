#pragma once

#include "base/list.h"
#include "effect/ground/ground_mesh_data.h"

namespace Engine {
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class Node;
}  // namespace Engine

namespace GroundMesh {

/// A flat shape on the ground: an outline, and a fill that grows to meet it over the marker's time. Each shows once its
/// material has come. `GroundMeshSystem` pools these, so keep one in a `Lease`.
class GroundMeshObject : public Object {
 public:
  /// The unit square around the origin, and the one in front of it.
  static Ref<List<Vector3>> squareVs1;
  static Ref<List<Vector3>> squareVs2;
  static Ref<List<Vector2>> squareUVs;
  static Ref<List<int>> squareTs;

  /// Builds the shape that `GData` describes, and asks for the materials.
  void SetData(const std::string& matPath, const std::string& lineMatPath, float duration, const Vector3& pos,
               const Vector3& forward);
  void Update();
  /// Has the system remove it.
  void End();
  /// The three steps back to the pool: off the screen, without its render root, and reset.
  void Release();
  void Destory();
  void Recover();

  /// Sets a number of the fill's material, now or when that comes. It lasts for this use.
  void SetMaterialData(const std::string& tweenDataStr, float value);
  void OnLoadSuccess(const Ref<Object>& resObj);
  virtual void OnLoadLineSuccess(const Ref<Object>& resObj);

  /// Builds the fill's mesh and the outline.
  void CreateMeshVT();
  /// A fan of radius 1 about +z. Its arc stops a fiftieth of the angle short on the left.
  void GetCircleVT(float angle, OUT std::vector<Vector3>& vertices, OUT std::vector<int>& triangles,
                   OUT std::vector<Vector2>& uvs) const;
  /// The node's, which is added if need be, switched on and at an outline's width.
  Ref<Engine::LineRenderer> GetLineRenderer(Engine::Node& node) const;

  PROPERTY GroundMeshData& GData() const { return *m_fill; }
  PROPERTY GroundMeshData& LData() const { return *m_outline; }
  PROPERTY const Ref<Engine::Node>& RenderObject() const { return m_root; }
  PROPERTY const Ref<Engine::Node>& MainBody() const { return m_body; }
  PROPERTY const Ref<Engine::Material>& Mat() const { return m_material; }
  PROPERTY const Ref<Engine::Material>& LineMat() const { return m_lineMaterial; }
  /// Moves the fill, and not the outline.
  PROPERTY Vector3 Pos() const { return m_fill->startPos; }
  void set_Pos(const Vector3& position);
  /// From `SetData` to `Recover`.
  PROPERTY bool IsLive() const { return m_isLive; }

 private:
  struct Number {
    int id;
    float value;
    float original;
  };

  void CreateObject();
  void SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const std::vector<Vector2>& uvs);
  void SetLinePos(const std::vector<Vector3>& vertices);
  void UpdateTween(float rate);
  void RefreshMaterialData();

  const Ref<GroundMeshData> m_fill = New<GroundMeshData>();
  const Ref<GroundMeshData> m_outline = New<GroundMeshData>();
  Ref<Engine::Node> m_root;
  Ref<Engine::Node> m_body;
  Ref<Engine::MeshFilter> m_meshFilter;
  Ref<Engine::MeshRenderer> m_meshRenderer;
  Ref<Engine::LineRenderer> m_lineRenderer;
  Ref<Engine::Material> m_material;
  Ref<Engine::Material> m_lineMaterial;
  std::vector<Number> m_MaterailData;
  bool m_isLive = false;
  bool m_isShown = false;  ///< live, and not yet released
};

}  // namespace GroundMesh

using GroundMesh::GroundMeshObject;
