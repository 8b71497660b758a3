#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <random>
#include <thread>

#include "base/text/text.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "support/mix_capture.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

constexpr float kSilence = 0.001f;

class Audio : public testing::Test {
 protected:
  static Ref<AudioSource> Play(const Ref<AudioClip>& clip, bool loop) {
    const auto source = New<Node>("sound")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->Play();
    source->loop = loop;
    return source;
  }

  MixCapture::Levels Listen() {
    engine.RunFrames(2);
    mix.TakeLevels();
    engine.RunFrames(4);
    return mix.TakeLevels();
  }

  TestEngine engine;
  MixCapture mix;
};

TEST_F(Audio, IsPannedAndFadedByPositionAndSilencedByMute) {
  const auto ears = New<Node>("ears");
  ears->AddComponent<AudioListener>();
  const auto source = Play(ToneClip(1.f), true);
  source->node().set_position({1, 0, 0});
  const auto flat = Listen();
  EXPECT_GT(flat.left, 0.1f);
  EXPECT_NEAR(flat.left, flat.right, 0.01f);

  source->spatialBlend = 1.f;
  const auto near = Listen();
  EXPECT_GT(near.right, 4 * near.left);
  ears->set_position({-3, 0, 0});
  ears->set_eulerAngles({0, 180, 0});
  EXPECT_NEAR(Listen().left, near.right / 4, 0.01f);

  source->mute = true;
  EXPECT_LT(Listen().both(), kSilence);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Audio, EndsByItsPitchAndWithItsNodeOrClip) {
  const auto source = Play(ToneClip(1.f), false);
  source->pitch = 2.f;
  engine.RunSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  engine.RunSeconds(2.f);
  const float full = Listen().both();
  source->node().SetActive(false);
  source->Play();
  EXPECT_LT(Listen().both(), kSilence);
  source->set_volume(0.5f);
  source->node().SetActive(true);
  EXPECT_NEAR(Listen().both(), full / 2, 0.01f);
  source->clip()->DestroyNow();
  EXPECT_LT(Listen().both(), kSilence);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, ACrowdOfSoundsDoesNotStopTheMusic) {
  const auto clip = ToneClip(1.f);
  const auto music = Play(clip, true);
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(Play(clip, false)->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

std::string StereoOgg() {
  const TempFolder folder;
  SF_INFO info{.samplerate = 8000, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  SNDFILE* file = sf_open((folder / "a.ogg").c_str(), SFM_WRITE, &info);
  std::vector<float> samples(8000);
  for (size_t i = 0; i < samples.size(); i += 2) samples[i] = std::sin(0.1f * i);
  sf_write_float(file, samples.data(), std::ssize(samples));
  sf_close(file);
  return folder.Read("a.ogg");
}

TEST_F(Audio, PlaysAnOggThatAThreadDecoded) {
  Ref<AudioClip> clip;
  std::thread([&] { clip = AudioClip::Decode(Text::AsBytes(StereoOgg())); }).join();
  EXPECT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->byteSize(), 16000);
  Play(clip, true);
  const auto levels = Listen();
  EXPECT_GT(levels.left, 3 * levels.right);
}

TEST(AudioClip, SurvivesCutAndMutatedFiles) {
  std::mt19937 random(1);
  for (const std::string& good : {ToneWav(0.05f), StereoOgg()}) {
    for (const size_t size : {0, 4, 30}) {
      EXPECT_THROW(AudioClip::Decode(Text::AsBytes(good.substr(0, size))), FormatError);
    }
    for (int round = 0; round < 300; ++round) {
      std::string bad = round % 2 ? good : good.substr(0, 1 + random() % good.size());
      bad[random() % std::min<size_t>(bad.size(), 64)] = static_cast<char>(random());
      try {
        EXPECT_LT(AudioClip::Decode(Text::AsBytes(bad))->byteSize(), 100'000);
      } catch (const FormatError&) {
      }
    }
  }
}

}  // namespace
}  // namespace Engine
