#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/video/internal/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/mix_capture.h"
#include "support/test_stage.h"
#include "support/test_videos.h"
#include "support/test_web_server.h"

namespace Engine {
namespace {

/// A player on a node of its own, and what it has told.
struct Watched {
  explicit Watched(const std::string& url, bool looping = false) {
    player = New<Node>("Video")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->set_url(url);
    player->set_isLooping(looping);
    player->prepareCompleted().AddListener([this](const Ref<VideoPlayer>&) { ++prepared; });
    player->loopPointReached().AddListener([this](const Ref<VideoPlayer>& from) {
      ++loops;
      loopFrames.push_back(from->frame());
    });
    player->errorReceived().AddListener(
        [this](const Ref<VideoPlayer>&, const std::string& reason) { errors.push_back(reason); });
  }

  Ref<VideoPlayer> player;
  int prepared = 0;
  int loops = 0;
  std::vector<int64_t> loopFrames;
  std::vector<std::string> errors;
};

Color PixelAt(const Ref<RenderTexture>& texture, float x, float y) {
  return texture->ReadPixel(Math::FloorToInt(x * texture->width()), Math::FloorToInt(y * texture->height()));
}

/// Four bytes, most significant first.
std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = ~0u;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1u ? 0xedb88320u : 0u);
  }
  return ~crc;
}

/// A black grey PNG of `side` x `side` pixels in a file of a few bytes a row, as a picture made to exhaust its reader
/// would be: its pixels, a filter byte and then zeros for each row, are one literal zero and then copies of 258 bytes
/// one back, in deflate's fixed codes.
std::string BlankPng(uint32_t side) {
  struct Bits {
    std::string bytes;
    uint32_t pending = 0;
    int count = 0;
    /// Least significant bit first, as deflate packs its numbers.
    void Put(uint32_t value, int length) {
      for (int i = 0; i < length; ++i) {
        pending |= (value >> i & 1u) << count;
        if (++count == 8) {
          bytes += static_cast<char>(pending);
          pending = 0;
          count = 0;
        }
      }
    }
    /// Most significant bit first, as deflate packs its codes.
    void Code(uint32_t code, int length) {
      for (int i = length - 1; i >= 0; --i) Put(code >> i & 1u, 1);
    }
  };
  constexpr uint32_t kZero = 0x30, kCopy258 = 0xc5, kOneBack = 0, kEnd = 0;
  const uint64_t size = uint64_t{side} * (side + 1);
  Bits deflate;
  deflate.Put(1, 1);  // the last block,
  deflate.Put(1, 2);  // in the fixed codes
  deflate.Code(kZero, 8);
  uint64_t left = size - 1;
  for (; left >= 258; left -= 258) {
    deflate.Code(kCopy258, 8);
    deflate.Code(kOneBack, 5);
  }
  for (; left > 0; --left) deflate.Code(kZero, 8);
  deflate.Code(kEnd, 7);
  deflate.Put(0, 7);
  // Of all zeros, the checksum's first sum stays 1 and its second counts the bytes.
  const std::string pixels = "\x78\x01" + deflate.bytes + BigEndian(static_cast<uint32_t>(size % 65521) << 16 | 1);
  const auto chunk = [](std::string_view type, const std::string& data) {
    const std::string typed = std::string(type) + data;
    return BigEndian(static_cast<uint32_t>(data.size())) + typed + BigEndian(Crc32(typed));
  };
  const std::string header = BigEndian(side) + BigEndian(side) + std::string("\x08\0\0\0\0", 5);
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", pixels) + chunk("IEND", "");
}

