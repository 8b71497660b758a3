/*
 * Holds a mesh as parallel vertex channels and a list of sub-meshes with their own indices, and
 * works out bounds, normals, combined meshes and bone extents from them. The setters raise a
 * version, and also a layout version unless only vertex positions changed. The used bones are
 * searched again when the version has moved on, and each call of gpu() hands the mesh to its GPU
 * side to follow. Setters do not check that channel lengths match or that indices exist, so the
 * code that reads them does.
 */
#include "engine/render/mesh/mesh.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "engine/platform/log.h"
#include "engine/render/internal/gpu_mesh.h"

namespace Engine {
namespace {

constexpr int kMaxSubMeshes = 1 << 16;

template <class T>
int64_t BytesOf(const std::vector<T>& values) {
  return static_cast<int64_t>(values.size() * sizeof(T));
}

/// Adds `count` values to a channel that other parts may lack. It stays empty as long as all of them do.
template <class T, class Convert>
void AppendChannel(std::vector<T>& channel, size_t base, const std::vector<T>& source, size_t count, const T& filler,
                   Convert convert) {
  // A source whose length is not the part's vertex count is treated as lacking the channel. The
  // resize fills in for earlier parts: with a base of 4, a part with 3 normals gives 4 fillers and
  // then its 3 values.
  if (source.size() == count) {
    channel.resize(base, filler);
    std::ranges::transform(source, std::back_inserter(channel), convert);
  } else if (!channel.empty()) {
    channel.resize(base + count, filler);
  }
}

/// Copies `values` over `channel`. A channel that has held values and is outgrown takes twice its room, as a vector
/// grows: a mesh that is rewritten every frame with a little more each time, such as a canvas's batch, then stops
/// allocating, while a mesh written once keeps its exact size.
template <class T>
void CopyValues(std::vector<T>& channel, const std::vector<T>& values) {
  // With room for 100, 101 values reserve 200, and 250 values reserve 250.
  if (values.size() > channel.capacity() && channel.capacity() > 0) {
    channel.reserve(std::max(values.size(), 2 * channel.capacity()));
  }
  channel = values;
}

// Whether a part can use the vertices that the one before it appended. The sub-mesh index must
// rise, so a sub-mesh listed twice in a row gets a second set of vertices.
bool ContinuesMesh(const CombineInstance& part, const CombineInstance& previous) {
  return part.mesh == previous.mesh && part.subMeshIndex > previous.subMeshIndex &&
         part.transform == previous.transform && part.lightmapScaleOffset == previous.lightmapScaleOffset;
}

}  // namespace

// One empty sub-mesh from the start lets indices be set at 0 without setting a count first.
Mesh::Mesh() : m_subMeshes(1) {}

Mesh::~Mesh() = default;

// The GPU side, the spare sub-meshes and the versions are not copied; the copy makes its own GPU
// side when first asked.
Ref<Mesh> Mesh::Copy() const {
  Ref<Mesh> copy = New<Mesh>();
  copy->set_name(name());
  copy->m_vertices = m_vertices;
  copy->m_normals = m_normals;
  copy->m_colors = m_colors;
  copy->m_uv = m_uv;
  copy->m_uv2 = m_uv2;
  copy->m_boneWeights = m_boneWeights;
  copy->m_bindPoses = m_bindPoses;
  copy->m_subMeshes = m_subMeshes;
  copy->m_bounds = m_bounds;
  return copy;
}

void Mesh::Clear() {
  set_vertices({});
  m_normals.clear();
  m_colors.clear();
  m_uv.clear();
  m_uv2.clear();
  m_boneWeights.clear();
  m_bindPoses.clear();
  // Comes last because it raises both versions, which covers the channels cleared directly above,
  // and leaves one sub-mesh. All of them keep their room for refilling.
  set_triangles({});
}

void Mesh::Reserve(size_t vertices, size_t indices) {
  m_vertices.reserve(vertices);
  // Room given here also puts a channel under the doubling rule of CopyValues, since its capacity
  // is no longer zero.
  m_colors.reserve(vertices);
  m_uv.reserve(vertices);
  if (!m_subMeshes.empty()) m_subMeshes[0].indices.reserve(indices);
}

template <class T>
void Mesh::Assign(std::vector<T>& channel, const std::vector<T>& values) {
  CopyValues(channel, values);
  Changed();
}

void Mesh::Changed() {
  ++m_version;
  ++m_layoutVersion;
}

void Mesh::set_vertices(const std::vector<Vector3>& values) { SetMeasuredVertices(values, Extent::Of(values)); }

// Lets a caller that already knows the extent avoid a second walk over the vertices. The extent is
// not checked, so it must be that of `values`.
void Mesh::SetMeasuredVertices(const std::vector<Vector3>& values, const Extent& extent) {
  // Must come before the copy, after which the sizes are equal. Vertices that only move leave the
  // layout version alone.
  if (values.size() != m_vertices.size()) ++m_layoutVersion;
  CopyValues(m_vertices, values);
  ++m_version;
  m_bounds = extent.bounds();
}

Bounds Mesh::Extent::bounds() const {
  // Positions whose span is infinite or NaN give default bounds, so such numbers do not spread to
  // users of the bounds.
  return std::isfinite((high - low).sqrMagnitude()) ? Bounds::MinMax(low, high) : Bounds();
}

Mesh::Extent Mesh::Extent::Of(std::span<const Vector3> positions) {
  Extent extent;
  for (const Vector3& position : positions) extent.Add(position);
  return extent;
}

// For vertices already changed in place. Their count must be the same as before, since the layout
// version is not raised.
void Mesh::VerticesRewritten(const Extent& extent) {
  ++m_version;
  m_bounds = extent.bounds();
}

void Mesh::set_normals(const std::vector<Vector3>& values) { Assign(m_normals, values); }
void Mesh::set_colors32(const std::vector<Color32>& values) { Assign(m_colors, values); }
void Mesh::set_uv(const std::vector<Vector2>& values) { Assign(m_uv, values); }
void Mesh::set_uv2(const std::vector<Vector2>& values) { Assign(m_uv2, values); }
void Mesh::set_boneWeights(const std::vector<BoneWeight>& values) { Assign(m_boneWeights, values); }
void Mesh::set_bindposes(const std::vector<Matrix4x4>& values) { Assign(m_bindPoses, values); }

void Mesh::set_subMeshCount(int count) {
  // The limit itself is a valid count, hence the + 1.
  CheckIndex(count, kMaxSubMeshes + 1);
  while (subMeshCount() > count) {
    // A removed sub-mesh leaves its index storage in the spare list, so a count that goes down and
    // up again does not allocate anew.
    m_spareSubMeshes.push_back(std::move(m_subMeshes.back()));
    m_spareSubMeshes.back().indices.clear();
    m_subMeshes.pop_back();
  }
  while (subMeshCount() < count && !m_spareSubMeshes.empty()) {
    // Only the storage comes back: the indices were cleared when it was put aside, and the
    // topology starts at its default.
    m_subMeshes.push_back({std::move(m_spareSubMeshes.back().indices)});
    m_spareSubMeshes.pop_back();
  }
  m_subMeshes.resize(count);
  Changed();
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
  CheckIndex(subMesh, subMeshCount());
  return m_subMeshes[subMesh].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
  CheckIndex(subMesh, subMeshCount());
  return m_subMeshes[subMesh].topology;
}

void Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh) {
  CheckIndex(subMesh, subMeshCount());
  m_subMeshes[subMesh].topology = topology;
  // Assign raises both versions, which covers the topology set above as well.
  Assign(m_subMeshes[subMesh].indices, indices);
}

