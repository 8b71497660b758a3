/*
 * Times a ray straight down onto the same rolling ground twice, through the engine's
 * Physics::Raycast and through a bare Bullet world, so that the two can be compared. Terrain
 * builds the mesh and picks the probes. Its generator starts from the default seed, so both
 * benchmarks probe the same sequence of points. A ray that misses ends the run with an error.
 */
#include <benchmark/benchmark.h>
#include <bullet/btBulletCollisionCommon.h>

#include <cmath>
#include <random>

#include "engine/physics/physics.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

using namespace Engine;

namespace {

/// Rolling ground of 100,352 triangles, and places to probe it.
struct Terrain {
  static constexpr int kCells = 224;

  Terrain() {
    for (int z = 0; z <= kCells; ++z) {
      for (int x = 0; x <= kCells; ++x) {
        const int at = static_cast<int>(vertices.size());
        // The vertex one row further along z. A row holds 225 vertices, so the first cell has the
        // triangles 0, 225, 226 and 0, 226, 1.
        const int above = at + kCells + 1;
        vertices.emplace_back(x, 5.f * std::sin(0.1f * x) * std::cos(0.07f * z), z);
        // The last row and column only close the cells before them, which leaves 224 x 224 cells
        // of two triangles.
        if (x < kCells && z < kCells) indices.insert(indices.end(), {at, above, above + 1, at, above + 1, at + 1});
      }
    }
  }

  Vector3 NextProbe() { return {place(random), 1000.f, place(random)}; }

  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::minstd_rand random;
  std::uniform_real_distribution<float> place{0.f, kCells};
};

void GroundRay(benchmark::State& state) {
  TestEngine engine;
  Terrain terrain;
  const auto mesh = New<Mesh>();
  mesh->set_vertices(terrain.vertices);
  mesh->set_triangles(terrain.indices);
  New<Node>("floor")->AddComponent<MeshCollider>()->set_sharedMesh(mesh);
  engine.RunFrames();

  for (auto _ : state) {
    RaycastHit hit;
    // From a height of 1000, a length of 2000 ends at -1000, as the ray in the Bullet benchmark
    // does.
    if (!Physics::Raycast({terrain.NextProbe(), Vector3::down}, hit, 2000.f)) state.SkipWithError("missed the floor");
  }
}
BENCHMARK(GroundRay);

void GroundRayInBareBullet(benchmark::State& state) {
  Terrain terrain;
  // Bullet keeps pointers into the two vectors instead of copying them, so the terrain must
  // outlive the shape and stay unchanged.
  btTriangleIndexVertexArray triangles(terrain.indices.size() / 3, terrain.indices.data(), 3 * sizeof(int),
                                       terrain.vertices.size(), &terrain.vertices[0].x, sizeof(Vector3));
  btBvhTriangleMeshShape shape(&triangles, true);
  btCollisionObject floor;
  floor.setCollisionShape(&shape);
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  world.addCollisionObject(&floor);

  for (auto _ : state) {
    const Vector3 probe = terrain.NextProbe();
    btCollisionWorld::ClosestRayResultCallback hit({probe.x, 1000.f, probe.z}, {probe.x, -1000.f, probe.z});
    world.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
    if (!hit.hasHit()) state.SkipWithError("missed the floor");
  }
}
BENCHMARK(GroundRayInBareBullet);

}  // namespace
