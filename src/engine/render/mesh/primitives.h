#pragma once

#include "engine/render/mesh/mesh.h"

namespace Engine {

/// The cube and the sphere are 1 across. The quad is 1 across and faces -z; the plane is 10 across and faces up.
enum class PrimitiveType { Sphere = 0, Cube = 3, Plane = 4, Quad = 5 };

/// Simple shapes around the origin, with normals and texture coordinates.
class Primitives {
 public:
  /// A new mesh at each call.
  static Ref<Mesh> CreateMesh(PrimitiveType type);
};

}  // namespace Engine
