/*
 * Keeps a mesh's vertices and indices in GL buffers and draws ranges of them. `Follow` compares
 * versions and does nothing, rewrites the positions alone, or uploads everything. A full upload
 * lays the channels one after another with positions first, packs the skin for the shader, and
 * records where each sub-mesh's indices lie. `Draw` binds nothing itself, so the mesh's vertex
 * array has to be bound before it.
 */
#include "engine/render/internal/gpu_mesh.h"

#include <algorithm>
#include <array>

#include "engine/platform/log.h"
#include "engine/render/internal/program.h"
#include "engine/render/mesh/mesh.h"

namespace Engine {
namespace {

// One vertex attribute and a view of its values, which it does not own. No bytes means that the
// mesh lacks the channel.
struct Channel {
  VertexAttribute attribute;
  GLint components;
  GLenum type;
  std::span<const std::byte> bytes;
};

/// Empty unless there is one value for each vertex.
template <class T>
std::span<const std::byte> BytesOf(const std::vector<T>& values, const Mesh& mesh) {
  return std::ssize(values) == mesh.vertexCount() ? std::as_bytes(std::span(values)) : std::span<const std::byte>();
}

/// Skin data as the shader wants it: bones counted among the used ones, and weights that add up to 1.
struct PackedSkin {
  std::vector<std::array<uint8_t, 4>> bones;
  std::vector<Vector4> weights;
};

PackedSkin PackSkin(Mesh& mesh) {
  const std::span<const Mesh::UsedBone> used = mesh.usedBones();
  if (used.empty()) return {};
  // Only reported: the mesh is still drawn, without the influence of the bones past the limit.
  if (std::ssize(used) > Program::MaxBones()) {
    Log::Error(fmt::format("Mesh '{}' uses {} bones, and this device draws {}", mesh.name(), used.size(),
                           Program::MaxBones()));
  }
  PackedSkin skin;
  for (const BoneWeight& vertex : mesh.boneWeights()) {
    std::array<uint8_t, 4> bones{};
    Vector4 weights;
    for (int i = 0; i < 4; ++i) {
      // With bones 4, 9 and 12 in use, bone 9 becomes slot 1. A bone that is not found gives the
      // size of the list, which the next line rejects.
      const auto slot = std::ranges::find(used, vertex.indices[i], &Mesh::UsedBone::index) - used.begin();
      // Written as a negation so that a NaN weight is dropped too.
      if (!(vertex.weights[i] > 0.f) || slot == std::ssize(used) || slot >= Program::MaxBones()) continue;
      bones[i] = static_cast<uint8_t>(slot);
      weights[i] = vertex.weights[i];
    }
    const float total = Vector4::Dot(weights, Vector4::one);
    skin.bones.push_back(bones);
    // Dropped influences leave a smaller sum: 0.5 and 0.25 become 2/3 and 1/3. A vertex with none
    // left follows slot 0 entirely.
    skin.weights.push_back(total > 0.f ? weights / total : Vector4(1.f, 0.f, 0.f, 0.f));
  }
  return skin;
}

GLenum PrimitiveOf(MeshTopology topology) {
  switch (topology) {
    case MeshTopology::Triangles:
      break;
    case MeshTopology::Lines:
      return GL_LINES;
    case MeshTopology::LineStrip:
      return GL_LINE_STRIP;
    case MeshTopology::Points:
      return GL_POINTS;
  }
  return GL_TRIANGLES;
}

}  // namespace

void GpuMesh::Follow(Mesh& mesh) {
  // The exchange stores the new version even as it compares the old one. Without a vertex array
  // nothing has been uploaded yet, so matching versions count for nothing.
  if (std::exchange(m_version, mesh.version()) == mesh.version() && m_vertexArray) return;
  if (std::exchange(m_layoutVersion, mesh.layoutVersion()) == mesh.layoutVersion() && m_vertexArray) {
    return UploadPositions(mesh);
  }
  // GL records attribute pointers and the index buffer in the bound vertex array, so this comes
  // before both uploads.
  Bind();
  UploadVertices(mesh);
  // At 65535 vertices the highest index is 65534, which leaves free the 16-bit value that
  // primitive restart reserves.
  if (mesh.vertexCount() <= UINT16_MAX) {
    UploadIndices<uint16_t>(mesh);
  } else {
    UploadIndices<uint32_t>(mesh);
  }
  // Takes effect from the next full upload: a mesh that needs a second one is treated as changing.
  m_usage = GL_DYNAMIC_DRAW;
}

void GpuMesh::UploadVertices(Mesh& mesh) {
  // The channels below point into this, so it has to live until they are uploaded.
  const PackedSkin skin = PackSkin(mesh);
  // Two places in this order matter: positions lead, because `UploadPositions` writes at offset 0,
  // and the second UV set precedes the first, because the first may stand in for it.
  const Channel channels[] = {
      {kPositionAttribute, 3, GL_FLOAT, BytesOf(mesh.vertices(), mesh)},
      {kNormalAttribute, 3, GL_FLOAT, BytesOf(mesh.normals(), mesh)},
      {kColorAttribute, 4, GL_UNSIGNED_BYTE, BytesOf(mesh.colors32(), mesh)},
      {kUv2Attribute, 2, GL_FLOAT, BytesOf(mesh.uv2(), mesh)},
      {kUvAttribute, 2, GL_FLOAT, BytesOf(mesh.uv(), mesh)},
      {kBoneIndexAttribute, 4, GL_UNSIGNED_BYTE, BytesOf(skin.bones, mesh)},
      {kBoneWeightAttribute, 4, GL_FLOAT, BytesOf(skin.weights, mesh)},
  };
  size_t total = 0;
  for (const Channel& channel : channels) total += channel.bytes.size();
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Get());
  // Sizes the storage only; the loop fills it. For 100 vertices with positions and normals, the
  // normals start at byte 1200.
  glBufferData(GL_ARRAY_BUFFER, total, nullptr, m_usage);

