/*
 * Builds one ground marker out of scene nodes and carries it through its life. `SetData` places a
 * root, hangs the fill and the outline on it and asks for two materials; each part appears when
 * its own load handler runs. `Update` then turns the elapsed time into a rate from 0 to 1 that
 * scales the fill, while the outline keeps its full size. Once its time is over, the marker has
 * the system remove it, which leads through `Release`, `Destory` and `Recover` in that order.
 * `m_isShown` holds until the first of these and `m_isLive` until the last.
 */
#include "effect/ground/ground_mesh_object.h"

#include "effect/ground/ground_mesh_system.h"
#include "effect/internal/outline.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/time.h"
#include "logic/model/game_object_pool.h"

using Engine::Material;
using Engine::Math;
using Engine::Node;
using Engine::Time;

namespace GroundMesh {
namespace {

constexpr int kArcPoints = 50;
constexpr float kFullCircle = 360.f;

template <class T>
Ref<List<T>> ListOf(std::initializer_list<T> items) {
  return New<List<T>>(std::vector<T>(items));
}

}  // namespace

Ref<List<Vector3>> GroundMeshObject::squareVs1 =
    ListOf<Vector3>({{-0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}});
// Its near edge lies at z = 0, so scaling z stretches it forward while that edge stays at the
// root. `CreateMeshVT` picks it for FRONTTOBACK.
Ref<List<Vector3>> GroundMeshObject::squareVs2 =
    ListOf<Vector3>({{-0.5f, 0.f, 0.f}, {-0.5f, 0.f, 1.f}, {0.5f, 0.f, 1.f}, {0.5f, 0.f, 0.f}});
// In the corner order of both squares, which share these and the triangles.
Ref<List<Vector2>> GroundMeshObject::squareUVs = ListOf<Vector2>({{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
Ref<List<int>> GroundMeshObject::squareTs = ListOf({0, 1, 2, 0, 2, 3});

void GroundMeshObject::SetData(const std::string& matPath, const std::string& lineMatPath, float duration,
                               const Vector3& pos, const Vector3& forward) {
  // A marker may be set up again while it is shown, so the old body, line and materials go first.
  // The root stays, and `CreateObject` uses it again.
  Release();
  for (GroundMeshData* data : {&GData(), &LData()}) {
    data->startPos = pos;
    data->forward = forward;
    data->beginTime = Time::time();
    data->duration = duration;
    data->m_bIsLoaded = false;
  }
  m_fill->resPath = matPath;
  m_fill->OnLoadMaterialSuccess = {this, &GroundMeshObject::OnLoadSuccess};
  m_outline->resPath = lineMatPath;
  m_outline->OnLoadMaterialSuccess = {this, &GroundMeshObject::OnLoadLineSuccess};

  m_isLive = m_isShown = true;
  // The nodes come before the mesh and the requests: `SetMesh` and `SetLinePos` do nothing without
  // them, and a load handler ignores a material that finds no renderer.
  CreateObject();
  CreateMeshVT();
  m_fill->LoadMaterial();
  m_outline->LoadMaterial();
}

void GroundMeshObject::Update() {
  if (!m_isShown || m_fill->duration <= 0.f) return;
  // With a duration of 2 begun at time 10, the rate is 0.5 at time 11, and the marker ends once
  // the time is past 12. A duration of 0 or less never gets here, so such a marker does not end by
  // itself.
  const float rate = (Time::time() - m_fill->beginTime) / m_fill->duration;
  if (rate > 1.f) return End();
  UpdateTween(rate);
}

void GroundMeshObject::End() { GroundMeshSystem::Instance().RemoveGroundMeshObject(this); }

void GroundMeshObject::Release() {
  // Clearing the flag makes a second call do nothing, so `Destory` and `Recover` can both call
  // this whatever ran before.
  if (!std::exchange(m_isShown, false)) return;
  // The material is pooled too, and its next marker must find it as it was.
  if (m_material) {
    for (const Number& number : m_MaterailData) m_material->SetFloat(number.id, number.original);
  }
  if (m_lineRenderer) m_lineRenderer->DestroyNow();
  if (m_body) m_body->DestroyNow();
  if (m_root) m_root->SetActive(false);
  if (m_root) m_root->SetParent(nullptr, false);
  m_body = nullptr;
  m_meshFilter = nullptr;
  m_meshRenderer = nullptr;
  m_lineRenderer = nullptr;
  m_fill->DestoryMaterial(std::exchange(m_material, nullptr));
  m_outline->DestoryMaterial(std::exchange(m_lineMaterial, nullptr));
}

void GroundMeshObject::Destory() {
  Release();
  // `bCanPool` must still hold the value of this use, so this has to run before `Recover` resets
  // the data.
  if (const Ref<Node> root = std::exchange(m_root, nullptr)) {
    GameObjectPool::Instance().RecoverNode(root, m_fill->bCanPool, GroundMeshData::TYPE_STRING);
  }
}

void GroundMeshObject::Recover() {
  Release();
  m_fill->Reset();
  m_outline->Reset();
  m_MaterailData.clear();
  m_isLive = false;
}

void GroundMeshObject::SetMaterialData(const std::string& tweenDataStr, float value) {
  if (!m_isLive) return;
  const int id = Engine::Shader::PropertyToID(tweenDataStr);
  // A number set twice keeps its first `original`: with 0.2 in the material, setting 0.5 and then
  // 0.8 still lets `Release` write back 0.2. Before the material has come, `original` is 0 only
  // until `RefreshMaterialData` reads the real one.
  if (const auto known = std::ranges::find(m_MaterailData, id, &Number::id); known != m_MaterailData.end()) {
    known->value = value;
  } else {
    m_MaterailData.push_back({id, value, m_material ? m_material->GetFloat(id) : 0.f});
  }
  if (m_material) m_material->SetFloat(id, value);
}

void GroundMeshObject::OnLoadSuccess(const Ref<Object>& resObj) {
  if (!resObj || !m_meshRenderer) return;
  m_material = Cast<Material>(resObj);
  m_fill->m_bIsLoaded = true;
  if (!m_material) return;
  m_meshRenderer->set_materials({m_material});
  // The waiting numbers go in before the body is switched on, so the fill is first drawn with
  // them.
  RefreshMaterialData();
  m_body->SetActive(true);
}

void GroundMeshObject::OnLoadLineSuccess(const Ref<Object>& resObj) {
  if (!resObj || !m_lineRenderer) return;
  m_lineMaterial = Cast<Material>(resObj);
  m_outline->m_bIsLoaded = true;
  if (!m_lineMaterial) return;
  m_lineRenderer->set_material(m_lineMaterial);
  m_lineRenderer->set_enabled(true);
}

void GroundMeshObject::CreateMeshVT() {
  std::vector<Vector3> vertices;
  if (m_fill->meshType == GroundMeshType::CIRCLE) {
    // The cap lets the exact comparisons with 360 recognise a full circle: 400 becomes 360.
    m_fill->angle = std::min(m_fill->angle, kFullCircle);
    std::vector<int> triangles;
    std::vector<Vector2> uvs;
    GetCircleVT(m_fill->angle, vertices, triangles, uvs);
    SetMesh(vertices, triangles, uvs);
  } else if (m_fill->meshType == GroundMeshType::RECTANGLE) {
    vertices = (m_fill->scaleType == GroundMeshScaleType::FRONTTOBACK ? squareVs2 : squareVs1)->items();
    SetMesh(vertices, squareTs->items(), squareUVs->items());
  }
  SetLinePos(vertices);
}

void GroundMeshObject::GetCircleVT(float angle, std::vector<Vector3>& vertices, std::vector<int>& triangles,
                                   std::vector<Vector2>& uvs) const {
  vertices = {Vector3::zero};
  for (int i = 0; i < kArcPoints; ++i) {
    // The arc runs from right to left. For an angle of 90 it starts at 45 degrees and steps by
    // 1.8, so the last point is at 133.2.
    const float theta = (90.f - angle / 2.f + i * angle / kArcPoints) * Math::Deg2Rad;
    vertices.emplace_back(std::cos(theta), 0.f, std::sin(theta));
  }
  triangles.clear();
  for (int i = 2; i <= kArcPoints; ++i) triangles.insert(triangles.end(), {0, i, i - 1});
  // Only a full circle joins its last arc point to the first. A narrower fan has 49 triangles, or
  // 147 indices, and the resize fills up to 150 with zeros, a triangle without area.
  if (angle == kFullCircle) triangles.insert(triangles.end(), {0, 1, kArcPoints});
  triangles.resize(3 * kArcPoints);
  uvs.clear();
  for (const Vector3& vertex : vertices) uvs.emplace_back(vertex.x / 2.f + 0.5f, vertex.z / 2.f + 0.5f);
}

Ref<Engine::LineRenderer> GroundMeshObject::GetLineRenderer(Node& node) const { return OutlineOn(node); }

void GroundMeshObject::set_Pos(const Vector3& position) {
  m_fill->startPos = position;
  if (m_root) m_root->set_position(position);
}

void GroundMeshObject::CreateObject() {
  if (!m_root) m_root = GameObjectPool::Instance().GetGameObject(GroundMeshData::TYPE_STRING);
  m_root->SetActive(true);
  m_root->set_position(m_fill->startPos);
  m_root->set_forward(m_fill->forward);

  m_body = New<Node>("Fill", *m_root);
  m_body->SetActive(false);
  // The fill has no size until the first `UpdateTween`, so it cannot show at the mesh's unit size.
  m_body->set_localScale(Vector3::zero);
  m_meshFilter = m_body->AddComponent<Engine::MeshFilter>();
  m_meshRenderer = m_body->AddComponent<Engine::MeshRenderer>();
  m_meshRenderer->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
  m_lineRenderer = GetLineRenderer(*m_root);
  // `GetLineRenderer` has switched the line on; it stays off until `OnLoadLineSuccess` gives it a
  // material.
  m_lineRenderer->set_enabled(false);
}

void GroundMeshObject::SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                               const std::vector<Vector2>& uvs) {
  if (!m_meshFilter) return;
  Engine::Mesh& mesh = *m_meshFilter->mesh();
  mesh.Clear();
  mesh.set_vertices(vertices);
  mesh.set_uv(uvs);
  mesh.set_triangles(triangles);
  mesh.RecalculateNormals();
}

void GroundMeshObject::SetLinePos(const std::vector<Vector3>& vertices) {
  // A mesh type other than the two leaves no vertices, and `front` needs one.
  if (!m_lineRenderer || !m_root || vertices.empty()) return;
  const bool isCircle = m_fill->meshType == GroundMeshType::CIRCLE;
  const Vector3 size = isCircle ? Vector3::one * m_fill->radius : Vector3(m_fill->width, 1.f, m_fill->height);
  std::vector<Vector3> points;
  // The points are fixed in world space here, so the root must already have its position and
  // direction, and moving it later leaves the line behind.
  for (const Vector3& vertex : vertices) points.push_back(m_root->TransformPoint(Vector3::Scale(vertex, size)));
  if (isCircle && m_fill->angle == kFullCircle) {
    points.front() = points.back();  // a ring leaves out the centre
  } else {
    points.push_back(points.front());
  }
  m_lineRenderer->SetPositions(points);
}

void GroundMeshObject::UpdateTween(float rate) {
  if (!m_body) return;
  const GroundMeshData& shape = *m_fill;
  if (shape.scaleType == GroundMeshScaleType::NONE) rate = 1.f;
  // For a width of 4 and a height of 10 at rate 0.5, FRONTTOBACK gives 4 by 5, and INTOOUT gives 2
  // by 5. NONE has the full size from the start.
  const float widthRate = shape.scaleType == GroundMeshScaleType::FRONTTOBACK ? 1.f : rate;
  m_body->set_localScale(shape.meshType == GroundMeshType::RECTANGLE
                             ? Vector3(widthRate * shape.width, 0.f, rate * shape.height)
                             : Vector3::one * (rate * shape.radius));
}

void GroundMeshObject::RefreshMaterialData() {
  for (Number& number : m_MaterailData) {
    number.original = m_material->GetFloat(number.id);
    m_material->SetFloat(number.id, number.value);
  }
}

}  // namespace GroundMesh
