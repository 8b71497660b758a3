/*
 * Checks that the projectile pool hands out the kind asked for and uses returned projectiles
 * again.
 */
#include <gtest/gtest.h>

#include "action/skill/ammo_system.h"

namespace {

using SkillAmmo::AmmoFixedObject;
using SkillAmmo::AmmoFollowObject;
using SkillAmmo::AmmoPool;
using SkillAmmo::EAmmoType;

TEST(AmmoPool, GivesEachKindFromItsOwnPool) {
  AmmoPool pool;
  const auto follow = pool.GetNode(EAmmoType::Follow), fixed = pool.GetNode(EAmmoType::Fixed);
  EXPECT_TRUE(Cast<AmmoFollowObject>(follow));
  EXPECT_TRUE(Cast<AmmoFixedObject>(fixed));
  // A value that is neither kind gives null, not an exception.
  EXPECT_FALSE(pool.GetNode(static_cast<EAmmoType>(2)));

  pool.RecoverNode(follow);
  pool.RecoverNode(fixed);
  EXPECT_EQ(pool.GetNode(EAmmoType::Fixed), fixed) << "a returned projectile is used again";
  EXPECT_EQ(pool.GetNode(EAmmoType::Follow), follow);
  // The one returned follower is already out again, so the pool has to supply another.
  EXPECT_NE(pool.GetNode(EAmmoType::Follow), follow);
}

}  // namespace
