/*
 * Checks ray casts, sphere casts and trigger events against small scenes whose answers can be
 * worked out by hand. The helpers put a collider on a node of its own, and Ground drops a ray on
 * the scene and gives the height that it meets. Queries are made straight after a change, with no
 * frame in between, so they must see the change themselves. Trigger events come only as frames
 * run, and Watcher writes them down as text for comparison.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh/mesh.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

template <class T>
Ref<T> Put(std::string name, const Vector3& position = {}) {
  const auto node = New<Node>(std::move(name));
  node->set_position(position);
  return node->AddComponent<T>();
}

Ref<MeshCollider> PutMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  const auto mesh = New<Mesh>();
  mesh->set_vertices(vertices);
  mesh->set_triangles(triangles);
  const auto collider = Put<MeshCollider>("mesh");
  collider->set_sharedMesh(mesh);
  return collider;
}

/// Two metres square, rising by `slope` along x.
Ref<MeshCollider> PutFloor(float slope = 0.f) {
  // The corners run clockwise seen from above, which makes the upper side the front, the one that
  // rays hit. The height at x is slope * x.
  return PutMesh({{-1, -slope, -1}, {-1, -slope, 1}, {1, slope, 1}, {1, slope, -1}}, {0, 1, 2, 0, 2, 3});
}

Ray Down(float x, float z, float from = 1000.f) { return {{x, from, z}, Vector3::down}; }

/// The height of the hit, or -99.
float Ground(float x, float z, int mask = Layers::EveryMask) {
  RaycastHit hit;
  // The ray starts at 1000 and is 2000 long, so it finds ground down to -1000. No test may expect
  // a real height of -99.
  return Physics::Raycast(Down(x, z), hit, 2000.f, mask) ? hit.point.y : -99.f;
}

// The expected point is passed with its own parentheses, so that (1, 5, 0) becomes Vector3 (1, 5,
// 0).
#define EXPECT_CLOSE(a, ...) EXPECT_LT(Vector3::Distance(a, Vector3 __VA_ARGS__), 1e-3f)

class PhysicsTest : public testing::Test {
 protected:
  TestEngine engine;
  RaycastHit hit;
};

TEST_F(PhysicsTest, QueriesSeeEveryChangeAtOnce) {
  const auto parent = New<Node>("parent");
  const auto box = New<Node>("box", *parent)->AddComponent<BoxCollider>();
  EXPECT_FLOAT_EQ(Ground(0, 0), 0.5f);
  parent->set_position({10, 1, 0});
  EXPECT_EQ(Ground(0, 0), -99.f);
  parent->set_localScale({1, -4, 1});
  // The scale of -4 turns the box over and stretches it: its top is at 1 + 0.5 * 4 = 3, and with a
  // size of 2 at 1 + 1 * 4 = 5.
  EXPECT_FLOAT_EQ(Ground(10, 0), 3.f);
  box->set_size({1, 2, 1});
  EXPECT_FLOAT_EQ(Ground(10, 0), 5.f);
  EXPECT_CLOSE(box->bounds().extents, (0.5f, 4, 0.5f));

  box->node().set_layer(9);
  EXPECT_EQ(Ground(10, 0, ~Layers::MaskOf(9)), -99.f);
  parent->SetActive(false);
  EXPECT_EQ(Ground(10, 0), -99.f);
  // A position that is not a number takes the box out of the queries, and a proper one must bring
  // it back.
  parent->set_position({NAN, 0, 0});
  parent->SetActive(true);
  EXPECT_EQ(Ground(10, 0), -99.f);
  parent->set_position({20, 0, 0});
  EXPECT_FLOAT_EQ(Ground(20, 0), 4.f);
  // The box is moved under the ray before it is destroyed, so that the miss below proves that it
  // is gone.
  parent->set_position({});
  parent->DestroyNow();
  EXPECT_EQ(Ground(0, 0), -99.f);
}

TEST_F(PhysicsTest, CollidersThatLeaveTogetherAreGoneAndTheOthersStay) {
  // A row of boxes, of which every other one leaves, one of them coming back and one moving, before the next ray.
  std::vector<Ref<BoxCollider>> boxes;
  for (int i = 0; i < 40; ++i) boxes.push_back(Put<BoxCollider>("box", {2.f * static_cast<float>(i), 0, 0}));
  EXPECT_FLOAT_EQ(Ground(78, 0), 0.5f);
  for (int i = 0; i < 40; i += 2) boxes[i]->node().SetActive(false);
  boxes[10]->node().SetActive(true);
  // This box moves while it is inactive, so it must come back at its new height, with its top at
  // 2.5.
  boxes[12]->node().set_position({24, 2, 0});
  boxes[12]->node().SetActive(true);
  boxes[3]->node().DestroyNow();
  for (int i = 0; i < 40; ++i) {
    const float expected = i == 12 ? 2.5f : i == 10 || (i % 2 == 1 && i != 3) ? 0.5f : -99.f;
    EXPECT_FLOAT_EQ(Ground(2.f * static_cast<float>(i), 0), expected) << i;
  }
}

TEST_F(PhysicsTest, RaysHitEachSolidNearestFirst) {
  const auto capsule = Put<CapsuleCollider>("capsule", {2, 10, 0});
  capsule->set_height(6.f);
  // Direction 2 is the z axis, which the quarter turn lays along x. The capsule then reaches from
  // x = -1 to x = 5.
  capsule->set_direction(2);
  capsule->node().set_eulerAngles({0, 90, 0});
  const auto box = Put<BoxCollider>("box");
  box->node().set_eulerAngles({0, 0, 45});
  const auto sphere = Put<SphereCollider>("sphere", {0, 5, 0});
  sphere->node().set_localScale({1, 1, 2});
  sphere->isTrigger = true;

  const auto hits = Physics::RaycastAll(Down(0.6f, 0));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_CLOSE(hits[0].point, (0.6f, 10.5f, 0));
  // The sphere takes its radius from its largest scale, 0.5 * 2 = 1, so at x = 0.6 its surface is
  // 0.8 above the centre. Being a trigger does not hide it from rays.
  EXPECT_CLOSE(hits[1].point, (0.6f, 5.8f, 0));
  EXPECT_CLOSE(hits[1].normal, (0.6f, 0.8f, 0));
  EXPECT_CLOSE(hits[2].point, (0.6f, std::sqrt(0.5f) - 0.6f, 0));
  EXPECT_CLOSE(hits[2].normal, (std::sqrt(0.5f), std::sqrt(0.5f), 0));

  ASSERT_TRUE(Physics::Raycast(Down(0, 0, 10.f), hit));  // from inside the capsule
  EXPECT_TRUE(hit.collider == sphere);
  // The top of the sphere is at 6, a distance of 4 from the start, just out of reach.
  EXPECT_FALSE(Physics::Raycast(Down(0, 0, 10.f), hit, 3.9f));
  EXPECT_FALSE(Physics::Raycast(Down(-0.9f, 0.45f), hit));  // through the boxes of the round ones
  EXPECT_FALSE(Physics::Raycast(Ray({0, 20, 0}, {}), hit));
}

TEST_F(PhysicsTest, AMeshIsHitFromTheFrontUnderAnyScale) {
  const auto floor = PutFloor(1.f);
  floor->node().set_localScale({-4, 3, 4});
  ASSERT_TRUE(Physics::Raycast(Down(2, 2), hit));
  // World x = 2 is -0.5 on the mesh, and -0.5 * 3 = -1.5. The mirrored scale must not swap front
  // and back.
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-5f);
  EXPECT_CLOSE(hit.normal, (0.6f, 0.8f, 0));
  ASSERT_TRUE(Physics::SphereCast(Down(0, 0, 10.f), 0.8f, hit));
  // The slope's normal is (0.6, 0.8, 0), so a ball of radius 0.8 touches it when its centre is 0.8
  // / 0.8 = 1 above the origin.
  EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Ray({0, -10, 0}, Vector3::up), hit));
  EXPECT_FALSE(Physics::SphereCast(Ray({0, -10, 0}, Vector3::up), 0.5f, hit));

  floor->node().set_localScale({4, 0, 4});
  EXPECT_NEAR(Ground(2, 2), 0.f, 1e-3f);
  floor->node().set_localScale(Vector3::zero);
  EXPECT_EQ(Ground(0, 0), -99.f);
}

TEST_F(PhysicsTest, AMeshCanBeChangedAndCloned) {
  const auto floor = PutFloor();
  floor->node().Clone()->set_position({10, 2, 0});
  EXPECT_NEAR(Ground(10, 0), 2.f, 1e-5f);
  const Ref<Mesh> mesh = floor->sharedMesh();
  mesh->set_vertices({{-1, 7, -1}, {-1, 7, 1}, {1, 7, 1}, {1, 7, -1}});
  // The changed mesh is handed over again before the query, though it is the same object.
  floor->set_sharedMesh(mesh);
  EXPECT_NEAR(Ground(0, 0), 7.f, 1e-5f);
  mesh->Clear();
  floor->set_sharedMesh(mesh);
  EXPECT_EQ(Ground(0, 0), -99.f);
}

TEST_F(PhysicsTest, ASphereCatchesEdgesAndIgnoresWhatItStartsIn) {
  const auto floor = PutFloor();
  const auto box = Put<BoxCollider>("box", {0.5f, 4.5f, 0});
  const auto hits = Physics::SphereCastAll(Down(1.3f, 0, 10.f), 0.5f);
  ASSERT_EQ(hits.size(), 2u);
  // The box's edge at (1, 5) is 0.3 to the side, so the centre stops 0.4 above it, at 5.4. The
  // floor's edge gives 9.6 in the same way.
  EXPECT_NEAR(hits[0].distance, 4.6f, 1e-3f);
  EXPECT_CLOSE(hits[0].point, (1, 5, 0));
  EXPECT_NEAR(hits[1].distance, 9.6f, 1e-3f);
  EXPECT_CLOSE(hits[1].normal, (0.6f, 0.8f, 0));

  // The floor's corner is 0.4 away along both x and z, about 0.57 in all, so a ball of radius 0.5
  // falls past it.
  EXPECT_FALSE(Physics::SphereCast(Down(1.4f, 1.4f, 3.f), 0.5f, hit));
  ASSERT_TRUE(Physics::SphereCast(Down(0, 0, 5.2f), 0.5f, hit));
  EXPECT_TRUE(hit.collider == floor);
  EXPECT_FALSE(Physics::SphereCast(Down(0, 0, 0.2f), 0.5f, hit));
}

struct Watcher final : Component, ITriggerListener {
  void OnTriggerEnter(Collider& other) override {
    heard += "+" + other.node().name();
    // The handler is called last because it may destroy this watcher's own node.
    if (onEnter) onEnter();
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { heard += "-" + other.node().name(); }

  std::string heard;
  int stays = 0;
  Action onEnter;
};

TEST_F(PhysicsTest, ATriggerHearsOfACollidersWayThroughIt) {
  PutFloor();
  const auto volume = Put<BoxCollider>("volume");
  volume->isTrigger = true;
  volume->node().AddComponent<Rigidbody>()->useGravity = false;
  const auto hero = Put<SphereCollider>("hero", {0.9f, 0, 0.9f});  // the boxes overlap, the shapes do not
  const auto heroHears = hero->node().AddComponent<Watcher>();
  engine.RunFrames(2);
  const auto volumeHears = volume->node().AddComponent<Watcher>();
  engine.RunFrames(2);
  EXPECT_EQ(volumeHears->heard, "");

  // At 0.9 the corner of the volume is 0.57 from the hero's centre, and at 0.8 it is 0.42, within
  // the radius of 0.5. The hero enters, stays, leaves and enters again.
  for (const float at : {0.8f, 0.f, 5.f, 0.f}) {
    hero->node().set_position({at, 0, at});
    engine.RunFrames(2);
  }
  hero->node().SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(volumeHears->heard, "+hero-hero+hero-hero");
  // The hero is inactive when it leaves for the last time, so only the volume hears of that.
  EXPECT_EQ(heroHears->heard, "+volume-volume+volume");
  EXPECT_GT(volumeHears->stays, 3);
}

TEST_F(PhysicsTest, AMeshTriggerIsItsHull) {
  const auto volume = PutMesh({{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, 9}}, {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
  volume->isTrigger = true;
  const auto watcher = volume->node().AddComponent<Watcher>();
  Put<BoxCollider>("inside", {2, 2, 2});
  // This box lies within the mesh's bounds but beyond its slanted face, where x + y + z = 9: its
  // nearest corner adds up to 16.5.
  Put<BoxCollider>("outside", {6, 6, 6});
  engine.RunFrames(2);
  EXPECT_EQ(watcher->heard, "+inside");
}

TEST_F(PhysicsTest, AHandlerMayDestroyEverything) {
  const auto volume = Put<BoxCollider>("volume");
  volume->isTrigger = true;
  const std::vector<Ref<Collider>> all = {volume, Put<BoxCollider>("a"), Put<CapsuleCollider>("b")};
  int calls = 0;
  for (const Ref<Collider>& collider : all) {
    collider->node().AddComponent<Watcher>()->onEnter = [&] {
      ++calls;
      for (const Ref<Collider>& each : all) each->node().DestroyNow();
      Put<BoxCollider>("new");
    };
  }
  engine.RunFrames(3);
  // The first handler destroys all three nodes, its own included, so no other watcher may be
  // called. The new box has no watcher.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine.log.Errors(), "");
}

}  // namespace
}  // namespace Engine
