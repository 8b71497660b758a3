#include "engine/physics/internal/placed_mesh.h"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace Engine {

namespace {

/// Keeps a flat floor from falling between the two ends of a clipped ray.
constexpr float kSearchMargin = 0.05f;
constexpr float kThinnestAxis = 1e-3f;

struct NearestFrontFace final : btTriangleRaycastCallback {
  NearestFrontFace(const btVector3& from, const btVector3& to)
      : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

  btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
    normal = FromBullet(hitNormal);
    return fraction;
  }

  std::optional<Vector3> normal;
};

/// Sweeps a sphere against each triangle that it is given.
struct SphereSweeper final : btTriangleCallback {
  SphereSweeper(const Sweep& sweep, const Matrix4x4& toWorld) : sweep(sweep), toWorld(toWorld) {}

  void processTriangle(btVector3* local, int, int) override {
    const auto corner = [&](int index) { return ToBullet(toWorld.MultiplyPoint3x4(FromBullet(local[index]))); };
    const btVector3 a = corner(0), b = corner(1), c = corner(2);
    const Vector3 front = FromBullet((b - a).cross(c - a)) * (toWorld.isMirroring() ? -1.f : 1.f);
    if (front.sqrMagnitude() == 0.f) return;
    // A triangle counts only when the sphere starts wholly in front of its plane: one that it starts on, or behind, or
    // would slide along, is passed over, while the other parts of the mesh still stop it.
    if (Vector3::Dot(sweep.ray.origin - FromBullet(a), front.normalized()) < sweep.radius) return;

    const auto closest = [&](const Vector3& point) {
      btSubSimplexClosestResult result;
      solver.closestPtPointTriangle(ToBullet(point), a, b, c, result);
      return FromBullet(result.m_closestPointOnSimplex);
    };
    const std::optional<Contact> contact = SweepToConvex(sweep, closest);
    if (!contact || Vector3::Dot(front, sweep.ray.direction) > 0.f) return;
    nearest = contact;
    sweep.length = contact->distance;
  }

  Sweep sweep;
  const Matrix4x4& toWorld;
  btVoronoiSimplexSolver solver;
  std::optional<Contact> nearest;
};

/// A floor is sometimes flattened by a scale of 0, which has no inverse. This gives that axis a little length.
Matrix4x4 WithVolume(Matrix4x4 matrix) {
  const auto axis = [&](int index) {
    return Vector3(matrix(0, index % 3), matrix(1, index % 3), matrix(2, index % 3));
  };
  for (int index = 0; index < 3; ++index) {
    if (axis(index).sqrMagnitude() > 0.f) continue;
    matrix.SetColumn(index, Vector4(Vector3::Cross(axis(index + 1), axis(index + 2)).normalized() * kThinnestAxis));
  }
  return matrix;
}

}  // namespace

PlacedMesh::PlacedMesh(Ref<TriangleTree> tree, const Matrix4x4& toWorld)
    : m_tree(std::move(tree)),
      m_toWorld(WithVolume(toWorld)),
      m_toLocal(m_toWorld.inverse()),
      m_searchBounds(bounds()) {
  m_searchBounds.Expand(2.f * kSearchMargin);
}

// A shorter stretch is searched faster, and places its hit more exactly.
std::optional<Contact> PlacedMesh::Cast(const Sweep& sweep) const {
  Bounds reach = m_searchBounds;
  reach.Expand(2.f * sweep.radius);
  const std::optional<RaySpan> span = ClipToBox(sweep.ray.origin, sweep.ray.direction, sweep.length, reach);
  if (!span) return std::nullopt;
  return sweep.radius > 0.f ? CastSphere(sweep, *span) : CastRay(sweep.ray, *span);
}

btVector3 PlacedMesh::LocalPoint(const Ray& ray, float distance) const {
  return ToBullet(m_toLocal.MultiplyPoint3x4(ray.GetPoint(distance)));
}

std::optional<Contact> PlacedMesh::CastRay(const Ray& ray, const RaySpan& span) const {
  NearestFrontFace face(LocalPoint(ray, span.enter), LocalPoint(ray, span.leave));
  m_tree->shape().performRaycast(&face, face.m_from, face.m_to);
  if (!face.normal) return std::nullopt;
  // Counted from the stretch's start, since the whole distance has too few digits left for the height of the ground.
  const float within = face.m_hitFraction * (span.leave - span.enter);
  const Vector3 normal = m_toLocal.transpose().MultiplyVector(*face.normal);
  return Contact{span.enter + within, ray.GetPoint(span.enter) + ray.direction * within, normal / normal.magnitude()};
}

std::optional<Contact> PlacedMesh::CastSphere(const Sweep& sweep, const RaySpan& span) const {
  const btVector3 reach = ToBullet(Bounds({}, Vector3::one * (2.f * sweep.radius)).Transformed(m_toLocal).extents);
  SphereSweeper sweeper(sweep, m_toWorld);
  m_tree->shape().performConvexcast(&sweeper, LocalPoint(sweep.ray, span.enter), LocalPoint(sweep.ray, span.leave),
                                    -reach, reach);
  return sweeper.nearest;
}

bool PlacedMesh::HullOverlaps(const Solid& solid) const {
  std::vector<btVector3> points;
  points.reserve(m_tree->vertices().size());
  for (const Vector3& vertex : m_tree->vertices()) points.push_back(ToBullet(m_toWorld.MultiplyPoint3x4(vertex)));
  const btConvexPointCloudShape hull(points.data(), static_cast<int>(points.size()), {1.f, 1.f, 1.f}, false);
  return solid.Overlaps(hull, btTransform::getIdentity(), 0.f);
}

}  // namespace Engine