TEST(VideoThread, PlaysUprightWithSoundAndReportsEachLoop) {
  TestStage stage;
  MixCapture mix;
  New<Node>("Ears")->AddComponent<AudioListener>();
  Watched video(TestVideo("clip.mp4"), true);
  video.player->node().AddComponent<AudioSource>()->playOnAwake = false;
  const auto target = RenderTexture::GetTemporary(160, 90, 1);
  video.player->set_targetTexture(target);
  video.player->Play();

  ASSERT_TRUE(stage.RunUntil([&] { return video.player->isPrepared(); }));
  EXPECT_EQ(video.prepared, 1);
  EXPECT_EQ(video.player->width(), 640);
  EXPECT_EQ(video.player->height(), 360);
  EXPECT_EQ(video.player->frameCount(), 60);
  EXPECT_NEAR(video.player->frameRate(), 30.f, 0.01f);
  // Texture rows start at the bottom: red is at the top left of the picture, green at its bottom right.
  EXPECT_TRUE(LooksLike(PixelAt(target, 0.25f, 0.75f), Color::red, 0.1f));
  EXPECT_TRUE(LooksLike(PixelAt(target, 0.75f, 0.25f), Color::green, 0.1f));
  EXPECT_TRUE(LooksLike(PixelAt(target, 0.25f, 0.25f), Color::blue, 0.1f));
  EXPECT_TRUE(LooksLike(video.player->texture()->GetPixel(100, 300), Color::red, 0.1f));

  const float start = Time::unscaledTime();
  ASSERT_TRUE(stage.RunUntil([&] { return video.loops == 2; }));
  EXPECT_EQ(video.prepared, 1);
  EXPECT_TRUE(video.player->isPlaying());
  for (const int64_t frame : video.loopFrames) EXPECT_EQ(frame, 59);
  // Two passes of two seconds on the engine's clock, or more when the decoder is slower than the test's frames.
  EXPECT_GE(Time::unscaledTime() - start, 4.f - TestEngine::kStep);
  // The sound runs on over the loop points. It is decoded as it plays: the test's frames are far faster than real time,
  // so the decoder is given a moment to be ahead again, as it is when frames come in real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  mix.TakeLevels();
  stage.RunFrames(4);
  EXPECT_GT(mix.TakeLevels().both(), 0.1f);

  video.player->Stop();
  stage.RunFrames(4);
  mix.TakeLevels();
  stage.RunFrames(4);
  EXPECT_LT(mix.TakeLevels().both(), 0.001f);
  EXPECT_FALSE(video.player->isPrepared());
}

#ifdef __SANITIZE_THREAD__
constexpr float kSlowdown = 4.f;  // the sanitizer's decoder is slower than real time at 640 x 360
#else
constexpr float kSlowdown = 1.f;
#endif

constexpr float kQuiet = 0.02f;
constexpr float kLoud = 0.1f;

/// Runs frame by frame in real time, as a person would hear it, so that the decoder is ahead of the clock also when
/// the machine is slow; slower under the thread sanitizer, which slows the decoder as well. `heard` is the loudness of
/// the frame's sound, and `time` the player's when it was mixed.
struct Listener {
  Listener() { New<Node>("Ears")->AddComponent<AudioListener>(); }

  /// Gives the player an audio source on its node.
  void Hear(const Ref<VideoPlayer>& heard) {
    player = heard;
    player->node().AddComponent<AudioSource>()->playOnAwake = false;
  }

  void Step() {
    std::this_thread::sleep_for(std::chrono::duration<float>(TestEngine::kStep * kSlowdown));
    engine.RunFrames(1);
    if (player) time = player->time();
    heard = mix.TakeLevels().both();
  }

  /// Steps until `condition` holds, for at most that many frames of the engine.
  bool StepUntil(const std::function<bool()>& condition, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  TestEngine engine;
  MixCapture mix;
  Ref<VideoPlayer> player;
  double time = 0.0;
  float heard = 0.f;
};

TEST(VideoThread, SoundKeepsInStepWithThePicturesThroughPausesAndLoops) {
  // "steps.mp4" is silent for its first second and a tone for its second.
  for (const float speed : {1.f, 2.f}) {
    Listener ears;
    Watched video(TestVideo("steps.mp4"), true);
    ears.Hear(video.player);
    video.player->set_playbackSpeed(speed);
    // Within a frame of the clock, and what the sound may be off by.
    const double near = speed * TestEngine::kStep + 0.1;
    video.player->Play();
    ASSERT_TRUE(ears.engine.RunUntil([&] { return video.player->isPrepared(); }));

    ASSERT_TRUE(ears.StepUntil([&] { return ears.time > 0.5; }));
    video.player->Pause();
    for (int i = 0; i < 20; ++i) ears.Step();
    EXPECT_LT(ears.heard, kQuiet) << speed;
    EXPECT_EQ(video.player->time(), ears.time) << speed;
    video.player->Play();
    ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; })) << speed;
    EXPECT_NEAR(ears.time, 1.0, near) << speed;

    // Paused in the middle of the tone, it goes on from there.
    ASSERT_TRUE(ears.StepUntil([&] { return ears.time > 1.4; }));
    video.player->Pause();
    const double pausedAt = video.player->time();
    ears.Step();
    ears.Step();
    EXPECT_LT(ears.heard, kQuiet) << speed;
    video.player->Play();
    ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; }, 10)) << speed;
    EXPECT_LT(ears.time, pausedAt + near) << speed;

    // Over the loop point, and through the next pass.
    ASSERT_TRUE(ears.StepUntil([&] { return video.loops == 1; })) << speed;
    ASSERT_TRUE(ears.StepUntil([&] { return ears.heard < kQuiet; })) << speed;
    EXPECT_LT(ears.time, near) << speed;
    ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; })) << speed;
    EXPECT_NEAR(ears.time, 1.0, near) << speed;
    EXPECT_EQ(video.loops, 1) << speed;
    EXPECT_TRUE(video.errors.empty());
  }
}

