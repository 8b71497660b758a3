#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "support/test_bundles.h"
#include "support/test_engine.h"
#include "ui/framework/tween/ff_tween.h"

namespace {

using Engine::Node;
using Engine::Vector3;

class SceneTweens : public testing::Test, public TestEngine {
 protected:
  ~SceneTweens() override { EXPECT_EQ(log.Errors(), ""); }

  /// A live node with one tween of `lifeTime` seconds.
  template <class T>
  Ref<T> Place(FFTweenStyle style, float lifeTime) {
    const Ref<Node> node = New<Node>("Prop");
    const Ref<T> tween = node->AddComponent<T>();
    tween->style = style;
    tween->lifeTime = lifeTime;
    RunFrames();  // its start
    return tween;
  }
};

TEST_F(SceneTweens, APropSpinsAndPingPongsFromItsStoredSettings) {
  const auto bundle = OpenBundle("props.ab", {{"prop.node.json", R"({"components": [
      {"class": "FFTweenRotationRound", "speed": [0, 90, 0], "lifeTime": 1, "style": "Forever"},
      {"class": "FFTweenScale", "from": [1, 1, 1], "to": [2, 2, 2], "lifeTime": 0.25, "style": "PingPong",
       "startDealy": 0.125}]})"}});
  const Ref<Node> prop = bundle->LoadAsset<Node>("prop")->Clone();
  prop->set_localRotation(Engine::Quaternion::Euler(0, 30, 0));
  RunFrames();
  EXPECT_EQ(prop->localScale(), Vector3(1, 1, 1)) << "placed at its start at once";
  std::vector<float> scales;
  for (int i = 0; i < 20; ++i) {
    RunFrames();
    scales.push_back(prop->localScale().x);
  }
  const std::vector<float> expected = {1,      1, 1,      1,     1.125f, 1.25f, 1.375f, 1.5f,  1.625f, 1.75f,
                                       1.875f, 2, 1.875f, 1.75f, 1.625f, 1.5f,  1.375f, 1.25f, 1.125f, 1};
  EXPECT_EQ(scales, expected) << "an eighth of a second at its start, then there and back";

  RunFrames(28);  // a second and a half in all
  const float turned = Engine::Quaternion::Angle(prop->localRotation(), Engine::Quaternion::Euler(0, 30 + 135, 0));
  EXPECT_LT(turned, 0.01f) << "on past a whole turn";
}

TEST_F(SceneTweens, AOnceRunEndsItsCallbackOnceAndASwitchOnRunsItAgain) {
  const Ref<FFTweenScale> grow = Place<FFTweenScale>(FFTweenStyle::Once, 4 * kStep);
  grow->to = {3, 3, 3};
  int finished = 0;
  grow->onFinished = [&finished] { ++finished; };
  RunFrames(8);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(grow->node().localScale(), Vector3(3, 3, 3));
  EXPECT_FALSE(grow->canUpdate());
  grow->set_enabled(false);
  grow->set_enabled(true);
  EXPECT_EQ(grow->node().localScale(), Vector3(1, 1, 1));
  RunFrames(8);
  EXPECT_EQ(finished, 2);

  const Ref<FFTweenScale> instant = Place<FFTweenScale>(FFTweenStyle::Once, 0.f);
  instant->to = {2, 2, 2};
  instant->SetToStart();
  RunFrames();
  EXPECT_EQ(instant->node().localScale(), Vector3(2, 2, 2)) << "no length: the end value at once";
  EXPECT_FALSE(instant->canUpdate());
}

TEST_F(SceneTweens, AForeverScaleCarriesOnPastItsEnd) {
  const Ref<FFTweenScale> grow = Place<FFTweenScale>(FFTweenStyle::Forever, 4 * kStep);
  grow->to = {2, 2, 2};
  RunFrames(8);
  EXPECT_EQ(grow->node().localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(grow->foreverTimes(), 2);
}

TEST_F(SceneTweens, APauseKeepsThePlaceInTheRun) {
  const Ref<FFTweenPosition> move = Place<FFTweenPosition>(FFTweenStyle::Once, 8 * kStep);
  move->to = {8, 0, 0};
  RunFrames(4);
  move->Pause();
  RunFrames(96);
  EXPECT_EQ(move->node().localPosition(), Vector3(4, 0, 0));
  move->Resume();
  RunFrames(2);
  EXPECT_EQ(move->node().localPosition(), Vector3(6, 0, 0));
}

TEST_F(SceneTweens, SeekingFindsTheDirectionAndCountOfTheRun) {
  struct Case {
    FFTweenStyle style;
    float lifeTime, time;
    bool backwards;
    float scale;
  };
  for (const Case& test :
       {Case{FFTweenStyle::PingPong, 1, 2.5f, false, 1.5f}, Case{FFTweenStyle::PingPong, 2, 2.5f, true, 1.75f},
        Case{FFTweenStyle::Once, 1, 7, false, 2}, Case{FFTweenStyle::Loop, 1, 7.25f, false, 1.25f},
        Case{FFTweenStyle::Forever, 1, 2.5f, false, 3.5f}, Case{FFTweenStyle::Loop, 0, 5, false, 2},
        Case{FFTweenStyle::Forever, 1, std::numeric_limits<float>::quiet_NaN(), false, 1}}) {
    const Ref<FFTweenScale> scale = Place<FFTweenScale>(test.style, test.lifeTime);
    scale->to = {2, 2, 2};
    scale->SetTime(test.time);
    EXPECT_EQ(scale->pingpong(), test.backwards) << test.time << " of " << test.lifeTime;
    EXPECT_FLOAT_EQ(scale->node().localScale().x, test.scale) << test.time << " of " << test.lifeTime;
  }
  const Ref<FFTweenScale> extreme = Place<FFTweenScale>(FFTweenStyle::Forever, 1e-30f);
  extreme->SetTime(1e30f);
  EXPECT_EQ(extreme->foreverTimes(), std::numeric_limits<int>::max()) << "counted as far as a count goes";
}

TEST_F(SceneTweens, AnAnchoredMoveOfANodeWithoutARectangleWarnsAndStays) {
  const Ref<Node> node = New<Node>("Plain");
  node->set_localPosition({1, 2, 3});
  const Ref<FFTweenPosition> move = node->AddComponent<FFTweenPosition>();
  move->positionType = FFPositionType::Anchored;
  move->to = {50, 50, 0};
  RunFrames(40);
  EXPECT_EQ(node->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(log.Count("目标transform不是recttransform，因此无法运行该脚本 Plain"), 1);
  log.Clear();
}

}  // namespace
