/*
 * Follows objects out of the beam and ground marker pools and back in, comparing references to
 * tell a reused object from a new one. Beams are kept apart by kind, and markers lose their old
 * settings on return.
 */
#include <gtest/gtest.h>

#include "effect/beam/line_system.h"
#include "effect/ground/ground_mesh_system.h"

namespace {

using GroundMesh::GroundMeshObjectPool;
using LineEffect::LineFixedObject;
using LineEffect::LineFollowObject;
using LineEffect::LinePool;
using ELineType = LineEffect::LinePool::ELineType;

TEST(LinePool, GivesEachKindOfBeamFromItsOwnPool) {
  LinePool pool;
  const auto follow = pool.GetNode(ELineType::Follow), fixed = pool.GetNode(ELineType::Fixed);
  EXPECT_TRUE(Cast<LineFollowObject>(follow));
  EXPECT_TRUE(Cast<LineFixedObject>(fixed));
  // A kind outside the enumeration gets null rather than a beam.
  EXPECT_FALSE(pool.GetNode(static_cast<ELineType>(2)));

  pool.RecoverNode(follow);
  pool.RecoverNode(fixed);
  // Returning null is allowed and leaves the pools as they were.
  pool.RecoverNode(nullptr);
  EXPECT_EQ(pool.GetNode(ELineType::Fixed), fixed) << "a returned beam is used again, by its own kind";
  EXPECT_EQ(pool.GetNode(ELineType::Follow), follow);
  // The one returned beam was handed out on the line before, so this call has to build another.
  EXPECT_NE(pool.GetNode(ELineType::Follow), follow);

  pool.RecoverNode(follow);
  pool.ClearPool();
  EXPECT_NE(pool.GetNode(ELineType::Follow), follow) << "a cleared pool keeps nothing";
}

TEST(GroundMeshObjectPool, HandsOutMarkersWithTheirPoolFlagAndTakesThemBack) {
  GroundMeshObjectPool pool;
  const auto marker = pool.GetNode(false);
  EXPECT_FALSE(marker->GData().bCanPool);
  marker->GData().meshType = GroundMesh::GroundMeshType::CIRCLE;
  marker->GData().angle = 90.f;

  pool.RecoverNode(marker);
  const auto again = pool.GetNode(true);
  ASSERT_EQ(again, marker);
  // The flag is set anew from each request, so the reused marker does not keep the false of its
  // first use.
  EXPECT_TRUE(again->GData().bCanPool);
  EXPECT_EQ(again->GData().meshType, GroundMesh::GroundMeshType::NONE) << "recovered before it went back";
  EXPECT_EQ(again->GData().angle, 0.f);
}

}  // namespace