TEST(VideoThread, SoundStopsWithThePlayerAndWhenItIsDestroyedMidStream) {
  Listener ears;
  Watched video(TestVideo("clip.mp4"), true);
  ears.Hear(video.player);
  const auto source = video.player->node().GetComponent<AudioSource>();
  for (int round = 0; round < 2; ++round) {
    video.player->Play();
    ASSERT_TRUE(ears.engine.RunUntil([&] { return video.player->isPrepared(); }));
    ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; }, 30));
    EXPECT_TRUE(source->isPlaying());
    video.player->Stop();
    ears.Step();
    EXPECT_LT(ears.heard, kQuiet);
    EXPECT_FALSE(source->isPlaying());
  }
  video.player->Play();
  ASSERT_TRUE(ears.engine.RunUntil([&] { return video.player->isPrepared(); }));
  ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; }, 30));
  video.player->node().DestroyNow();
  ears.Step();
  ears.Step();
  EXPECT_LT(ears.heard, kQuiet);
  EXPECT_EQ(ears.engine.log.Errors(), "");
}

TEST(VideoThread, AWebVideoIsPreparedAndHeardBeforeItsSoundIsAllFetched) {
  Listener ears;
  TestWebServer server;
  const std::string file = ReadWholeFile(TestVideo("long.mp4"));
  server.Serve("/long.mp4", file);
  server.Inject("/long.mp4", {.stallAfter = std::ssize(file) / 3}, TestWebServer::kAlways);
  Watched video(server.Url("/long.mp4"));
  ears.Hear(video.player);
  video.player->Play();
  ASSERT_TRUE(ears.engine.RunUntil([&] { return video.player->isPrepared(); }));
  ASSERT_TRUE(ears.StepUntil([&] { return ears.heard > kLoud; }, 30));
  EXPECT_LT(server.bytesSent(), std::ssize(file));
  video.player->Stop();
  server.EndStalls();
  EXPECT_TRUE(video.errors.empty());
}

/// A decoder drained over and over, whose drained sound is held until the test says that it has played.
class Drained {
 public:
  explicit Drained(VideoDecoder& decoder) : m_decoder(decoder) {}

  /// Drains what has come since the last drain and, when `tells`, says how much of it all is held, as a player does
  /// once it has handled what it drained.
  void Once(bool tells = true) {
    m_decoder.Drain(messages);
    if (tells) m_decoder.set_soundHeld(Samples() - m_played);
  }
  /// Drains until `done` holds, for as long as a loaded machine may take to get there, and once more a moment later,
  /// which brings what the decoder went on to decode beyond it, if anything.
  void Until(const std::function<bool()>& done, bool tells = true) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (Once(tells); !done() && std::chrono::steady_clock::now() < end; Once(tells)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Once(tells);
  }
  /// The sound drained and held, which has not played.
  double SoundAhead() const { return static_cast<double>(Samples() - m_played) / 44100; }
  bool AnyPicture() const {
    return std::ranges::any_of(messages, [](const VideoMessage& m) { return m.kind == VideoMessage::Kind::Frame; });
  }
  /// The sound held so far has played.
  void Played() {
    m_played = Samples();
    m_decoder.set_soundHeld(0);
  }

  std::vector<VideoMessage> messages;

 private:
  int64_t Samples() const {
    int64_t samples = 0;
    for (const VideoMessage& message : messages) samples += std::ssize(message.sound);
    return samples;
  }