// Joins the triangles of all sub-meshes, leaving out other topologies, triangles with a missing
// vertex and one or two leftover indices. The result is a multiple of three long and holds only
// valid indices, which RecalculateNormals relies on.
std::vector<int> Mesh::triangles() const {
  const auto exists = [this](int index) { return index >= 0 && index < vertexCount(); };
  std::vector<int> all;
  for (const auto& [indices, topology] : m_subMeshes) {
    if (topology != MeshTopology::Triangles) continue;
    // The distance is tested because steps of three could jump over the end: 8 indices give two
    // triangles.
    for (auto corner = indices.begin(); indices.end() - corner >= 3; corner += 3) {
      if (std::all_of(corner, corner + 3, exists)) all.insert(all.end(), corner, corner + 3);
    }
  }
  return all;
}

void Mesh::set_triangles(const std::vector<int>& indices) {
  if (m_subMeshes.empty()) set_subMeshCount(1);
  // Written before the other sub-meshes go, because `indices` may be the list that GetIndices gave
  // for one of them, which shrinking would clear.
  SetTriangles(indices, 0);
  set_subMeshCount(1);
}

void Mesh::RecalculateBounds() { m_bounds = Extent::Of(m_vertices).bounds(); }

void Mesh::RecalculateNormals() {
  m_normals.assign(m_vertices.size(), Vector3::zero);
  const std::vector<int> corners = triangles();
  for (size_t i = 0; i < corners.size(); i += 3) {
    const Vector3& first = m_vertices[corners[i]];
    // The cross product is as long as twice the triangle's area, so larger triangles pull harder
    // on a shared normal.
    const Vector3 weighted = Vector3::Cross(m_vertices[corners[i + 1]] - first, m_vertices[corners[i + 2]] - first);
    for (size_t corner = i; corner < i + 3; ++corner) m_normals[corners[corner]] += weighted;
  }
  for (Vector3& normal : m_normals) {
    const float length = normal.magnitude();
    // A vertex without triangles, or whose triangles cancel out, has length zero and points up. A
    // NaN length fails both tests and does the same.
    normal = length > 0.f && length < Math::Infinity ? normal / length : Vector3::up;
  }
  Changed();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes, bool useMatrices) {
  // All parts are checked before Clear, so a refused list leaves the mesh as it was.
  for (const CombineInstance& part : parts) {
    if (part.mesh == this) throw InvalidArgument("mesh '{}' cannot be combined into itself", name());
    CheckIndex(part.subMeshIndex, part.mesh->subMeshCount());
  }
  Clear();
  if (!mergeSubMeshes) set_subMeshCount(static_cast<int>(parts.size()));

  // Decided over all parts beforehand, so that those without a second UV set can supply their
  // first when any part needs one.
  const bool needsUv2 = std::ranges::any_of(parts, [](const CombineInstance& part) {
    return !part.mesh->m_uv2.empty() || part.lightmapScaleOffset != CombineInstance().lightmapScaleOffset;
  });

  int base = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Mesh& source = *parts[i].mesh;
    const Matrix4x4& transform = useMatrices ? parts[i].transform : Matrix4x4::identity;
    // Consecutive parts that draw sub-meshes 0, 1 and 2 of one mesh share a single copy of its
    // vertices, and `base` stays where that copy starts.
    if (i == 0 || !ContinuesMesh(parts[i], parts[i - 1])) {
      base = vertexCount();
      AppendVertices(parts[i], transform, needsUv2);
    }
    const SubMesh& from = source.m_subMeshes[parts[i].subMeshIndex];
    SubMesh& to = m_subMeshes[mergeSubMeshes ? 0 : i];
    to.topology = from.topology;
    const size_t first = to.indices.size();
    // An index that its source lacks becomes -1, because adding the base could make it point at
    // another part's vertex. With base 100 and 4 vertices, index 5 would become 105.
    for (int index : from.indices) to.indices.push_back(index >= 0 && index < source.vertexCount() ? base + index : -1);
    if (from.topology == MeshTopology::Triangles) {
      // Leftover indices are cut, 8 to 6 for instance; otherwise they would shift the corners of
      // every triangle merged in after them.
      to.indices.resize(first + from.indices.size() / 3 * 3);
      // Mirroring turns triangles inside out, and reversing the whole run turns them back: 0 1 2 3
      // 4 5 becomes 5 4 3 2 1 0, which is the same two triangles wound the other way.
      if (transform.isMirroring()) std::reverse(to.indices.begin() + first, to.indices.end());
    }
  }
  RecalculateBounds();
}

