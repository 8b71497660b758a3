/*
 * Draws two kinds of shape: outlines through a node's line renderer, and filled meshes on nodes
 * made here. The harm ranges and `DrawMeshRange` first hide the previous timed shape, then draw,
 * then remember the new one and start the timer that hides it. The static drawing methods leave
 * the timer and the remembered shapes alone.
 */
#include "effect/ground/draw_range.h"

#include "core/frame/custom_timer.h"
#include "effect/internal/outline.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "logic/utility/physics_util.h"

using Engine::Material;
using Engine::Math;
using Engine::Mesh;
using Engine::MeshFilter;
using Engine::MeshRenderer;
using Engine::Node;
using Engine::Shader;

namespace {

constexpr float kDefaultShowTime = 0.2f;

using Points = std::vector<Vector3>;

Vector3 Level(const Vector3& vector) { return {vector.x, 0.f, vector.z}; }
// A turn about the y axis, so a level direction stays level and keeps its length.
Vector3 Turned(const Vector3& direction, float angle) { return Quaternion::Euler(0.f, angle, 0.f) * direction; }
Vector3 OnGround(const Vector3& point) { return {point.x, PhysicsUtil::GetGroundHeight(point), point.z}; }

// The harm ranges level `forward` before it gets here, so one that points straight up, {0, 1, 0},
// arrives as zero and selects the node's own too.
Vector3 Heading(const Node& node, const Vector3& forward) {
  return Level(forward == Vector3::zero ? node.forward() : forward);
}

/// The ground points that cut the line into `pieces`, without its two ends.
void AddBetween(Points& points, Vector3 from, const Vector3& to, int pieces) {
  // Four pieces add the points at 1/4, 1/2 and 3/4. One piece adds nothing.
  for (int i = 1; i < pieces; ++i) points.push_back(OnGround(Vector3::Lerp(from, to, static_cast<float>(i) / pieces)));
}

void ShowOutline(Node& node, const Points& points) {
  const Ref<Engine::LineRenderer> line = OutlineOn(node);
  line->startColor = line->endColor = DrawRange::COLOR_RED;
  line->SetPositions(points);
}

// The colour's property name is a parameter because the two shaders used here differ in it. The
// mesh stays empty until `SetShape` fills it.
Ref<Node> MakeShapeNode(std::string name, std::string_view shader, std::string_view colorName, const Color& color) {
  const auto node = New<Node>(std::move(name));
  node->AddComponent<MeshFilter>();
  const auto renderer = node->AddComponent<MeshRenderer>();
  renderer->set_material(New<Material>(Shader::Find(shader)));
  renderer->material()->SetColor(colorName, color);
  return node;
}

void SetShape(Node& node, const Points& vertices, const std::vector<int>& triangles) {
  Mesh& mesh = *node.GetOrAddComponent<MeshFilter>()->mesh();
  // Clearing first keeps old triangles from indexing past the end of a shorter vertex list. The
  // new vertices then go in before the triangles that refer to them.
  mesh.Clear();
  mesh.set_vertices(vertices);
  mesh.set_triangles(triangles);
}

}  // namespace

void DrawRange::DrawCircleHarmRange(const Ref<LogicObjectBase>& ob, const Vector3& center, const Vector3& forward,
                                    float HarmRadius, float HarmAngle, float showRangeTime) {
  // Hiding comes before the null check, so a call without an object still removes the previous
  // shape.
  HideTimedShape();
  if (!ob || !ob->RenderGameObject()) return;
  Node& node = *ob->RenderGameObject();
  // A whole circle has no sides, so it avoids the two radii that `DrawSector` would add.
  if (HarmAngle == 0.f || HarmAngle >= 360.f) {
    DrawCircle(node, center, HarmRadius);
  } else {
    DrawSector(node, center, HarmAngle, HarmRadius, Level(forward));
  }
  ShowOutlineFor(node, showRangeTime);
}

void DrawRange::DrawRectHarmRange(const Ref<LogicObjectBase>& ob, const Vector3& center, const Vector3& forward,
                                  float length, float width, float showRangeTime) {
  HideTimedShape();
  if (!ob || !ob->RenderGameObject()) return;
  DrawRectangle(*ob->RenderGameObject(), center, length, width, Level(forward));
  ShowOutlineFor(*ob->RenderGameObject(), showRangeTime);
}

