/*
 * Evaluates Catmull-Rom splines for paths and patrols. A route first gets its extra end points,
 * and Interp then maps 0..1 over the curves between the real points, each curve taking an equal
 * share of `t` whatever its length. Length and drawing both walk the same chords through Interp.
 */
#include "scene/path/path_utils.h"

#include "engine/scene/node.h"

namespace Logic::Others::Path {
namespace {

using Engine::Math;

constexpr int kChordsPerPoint = 20;

// Calls `visit` with the ends of each chord in order; five control points give 100 chords. Null or
// empty points give none.
template <class Visit>
void ForEachChord(const PathUtils::Points& pts, Visit visit) {
  const int count = pts ? kChordsPerPoint * pts->Count() : 0;
  Vector3 from = PathUtils::Interp(pts, 0.f);
  for (int i = 1; i <= count; ++i) {
    const Vector3 to = PathUtils::Interp(pts, static_cast<float>(i) / static_cast<float>(count));
    visit(std::exchange(from, to), to);
  }
}

}  // namespace

PathUtils::Points PathUtils::PathControlPointGenerator(const std::vector<Vector3>& path) {
  return path.size() < 3 ? TowPointGenerator(path) : WithMirroredEnds(path);
}

PathUtils::Points PathUtils::TowPointGenerator(const std::vector<Vector3>& path) { return New<List<Vector3>>(path); }

// The route 0, 10, 30 becomes -10, 0, 10, 30, 50. The added points only shape the end curves,
// which need a neighbour on both sides.
PathUtils::Points PathUtils::WithMirroredEnds(const std::vector<Vector3>& path) {
  if (path.size() < 2) throw InvalidArgument("a spline needs two points, not {}", path.size());
  const Points pts = New<List<Vector3>>(path);
  pts->Insert(0, path.front() + (path.front() - path[1]));
  pts->Add(path.back() + (path.back() - path[path.size() - 2]));
  return pts;
}

Vector3 PathUtils::Interp(const Points& pts, float t) {
  if (!pts || pts->Count() < 3) return InterpTowPoint(pts, t);
  const int segments = pts->Count() - 3;
  // Three control points hold no complete curve, so the middle one is returned; going on would
  // clamp to an upper bound of -1.
  if (segments == 0) return pts->At(1);

  const float along = static_cast<float>(segments) * t;
  // Five control points make two curves. At `t` 0.75 `along` is 1.5, which is curve 1 at u 0.5. At
  // `t` 1 it is 2, clamped to curve 1 with u 1, which lands exactly on `c`.
  const int segment = Math::ClampInt(Math::FloorToInt(along), 0, segments - 1);
  const float u = along - static_cast<float>(segment);
  const Vector3 a = pts->At(segment), b = pts->At(segment + 1), c = pts->At(segment + 2), d = pts->At(segment + 3);
  return 0.5f * (2.f * b + (c - a) * u + (2.f * a - 5.f * b + 4.f * c - d) * (u * u) +
                 (-a + 3.f * b - 3.f * c + d) * (u * u * u));
}

Vector3 PathUtils::InterpTowPoint(const Points& pts, float t) {
  if (!pts || pts->empty()) return Vector3::zero;
  return pts->Count() == 1 ? pts->At(0) : Vector3::Lerp(pts->At(0), pts->At(1), t);
}

float PathUtils::PathLength(const Points& pts) {
  float length = 0.f;
  ForEachChord(pts, [&](const Vector3& from, const Vector3& to) { length += Vector3::Distance(from, to); });
  return length;
}

void PathUtils::LookAt(const Ref<Engine::Node>& node, std::string_view targetName) {
  if (!node) return;
  if (const auto target = Engine::Node::Find(targetName)) node->LookAt(target->position());
}

void PathUtils::DrawPathHelper(const Points& pts, const Engine::Color& color) {
  ForEachChord(pts, [&](const Vector3& from, const Vector3& to) { DrawLine.TryInvoke(from, to, color); });
}

}  // namespace Logic::Others::Path
