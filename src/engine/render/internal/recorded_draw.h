#pragma once

#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/draw_call.h"

namespace Engine {

/// A draw that is kept for later, and so owns what a `DrawCall` only points to. Recording again reuses its memory.
class RecordedDraw {
 public:
  void Record(Mesh& mesh, int subMesh, Material& material, const Matrix4x4& matrix,
              const Ref<MaterialPropertyBlock>& properties);
  /// Throws for more than `Graphics::MaxInstances`.
  void RecordInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                       const Ref<MaterialPropertyBlock>& properties);
  /// Lets go of the assets.
  void Forget();

  /// Its mesh or its material is null when there is nothing to draw.
  DrawCall ToDrawCall() const;

 private:
  Ref<Mesh> m_mesh;
  Ref<Material> m_material;
  PropertySheet m_properties;
  std::vector<DrawInstance> m_instances;
  Matrix4x4 m_matrix;
  Bounds m_bounds;
  int m_subMesh = 0;
};

}  // namespace Engine