void DrawRange::DrawMeshRange(Node& go, float radius, float angle, const Vector3& forward, float time) {
  HideTimedShape();
  // The same owner gets the same node again, so only its place, facing and mesh change from call
  // to call.
  const Ref<Node> sector = GetMeshRenderer(go);
  sector->SetActive(true);
  sector->set_position(go.position());
  sector->set_forward(forward);
  // An inner radius of 0 makes the piece of ring a wedge that reaches the centre.
  DrawSector(sector, radius, 0.f, angle);
  m_timedSector = sector;
  // The time goes on unchanged: unlike in the harm ranges, 0 is not replaced by a default.
  HideAfter(time);
}

void DrawRange::clearHarmRange(const Ref<LogicObjectBase>& ob) {
  if (ob) endDraw(ob->RenderGameObject());
}

void DrawRange::DrawCircle(Node& node, const Vector3& center, float radius) {
  Points points;
  // 101 points at steps of 3.6 degrees: the last, at 360, falls on the first and closes the line.
  for (int i = 0; i <= 100; ++i) points.push_back(OnGround(center + Turned(Level(node.forward()), 3.6f * i) * radius));
  ShowOutline(node, points);
}

void DrawRange::DrawSector(Node& node, const Vector3& center, float angle, float radius, const Vector3& forward) {
  // These give 198 points: the centre, 48 along the first side, 100 on the arc, 48 on the way
  // back, and the centre again.
  constexpr int kSidePieces = 49;
  constexpr int kArcPieces = 99;
  const Vector3 reach = Heading(node, forward) * radius;
  // Indices 0 to 99 sweep evenly across the heading, from half the angle on one side to half on
  // the other. For 90 degrees that is -45 to 45.
  const auto onArc = [&](int i) { return center + Turned(reach, -angle / 2.f + i * angle / kArcPieces); };

  Points points{center};
  AddBetween(points, center, onArc(0), kSidePieces);
  points.push_back(onArc(0));
  for (int i = 1; i <= kArcPieces; ++i) points.push_back(OnGround(onArc(i)));
  // `AddBetween` takes `from` by value for this call: `points.back()` refers into the vector, and
  // adding to it may move its storage.
  AddBetween(points, points.back(), center, kSidePieces);
  points.push_back(center);
  ShowOutline(node, points);
}

void DrawRange::DrawRectangle(Node& node, const Vector3& center, float length, float width, const Vector3& forward) {
  // `center` is the middle of the rectangle, so a length of 6 reaches 3 ahead and 3 behind.
  const Vector3 ahead = Heading(node, forward) * (length / 2.f);
  const Vector3 right = Turned(Heading(node, forward), 90.f) * (width / 2.f);
  const Vector3 corners[] = {center - right - ahead, center - right + ahead, center + right + ahead,
                             center + right - ahead};
  Points points;
  for (int side = 0; side < 4; ++side) {
    points.push_back(OnGround(corners[side]));
    // Each side gives its first corner and 49 points between, 200 in all. The modulo leads the
    // fourth side towards corner 0.
    AddBetween(points, corners[side], corners[(side + 1) % 4], 50);
  }
  ShowOutline(node, points);
}

void DrawRange::DrawLine(Node& node, const Vector3& start, const Vector3& end) { ShowOutline(node, {start, end}); }

void DrawRange::endDraw(const Ref<Node>& node) {
  // A null node or one without a line renderer is left alone, which lets callers pass a weak
  // reference that has expired. The renderer is only disabled, not removed.
  if (const auto line = node ? node->GetComponent<Engine::LineRenderer>() : nullptr) line->set_enabled(false);
}

Ref<Node> DrawRange::GetMeshRenderer(Node& owner) {
  // Sector nodes have no parent, so they do not go when their owner does. Each call therefore
  // sweeps out the entries of dead owners and destroys their nodes.
  std::erase_if(m_rangeMeshRender, [](const auto& entry) {
    if (!entry.first && entry.second) entry.second->Destroy();
    return !entry.first;
  });
  // A new owner gets a null entry here, and the assignment through the reference stores the node
  // in the map.
  Ref<Node>& sector = m_rangeMeshRender[&owner];
  if (!sector) {
    sector = MakeShapeNode("MeshDrawGo", "Effect/GroundMarker", "_MainColor", COLOR_GREEN);
    sector->GetComponent<MeshFilter>()->mesh()->set_name("areaMesh");
    sector->SetActive(false);
  }
  return sector;
}

