/*
 * Plays sounds in a test world and judges them by the mixed output, the end callback and the log.
 * Where loading is switched off, the test hands over the resource itself and so decides when it
 * arrives.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "support/mix_capture.h"
#include "support/test_world.h"

namespace {

class Sounds : public testing::Test, public TestWorld<> {
 protected:
  Ref<SoundObject> Play(const std::string& name, float duration) {
    return sounds.PlaySound(
        name, {}, duration, [this](const Any&) { ++ends; }, {}, true);
  }
  float Loudness() {
    // Two frames pass and their levels are thrown away, so that only output from after the latest
    // change is measured.
    RunFrames(2);
    mix->TakeLevels();
    RunFrames(2);
    return mix->TakeLevels().both();
  }

  SoundController& sounds = SoundController::Instance();
  Ref<MixCapture> mix = New<MixCapture>();
  int ends = 0;
};

TEST_F(Sounds, MutingAllLeavesASoundsOwnFlagAlone) {
  const auto node = New<Engine::Node>("hum");
  node->AddComponent<Engine::AudioSource>()->set_clip(ToneClip(0.1f));
  const auto sound = sounds.PlaySound(*node, -1.f, nullptr, {});
  RunSeconds(0.5f);
  EXPECT_GT(Loudness(), 0.1f);
  sounds.set_MuteAllSound(true);
  EXPECT_LT(Loudness(), 0.001f);
  sound->set_Mute(true);
  sounds.set_MuteAllSound(false);
  EXPECT_LT(Loudness(), 0.001f);

  const int idle = sounds.Pool().Count();  // the tests before may have left some
  sounds.ReleaseSound(sound);
  sounds.ReleaseSound(sound);
  RunFrames(3);
  EXPECT_EQ(sounds.Pool().Count(), idle + 1);
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(Sounds, AOneShotThatLoadsLateStaysSilent) {
  sounds.set_IsLoadEnable(false);
  // A clip 1.5 late is silent although the duration of 3 has not run out, while duration -1 is
  // heard even then.
  for (const auto& [delay, duration, heard] : {std::tuple{0.9f, 3.f, true}, {1.5f, 3.f, false}, {1.5f, -1.f, true}}) {
    const auto sound = Play("late", duration);
    RunSeconds(delay);
    sound->OnLoadSuccess(ToneClip(1.f));
    EXPECT_EQ(Loudness() > 0.1f, heard) << delay << " " << duration;
    sound->Release();
  }
}

TEST_F(Sounds, WithoutAResourceItStillEndsOnTime) {
  sounds.set_IsLoadEnable(false);
  EXPECT_FALSE(Play("text", 0.5f)->OnLoadSuccess(New<ByteArray>()));
  EXPECT_EQ(log.Count("soundObject加载失败text"), 1);
  // The callback is still due at 0.5: not yet at 0.45, but once by 0.65.
  RunSeconds(0.45f);
  EXPECT_EQ(ends, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(ends, 1);
}

}  // namespace