  VideoDecoder& m_decoder;
  int64_t m_played = 0;
};

TEST(VideoThread, TheDecoderKeepsAFewPicturesAndAFractionOfASecondOfSoundAhead) {
  // Two pictures a second: four pictures ahead would be two seconds of sound.
  VideoDecoder decoder(TestVideo("long.mp4"), true, false);
  Drained drained(decoder);
  // Until a picture is out, the sound before it comes whatever its length: here up to the second picture, since the
  // first comes out of the decoder with that one's packet. Once one is out, the sound stops at its share.
  drained.Until([&] { return drained.AnyPicture() && drained.SoundAhead() >= VideoDecoder::kSoundAhead; });
  ASSERT_FALSE(drained.messages.empty());
  EXPECT_EQ(drained.messages[0].kind, VideoMessage::Kind::Opened);
  EXPECT_EQ(drained.messages[0].facts.soundChannels, 1);
  EXPECT_TRUE(drained.AnyPicture());
  EXPECT_GE(drained.SoundAhead(), VideoDecoder::kSoundAhead);
  EXPECT_LT(drained.SoundAhead(), 0.6);

  // While the main thread holds that sound, nothing more comes; once it has played it, more does, up to its share.
  const double held = drained.SoundAhead();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  drained.Once();
  EXPECT_EQ(drained.SoundAhead(), held);
  drained.Played();
  drained.Until([&] { return drained.SoundAhead() >= VideoDecoder::kSoundAhead; });
  EXPECT_GE(drained.SoundAhead(), VideoDecoder::kSoundAhead);
  EXPECT_LT(drained.SoundAhead(), VideoDecoder::kSoundAhead + 0.05);

  // Drained sound counts as held until the main thread says how much it holds: draining is no playing.
  drained.Played();
  drained.Until([&] { return drained.SoundAhead() >= VideoDecoder::kSoundAhead; }, false);
  EXPECT_GE(drained.SoundAhead(), VideoDecoder::kSoundAhead);
  EXPECT_LT(drained.SoundAhead(), VideoDecoder::kSoundAhead + 0.05);
}

TEST(VideoThread, OneThatDoesNotLoopReportsItsEndAndPlaysAgainFromTheStart) {
  TestEngine engine;
  Watched video(TestVideo("silent.mp4"));
  video.player->set_playbackSpeed(4.f);
  video.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return video.player->isPrepared(); }));
  const float start = Time::unscaledTime();
  ASSERT_TRUE(engine.RunUntil([&] { return video.loops == 1; }));
  EXPECT_FALSE(video.player->isPlaying());
  EXPECT_EQ(video.player->frame(), 59);
  EXPECT_GE(Time::unscaledTime() - start, 0.5f - TestEngine::kStep);
  engine.RunFrames(10);
  EXPECT_EQ(video.loops, 1);

  video.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return video.prepared == 2; }));
  EXPECT_EQ(video.player->frame(), 0);
  EXPECT_TRUE(video.player->isPlaying());
  EXPECT_TRUE(video.errors.empty());
}

TEST(VideoThread, BrokenFilesOtherSchemesAndVideosWithoutFramesAreErrors) {
  TestEngine engine;
  const std::string clip = ReadWholeFile(TestVideo("clip.mp4"));
  // The same index over pictures that are all zero.
  std::string blank = clip;
  const size_t pictures = blank.find("mdat") + 4;
  std::fill(blank.begin() + pictures, blank.begin() + blank.find("moov") - 4, '\0');
  // A table of key frames that claims 134 million entries: its reader would take half a gigabyte for it.
  std::string claiming = clip;
  claiming.replace(claiming.find("stss") + 8, 4, "\x08\0\0\x02", 4);
  const std::string cases[] = {
      engine.data.Write("noise.mp4", std::string(5000, '\x5a')),
      engine.data.Write("cut.mp4", clip.substr(0, clip.size() / 3)),
      engine.data.Write("blank.mp4", blank),
      engine.data.Write("claiming.mp4", claiming),
      engine.data / "missing.mp4",
      TestVideo("no_frames.mkv"),
      TestVideo("sound_only.m4a"),
      "ftp://127.0.0.1/clip.mp4",
      "concat:" + TestVideo("clip.mp4") + "|" + TestVideo("clip.mp4"),
      "",
  };
  for (const std::string& url : cases) {
    Watched video(url, true);
    video.player->Play();
    ASSERT_TRUE(engine.RunUntil([&] { return !video.errors.empty(); }, 20.f)) << url;
    engine.RunFrames(3);
    EXPECT_EQ(video.errors.size(), 1u) << url;
    EXPECT_EQ(video.loops, 0) << url;
    EXPECT_FALSE(video.player->isPlaying()) << url;
    EXPECT_EQ(engine.log.Count("cannot be played"), 1) << url;
    engine.log.Clear();
  }
}

