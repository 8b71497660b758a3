#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "app/client.h"
#include "base/math/random.h"
#include "base/thread_time.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/pipeline/render_stats.h"
#include "script/lua_manager.h"
#include "server/packet.h"
#include "support/allocations.h"
#include "support/program.h"
#include "support/test_engine.h"
#include "support/test_game_server.h"
#include "support/test_web_server.h"

namespace {

using Sample::Message;
using Sample::Packet;
using Id = uint64_t;

constexpr Id kPlayer = 1;
constexpr uint8_t kPlayerKind = 1, kMeadow = 1;
constexpr int kColumns = 20, kRows = 15, kCasters = 50;
constexpr int32_t kFullHealth = 100;
constexpr float kSpacing = 1.2f;
constexpr int kWarmFrames = 300, kMeasuredFrames = 1000, kDrawnFrames = 100;
/// The fight repeats: every this many frames the server starts its draws from the same seed again and heals everyone,
/// so that each round of it sends the same packets.
constexpr int kFightFrames = kMeasuredFrames;
constexpr unsigned kFightSeed = 14;

/// The sample's own player and 299 others on a grid in front of it, as the sample's server would announce them. The
/// first 50 after the player are armed, and cast.
struct Crowd {
  struct Member {
    Id id;
    float x, z;
  };

  /// The player stands in front of the middle of the grid, whose first cell stays empty.
  Crowd() {
    members.push_back({kPlayer, -1.f, -10.f});
    for (int cell = 1; cell < kRows * kColumns; ++cell) {
      const int row = cell / kColumns, column = cell % kColumns;
      members.push_back({1000 + members.size(), -1.f + (column - kColumns / 2) * kSpacing, -8.f + row * kSpacing});
    }
    health.assign(members.size(), kFullHealth);
  }

  /// Starts the fight's round again: the same draws, everyone at full health. The client's own draws (its idle
  /// times, its scattered effects) are made on this thread too, and start again with them, so that each round plays
  /// the same on both sides.
  void StartRound() {
    random.seed(kFightSeed);
    Engine::Random::InitState(static_cast<int>(kFightSeed));
    health.assign(members.size(), kFullHealth);
  }

  std::vector<Member> members;
  /// By member, as the server keeps it.
  std::vector<int32_t> health;
  std::mt19937 random{kFightSeed};
  int frame = 0;
};

/// How hard the casters hit: not at all, as when the crowd was first measured, or as in a fight, where every hit
/// shows its damage over the victim and shortens its health bar.
enum class Hits { Harmless, Wounding };

/// The game server's side of one frame, made on the client's main thread: a few walkers get a new path, and every
/// caster casts about every 2 seconds, with its hit announced too. A wounding hit takes 5 to 30 health; one that would
/// fell its victim heals it to full instead, so that nobody dies and the crowd stays the same.
std::vector<Packet> FramePackets(Crowd& crowd, Hits hits) {
  if (crowd.frame++ % kFightFrames == 0) crowd.StartRound();
  std::mt19937& random = crowd.random;
  std::vector<Packet> packets;
  std::uniform_real_distribution<float> offset(-2.f, 2.f);
  std::uniform_int_distribution<size_t> walker(1 + kCasters, crowd.members.size() - 1);
  for (int i = 0; i < 10; ++i) {
    const Crowd::Member& member = crowd.members[walker(random)];
    Packet& move = packets.emplace_back(Message::Move, member.id, uint8_t{2});
    for (int point = 0; point < 2; ++point) {
      move.Write(member.x + offset(random));
      move.Write(member.z + offset(random));
    }
  }
  std::uniform_int_distribution<size_t> anyone(0, crowd.members.size() - 1);
  std::uniform_int_distribution<int> skill(1, 3);
  std::uniform_int_distribution<int32_t> wound(5, 30);
  std::bernoulli_distribution casts(1.0 / 64);
  for (int i = 1; i <= kCasters; ++i) {
    if (!casts(random)) continue;
    const Id attacker = crowd.members[i].id;
    const size_t victim = anyone(random);
    const int32_t chosen = skill(random);
    const int32_t damage = hits == Hits::Wounding ? wound(random) : 0;
    int32_t& health = crowd.health[victim];
    health = health > damage ? health - damage : kFullHealth;
    packets.emplace_back(Message::Cast, attacker, chosen, crowd.members[victim].id);
    packets.emplace_back(Message::Hurt, attacker, chosen, crowd.members[victim].id, damage, health);
  }
  return packets;
}

int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

/// The sample game, packed at build time, served by a web server and by a scripted game server over loopback.
class SampleClient : public TestEngine {
 public:
  /// The player's name is given, as a launcher gives it, so that the game logs in without its login screen.
  explicit SampleClient(Engine::Options::Display display) : TestEngine(display, 1334, 750, {"name$Wayfarer"}) {
    const std::filesystem::path build = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
    web.ServeFolder((build / "sample/served").string());
    std::filesystem::copy(build / "sample/app", appFiles.path(), std::filesystem::copy_options::recursive);
    std::ofstream(appFiles / "AppFiles/GameConfig.txt", std::ios::app)
        << "APK_CONFIG_URL=" << web.Url("/") << "\r\nGAME_PORT=" << game.port() << "\r\n";
    Client::Start();
  }