void Mesh::AppendVertices(const CombineInstance& part, const Matrix4x4& transform, bool needsUv2) {
  const Mesh& source = *part.mesh;
  // Taken before the vertices are added, since the other channels are filled up to this length
  // first.
  const size_t base = m_vertices.size();
  const size_t count = source.m_vertices.size();
  // The inverse transpose keeps normals at right angles to the surface under uneven scale:
  // stretching x by 2 halves a normal's x before it is normalised.
  const Matrix4x4 forNormals = transform.inverse().transpose();
  const Vector4& lightmap = part.lightmapScaleOffset;
  const bool mapsFirstUv = source.m_uv2.empty() && needsUv2;

  for (const Vector3& vertex : source.m_vertices) m_vertices.push_back(transform.MultiplyPoint3x4(vertex));
  AppendChannel(m_normals, base, source.m_normals, count, Vector3::up,
                [&](const Vector3& normal) { return forNormals.MultiplyVector(normal).normalized(); });
  AppendChannel(m_colors, base, source.m_colors, count, Color32(Color::white), std::identity());
  AppendChannel(m_uv, base, source.m_uv, count, Vector2::zero, std::identity());
  AppendChannel(m_uv2, base, mapsFirstUv ? source.m_uv : source.m_uv2, count, Vector2::zero, [&](const Vector2& uv) {
    // Scale comes before offset: 0.5 with scale 0.25 and offset 0.5 gives 0.625.
    return Vector2(uv.x * lightmap.x + lightmap.z, uv.y * lightmap.y + lightmap.w);
  });
}