/// Opens the pipe for writing and closes it again each second until the test is over, so that a reader blocked on it
/// goes on: without that a test of a reader that should never have opened it would hang rather than fail.
class PipeRelease {
 public:
  explicit PipeRelease(std::string path) : m_path(std::move(path)) {
    EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    m_thread = std::thread([this] {
      std::unique_lock lock(m_mutex);
      while (!m_done.wait_for(lock, std::chrono::seconds(1), [this] { return m_isDone; })) {
        // Opening for both keeps from blocking here; closing it gives the reader its end.
        const int writer = open(m_path.c_str(), O_RDWR | O_NONBLOCK);
        if (writer >= 0) close(writer);
      }
    });
  }
  ~PipeRelease() {
    {
      const std::scoped_lock lock(m_mutex);
      m_isDone = true;
    }
    m_done.notify_all();
    m_thread.join();
  }

 private:
  std::string m_path;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_isDone = false;
  std::thread m_thread;
};

TEST(VideoThread, ALoopingFileThatLosesItsFramesEndsWithAnErrorAndNoFrameWaitsOnIt) {
  TestEngine engine;
  // As when the file is written over while it plays: once the decoder has read the end of its first pass, the file is
  // empty, and going back finds nothing to decode.
  const std::string path = engine.data.Write("cut.mp4", ReadWholeFile(TestVideo("silent.mp4")));
  Watched video(path, true);
  video.player->set_playbackSpeed(8.f);
  video.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return video.player->frame() >= 55; }));
  ASSERT_EQ(video.loops, 0);
  std::filesystem::resize_file(path, 0);
  // The engine's frames run far faster than real time, and the decoder's work takes real time: at most five seconds.
  double longest = 0.0;
  for (const double start = Time::preciseRealtime(); video.errors.empty() && Time::preciseRealtime() < start + 5.0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double before = Time::preciseRealtime();
    engine.RunFrames(1);
    longest = std::max(longest, Time::preciseRealtime() - before);
  }
  EXPECT_EQ(video.errors, std::vector<std::string>{"it has no frames once it goes back"});
  EXPECT_EQ(video.loops, 1);
  EXPECT_LT(longest, 0.05);
}

TEST(VideoThread, AVideoWhoseSoundStartsAfterItsOnlyKeyFrameLoops) {
  TestEngine engine;
  Watched video(TestVideo("late_sound.mkv"), true);
  video.player->set_playbackSpeed(8.f);
  video.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return video.loops == 2 || !video.errors.empty(); }));
  EXPECT_EQ(video.errors, std::vector<std::string>{});
  EXPECT_EQ(video.loopFrames, (std::vector<int64_t>{19, 19}));
}

TEST(VideoThread, OnlyRegularFilesAreOpenedAndStoppingNeverWaitsOnOne) {
  TestEngine engine;
  const PipeRelease pipe(engine.data / "pipe.mp4");
  std::filesystem::create_directories(engine.data / "folder.mp4");
  for (const std::string& url : {engine.data / "pipe.mp4", "file://" + engine.data / "pipe.mp4",
                                 engine.data / "folder.mp4", std::string("/dev/zero")}) {
    Watched stopped(url);
    stopped.player->Play();
    const double before = Time::preciseRealtime();
    stopped.player->Stop();
    EXPECT_LT(Time::preciseRealtime() - before, 0.5) << url;

    Watched video(url, true);
    video.player->Play();
    ASSERT_TRUE(engine.RunUntil([&] { return !video.errors.empty(); }, 5.f)) << url;
    EXPECT_EQ(video.errors[0], "it is not a file") << url;
    EXPECT_EQ(video.prepared, 0) << url;
    engine.log.Clear();
  }
}

