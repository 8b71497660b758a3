#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/math/color.h"
#include "base/math/vector.h"

namespace Engine {
class Node;
}

namespace Logic::Others::Path {

/// Catmull-Rom splines. Their control points are the route's points with one more at each end.
class PathUtils {
 public:
  using Points = Ref<List<Vector3>>;

  PathUtils() = delete;

  /// Fewer than three points stay as they are, and make a straight line.
  static Points PathControlPointGenerator(const std::vector<Vector3>& path);
  static Points TowPointGenerator(const std::vector<Vector3>& path);
  /// The control points of a route of at least two points: each end's neighbour is mirrored through it.
  NATIVE static Points WithMirroredEnds(const std::vector<Vector3>& path);

  /// Outside 0..1 the first or the last curve goes on. Without points it gives the zero vector.
  static Vector3 Interp(const Points& pts, float t);
  /// Between the first two points; `t` is clamped.
  static Vector3 InterpTowPoint(const Points& pts, float t);
  /// Measured along twenty chords for each control point.
  static float PathLength(const Points& pts);

  /// Turns a node toward the scene's node of that name, if there are both.
  static void LookAt(const Ref<Engine::Node>& node, std::string_view targetName);

  /// Hands the same chords to `DrawLine`, which a tool that wants to show paths sets.
  static void DrawPathHelper(const Points& pts, const Engine::Color& color);
  static inline Delegate<void(const Vector3& from, const Vector3& to, const Engine::Color& color)> DrawLine;
};

}  // namespace Logic::Others::Path
