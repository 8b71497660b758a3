/*
 * Checks small numeric and engine helpers, with expected values taken from worked points on a
 * curve, limits of integer types or the geometry of a scene. The pure functions are called
 * directly, while ground heights, layer culling and the camera shake run against a test world,
 * stage or engine built at the top of their tests. Easing, speed curves and the shake are reached
 * through shared instances, and the colour helpers keep their last result in statics, so the order
 * of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "logic/animation/skill_ani_speed_curve_manage.h"
#include "logic/camera/camera_shake_controller.h"
#include "logic/utility/ease_utils.h"
#include "logic/utility/logic_math_util.h"
#include "logic/utility/physics_util.h"
#include "support/test_stage.h"
#include "support/test_world.h"

namespace {

TEST(EaseUtils, EveryCurveJoinsItsEndsAndKnownPoints) {
  const EaseUtils& ease = EaseUtils::Instance();
  for (int type = 0; type < 32; ++type) {
    // The tolerance is wide because the exponential curves miss their ends slightly: easeInExpo
    // starts at 1/1024 of the way, which over a span of 4 is about 0.0039.
    EXPECT_NEAR(ease.GetValue(2.f, 6.f, 0.f, type), 2.f, 0.005f) << type;
    EXPECT_NEAR(ease.GetValue(2.f, 6.f, 1.f, type), 6.f, 0.005f) << type;
    // Each family lies in the enum as in, out, in-out, so only at an in-out entry do type - 2 and
    // type - 1 name its two partners.
    if (!EnumName(EEaseType{type}).starts_with("easeInOut")) continue;
    // The out curve mirrors the in curve, and the in-out curve mirrors itself.
    EXPECT_NEAR(ease.GetValue(2.f, 6.f, 0.3f, type - 2) + ease.GetValue(2.f, 6.f, 0.7f, type - 1), 8.f, 1e-4f) << type;
    EXPECT_NEAR(ease.GetValue(2.f, 6.f, 0.3f, type) + ease.GetValue(2.f, 6.f, 0.7f, type), 8.f, 1e-4f) << type;
  }
  using enum EEaseType;
  // Linear stops at 1 when the time runs past the end, while easeInQuad goes on to 2 * 2 = 4. A
  // type beyond the last curve gives the end value even at time 0.
  for (const auto& [type, at, value] : {std::tuple{linear, 1.5f, 1.f},
                                        {easeInQuad, 2.f, 4.f},
                                        {easeInExpo, 0.f, 1.f / 1024.f},
                                        {easeOutBounce, 0.5f, 0.765625f},
                                        {easeInBack, 0.5f, -0.0876975f},
                                        {EEaseType{32}, 0.f, 1.f}}) {
    EXPECT_NEAR(ease.GetValue(0.f, 1.f, at, type), value, 1e-6f);
  }
  // The turn from 350 to 10 goes the short way, 20 degrees through north. Half of it is 350 + 10 =
  // 360, which is not wrapped to 0.
  EXPECT_EQ(ease.clerp(350.f, 10.f, 0.5f), 360.f);
}

TEST(LogicMathUtil, MultipliesBeyond64Bits) {
  CoreServices core;
  EXPECT_EQ(LogicMathUtil::SafeMulDiv(INT64_MAX, 2, 2), INT64_MAX);
  // Division truncates toward zero, so -3.5 becomes -3. A zero divisor gives 0, and a quotient
  // outside 64 bits sticks at the nearer limit.
  EXPECT_EQ(LogicMathUtil::SafeMulDiv(-7, 1, 2), -3);
  EXPECT_EQ(LogicMathUtil::SafeMulDiv(5, 5, 0), 0);
  EXPECT_EQ(LogicMathUtil::SafeMulDiv(INT64_MAX, -3, 2), INT64_MIN);
  EXPECT_EQ(LogicMathUtil::SafeMulDiv(INT64_MAX, 3, 2), INT64_MAX);
  EXPECT_EQ(core.log.Count("* 3 / 2 = 13835058055282163710 > MaxValue"), 1);
  // Alpha goes into the top byte, followed by red, green and blue.
  EXPECT_EQ(LogicMathUtil::Color32ToUnit({1, 2, 3, 4}), 0x04010203u);
}

TEST(LogicMathUtil, UnpacksColoursAndKeepsTheLastForScripts) {
  // Must come before the first UintToColor call, which overwrites the static.
  EXPECT_EQ(LogicMathUtil::s_LastuiColor, 0xFFFFFFFFu);
  EXPECT_EQ(LogicMathUtil::UintToColor(0xFFFFFFFF), Color(1.f, 1.f, 1.f, 1.f));

  const Color unpacked = LogicMathUtil::UintToColor(0x04010203);
  EXPECT_EQ(unpacked, Color(1.f / 255.f, 2.f / 255.f, 3.f / 255.f, 4.f / 255.f));
  EXPECT_EQ(LogicMathUtil::s_LastuiColor, 0x04010203u);
  EXPECT_EQ(LogicMathUtil::s_LastFloatColor, unpacked);
}

TEST(PhysicsUtil, OnlyTheFormWithAFlagLooksUpwards) {
  TestWorld<> world;
  world.AddBlock(ELayerName::Floor, {500.f, 1500.f, 0.f}, Vector3::one * 2.f);
  world.AddBlock(ELayerName::Item, {0.f, 9.f, 0.f}, Vector3::one);
  // The item block stands in the same column but is not taken for ground.
  EXPECT_NEAR(PhysicsUtil::GetGroundHeight({0.f, -50.f, 0.f}), world.kGroundHeight, 1e-3f);
  // With nothing found below, the point's own height comes back. The form with a flag also finds
  // the floor block above and reports its underside, 1500 - 1 = 1499.
  EXPECT_EQ(PhysicsUtil::GetGroundHeight({500.f, 7.f, 0.f}), 7.f);
  bool hit = false;
  EXPECT_NEAR(PhysicsUtil::GetGroundHeight({500.f, 7.f, 0.f}, hit), 1499.f, 1e-2f);
  EXPECT_TRUE(hit);
}

TEST(GlobalData, LayersAreCulledByTheirDistanceFromTheCamera) {
  TestStage stage;
  for (const float x : {0.f, 3.5f}) {
    stage.AddSquare(stage.MakeMaterial(Color::red), {x, 0.f, 0.f}, 1.f)
        ->node()
        .set_layer(ELayerName::GetLayerByName("Scene2"));
  }
  GlobalData::SetLayerCullDistances(1.f, 10.2f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f);
  // The distances are set without naming a camera, so this second call is needed to apply them to
  // one.
  GlobalData::SetCameraLayerCull(stage.camera);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::red));
  EXPECT_TRUE(LooksLike(stage.ColorAt({3.5f, 0.f, 0.f}), Color::black));
}

TEST(SpeedCurves, TheTextAndItsOddities) {
  auto& curves = SkillAniSpeedCurveManage::Instance();
  // Two keys, (0, 1) and (1, 2), with flat tangents. The curve's id is put in front of the first
  // tab.
  const std::string body = "\t2\t1\r\n0\t1\t0\t0\t0\r\n1\t2\t0\t0\t0";
  curves.Init("7" + body + "###\r\n8" + body + "\r\n###\r\n");
  // Time 1.5 past the last key folds back to 0.5, halfway between 1 and 2. Before the first key
  // the curve holds its first value instead.
  EXPECT_EQ(curves.GetACByID(7)->Evaluate(1.5f), 1.5f);
  EXPECT_EQ(curves.GetACByID(7)->Evaluate(-0.5f), 1.f);
  // The line break before the ### leaves an empty row, which counts as a third key.
  EXPECT_EQ(curves.GetACByID(8)->length(), 3);
  for (const char* bad : {"10\t2", "10\t2\t1\r\n0\t1\t0\t0", "ten\t2\t1"}) {
    EXPECT_THROW(curves.Init("9" + body + "###\r\n" + bad), FormatError) << bad;
  }
  // Curves are stored as they are parsed, so 9 survives the error in the entry after it, and the
  // broken 10 is not stored.
  EXPECT_TRUE(curves.GetACByID(9));
  EXPECT_FALSE(curves.GetACByID(10));
}

TEST(CameraShake, OffsetsTakeOverFromEachOther) {
  TestEngine engine;
  CameraShakeController& shake = CameraShakeController::Instance();
  const auto offsetAfter = [&](float seconds) {
    engine.RunSeconds(seconds);
    Vector3 position;
    shake.Update(position, nullptr);
    return position.x;
  };
  const std::vector zeros(3, 0.f);
  EXPECT_THROW(shake.SetData({0.f}, zeros, zeros, zeros, 1.f), InvalidArgument);
  // The times need not be sorted: 1 holds from 0, 2 from 0.2 and 3 from 0.5 until the length of
  // 0.9 is over. The second set, with its 9, is ignored because this one is still running.
  shake.SetData({0.2f, 0.f, 0.5f}, {2.f, 1.f, 3.f}, zeros, zeros, 0.9f);
  shake.SetData({0.f}, {9.f}, {0.f}, {0.f}, 9.f);
  EXPECT_EQ(offsetAfter(0.125f), 1.f);
  for (const float expected : {2.f, 3.f, 3.f, 0.f}) EXPECT_EQ(offsetAfter(0.25f), expected);

  shake.Release();
  shake.SetData(4.f, 0.f, 0.f, 2.f);
  EXPECT_EQ(offsetAfter(0.5f), 4.f);
  // A single offset replaces the running one at once but keeps its start time. At 0.5 + 0.25 =
  // 0.75 the new length of 1 still holds, and at 1.25 it is over.
  shake.SetData(5.f, 0.f, 0.f, 1.f);
  EXPECT_EQ(offsetAfter(0.25f), 5.f);
  EXPECT_EQ(offsetAfter(0.5f), 0.f);
}

}  // namespace
