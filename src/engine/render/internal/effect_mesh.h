#pragma once

#include <array>
#include <vector>

#include "base/math/color.h"
#include "base/math/geometry.h"

namespace Engine {

class Mesh;
class RenderView;

/// Collects coloured quads in world space and hands them to a mesh. All effects share the one builder, and its memory.
class EffectMesh {
 public:
  /// The builder, emptied. Main thread only.
  static EffectMesh& Begin();

  /// Reaches `right` and `up` to either side of its centre.
  void AddQuad(const Vector3& center, const Vector3& right, const Vector3& up, const Color& color,
               const Rect& uv = {0.f, 0.f, 1.f, 1.f});
  /// One more point of a ribbon's middle line. One that repeats the last is dropped.
  void AddRibbonPoint(const Vector3& point);
  /// Turns the points so far into a ribbon that faces the view, with u along its length.
  void AddRibbon(const RenderView& view, float startWidth, float endWidth, const Color& startColor,
                 const Color& endColor);

  /// Null when nothing was added.
  Mesh* Fill(Mesh& mesh) const;

 private:
  EffectMesh() = default;

  void AddVertex(const Vector3& position, const Color32& color, const Vector2& uv);
  /// Joins the last two pairs of vertices.
  void CloseQuad();

  std::vector<Vector3> m_positions;
  std::vector<Color32> m_colors;
  std::vector<Vector2> m_uv;
  std::vector<int> m_indices;
  std::vector<Vector3> m_ribbon;
};

/// The corners of a quad that reaches `right` and `up` to either side of its centre, in the order that `AddQuad` adds
/// them.
std::array<Vector3, 4> QuadCorners(const Vector3& center, const Vector3& right, const Vector3& up);

/// The unit vector at right angles both to `along` and to the view's line of sight through `point`.
Vector3 AcrossView(const RenderView& view, const Vector3& point, const Vector3& along);

}  // namespace Engine
