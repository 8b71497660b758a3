/*
 * Adds recoloured copies behind a graphic's mesh: one for a shadow, four with mirrored offsets for
 * an outline.
 */
#include "engine/controls/graphics/shadow.h"

namespace Engine {

void Shadow::ModifyMesh(VertexBuilder& mesh) {
  mesh.AddCopiesBehind({m_effectDistance}, Color32(m_effectColor), m_useGraphicAlpha);
}

void Outline::ModifyMesh(VertexBuilder& mesh) {
  const auto [x, y] = effectDistance();
  mesh.AddCopiesBehind({{x, y}, {x, -y}, {-x, y}, {-x, -y}}, Color32(effectColor()), useGraphicAlpha());
}

}  // namespace Engine
