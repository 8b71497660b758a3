/*
 * Keeps the arguments of a draw until they are wanted as a `DrawCall`. Each recording checks its
 * input before it drops what was held, and the instanced form builds on the single one. The
 * properties in the resulting call point into this object, so the call must not outlast the next
 * recording or `Forget`.
 */
#include "engine/render/internal/recorded_draw.h"

#include "base/error.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/pipeline/graphics.h"

namespace Engine {

void RecordedDraw::Record(Mesh& mesh, int subMesh, Material& material, const Matrix4x4& matrix,
                          const Ref<MaterialPropertyBlock>& properties) {
  CheckIndex(subMesh, mesh.subMeshCount());
  Forget();
  m_mesh = &mesh;
  m_subMesh = subMesh;
  m_material = &material;
  m_matrix = matrix;
  m_bounds = mesh.bounds().Transformed(matrix);
  if (properties) m_properties = *properties;
}

void RecordedDraw::RecordInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                                   const Ref<MaterialPropertyBlock>& properties) {
  CheckRange(0, std::ssize(matrices), Graphics::MaxInstances);
  Record(mesh, subMesh, material, Matrix4x4::identity, properties);
  // Colours pair with matrices by their place in the input: if the second of three matrices is
  // skipped, the third still takes `colors[2]`. Matrices beyond the last colour are white.
  const std::span<const Vector4> colors = m_properties.FindNumbers(PropertyNames::kInstanceColors);
  for (size_t i = 0; i < matrices.size(); ++i) {
    // Callers pad their batches with zero matrices, which show nothing and must not stretch the bounds.
    if (matrices[i](3, 3) == 0.f) continue;
    const Bounds bounds = mesh.bounds().Transformed(matrices[i]);
    // Replaces the bounds `Record` made for the identity matrix, which would stretch the box to
    // the origin.
    if (m_instances.empty()) m_bounds = bounds;
    m_bounds.Encapsulate(bounds);
    m_instances.push_back({matrices[i], i < colors.size() ? Color(colors[i]) : Color::white});
  }
  // Otherwise a batch of nothing but padding would pass for a single draw at the identity matrix.
  if (m_instances.empty()) Forget();
}

void RecordedDraw::Forget() {
  m_mesh = nullptr;
  m_material = nullptr;
  m_properties.Clear();
  m_instances.clear();
}

DrawCall RecordedDraw::ToDrawCall() const {
  return {.mesh = m_mesh.get(),
          .material = m_material.get(),
          .properties = m_properties.isEmpty() ? nullptr : &m_properties,
          .matrix = m_matrix,
          .subMesh = m_subMesh,
          .bounds = m_bounds,
          .instances = m_instances};
}

}  // namespace Engine
