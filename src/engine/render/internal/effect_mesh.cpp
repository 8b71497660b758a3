/*
 * Gathers the quads and ribbons of an effect in shared arrays and copies them to a mesh. `Begin`
 * empties the arrays, quads are then added directly or made from collected ribbon points, and
 * `Fill` hands over the result. Since there is one builder, an effect has to be filled before
 * another one begins. Quads and ribbons put down their vertices in the same order, so one routine
 * indexes both.
 */
#include "engine/render/internal/effect_mesh.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/render_view.h"

namespace Engine {
namespace {

/// The offset that keeps both arms of a corner at full width. A hairpin is cut short.
Vector3 Mitre(const Vector3& before, const Vector3& after) {
  // For unit arms at a right angle this is (1, 1) / 1, whose reach across either arm is still 1.
  // Below a dot product of -0.5 the divisor stays at 0.5, so a full reversal gives zero and not a
  // division by zero.
  return (before + after) / std::max(1.f + Vector3::Dot(before, after), 0.5f);
}

}  // namespace

EffectMesh& EffectMesh::Begin() {
  static auto& builder = *new EffectMesh;
  builder.m_positions.clear();
  builder.m_colors.clear();
  builder.m_uv.clear();
  builder.m_indices.clear();
  builder.m_ribbon.clear();
  return builder;
}

void EffectMesh::AddQuad(const Vector3& center, const Vector3& right, const Vector3& up, const Color& color,
                         const Rect& uv) {
  // Each channel grows once a quad, not once a vertex: a burst of particles adds hundreds of them.
  const Color32 packed(color);
  const std::array<Vector3, 4> corners = QuadCorners(center, right, up);
  m_positions.insert(m_positions.end(), corners.begin(), corners.end());
  m_colors.insert(m_colors.end(), 4, packed);
  // In the order of the corners: right and up both low, up high, right high, both high.
  const Vector2 coordinates[] = {uv.min(), {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMin()}, uv.max()};
  m_uv.insert(m_uv.end(), std::begin(coordinates), std::end(coordinates));
  CloseQuad();
}

void EffectMesh::AddRibbonPoint(const Vector3& point) {
  // A repeated point would make a segment without a direction, and a ribbon of nothing else would
  // have no length to divide by.
  if (m_ribbon.empty() || point != m_ribbon.back()) m_ribbon.push_back(point);
}

void EffectMesh::AddRibbon(const RenderView& view, float startWidth, float endWidth, const Color& startColor,
                           const Color& endColor) {
  if (m_ribbon.size() < 2) return;
  const size_t last = m_ribbon.size() - 1;
  const auto segment = [&](size_t index) { return m_ribbon[index + 1] - m_ribbon[index]; };
  const bool isClosed = m_ribbon.front() == m_ribbon.back();
  float length = 0.f;
  for (size_t i = 0; i < last; ++i) length += segment(i).magnitude();

  float covered = 0.f;
  for (size_t i = 0; i <= last; ++i) {
    const Vector3& point = m_ribbon[i];
    // The ends of a closed ribbon borrow each other's segment, so both get the same mitre and the
    // seam meets. An open end uses its one segment twice.
    const Vector3 before = segment(i > 0 ? i - 1 : (isClosed ? last - 1 : 0));
    const Vector3 after = segment(i < last ? i : (isClosed ? 0 : last - 1));
    if (i > 0) covered += before.magnitude();
    // Goes by distance, not by point: points at 0, 1 and 4 along the line get 0, 0.25 and 1.
    const float u = covered / length;
    const Vector3 side = Mitre(AcrossView(view, point, before), AcrossView(view, point, after)) *
                         (Math::Lerp(startWidth, endWidth, u) * 0.5f);
    const Color32 color(Color::Lerp(startColor, endColor, u));
    AddVertex(point - side, color, {u, 0.f});
    AddVertex(point + side, color, {u, 1.f});
    // Neighbouring quads share a pair of vertices, so three points make six vertices and two
    // quads.
    if (i > 0) CloseQuad();
  }
  m_ribbon.clear();
}

Mesh* EffectMesh::Fill(Mesh& mesh) const {
  if (m_indices.empty()) return nullptr;
  // In steps, or every new peak would allocate.
  mesh.Reserve(std::bit_ceil(m_positions.size()), std::bit_ceil(m_indices.size()));
  mesh.set_vertices(m_positions);
  mesh.set_colors32(m_colors);
  mesh.set_uv(m_uv);
  mesh.set_triangles(m_indices);
  return &mesh;
}

void EffectMesh::AddVertex(const Vector3& position, const Color32& color, const Vector2& uv) {
  m_positions.push_back(position);
  m_colors.push_back(color);
  m_uv.push_back(uv);
}

void EffectMesh::CloseQuad() {
  // With the first of the last four vertices as 0, the triangles are 0 1 3 and 0 3 2, which wind
  // the same way.
  const int first = static_cast<int>(m_positions.size()) - 4;
  const int corners[] = {first, first + 1, first + 3, first, first + 3, first + 2};
  m_indices.insert(m_indices.end(), std::begin(corners), std::end(corners));
}

std::array<Vector3, 4> QuadCorners(const Vector3& center, const Vector3& right, const Vector3& up) {
  return {center - right - up, center - right + up, center + right - up, center + right + up};
}

Vector3 AcrossView(const RenderView& view, const Vector3& point, const Vector3& along) {
  // The bottom row of a perspective matrix takes w from the depth; an orthographic one has zero
  // there, and one line of sight for every point.
  const bool isOrthographic = view.projection()(3, 2) == 0.f;
  const Vector3 across = Vector3::Cross(isOrthographic ? view.forward() : point - view.position(), along);
  const float length = across.magnitude();
  // The cross product vanishes when the line runs straight along the sight, or the point is at the
  // eye.
  return length > 0.f ? across / length : view.up();
}

}  // namespace Engine