  /// Runs frames until the whole crowd stands in the scene, each with its body: the instantiation pool makes the bodies
  /// one a frame, and a crowd still arriving is no warm scene.
  bool Gather() {
    const auto count =
        Lua("return function() local n = 0 for _, thing in pairs(require('world').things) do "
            "n = n + (thing.object.MainBody and 1 or 0) end return n end");
    const auto bodies = count.As<Delegate<int()>>();
    return RunUntil([&] { return peer.load() && bodies() >= static_cast<int>(crowd.members.size()); }, 240.f);
  }

  Any Lua(std::string_view source) { return LuaManager::Instance().luaEnv()->DoString(source); }
  /// Sends a frame's packets, and gives the client's network thread a moment to take them in, so that each frame
  /// handles its own.
  void Send(const std::vector<Packet>& packets) {
    for (const Packet& packet : packets) peer.load()->Write(peer.load()->Frame(packet.bytes()));
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

  Crowd crowd;
  TestWebServer web;
  std::atomic<GamePeer*> peer{nullptr};
  /// Answers the login and the arrival, then hands the connection to the frames and reads until the client is gone.
  TestGameServer game{[this](GamePeer& connection) {
    connection.Write(connection.Handshake());
    while (const auto packet = connection.ReadPacket()) {
      if (packet->size() < 2) continue;
      const auto message =
          static_cast<Message>(static_cast<uint8_t>((*packet)[0]) << 8 | static_cast<uint8_t>((*packet)[1]));
      if (message == Message::LogIn) {
        connection.Write(connection.Frame(Packet(Message::LogIn, kPlayer).bytes()));
        connection.Write(connection.Frame(Packet(Message::EnterScene, kMeadow).bytes()));
      } else if (message == Message::EnterScene && !peer) {
        for (const Crowd::Member& member : crowd.members) {
          const std::string name = member.id == kPlayer ? "Wayfarer" : fmt::format("Walker {}", member.id);
          connection.Write(
              connection.Frame(Packet(Message::Appear, member.id, kPlayerKind, name, member.x, member.z, 0.f,
                                      kFullHealth, uint8_t{0}, member.id > 1000 && member.id <= 1000 + kCasters)
                                   .bytes()));
        }
        peer = &connection;
      }
    }
    peer = nullptr;
  }};
};

/// Apart, so that a profiler can count the measured frames alone: `--toggle-collect='*MeasuredFrame*'`.
[[gnu::noinline]] void MeasuredFrame(Engine::Runtime& runtime) { runtime.RunFrame(); }

/// What one run of the crowd gives: the time of each measured frame, its counters, and what went wrong.
struct Run {
  std::vector<double> times;
  std::map<std::string, double> counters;
  std::string error;
};

/// The sample's client with 300 players in view, 50 of them casting, driven by packets through the sample's Lua. The
/// first frames load the models and effects, and are not measured. Headless, warm means two whole rounds of the fight:
/// the first takes the client from a calm meadow into the fight, and the second is one whole turn of the fight as it
/// then repeats, its peaks of effects at once included, which a warm-up into a fight that never repeats meets only
/// later. The measured frames are the third round, and meet nothing that the client has not met before.
Run RunCrowd(Engine::Options::Display display, Hits hits, int warmFrames, int frames) {
  Run run;
  SampleClient client(display);
  if (!client.Gather()) return {.error = "the crowd did not arrive"};
  // The skills' effects and the damage numbers are counted while warming up, to show that the casts and hits take.
  client.Lua(R"(
    crowdEffects, crowdNumbers = 0, 0
    local play, show
    play = Bridge.Patch(Effect.EffectController, "PlayEffect2", function(...)
      crowdEffects = crowdEffects + 1
      return play(...)
    end)
    show = Bridge.Patch(UI.UICtrl.FloatNum.FNumCtrl, "Play", function(...)
      crowdNumbers = crowdNumbers + 1
      return show(...)
    end))");
  for (int i = 0; i < warmFrames; ++i) {
    client.Send(FramePackets(client.crowd, hits));
    client.RunFrames();
  }
  run.counters["effects"] = client.Lua("return crowdEffects").As<int>();
  run.counters["numbers"] = client.Lua("return crowdNumbers").As<int>();
  client.Lua(R"(
    Bridge.Patch(Effect.EffectController, "PlayEffect2", nil)
    Bridge.Patch(UI.UICtrl.FloatNum.FNumCtrl, "Play", nil))");

  int64_t allocations = 0, draws = 0;
  double processorTime = 0;
  run.times.reserve(frames);
  // What each measured frame took and what Lua's heap did meanwhile: a frame whose heap shrank swept it.
  const char* frameLogPath = std::getenv("WAYFARER_FRAME_LOG");
  std::vector<std::array<int64_t, 4>> heaps;
  if (frameLogPath) heaps.reserve(frames);
  const Ref<LuaEnv> lua = LuaManager::Instance().luaEnv();
  for (int i = 0; i < frames; ++i) {
    client.Send(FramePackets(client.crowd, hits));
    const int64_t heapBefore = frameLogPath ? lua->memory() : 0;
    TraceAllocations(true);
    const int64_t before = AllocationsSoFar();
    const double processorStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    MeasuredFrame(client.runtime);
    run.times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const double processorSpent = ThreadSeconds() - processorStart;
    processorTime += processorSpent;
    const int64_t made = AllocationsSoFar() - before;
    allocations += made;
    TraceAllocations(false);
    if (frameLogPath) heaps.push_back({heapBefore, lua->memory(), made, static_cast<int64_t>(processorSpent * 1e6)});
    draws += Engine::RenderStats::drawCalls();
  }
  if (frameLogPath) {
    std::ofstream log(frameLogPath);
    log << "frame ms cpu_ms lua_kib lua_change_kib allocations\n";
    for (int i = 0; i < frames; ++i) {
      log << fmt::format("{} {:.3f} {:.3f} {} {} {}\n", i, run.times[i] * 1e3, heaps[i][3] * 1e-3, heaps[i][1] / 1024,
                         (heaps[i][1] - heaps[i][0]) / 1024, heaps[i][2]);
    }
  }
  WriteAllocationTraces();
  run.counters["allocations"] = static_cast<double>(allocations) / frames;
  // The main thread's alone: on a full machine the wall time mostly tells how long the frame waited for its core.
  run.counters["cpu_ms"] = processorTime / frames * 1e3;
  // Without a context nothing is drawn, and there is no draw to count.
  if (display != Engine::Options::Display::None) run.counters["draws"] = static_cast<double>(draws) / frames;
  run.counters["peak_MiB"] = static_cast<double>(PeakResidentBytes()) / (1 << 20);
  // After the peak, which the picture's encoding would raise.
  if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS"); folder && display != Engine::Options::Display::None) {
    Engine::Graphics::SaveScreenshot(std::string(folder) + "/crowd.png");
  }
  run.counters["bodies"] = client
                               .Lua(
                                   "local n = 0 for _, thing in pairs(require('world').things) do "
                                   "n = n + (thing.object.MainBody and 1 or 0) end return n")
                               .As<int>();
  if (run.counters["bodies"] != static_cast<double>(client.crowd.members.size())) run.error += "a body is missing\n";
  if (run.counters["effects"] == 0) run.error += "no skill was cast\n";
  if ((run.counters["numbers"] > 0) != (hits == Hits::Wounding)) run.error += "the damage numbers were not as hit\n";
  for (const LogCapture::Entry& entry : client.log.entries()) {
    // The unpacker reports every success as an error.
    const bool failed = entry.type != Engine::LogType::Log && entry.type != Engine::LogType::Warning;
    if (failed && !entry.message.ends_with("Lua bytes decompressed")) run.error += entry.message + '\n';
  }
  return run;
}

/// A process can make only one client, so each run has one of its own. Its figures come back as lines of text.
Run RunCrowdInChild(Engine::Options::Display display, Hits hits, int warmFrames, int frames) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {.error = "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe[0]);
    const Run run = RunCrowd(display, hits, warmFrames, frames);
    std::string text;
    for (const double time : run.times) text += fmt::format("time {}\n", time);
    for (const auto& [name, value] : run.counters) text += fmt::format("{} {}\n", name, value);
    if (!run.error.empty()) text += "error " + run.error.substr(0, 400);
    for (size_t written = 0; written < text.size();) {
      const ssize_t count = write(pipe[1], text.data() + written, text.size() - written);
      if (count <= 0) break;
      written += count;
    }
    std::_Exit(0);
  }
  close(pipe[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = read(pipe[0], buffer, sizeof(buffer))) > 0;) text.append(buffer, count);
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);

  Run run;
  std::istringstream lines(text);
  for (std::string name; lines >> name;) {
    if (name == "error") {
      std::getline(lines, run.error, '\0');
    } else {
      double value;
      lines >> value;
      name == "time" ? run.times.push_back(value) : void(run.counters[name] = value);
    }
  }
  if (run.error.empty() && std::ssize(run.times) != frames) run.error = fmt::format("the client ended with {}", status);
  return run;
}

