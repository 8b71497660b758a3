#pragma once

#include <span>
#include <vector>

#include "base/math/color.h"
#include "base/math/geometry.h"
#include "base/object.h"

namespace Engine {

struct UiVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
  /// Where it lies in its graphic's rectangle, 0..1 from the bottom left. The graphic fills it in after
  /// `OnPopulateMesh`, and mesh effects keep it on their copies; shaders round corners by it.
  Vector2 rectUv{0.5f, 0.5f};
};

/// The mesh of one graphic, in its node's space.
class VertexBuilder final : public Object {
 public:
  void Clear();
  PROPERTY int vertexCount() const { return static_cast<int>(m_vertices.size()); }
  PROPERTY int indexCount() const { return static_cast<int>(m_indices.size()); }

  void AddVertex(const UiVertex& vertex) { m_vertices.push_back(vertex); }
  void AddVertex(const Vector3& position, const Color32& color, const Vector2& uv) { AddVertex({position, color, uv}); }
  /// Throws unless the three vertices are there already.
  void AddTriangle(int a, int b, int c);
  /// Four corners in order, as the triangles 0-1-2 and 2-3-0.
  void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  void AddQuad(const Rect& area, const Color32& color, const Rect& uv);
  /// Four corners for each quad, as `AddQuad` takes them.
  NATIVE void AddQuads(std::span<const UiVertex> corners);

  UiVertex GetVertex(int index) const;
  void SetVertex(int index, const UiVertex& vertex);

  /// Three vertices for each triangle.
  std::vector<UiVertex> GetTriangleStream() const;
  void AddTriangleStream(const std::vector<UiVertex>& stream);

  /// Repeats the whole mesh behind itself, once for each offset and in another colour. With `keepAlpha` that colour's
  /// alpha is multiplied by each vertex's.
  void AddCopiesBehind(const std::vector<Vector2>& offsets, const Color32& color, bool keepAlpha);
  /// Gives each vertex its place in `rect` as `UiVertex::rectUv`. An empty rectangle puts them all in its middle.
  void MeasureAgainst(const Rect& rect);

  NATIVE const std::vector<UiVertex>& vertices() const { return m_vertices; }
  NATIVE const std::vector<int>& indices() const { return m_indices; }

 private:
  std::vector<UiVertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace Engine