TEST(VideoThread, AFrameLargerThanTheBoundIsAnErrorBeforeAnyIsDecoded) {
  TestEngine engine;
  // 16000 x 16000 in a quarter of a megabyte: its pixels alone would take a gigabyte.
  const std::string huge = engine.data.Write("huge.png", BlankPng(16000));
  EXPECT_LT(huge.size(), 2'000'000u);
  Watched stopped(huge);
  stopped.player->Play();
  engine.RunFrames(2);
  double before = Time::preciseRealtime();
  stopped.player->Stop();
  EXPECT_LT(Time::preciseRealtime() - before, 0.3);

  struct Case {
    std::string url;
    int largestFrameSide;
    std::string error;  // empty: it plays
  };
  for (const auto& [url, side, error] : {
           // Its decoder finds the size only as it refuses the picture.
           Case{huge, 0, "its pictures have no size, or one over 4096 on a side"},
           Case{engine.data.Write("wide.png", BlankPng(4097)), 0,
                "its pictures have no size, or one over 4096 on a side"},
           Case{TestVideo("silent.mp4"), 639, "its pictures are 640 x 360, more than 639 on a side"},
           Case{TestVideo("silent.mp4"), 640, ""},
           Case{engine.data.Write("small.png", BlankPng(64)), 0, ""},
       }) {
    VideoPlayer::largestFrameSide = side;
    Watched video(url);
    video.player->Play();
    before = Time::preciseRealtime();
    ASSERT_TRUE(engine.RunUntil([&] { return video.prepared == 1 || !video.errors.empty(); }, 5.f)) << url;
    EXPECT_EQ(video.errors, error.empty() ? std::vector<std::string>() : std::vector{error}) << url << " " << side;
    EXPECT_LT(Time::preciseRealtime() - before, 1.0) << url;
    engine.log.Clear();
  }
  VideoPlayer::largestFrameSide = 0;
}

TEST(VideoThread, PlaysFromTheWebAndStopsAtOnceWhileTheServerStalls) {
  TestEngine engine;
  TestWebServer server;
  server.Serve("/clip.mp4", ReadWholeFile(TestVideo("clip.mp4")));
  Watched video(server.Url("/clip.mp4"));
  video.player->set_playbackSpeed(4.f);
  video.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return video.loops == 1; }));
  EXPECT_EQ(video.prepared, 1);
  EXPECT_TRUE(video.errors.empty());

  Watched missing(server.Url("/missing.mp4"));
  missing.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return !missing.errors.empty(); }));

  server.Inject("/clip.mp4", {.stallAfter = 2000});
  Watched stalled(server.Url("/clip.mp4"));
  stalled.player->Play();
  engine.RunSeconds(0.25f);
  ASSERT_FALSE(stalled.player->isPrepared());
  const double before = Time::preciseRealtime();
  stalled.player->Stop();
  EXPECT_LT(Time::preciseRealtime() - before, 1.0);
  server.EndStalls();
  EXPECT_TRUE(stalled.errors.empty());
}

TEST(VideoThread, PlayOnAwakeWaitsForWhatTheCreatingHooksSet) {
  TestEngine engine;
  const auto node = New<Node>("Video");
  const auto player = node->AddComponent<VideoPlayer>();
  // As a widget's creation hook would, in the same frame: the player must not have tried the empty URL.
  player->set_url(TestVideo("silent.mp4"));
  int errors = 0;
  player->errorReceived().AddListener([&](const Ref<VideoPlayer>&, const std::string&) { ++errors; });
  ASSERT_TRUE(engine.RunUntil([&] { return player->isPrepared(); }));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(errors, 0);

  // Switched off, it closes; on again, it plays again.
  node->SetActive(false);
  EXPECT_FALSE(player->isPrepared());
  node->SetActive(true);
  ASSERT_TRUE(engine.RunUntil([&] { return player->isPlaying() && player->isPrepared(); }));
}

TEST(VideoThread, AClipNamesTheFileInPlaceOfTheUrl) {
  TestEngine engine;
  Watched video("ftp://not.used/when/a/clip/is/chosen.mp4");
  video.player->set_clip(New<VideoClip>(TestVideo("silent.mp4")));
  video.player->set_source(VideoSource::VideoClip);
  video.player->Prepare();
  ASSERT_TRUE(engine.RunUntil([&] { return video.prepared == 1; }));
  EXPECT_FALSE(video.player->isPlaying());
  EXPECT_TRUE(video.errors.empty());
  // Choosing the other source closes the video.
  video.player->set_source(VideoSource::Url);
  EXPECT_FALSE(video.player->isPrepared());
}

