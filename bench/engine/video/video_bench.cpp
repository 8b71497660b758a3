#include <benchmark/benchmark.h>

#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/scene/node.h"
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

}  // namespace
}  // namespace Engine