/// One iteration is one frame. `headless` has no display: the whole frame runs, culling, the renderers' hooks and the
/// sorting of the draws included, but not the painting, which is made of the driver's calls. `drawn` paints too,
/// offscreen with the software driver. Every player has its name plate and health bar; in `headlessHarmless` the hits
/// take nothing, so no damage number shows and the bars stay full, as in the crowd's first measurements.
void CrowdOf300With50Casting(benchmark::State& state, Engine::Options::Display display, Hits hits) {
  // Painted, whole rounds would take many minutes: the drawn frames come from the first round, after its start.
  const int warmFrames = display == Engine::Options::Display::None ? 2 * kFightFrames : kWarmFrames;
  Run run = RunCrowdInChild(display, hits, warmFrames, static_cast<int>(state.max_iterations));
  if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
  size_t frame = 0;
  for (auto _ : state) state.SetIterationTime(run.times[frame++]);
  std::ranges::sort(run.times);
  state.counters["p99_ms"] = run.times[run.times.size() * 99 / 100] * 1e3;
  state.counters["max_ms"] = run.times.back() * 1e3;
  for (const auto& [name, value] : run.counters) state.counters[name] = value;
}
BENCHMARK_CAPTURE(CrowdOf300With50Casting, headless, Engine::Options::Display::None, Hits::Wounding)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrowdOf300With50Casting, headlessHarmless, Engine::Options::Display::None, Hits::Harmless)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrowdOf300With50Casting, drawn, Engine::Options::Display::Offscreen, Hits::Wounding)
    ->Iterations(kDrawnFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
