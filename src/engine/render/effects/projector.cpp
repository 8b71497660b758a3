/*
 * Works out a world-to-clip matrix from the node's pose at each submission, and uses it both to
 * choose what is drawn and to feed the shader.
 */
#include "engine/render/effects/projector.h"

#include "engine/scene/node.h"

namespace Engine {

void Projector::SubmitDraws(RenderView& view) {
  if (!material || !view.Shows(node().layer())) return;
  const float halfWidth = orthographicSize * aspectRatio;
  // The node's scale is left out, and the -1 turns its +z into the -z that the projection looks
  // along.
  const Matrix4x4 worldToClip =
      Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane) *
      Matrix4x4::TRS(node().position(), node().rotation(), {1.f, 1.f, -1.f}).inverse();
  static const int matrixId = Shader::PropertyToID("_ProjectorMatrix");
  m_properties.SetMatrix(matrixId, worldToClip);
  view.Project(Frustum(worldToClip), ~ignoreLayers, *material, &m_properties);
}

}  // namespace Engine
