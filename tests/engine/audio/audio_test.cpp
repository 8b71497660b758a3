/*
 * Plays generated tones through the engine and measures what reaches the left and right channels
 * of the mix. The fixture starts sources and listens for a fixed number of frames, so levels and
 * play times can be predicted. Separate tests feed a stream with timed pieces, decode on another
 * thread, and hand damaged files to the decoder.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <random>
#include <thread>

#include "base/text/text.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/internal/audio_stream.h"
#include "engine/scene/node.h"
#include "support/mix_capture.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

// Levels below this count as silence.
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

  // Two frames let a change take effect, and the first TakeLevels throws away what was captured
  // until then; the four frames after it are the measurement. A call therefore advances the engine
  // by six steps, which the tests of play time add up.
  MixCapture::Levels Listen() {
    engine.RunFrames(2);
    mix.TakeLevels();
    engine.RunFrames(4);
    return mix.TakeLevels();
  }

  // Declared before the capture, so the engine is built first and destroyed last.
  TestEngine engine;
  MixCapture mix;
};

TEST_F(Audio, IsPannedAndFadedByPositionAndSilencedByMute) {
  const auto ears = New<Node>("ears");
  ears->AddComponent<AudioListener>();
  const auto source = Play(ToneClip(1.f), true);
  source->node().set_position({1, 0, 0});
  const auto flat = Listen();
  // Without spatial blend the position at the right has no effect.
  EXPECT_GT(flat.left, 0.1f);
  EXPECT_NEAR(flat.left, flat.right, 0.01f);

  source->spatialBlend = 1.f;
  const auto near = Listen();
  EXPECT_GT(near.right, 4 * near.left);
  ears->set_position({-3, 0, 0});
  ears->set_eulerAngles({0, 180, 0});
  // The listener is now 4 units away instead of 1, so the level falls to a quarter, and after half
  // a turn it hears the sound on its left.
  EXPECT_NEAR(Listen().left, near.right / 4, 0.01f);

  source->mute = true;
  EXPECT_LT(Listen().both(), kSilence);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Audio, EndsByItsPitchAndWithItsNodeOrClip) {
  const auto source = Play(ToneClip(1.f), false);
  source->pitch = 2.f;
  // At pitch 2 the clip of one second lasts half a second: still playing at 0.4, over at 0.6.
  engine.RunSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  engine.RunSeconds(2.f);
  const float full = Listen().both();
  source->node().SetActive(false);
  // Playing on an inactive node stays silent. Once the node is active again, the sound is heard at
  // the volume set in the meantime.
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
  // No frame runs between the starts, so all of these sounds begin together on top of the music,
  // which must keep its place.
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(Play(clip, false)->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

/// Silent for its first half, a tone for its second.
Ref<AudioClip> SilenceThenTone(float seconds) {
  // The vector starts out as zeros, so only the second half needs filling. At 8000 samples a
  // second, 2 seconds give 16000 samples, with the tone from 1 second on.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000));
  for (size_t i = samples.size() / 2; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(16000 * std::sin(0.3f * i));
  return New<AudioClip>(std::move(samples), 1, 8000);
}

/// The same tone in both channels.
Ref<AudioClip> StereoTone(float seconds) {
  std::vector<int16_t> samples(2 * static_cast<size_t>(seconds * 8000));
  // Samples are interleaved; i / 2 is the frame number, so left and right get the same value.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(16000 * std::sin(0.3f * (i / 2)));
  return New<AudioClip>(std::move(samples), 2, 8000);
}

TEST_F(Audio, StartsAndJumpsToATimeWithinTheClip) {
  const auto source = New<Node>("sound")->AddComponent<AudioSource>();
  source->set_clip(SilenceThenTone(2.f));
  // A time set before playing is kept and used as the starting point; 1.2 lies in the half with
  // the tone.
  source->set_time(1.2f);
  EXPECT_FLOAT_EQ(source->time(), 1.2f);
  source->Play();
  EXPECT_GT(Listen().both(), 0.1f);
  EXPECT_NEAR(source->time(), 1.2f + 6 * TestEngine::kStep, 0.02f);

  // Back into the silence while it plays.
  source->set_time(0.1f);
  EXPECT_LT(Listen().both(), kSilence);
  EXPECT_NEAR(source->time(), 0.1f + 6 * TestEngine::kStep, 0.02f);

  source->set_time(1.9f);
  // From 1.9 the clip of 2 seconds has 0.1 left, so it ends within this run and its time returns
  // to 0.
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
  source->set_time(5.f);
  // Times beyond the end are held just short of the length, and negative ones at 0.
  EXPECT_GT(source->time(), 1.99f);
  EXPECT_LT(source->time(), 2.f);
  source->set_time(-1.f);
  EXPECT_EQ(source->time(), 0.f);
  // A time is used by one play only.
  source->set_time(1.5f);
  source->Play();
  source->Stop();
  source->Play();
  // The first Play used up the 1.5, so the second starts at 0, in the silence.
  EXPECT_LT(Listen().both(), kSilence);
}

TEST_F(Audio, PansWhatIsNotPlacedInSpace) {
  for (const Ref<AudioClip>& clip : {ToneClip(1.f), StereoTone(1.f)}) {
    const auto source = Play(clip, true);
    source->set_panStereo(-1.f);
    const auto left = Listen();
    EXPECT_GT(left.left, 0.1f) << clip->channels();
    EXPECT_GT(left.left, 10 * left.right) << clip->channels();
    source->set_panStereo(2.f);
    // Pans outside -1 to 1 are clamped.
    EXPECT_EQ(source->panStereo(), 1.f);
    const auto right = Listen();
    EXPECT_GT(right.right, 10 * right.left) << clip->channels();
    source->set_panStereo(0.f);
    const auto centre = Listen();
    EXPECT_NEAR(centre.left, centre.right, 0.01f) << clip->channels();

    // Placed in space straight ahead, the pan goes.
    source->set_panStereo(1.f);
    source->spatialBlend = 1.f;
    source->node().set_position({0, 0, 1});
    const auto placed = Listen();
    EXPECT_NEAR(placed.left, placed.right, 0.01f) << clip->channels();
    // Removed so that the next clip is heard alone.
    source->node().DestroyNow();
  }
}

TEST(AudioStream, PlacesEachPieceOnItsTimeline) {
  // With 1000 frames a second a frame is a millisecond, so backlogs can be read off the times.
  AudioStream stream(2, 1000);
  const auto piece = [](int frames) { return std::vector<int16_t>(2 * frames, 100); };
  stream.Append(0.5, piece(100));
  EXPECT_DOUBLE_EQ(stream.heardTime(), 0.5);
  EXPECT_EQ(stream.backlog(), 100);
  // A gap is filled with silence, an overlap cut, and a piece from before what is there is dropped.
  stream.Append(0.7, piece(100));
  // The stream held 0.5 to 0.6; 100 frames of silence and the 100 new ones take it to 0.8.
  EXPECT_EQ(stream.backlog(), 300);
  stream.Append(0.75, piece(100));
  // The piece covers 0.75 to 0.85, and its first 50 frames are already there, so only 50 are
  // added.
  EXPECT_EQ(stream.backlog(), 350);
  stream.Append(0.1, piece(10));
  EXPECT_EQ(stream.backlog(), 350);

  stream.SkipTo(0.8);
  EXPECT_DOUBLE_EQ(stream.heardTime(), 0.8);
  EXPECT_EQ(stream.backlog(), 50);
  stream.SkipTo(0.6);
  // Skipping backwards has no effect.
  EXPECT_DOUBLE_EQ(stream.heardTime(), 0.8);
  // Past the end, what comes later for the time skipped is cut.
  stream.SkipTo(2.0);
  EXPECT_EQ(stream.backlog(), 0);
  stream.Append(1.9, piece(100));
  EXPECT_EQ(stream.backlog(), 0);
  stream.Append(2.0, piece(100));
  EXPECT_EQ(stream.backlog(), 100);
  EXPECT_DOUBLE_EQ(stream.heardTime(), 2.0);

  // Ended before its last piece ends, that piece makes way for the next; what the mixer has stays.
  stream.EndAt(2.04);
  EXPECT_EQ(stream.backlog(), 40);
  stream.Append(2.04, piece(100));
  EXPECT_EQ(stream.backlog(), 140);
  stream.EndAt(1.0);
  EXPECT_EQ(stream.backlog(), 0);
  // The stream cannot end before what has been heard, so the end stays at 2.0 rather than 1.0.
  EXPECT_DOUBLE_EQ(stream.endTime(), 2.0);
}

std::string StereoOgg() {
  const TempFolder folder;
  SF_INFO info{.samplerate = 8000, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  SNDFILE* file = sf_open((folder / "a.ogg").c_str(), SFM_WRITE, &info);
  // 8000 values in two channels are 4000 frames, half a second. Only even places are filled, so
  // the tone is on the left.
  std::vector<float> samples(8000);
  for (size_t i = 0; i < samples.size(); i += 2) samples[i] = std::sin(0.1f * i);
  sf_write_float(file, samples.data(), std::ssize(samples));
  // Closing finishes the file, so it has to come before the read. The folder lives until the bytes
  // are returned.
  sf_close(file);
  return folder.Read("a.ogg");
}

TEST_F(Audio, PlaysAnOggThatAThreadDecoded) {
  Ref<AudioClip> clip;
  std::thread([&] { clip = AudioClip::Decode(Text::AsBytes(StereoOgg())); }).join();
  EXPECT_EQ(clip->length(), 0.5f);
  // 4000 frames of two channels at two bytes a sample.
  EXPECT_EQ(clip->byteSize(), 16000);
  Play(clip, true);
  const auto levels = Listen();
  // Vorbis is lossy, so the right channel is only required to be much quieter, not silent.
  EXPECT_GT(levels.left, 3 * levels.right);
}

TEST(AudioClip, SurvivesCutAndMutatedFiles) {
  // The fixed seed gives the same damaged files on every run.
  std::mt19937 random(1);
  for (const std::string& good : {ToneWav(0.05f), StereoOgg()}) {
    for (const size_t size : {0, 4, 30}) {
      EXPECT_THROW(AudioClip::Decode(Text::AsBytes(good.substr(0, size))), FormatError);
    }
    for (int round = 0; round < 300; ++round) {
      // Odd rounds keep the full length, even ones cut the file to at least one byte, so there is
      // a byte to change. The change falls within the first 64 bytes, or within the file if that
      // is shorter.
      std::string bad = round % 2 ? good : good.substr(0, 1 + random() % good.size());
      bad[random() % std::min<size_t>(bad.size(), 64)] = static_cast<char>(random());
      try {
        // A damaged file may still decode, but a false length in it must not lead to a huge clip.
        // Exceptions other than FormatError fail the test.
        EXPECT_LT(AudioClip::Decode(Text::AsBytes(bad))->byteSize(), 100'000);
      } catch (const FormatError&) {
      }
    }
  }
}

}  // namespace
}  // namespace Engine
