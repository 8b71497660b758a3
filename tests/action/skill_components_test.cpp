/*
 * Checks a pooled animation speed component after two simulated seconds.
 */
#include "action/skill/skill_components.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using namespace SkillComponents;

class SkillComponentsTest : public testing::Test, public TestWorld<> {};

TEST_F(SkillComponentsTest, AnAnimationSpeedKeepsItsLastFactorAndTime) {
  const auto comp =
      Cast<SkillCompAnimationSpeed>(SkillCompPool::Instance().GetComponent(ESkillCompType::AnimationSpeed));
  comp->SetData(Spawn(), 10.f, 1.f, 0.5f);
  RunSeconds(2.f);
  ASSERT_TRUE(comp->Update());
  EXPECT_NEAR(comp->m_fPassTime(), 2.f, 0.1f);
  // About 1 + 2 * 0.5 = 2. The component's own time is used, since the frames need not add up to
  // exactly 2 seconds.
  EXPECT_FLOAT_EQ(comp->m_fCurSpeed(), 1.f + comp->m_fPassTime() * 0.5f);
}

}  // namespace