TEST(VideoThread, AListenerMayStopOrDestroyThePlayer) {
  TestEngine engine;
  Watched stopped(TestVideo("silent.mp4"));
  stopped.player->prepareCompleted().AddListener([](const Ref<VideoPlayer>& player) { player->Stop(); });
  Watched destroyed(TestVideo("silent.mp4"));
  destroyed.player->prepareCompleted().AddListener([](const Ref<VideoPlayer>& player) { player->node().DestroyNow(); });
  stopped.player->Play();
  destroyed.player->Play();
  ASSERT_TRUE(engine.RunUntil([&] { return stopped.prepared == 1 && destroyed.prepared == 1; }));
  engine.RunFrames(5);
  EXPECT_FALSE(stopped.player->isPrepared());
  EXPECT_FALSE(destroyed.player);
  EXPECT_EQ(engine.log.Errors(), "");
}

TEST(VideoPictures, FillTheTargetByAspectMode) {
  TestStage stage;
  using enum VideoAspectRatio;
  struct Case {
    VideoAspectRatio mode;
    bool coversBottom;  // a 16:9 picture in a square
    bool coversSides;
  };
  for (const auto& [mode, coversBottom, coversSides] :
       {Case{NoScaling, true, true}, Case{FitVertically, true, true}, Case{FitHorizontally, false, true},
        Case{FitInside, false, true}, Case{FitOutside, true, true}, Case{Stretch, true, true}}) {
    Watched video(TestVideo("silent.mp4"));
    const auto target = New<RenderTexture>(64, 64);
    video.player->set_targetTexture(target);
    video.player->set_aspectRatio(mode);
    video.player->Prepare();
    ASSERT_TRUE(stage.RunUntil([&] { return video.player->isPrepared(); }));
    EXPECT_EQ(PixelAt(target, 0.5f, 0.02f).a > 0.5f, coversBottom) << EnumName(mode);
    EXPECT_EQ(PixelAt(target, 0.02f, 0.5f).a > 0.5f, coversSides) << EnumName(mode);
    if (mode == Stretch || mode == FitInside) {
      EXPECT_TRUE(LooksLike(PixelAt(target, 0.25f, 0.6f), Color::red, 0.1f)) << EnumName(mode);
      EXPECT_TRUE(LooksLike(PixelAt(target, 0.75f, 0.4f), Color::green, 0.1f)) << EnumName(mode);
    }
  }
}

TEST(VideoPictures, DrawOnACamerasPlanes) {
  TestStage stage;
  stage.AddSquare(TestStage::MakeMaterial(Color::white), {}, 2.f);
  Watched video(TestVideo("silent.mp4"));
  video.player->set_targetCamera(stage.camera);
  video.player->set_renderMode(VideoRenderMode::CameraFarPlane);
  video.player->Prepare();
  ASSERT_TRUE(stage.RunUntil([&] { return video.player->isPrepared(); }));
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-3, 3, 0}), Color::red, 0.1f));
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::white));

  video.player->set_renderMode(VideoRenderMode::CameraNearPlane);
  video.player->set_targetCameraAlpha(0.5f);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-3, 3, 0}), {0.5f, 0.f, 0.f}, 0.1f));
  EXPECT_TRUE(LooksLike(stage.ColorAt({0.5f, -0.5f, 0}), {0.5f, 1.f, 0.5f}, 0.1f));

  video.player->set_renderMode(VideoRenderMode::APIOnly);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-3, 3, 0}), Color::black));
}

TEST(VideoUrls, OnlyFilesAndTheWebAreOpened) {
  for (const auto& [url, scheme] : {std::pair("clips/intro.mp4", "file"),
                                    {"/data/intro.mp4", "file"},
                                    {"file:///data/intro.mp4", "file"},
                                    {"HTTP://host/intro.mp4", "http"},
                                    {"https://host/intro.mp4", "https"},
                                    {"ftp://host/intro.mp4", ""},
                                    {"concat:a.mp4|b.mp4", ""},
                                    {"rtmp://host/live", ""},
                                    {"", ""}}) {
    EXPECT_EQ(VideoDecoder::SchemeOf(url), scheme) << url;
  }
}

}  // namespace
}  // namespace Engine