void DrawRange::DrawSector(const Ref<Node>& render, float radiusLong, float radiusShort, float angle) {
  if (!render) return;
  Points vertices;
  std::vector<int> triangles;
  // One spoke for each degree, plus the first: 90 degrees give 91 spokes, from -45 to 45. An angle
  // of 0 or less leaves a single spoke and no triangles.
  for (int step = 0, steps = Math::ClampInt(Math::CeilToInt(angle), 0, 360); step <= steps; ++step) {
    const Vector3 direction = Turned(Vector3::forward, step - angle / 2.f);
    vertices.insert(vertices.end(), {direction * radiusShort, direction * radiusLong});
    // Each spoke adds its inner vertex at an even index and its outer one right after. At step 1
    // `inner` is 2, and the triangles 0 1 2 and 3 2 1 fill the quad between the spokes, wound the
    // same way.
    const int inner = 2 * step;
    if (step > 0) triangles.insert(triangles.end(), {inner - 2, inner - 1, inner, inner + 1, inner, inner - 1});
  }
  SetShape(*render, vertices, triangles);
}

Ref<Node> DrawRange::CreateMesh(const std::vector<Vector3>& vertices) {
  // Held weakly, so a shared node that has been destroyed reads as null and is made anew.
  static Weak<Node> go;
  if (!go) {
    go = MakeShapeNode("mesh", "Unlit/Color", "_Color", Color::red);
    go->set_position({0.f, 0.1f, 0.f});
  }
  std::vector<int> triangles;
  // Five vertices give 0 1 2, 0 2 3 and 0 3 4, so they must run in order round the rim of a convex
  // shape. Fewer than three give no triangles.
  for (int i = 2; i < std::ssize(vertices); ++i) triangles.insert(triangles.end(), {0, i - 1, i});
  SetShape(*go.Lock(), vertices, triangles);
  return go.Lock();
}

void DrawRange::DrawRectangleSolid(const Node& node, const Vector3& bottomMiddle, float length, float width) {
  const Vector3 right = node.right() * (width / 2.f);
  // The given point is the middle of the near edge, not of the shape, so the full length lies
  // ahead of it.
  const Vector3 topMiddle = bottomMiddle + node.forward() * length;
  CreateMesh({bottomMiddle - right, topMiddle - right, topMiddle + right, bottomMiddle + right});
}

void DrawRange::DrawRectangleSolid2D(const Node& node, float distance, float length, float width) {
  // The side works as a sign. For a node at x = 10 that faces left, a distance of 1 and a length
  // of 3 give `near` 9 and `far` 6.
  const float side = IsFacingRight(node) ? 1.f : -1.f;
  const float near = node.position().x + side * distance;
  const float far = near + side * length;
  const float top = node.position().y + width / 2.f;
  CreateMesh({{near, top}, {far, top}, {far, top - width}, {near, top - width}});
}

// Matches the two setters below: 0 reads as right and 180 as left.
bool DrawRange::IsFacingRight(const Node& node) { return node.localEulerAngles().y <= 0.f; }
void DrawRange::FacingRight(Node& node) { node.set_localEulerAngles(Vector3::zero); }
void DrawRange::FacingLeft(Node& node) { node.set_localEulerAngles({0.f, 180.f, 0.f}); }
Vector2 DrawRange::GetDirection(const Node& a, const Node& b) { return GetVector2(b.position() - a.position()); }

void DrawRange::ShowOutlineFor(Node& node, float time) {
  m_timedOutline = &node;
  HideAfter(time == 0.f ? kDefaultShowTime : time);
}

void DrawRange::HideAfter(float time) {
  // This overwrites `m_timer` without removing the old timer, so callers run `HideTimedShape`
  // first.
  m_timer = CustomTimerController::Instance().AddListener({this, &DrawRange::OnTimeUp}, {}, time);
}

void DrawRange::HideTimedShape() {
  // Each field is emptied as it is read, so a second call finds nothing to hide. When `OnTimeUp`
  // calls this, the timer removed is the one that has just fired.
  if (m_timer) CustomTimerController::Instance().RemoveListener(std::exchange(m_timer, nullptr));
  endDraw(std::exchange(m_timedOutline, nullptr).Lock());
  if (const Ref<Node> sector = std::exchange(m_timedSector, nullptr).Lock()) sector->SetActive(false);
}

void DrawRange::OnTimeUp(const Ref<CustomTimer>& timer, const Any&) {
  // A timer that was removed in this step may still fire in it.
  if (timer == m_timer) HideTimedShape();
}
