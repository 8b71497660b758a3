/*
 * Merges the primitives of a glTF mesh into one engine mesh with a submesh for each. `Add` appends
 * a primitive's vertices to channels that all primitives share, converts them to the engine's axes
 * and shifts the indices to match. Positions go first, because their number is what the other
 * attributes and the indices are checked against. `Finish` then moves the channels into a mesh,
 * with weights and bind poses if there is a skin.
 */
#include "engine/assets/internal/gltf/meshes.h"

#include <numeric>

namespace Engine::Gltf {

namespace {

struct SubMesh {
  std::vector<int> indices;
  MeshTopology topology;
};

/// As a list of triangles that are clockwise, where glTF's are anticlockwise.
std::vector<int> Triangulate(const std::vector<int>& indices, int mode) {
  std::vector<int> triangles;
  // `i` is the last corner of a triangle. Lists advance by three, strips and fans by one. Corners
  // left over at the end of a list are dropped: 7 indices give 2 triangles.
  for (size_t i = 2; i < indices.size(); i += mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1) {
    const int first = indices[mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i - 2];
    // Every second triangle of a strip runs the other way round. The strip 0 1 2 3 gives (0, 2, 1)
    // and (1, 2, 3), while as a fan it gives (0, 2, 1) and (0, 3, 2).
    const bool isTurned = mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 == 1;
    triangles.insert(triangles.end(), {first, indices[isTurned ? i - 1 : i], indices[isTurned ? i : i - 1]});
  }
  return triangles;
}

SubMesh ToSubMesh(std::vector<int> indices, int mode) {
  switch (mode) {
    case TINYGLTF_MODE_POINTS:
      return {std::move(indices), MeshTopology::Points};
    case TINYGLTF_MODE_LINE:
      return {std::move(indices), MeshTopology::Lines};
    case TINYGLTF_MODE_LINE_LOOP:
      // Closes the loop: 0 1 2 becomes 0 1 2 0. There is a front, since neither an empty index
      // accessor nor a primitive without vertices gets this far.
      indices.push_back(indices.front());
      [[fallthrough]];
    case TINYGLTF_MODE_LINE_STRIP:
      return {std::move(indices), MeshTopology::LineStrip};
    case TINYGLTF_MODE_TRIANGLES:
    case TINYGLTF_MODE_TRIANGLE_STRIP:
    case TINYGLTF_MODE_TRIANGLE_FAN:
      return {Triangulate(indices, mode), MeshTopology::Triangles};
    default:
      throw FormatError("there is no primitive mode {}", mode);
  }
}

// glTF measures v from the top of the image and the engine from the bottom, so 0.25 becomes 0.75.
Vector2 ConvertUv(const Vector4& uv) { return {uv.x, 1.f - uv.y}; }

/// Gathers the primitives of one mesh into shared channels.
class MeshBuilder {
 public:
  MeshBuilder(Document& document, const tinygltf::Skin* skin) : m_document(document), m_skin(skin) {}

  void Add(const tinygltf::Primitive& primitive) {
    m_primitive = &primitive;
    // Has to be set before the positions grow; `vertexCount`, `Extend`, `AddWeights` and `Indices`
    // all count from it.
    m_first = m_positions.size();
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) throw FormatError("a primitive has no positions");
    for (const Vector4& v : m_document.ReadVectors(position->second, 3, 3))
      m_positions.push_back(Xyz(ConvertVector(v)));

    Extend(m_normals, Attribute("NORMAL", 3, 3), [](const Vector4& v) { return Xyz(ConvertVector(v)); });
    m_lacksNormals |= m_normals.size() != m_positions.size();
    Extend(m_uv, Attribute("TEXCOORD_0", 2, 2), ConvertUv);
    Extend(m_uv2, Attribute("TEXCOORD_1", 2, 2), ConvertUv);
    // White as the filler leaves primitives without colours looking the same when vertex colours
    // are applied.
    Extend(
        m_colors, Attribute("COLOR_0", 3, 4), [](const Vector4& c) { return Color32(Color(ConvertColor(c))); },
        Color32(Color::white));
    if (m_skin) AddWeights();
    m_subMeshes.push_back(ToSubMesh(Indices(), primitive.mode));
  }

  Ref<Mesh> Finish() {
    const auto mesh = New<Mesh>();
    mesh->set_vertices(m_positions);
    mesh->set_uv(m_uv);
    mesh->set_uv2(m_uv2);
    mesh->set_colors32(m_colors);
    // The submeshes must exist before their indices are set.
    mesh->set_subMeshCount(static_cast<int>(m_subMeshes.size()));
    for (int i = 0; i < std::ssize(m_subMeshes); ++i)
      mesh->SetIndices(m_subMeshes[i].indices, m_subMeshes[i].topology, i);
    // Recalculating works from the triangles, so it has to follow the indices.
    m_lacksNormals ? mesh->RecalculateNormals() : mesh->set_normals(m_normals);
    if (m_skin) {
      mesh->set_boneWeights(m_weights);
      mesh->set_bindposes(BindPoses());
    }
    return mesh;
  }

 private:
  size_t vertexCount() const { return m_positions.size() - m_first; }

