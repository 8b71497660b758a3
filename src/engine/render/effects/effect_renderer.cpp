/*
 * Gives effects a renderer without shadows and with a mesh of their own, and builds ribbons from
 * the points that PointCount and PointAt supply.
 */
#include "engine/render/effects/effect_renderer.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/render/internal/effect_mesh.h"
#include "engine/scene/node.h"

namespace Engine {

EffectRenderer::EffectRenderer() {
  set_shadowCastingMode(ShadowCastingMode::Off);
  set_receiveShadows(false);
}

void EffectRenderer::OnCreate() {
  // Replaces just the engine's default, so a material chosen earlier stays.
  if (sharedMaterial() == Material::defaultMaterial()) set_sharedMaterial(Resources::Load<Material>("Effect/Default"));
}

Mesh& EffectRenderer::mesh() {
  if (!m_mesh) m_mesh = New<Mesh>();
  return *m_mesh;
}

Bounds RibbonRenderer::bounds() {
  const size_t count = PointCount();
  // Without points the box is empty and sits at the node.
  Bounds bounds(count > 0 ? PointAt(0) : node().position(), Vector3::zero);
  for (size_t i = 1; i < count; ++i) bounds.Encapsulate(PointAt(i));
  // A corner reaches up to twice as far out as a straight stretch.
  bounds.Expand(2.f * std::max(std::abs(startWidth), std::abs(endWidth)));
  return bounds;
}

// The ribbon is built for the given view, so the one mesh is refilled on each call.
Renderer::Geometry RibbonRenderer::PrepareGeometry(RenderView& view) {
  EffectMesh& builder = EffectMesh::Begin();
  for (size_t i = 0, count = PointCount(); i < count; ++i) builder.AddRibbonPoint(PointAt(i));
  builder.AddRibbon(view, startWidth, endWidth, startColor, endColor);
  return {.mesh = builder.Fill(mesh())};
}

}  // namespace Engine
