/*
 * Builds the sphere, cube, plane and quad as sheets laid over a (u, v) square. `CreateMesh` adds
 * one or more sheets to a builder, whose lists grow together, and `Finish` hands them to a new
 * mesh. Flat shapes go through `AddSquare`, the sphere straight through `AddGrid`.
 */
#include "engine/render/mesh/primitives.h"

namespace Engine {
namespace {

class ShapeBuilder {
 public:
  struct Point {
    Vector3 position;
    Vector3 normal;
  };

  /// A sheet whose `pointAt(u, v)` runs right and up as seen from its front.
  template <class PointAt>
  void AddGrid(int columns, int rows, PointAt pointAt) {
    for (int row = 0; row <= rows; ++row) {
      for (int column = 0; column <= columns; ++column) {
        const Vector2 uv(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
        const Point point = pointAt(uv.x, uv.y);
        // Counted over all sheets so far, so a later sheet indexes its own vertices. In a 1 by 1
        // sheet, corner 3 has 1 below it and yields 0, 2, 3 and 0, 3, 1, both clockwise.
        const int index = static_cast<int>(m_positions.size());
        const int below = index - columns - 1;
        m_positions.push_back(point.position);
        m_normals.push_back(point.normal);
        m_uv.push_back(uv);
        if (row > 0 && column > 0)
          m_indices.insert(m_indices.end(), {below - 1, index - 1, index, below - 1, index, below});
      }
    }
  }

  void AddSquare(const Vector3& normal, float size, float fromOrigin) {
    const Quaternion facing = Quaternion::LookRotation(-normal);
    AddGrid(1, 1, [&](float u, float v) {
      return Point{facing * Vector3(u - 0.5f, v - 0.5f) * size + normal * fromOrigin, normal};
    });
  }

  Ref<Mesh> Finish(const char* name) const {
    Ref<Mesh> mesh = New<Mesh>();
    mesh->set_name(name);
    mesh->set_vertices(m_positions);
    mesh->set_normals(m_normals);
    mesh->set_uv(m_uv);
    mesh->set_triangles(m_indices);
    return mesh;
  }

 private:
  std::vector<Vector3> m_positions;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<int> m_indices;
};

}  // namespace

Ref<Mesh> Primitives::CreateMesh(PrimitiveType type) {
  ShapeBuilder shape;
  switch (type) {
    case PrimitiveType::Sphere:
      shape.AddGrid(24, 16, [](float u, float v) {
        // Columns 0 and 24 share their places but not their u, so the texture does not run
        // backwards across a seam.
        const Vector3 normal = Quaternion::Euler(90.f - v * 180.f, u * -360.f, 0.f) * Vector3::forward;
        return ShapeBuilder::Point{normal * 0.5f, normal};
      });
      return shape.Finish("Sphere");
    case PrimitiveType::Cube:
      // Each side gets its own four vertices, 24 in all, which keeps the normals flat up to the
      // edges.
      for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        shape.AddSquare(axis, 1.f, 0.5f);
        shape.AddSquare(-axis, 1.f, 0.5f);
      }
      return shape.Finish("Cube");
    case PrimitiveType::Plane:
      shape.AddSquare(Vector3::up, 10.f, 0.f);
      return shape.Finish("Plane");
    case PrimitiveType::Quad:
      break;
  }
  // A value outside the enum ends here too, so a mesh is returned in any case.
  shape.AddSquare(Vector3::back, 1.f, 0.f);
  return shape.Finish("Quad");
}

}  // namespace Engine