  /// Empty when the primitive lacks it.
  std::vector<Vector4> Attribute(const std::string& name, int least, int most) {
    const auto found = m_primitive->attributes.find(name);
    if (found == m_primitive->attributes.end()) return {};
    // The padding gives colours of three numbers an alpha of 1.
    std::vector<Vector4> values = m_document.ReadVectors(found->second, least, most, 1.f);
    // Without this, `Extend` could write past the end of its channel.
    if (values.size() != vertexCount()) throw FormatError("{} does not have one value for each vertex", name);
    return values;
  }

  /// A channel that only some primitives have is filled up for the others.
  template <class T, class Convert>
  void Extend(std::vector<T>& channel, const std::vector<Vector4>& values, Convert convert, const T& filler = {}) {
    // A channel that no primitive has had so far stays empty and costs nothing.
    if (channel.empty() && values.empty()) return;
    // Fills earlier primitives too. If 4 vertices without colours are followed by 3 with them,
    // entries 0 to 3 become white and the values go to 4 to 6.
    channel.resize(m_positions.size(), filler);
    std::ranges::transform(values, channel.begin() + m_first, convert);
  }

  void AddWeights() {
    const std::vector<Vector4> joints = Attribute("JOINTS_0", 4, 4), weights = Attribute("WEIGHTS_0", 4, 4);
    // By default a vertex hangs entirely on joint 0, which is kept where weights are missing or
    // add up to 0.
    m_weights.resize(m_positions.size(), BoneWeight{{}, {1.f}});
    // Each list is either empty or has one entry for each vertex, so this does nothing unless both
    // are there.
    for (size_t i = 0; i < std::min(joints.size(), weights.size()); ++i) {
      const auto bones = std::bit_cast<std::array<float, 4>>(joints[i]);
      const auto shares = std::bit_cast<std::array<float, 4>>(weights[i]);
      const float total = std::reduce(shares.begin(), shares.end());
      // The shares are scaled to add up to 1: 2, 1, 1, 0 becomes 0.5, 0.25, 0.25, 0. The test of
      // `total` prevents a division by zero.
      for (int k = 0; k < 4 && total > 0.f; ++k) {
        // An unused slot may hold any joint number, so it is replaced by 0 rather than failing the
        // check below.
        const int bone = shares[k] > 0.f ? Math::ToInt(bones[k]) : 0;
        // Called only because it throws for a joint that the skin does not have.
        At(m_skin->joints, bone, "joint");
        m_weights[m_first + i].indices[k] = bone;
        m_weights[m_first + i].weights[k] = shares[k] / total;
      }
    }
  }

  std::vector<int> Indices() {
    std::vector<int> indices(vertexCount());
    // A primitive without indices uses its vertices in order.
    std::iota(indices.begin(), indices.end(), 0);
    if (m_primitive->indices >= 0) indices = m_document.ReadIndices(m_primitive->indices);
    for (int& index : indices) {
      // Indices count from the primitive's own first vertex, so they are checked before the shift.
      // With 4 vertices ahead of it, index 2 becomes 6.
      if (static_cast<size_t>(index) >= vertexCount()) throw FormatError("there is no vertex {}", index);
      index += static_cast<int>(m_first);
    }
    return indices;
  }

  std::vector<Matrix4x4> BindPoses() {
    std::vector<Matrix4x4> poses;
    if (m_skin->inverseBindMatrices >= 0) poses = m_document.ReadMatrices(m_skin->inverseBindMatrices);
    // The joints may outnumber the matrices that were read, so the list is charged before it
    // grows.
    m_document.Charge(m_skin->joints.size() * sizeof(Matrix4x4));
    // Leaves exactly one pose for each joint: surplus matrices are dropped and missing ones are
    // default-constructed.
    poses.resize(m_skin->joints.size());
    std::ranges::transform(poses, poses.begin(), ConvertMatrix);
    return poses;
  }

  Document& m_document;
  // Null for a mesh without a skin, which then gets neither weights nor bind poses.
  const tinygltf::Skin* m_skin;
  // The one that `Add` is working on.
  const tinygltf::Primitive* m_primitive = nullptr;
  size_t m_first = 0;  ///< the first vertex of that primitive

  // After each `Add`, every other vertex channel is either empty or as long as this one.
  std::vector<Vector3> m_positions;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<Vector2> m_uv2;
  std::vector<Color32> m_colors;
  std::vector<BoneWeight> m_weights;
  std::vector<SubMesh> m_subMeshes;
  bool m_lacksNormals = false;
};

}  // namespace

// The weights and poses depend on `skin`, so a mesh used with two skins has to be imported for
// each.
Ref<Mesh> ImportMesh(Document& document, int index, const tinygltf::Skin* skin) {
  const tinygltf::Mesh& source = At(document.model().meshes, index, "mesh");
  const std::string name = NameOr(source.name, "Mesh", index);
  return InContext(name, [&] {
    if (source.primitives.empty()) throw FormatError("it has no primitives");
    MeshBuilder builder(document, skin);
    for (const tinygltf::Primitive& primitive : source.primitives) builder.Add(primitive);
    Ref<Mesh> mesh = builder.Finish();
    mesh->set_name(name);
    return mesh;
  });
}

}  // namespace Engine::Gltf
