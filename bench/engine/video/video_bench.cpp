#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/video/video_player.h"
#include "support/allocations.h"
#include "support/test_engine.h"
#include "support/test_videos.h"

namespace Engine {
namespace {

/// The main thread's share of a frame that shows a new picture of a 640 x 360 video at 30 frames a second: taking it
/// from the queue, filling the texture, uploading it and drawing it into a render texture of its size. Google
/// Benchmark's CPU time is that of the calling thread alone, so the decoding thread does not count; it is given time
/// to keep ahead between frames. The frame without a video is the engine's own cost, to subtract. With sound, the
/// frame also hands the sound decoded for it to its audio source, and mixes it.
void VideoFrame(benchmark::State& state, bool withVideo, bool withSound) {
  TestEngine engine(Options::Display::Offscreen, 640, 360);
  Ref<VideoPlayer> player;
  if (withVideo) {
    player = New<Node>("Video")->AddComponent<VideoPlayer>();
    player->set_url(TestVideo(withSound ? "clip.mp4" : "silent.mp4"));
    player->set_isLooping(true);
    if (withSound) {
      New<Node>("Ears")->AddComponent<AudioListener>();
      player->node().AddComponent<AudioSource>()->playOnAwake = false;
    } else {
      player->set_audioOutputMode(VideoAudioOutputMode::None);
    }
    player->set_targetTexture(New<RenderTexture>(640, 360));
    // The engine's frames are 1/32 s; at this speed each one has a new picture due.
    player->set_playbackSpeed(32.f / 30.f);
    if (!engine.RunUntil([&] { return player->isPrepared(); })) state.SkipWithError("The video did not open.");
  }
  engine.RunFrames(3);
  int64_t pictures = 0;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      state.PauseTiming();
      const int64_t before = player ? player->frame() : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      state.ResumeTiming();
      engine.RunFrames();
      if (player) pictures += player->frame() != before;
    }
  }
  state.counters["pictures"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(VideoFrame, empty, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VideoFrame, playing, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VideoFrame, playing_with_sound, true, true)->Unit(benchmark::kMillisecond);

/// A looping file emptied while it plays, as when it is written over: once the decoder has read the end of its first
/// pass, going back finds nothing. The time is the real time from then until the error, in which the main thread runs
/// its frames one after another; `longest_ms` is the longest of those frames, and `loops` the loop points it reached.
/// A clip ten times as long shows that neither grows with the file.
void EmptiedLoop(benchmark::State& state, const char* clip, int64_t frames) {
  TestEngine engine;
  const std::string bytes = ReadWholeFile(TestVideo(clip));
  double longest = 0.0;
  int loops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = engine.data.Write("emptied.mp4", bytes);
    const auto player = New<Node>("Video")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->set_url(path);
    player->set_isLooping(true);
    player->set_playbackSpeed(8.f);
    bool failed = false;
    player->errorReceived().AddListener([&](const Ref<VideoPlayer>&, const std::string&) { failed = true; });
    player->loopPointReached().AddListener([&](const Ref<VideoPlayer>&) { ++loops; });
    player->Play();
    if (!engine.RunUntil([&] { return player->frame() >= frames - 5; }, 600.f)) state.SkipWithError("It did not play.");
    std::filesystem::resize_file(path, 0);
    state.ResumeTiming();
    const double start = Time::preciseRealtime();
    while (!failed && Time::preciseRealtime() < start + 10.0) {
      const double before = Time::preciseRealtime();
      engine.RunFrames(1);
      longest = std::max(longest, Time::preciseRealtime() - before);
    }
    state.PauseTiming();
    if (!failed) state.SkipWithError("The emptied file did not end with an error.");
    player->node().DestroyNow();
    state.ResumeTiming();
  }
  state.counters["longest_ms"] = longest * 1000.0;
  state.counters["loops"] = benchmark::Counter(loops, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(EmptiedLoop, two_seconds, "silent.mp4", 60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(EmptiedLoop, twenty_seconds, "silent_ten.mp4", 600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
}  // namespace Engine
