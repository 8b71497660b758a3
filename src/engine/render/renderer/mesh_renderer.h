#pragma once

#include "engine/render/renderer/renderer.h"

namespace Engine {

/// Holds the mesh that the `MeshRenderer` beside it draws.
class MeshFilter : public Component {
 public:
  /// As it is, and others may use it too.
  PROPERTY const Ref<Mesh>& sharedMesh() const { return m_mesh; }
  void set_sharedMesh(const Ref<Mesh>& mesh);
  /// Its own. Reading first replaces a shared mesh with a copy, or none with an empty one.
  PROPERTY const Ref<Mesh>& mesh();
  void set_mesh(const Ref<Mesh>& mesh);

 protected:
  void OnDestroy() override { m_mesh = nullptr; }

 private:
  STORED Ref<Mesh> m_mesh;
  bool m_ownsMesh = false;
};

/// Draws the mesh of its node's `MeshFilter`.
class MeshRenderer : public Renderer {
 public:
  Bounds bounds() override;
  PROPERTY bool isPartOfStaticBatch();

 protected:
  Geometry PrepareGeometry(RenderView& view) override;
  void OnDestroy() override;

 private:
  friend class StaticBatching;

  /// Its share of a combined mesh, and what that was baked from.
  struct Batch {
    Ref<Mesh> combined;
    std::vector<int> subMeshes;
    int64_t sourceId;
    uint32_t sourceVersion;
    Matrix4x4 pose;
    Vector4 lightmapScaleOffset;
  };

  Mesh* FindMesh();

  Ref<MeshFilter> m_filter;
  std::unique_ptr<Batch> m_batch;
};

}  // namespace Engine
