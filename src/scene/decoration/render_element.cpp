/*
 * Passes placement, scale and visibility on to a node, and builds on that a mesh of many boxes
 * with a fixed capacity. Boxes are written into arrays at a position that counts vertices:
 * `AddCube` writes and marks the arrays dirty, `End` uploads them, and `Clean` rewinds. The mesh
 * is created by the first `AddCube` if need be, with the triangles of every possible box already
 * in it, so unused boxes are merely collapsed into a single point.
 */
#include "scene/decoration/render_element.h"

#include "core/utility/math_utility.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/node.h"
#include "scene/culling/static_mark.h"

void RenderElement::Release() { node().Destroy(); }
void RenderElement::SetStatic(bool isStatic) { StaticMark::SetStatic(node(), isStatic); }
bool RenderElement::Visible() const { return node().activeSelf(); }
void RenderElement::set_Visible(bool value) { node().SetActive(value); }
void RenderElement::SetColor(float, float, float, float) {}

bool RenderElement::GetBounds(Vector3& min, Vector3& max) const {
  const Ref<Engine::MeshFilter> filter = node().GetComponent<Engine::MeshFilter>();
  if (!filter) return false;
  // A filter without a mesh still counts as success, with a default box put through the node's
  // transform.
  const Bounds local = filter->sharedMesh() ? filter->sharedMesh()->bounds() : Bounds();
  const Bounds world = MathUtility::MultiplyBounds(local, node().localToWorld());
  min = world.min();
  max = world.max();
  return true;
}

void RenderElement::GetPosition(float& x, float& y, float& z) const {
  const Vector3& position = node().localPosition();
  x = position.x;
  y = position.y;
  z = position.z;
}

void RenderElement::SetPosition(float x, float y, float z) { node().set_localPosition({x, y, z}); }
void RenderElement::SetRotate(const Quaternion& rotation) { node().set_localRotation(rotation); }
void RenderElement::SetRotate(float x, float y, float z) { node().set_localEulerAngles({x, y, z}); }
void RenderElement::SetScale(float x, float y, float z) { node().set_localScale({x, y, z}); }

namespace TinyCore {

namespace {

// Two triangles for each of the six faces. The numbers follow the corner order in `AddCube`, 0 to
// 3 around the top and 4 to 7 directly beneath them, so the two tables must change together.
constexpr int kCubeTriangles[StaticCubeSets::kIndicesPerCube] = {0, 1, 2, 0, 2, 3, 4, 7, 6, 4, 6, 5, 3, 2, 6, 3, 6, 7,
                                                                 2, 1, 5, 2, 5, 6, 0, 3, 7, 0, 7, 4, 0, 4, 1, 1, 4, 5};
constexpr Color32 kWhite{255, 255, 255, 255};

}  // namespace

// All arrays get their full size here, 64000 vertices and 288000 indices, and are not resized
// later; adding a box only overwrites entries.
StaticCubeSets::StaticCubeSets()
    : m_MeshVertexs(kMaxCubes * kVerticesPerCube),
      m_UVs(kMaxCubes * kVerticesPerCube),
      m_MeshClrs(kMaxCubes * kVerticesPerCube, kWhite),
      m_MeshIndices(kMaxCubes * kIndicesPerCube) {}

void StaticCubeSets::SetColor(float, float, float, float) {}

Ref<Engine::Material> StaticCubeSets::CreateMaterial(const std::string& shader, const Ref<Engine::Texture>& texture) {
  Ref<Engine::Shader> found = Engine::Shader::Find(shader);
  if (!found) found = Engine::Shader::Find("Diffuse");
  const Ref<Engine::Material> material = New<Engine::Material>(found);
  material->set_mainTexture(texture);
  return material;
}

void StaticCubeSets::CreateMesh() {
  m_DrawMesh = New<Engine::Mesh>();
  // A material that was set beforehand is kept.
  if (!m_MeshMaterial) m_MeshMaterial = CreateMaterial("UnLight/VertexColor", Engine::Texture2D::whiteTexture());
  if (const Ref<Engine::MeshFilter> filter = node().GetComponent<Engine::MeshFilter>()) {
    if (const Ref<Engine::Renderer> renderer = node().GetComponent<Engine::Renderer>()) {
      renderer->set_receiveShadows(false);
      renderer->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
      renderer->set_sharedMaterial(m_MeshMaterial);
    }
    filter->set_sharedMesh(m_DrawMesh);
  }
  std::fill(m_MeshVertexs.begin(), m_MeshVertexs.end(), Vector3());
  std::fill(m_UVs.begin(), m_UVs.end(), Vector2());
  std::fill(m_MeshClrs.begin(), m_MeshClrs.end(), kWhite);
  for (int cube = 0; cube < kMaxCubes; ++cube) {
    for (int k = 0; k < kIndicesPerCube; ++k) {
      // Each box uses the same pattern shifted by eight vertices: box 2 starts at index 72, and
      // its first triangle is 16, 17, 18.
      m_MeshIndices[cube * kIndicesPerCube + k] = cube * kVerticesPerCube + kCubeTriangles[k];
    }
  }
  m_DrawMesh->set_vertices(m_MeshVertexs);
  m_DrawMesh->set_uv(m_UVs);
  m_DrawMesh->set_colors32(m_MeshClrs);
  m_DrawMesh->set_triangles(m_MeshIndices);
  m_DrawMesh->RecalculateBounds();
}

bool StaticCubeSets::AddCube(const Vector3& center, const Vector3& extents, const Color32& color) {
  if (!m_DrawMesh) CreateMesh();
  // The position counts vertices, so the limit is 64000. The box that no longer fits is dropped,
  // while those already accepted are uploaded.
  if (m_iCubeIndex >= kMaxCubes * kVerticesPerCube) {
    End();
    return false;
  }
  // Extents are half sizes: a centre of 5 with an extent of 2 spans 3 to 7.
  const float x0 = center.x - extents.x, x1 = center.x + extents.x;
  const float y0 = center.y - extents.y, y1 = center.y + extents.y;
  const float z0 = center.z - extents.z, z1 = center.z + extents.z;
  const Vector3 corners[kVerticesPerCube] = {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0},
                                             {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}};
  for (int k = 0; k < kVerticesPerCube; ++k) {
    m_MeshVertexs[m_iCubeIndex + k] = corners[k];
    m_MeshClrs[m_iCubeIndex + k] = color;
  }
  m_bVertexDirty = true;
  m_iCubeIndex += kVerticesPerCube;
  return true;
}

void StaticCubeSets::End() {
  // Without new boxes there is nothing to upload, so repeated calls cost little. Texture
  // coordinates and triangles are left out below because adding a box does not change them.
  if (m_bVertexDirty && m_DrawMesh) {
    m_DrawMesh->set_vertices(m_MeshVertexs);
    m_DrawMesh->set_colors32(m_MeshClrs);
    m_DrawMesh->RecalculateBounds();
  }
  m_bVertexDirty = false;
}

void StaticCubeSets::Clean() {
  // Only the part in use needs resetting. The dirty flag is left alone, so after an `End` the
  // cleared arrays do not reach the mesh until another box raises it.
  std::fill_n(m_MeshVertexs.begin(), m_iCubeIndex, Vector3());
  std::fill_n(m_UVs.begin(), m_iCubeIndex, Vector2());
  std::fill_n(m_MeshClrs.begin(), m_iCubeIndex, kWhite);
  m_iCubeIndex = 0;
}

}  // namespace TinyCore