  size_t offset = 0;
  for (const Channel& channel : channels) {
    if (channel.bytes.empty()) {
      // The shader then reads the attribute's constant value, as from `SetMissingChannelValues`.
      glDisableVertexAttribArray(channel.attribute);
      continue;
    }
    const auto point = [&](VertexAttribute attribute) {
      glEnableVertexAttribArray(attribute);
      // Colours alone are normalized, so that 255 reads as 1; bone slots have to arrive as the
      // whole numbers they are.
      glVertexAttribPointer(attribute, channel.components, channel.type, attribute == kColorAttribute, 0,
                            reinterpret_cast<const void*>(offset));
    };
    glBufferSubData(GL_ARRAY_BUFFER, offset, channel.bytes.size(), channel.bytes.data());
    point(channel.attribute);
    // Without a second UV set, its attribute reads the first set's bytes. It was disabled earlier
    // in this loop, and the other order would undo this.
    if (channel.attribute == kUvAttribute && mesh.uv2().empty()) point(kUv2Attribute);
    offset += channel.bytes.size();
  }
}

/// They come first in the buffer, and nothing else has changed since.
void GpuMesh::UploadPositions(const Mesh& mesh) {
  const std::span<const std::byte> bytes = std::as_bytes(std::span(mesh.vertices()));
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.Get());
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

template <class Index>
void GpuMesh::UploadIndices(const Mesh& mesh) {
  static auto& all = *new std::vector<Index>;
  all.clear();
  m_ranges.clear();
  const auto exists = [count = mesh.vertexCount()](int index) { return index >= 0 && index < count; };
  for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
    const std::vector<int>& indices = mesh.GetIndices(subMesh);
    const int first = static_cast<int>(all.size());
    // One bad index drops the whole sub-mesh. It still gets a range, of no indices, so that later
    // sub-meshes keep their numbers.
    if (std::ranges::all_of(indices, exists)) {
      all.insert(all.end(), indices.begin(), indices.end());
    } else {
      Log::Error(fmt::format("Mesh '{}' has an index beyond its {} vertices", mesh.name(), mesh.vertexCount()));
    }
    m_ranges.push_back({PrimitiveOf(mesh.GetTopology(subMesh)), first, static_cast<int>(all.size()) - first});
  }
  m_indexSize = sizeof(Index);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, all.size() * sizeof(Index), all.data(), m_usage);
}

GpuMesh::Range GpuMesh::RangeOf(int subMesh) const {
  // A negative number turns huge in the cast and gets the empty range as well.
  return static_cast<size_t>(subMesh) < m_ranges.size() ? m_ranges[subMesh] : Range{GL_TRIANGLES, 0, 0};
}

void GpuMesh::Draw(const Range& range, int instanceCount) const {
  const GLenum type = m_indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // GL takes a byte offset into the bound index buffer here: index 6 of 2 bytes each is at 12.
  const auto* offset = reinterpret_cast<const void*>(range.firstIndex * m_indexSize);
  if (instanceCount > 0) {
    glDrawElementsInstanced(range.primitive, range.indexCount, type, offset, instanceCount);
  } else {
    glDrawElements(range.primitive, range.indexCount, type, offset);
  }
}

void GpuMesh::SetMissingChannelValues() {
  // These values belong to the context, not to a vertex array, so they serve every mesh that lacks
  // the channel: a normal that points up, and opaque white.
  glVertexAttrib4f(kNormalAttribute, 0.f, 1.f, 0.f, 0.f);
  glVertexAttrib4f(kColorAttribute, 1.f, 1.f, 1.f, 1.f);
}

}  // namespace Engine
