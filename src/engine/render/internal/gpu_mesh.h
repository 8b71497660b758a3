#pragma once

#include <vector>

#include "engine/render/gpu_handle.h"
#include "engine/render/internal/gl.h"

namespace Engine {

class Mesh;

/// The attribute locations of content/shaders/include/common.glsl.
enum VertexAttribute : GLuint {
  kPositionAttribute,
  kNormalAttribute,
  kColorAttribute,
  kUvAttribute,
  kUv2Attribute,
  kBoneIndexAttribute,
  kBoneWeightAttribute,
  kInstanceColorAttribute,
  kInstanceMatrixAttribute,  ///< and the three after it
};

/// The GPU's copy of a mesh: its channels one after the other in one buffer, its sub-meshes in another.
class GpuMesh {
 public:
  struct Range {
    GLenum primitive;
    int firstIndex;
    int indexCount;
  };

  /// Uploads the mesh when it has changed.
  void Follow(Mesh& mesh);

  void Bind() { glBindVertexArray(m_vertexArray.Get()); }
  /// Empty for a sub-mesh that does not exist or cannot be drawn.
  Range RangeOf(int subMesh) const;
  /// After `Bind`. An instance count of 0 draws without instancing.
  void Draw(const Range& range, int instanceCount) const;

  /// What shaders read from the channels that a mesh lacks. It is state of the context, not of a mesh.
  static void SetMissingChannelValues();

 private:
  void UploadVertices(Mesh& mesh);
  void UploadPositions(const Mesh& mesh);
  template <class Index>
  void UploadIndices(const Mesh& mesh);

  GpuHandle m_vertexArray{GpuHandle::Kind::VertexArray};
  GpuHandle m_vertices{GpuHandle::Kind::Buffer};
  GpuHandle m_indices{GpuHandle::Kind::Buffer};
  std::vector<Range> m_ranges;
  size_t m_indexSize = 2;
  uint32_t m_version = 0;
  uint32_t m_layoutVersion = 0;
  GLenum m_usage = GL_STATIC_DRAW;
};

}  // namespace Engine