// Counts the values held, not the reserved room, the spare sub-meshes or the GPU side.
int64_t Mesh::byteSize() const {
  int64_t bytes = BytesOf(m_vertices) + BytesOf(m_normals) + BytesOf(m_colors) + BytesOf(m_uv) + BytesOf(m_uv2) +
                  BytesOf(m_boneWeights) + BytesOf(m_bindPoses);
  for (const SubMesh& subMesh : m_subMeshes) bytes += BytesOf(subMesh.indices);
  return bytes;
}

void Mesh::Upload() {
  const Log::Hold hold;
  if (Gl::IsAvailable()) gpu();
}

std::span<const Mesh::UsedBone> Mesh::usedBones() {
  // The exchange records the current version and returns the one last searched, so the bones are
  // searched again only after a change. The span holds until then.
  if (std::exchange(m_usedBonesVersion, m_version) != m_version) FindUsedBones();
  return m_usedBones;
}

void Mesh::FindUsedBones() {
  m_usedBones.clear();
  if (m_boneWeights.size() != m_vertices.size()) return;
  // An empty optional marks a bone that no vertex uses, and such bones are left out of the result.
  std::vector<std::optional<Bounds>> reach(m_bindPoses.size());
  for (size_t vertex = 0; vertex < m_vertices.size(); ++vertex) {
    for (int i = 0; i < 4; ++i) {
      const size_t bone = m_boneWeights[vertex].indices[i];
      // Written as a negation so that a NaN weight is skipped along with zero and negative ones.
      if (!(m_boneWeights[vertex].weights[i] > 0.f) || bone >= reach.size()) continue;
      // The bind pose takes the vertex into the bone's own space, so the box does not depend on
      // how the bone is posed later.
      const Vector3 point = m_bindPoses[bone].MultiplyPoint3x4(m_vertices[vertex]);
      // Starts at the first point with no size; a default box could take in places that no vertex
      // reaches.
      if (!reach[bone]) reach[bone] = Bounds(point, Vector3::zero);
      reach[bone]->Encapsulate(point);
    }
  }
  for (size_t bone = 0; bone < reach.size(); ++bone) {
    if (!reach[bone]) continue;
    const Matrix4x4& bind = m_bindPoses[bone];
    m_usedBones.push_back(
        {static_cast<int>(bone), *reach[bone], {bind.GetRow(0), bind.GetRow(1), bind.GetRow(2), bind.GetRow(3)}});
  }
}

GpuMesh& Mesh::gpu() {
  if (!m_gpu) m_gpu = std::make_unique<GpuMesh>();
  m_gpu->Follow(*this);
  return *m_gpu;
}

void Mesh::Dismantle() {
  m_gpu.reset();
  // Swapping in an empty vector gives the memory back, where clear() would keep it. The mesh is
  // left with no sub-meshes, a state that Reserve and set_triangles allow for.
  const auto release = [](auto&... channels) { (std::exchange(channels, {}), ...); };
  release(m_vertices, m_normals, m_colors, m_uv, m_uv2, m_boneWeights, m_bindPoses, m_subMeshes);
}

}  // namespace Engine
