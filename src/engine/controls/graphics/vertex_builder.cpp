/*
 * Collects the vertices and triangle indices of one graphic's mesh. Quads and triangle streams
 * append both together, offsetting new indices by the vertices already present, while
 * `AddTriangle` refers to vertices added earlier. Index order is drawing order, which
 * `AddCopiesBehind` uses to put copies underneath. `MeasureAgainst` changes only `rectUv`.
 */
#include "engine/controls/graphics/vertex_builder.h"

#include <algorithm>
#include <array>

#include "base/error.h"

namespace Engine {
namespace {

/// Effects multiply each other, so a handful of outlines could ask for any amount of memory.
constexpr size_t kMaxCopiedVertices = 4'000'000;

}  // namespace

void VertexBuilder::Clear() {
  m_vertices.clear();
  m_indices.clear();
}

void VertexBuilder::AddTriangle(int a, int b, int c) {
  // All three are checked before any is stored, so a throw leaves the triangles as they were.
  for (const int index : {a, b, c}) CheckIndex(index, vertexCount());
  m_indices.insert(m_indices.end(), {a, b, c});
}

void VertexBuilder::AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  AddQuads(std::array{a, b, c, d});
}

void VertexBuilder::AddQuads(std::span<const UiVertex> corners) {
  constexpr int kTriangles[] = {0, 1, 2, 2, 3, 0};
  const int first = vertexCount();
  // Corners beyond the last whole four are ignored: 10 corners make 2 quads.
  const size_t quads = corners.size() / 4;
  m_vertices.insert(m_vertices.end(), corners.data(), corners.data() + quads * 4);
  const size_t at = m_indices.size();
  m_indices.resize(at + quads * std::size(kTriangles));
  int* index = m_indices.data() + at;
  for (int quad = first; quad < vertexCount(); quad += 4) {
    // With 8 vertices there before, the first quad gets 8, 9, 10, 10, 11, 8.
    for (const int corner : kTriangles) *index++ = quad + corner;
  }
}

void VertexBuilder::AddQuad(const Rect& area, const Color32& color, const Rect& uv) {
  // The corners run bottom left, top left, top right, bottom right.
  AddQuad({{area.xMin(), area.yMin()}, color, {uv.xMin(), uv.yMin()}},
          {{area.xMin(), area.yMax()}, color, {uv.xMin(), uv.yMax()}},
          {{area.xMax(), area.yMax()}, color, {uv.xMax(), uv.yMax()}},
          {{area.xMax(), area.yMin()}, color, {uv.xMax(), uv.yMin()}});
}

UiVertex VertexBuilder::GetVertex(int index) const {
  CheckIndex(index, vertexCount());
  return m_vertices[index];
}

void VertexBuilder::SetVertex(int index, const UiVertex& vertex) {
  CheckIndex(index, vertexCount());
  m_vertices[index] = vertex;
}

std::vector<UiVertex> VertexBuilder::GetTriangleStream() const {
  std::vector<UiVertex> stream;
  stream.reserve(m_indices.size());
  // Shared vertices are repeated, so a quad's 4 vertices become 6 in the stream.
  for (const int index : m_indices) stream.push_back(m_vertices[index]);
  return stream;
}

void VertexBuilder::AddTriangleStream(const std::vector<UiVertex>& stream) {
  // An incomplete last triangle is dropped: of 7 vertices, 6 are used.
  for (size_t i = 0; i < stream.size() / 3 * 3; ++i) {
    // The index is taken before the vertex is added, when the count equals the new vertex's place.
    m_indices.push_back(vertexCount());
    m_vertices.push_back(stream[i]);
  }
}

void VertexBuilder::AddCopiesBehind(const std::vector<Vector2>& offsets, const Color32& color, bool keepAlpha) {
  const size_t vertices = m_vertices.size(), indices = m_indices.size();
  // Checked before anything is added, so a throw leaves the mesh unchanged.
  if (vertices * offsets.size() > kMaxCopiedVertices) throw OutOfRange("too many copies of {} vertices", vertices);
  for (const Vector2& offset : offsets) {
    const int base = vertexCount();
    for (size_t i = 0; i < vertices; ++i) {
      UiVertex copy = m_vertices[i];
      copy.position += Vector3(offset);
      copy.color = color;
      // Two alphas of 128 give 128 * 128 / 255 = 64, rounded down.
      if (keepAlpha) copy.color.a = static_cast<uint8_t>(color.a * m_vertices[i].color.a / 255);
      m_vertices.push_back(copy);
    }
    for (size_t i = 0; i < indices; ++i) m_indices.push_back(base + m_indices[i]);
  }
  // Moves the original triangles to the end, so that they are drawn over the copies; the vertices
  // stay in place, and so the indices remain valid. The copy for the first offset ends up furthest
  // back.
  std::rotate(m_indices.begin(), m_indices.begin() + indices, m_indices.end());
}

void VertexBuilder::MeasureAgainst(const Rect& rect) {
  // From -50 with a size of 100, a vertex at 0 gets 0.5; one outside the rectangle gets a value
  // beyond 0..1.
  const auto share = [](float at, float from, float size) { return size != 0.f ? (at - from) / size : 0.5f; };
  for (UiVertex& vertex : m_vertices) {
    vertex.rectUv = {share(vertex.position.x, rect.xMin(), rect.width),
                     share(vertex.position.y, rect.yMin(), rect.height)};
  }
}

}  // namespace Engine
