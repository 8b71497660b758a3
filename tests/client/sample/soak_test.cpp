#include <gmock/gmock.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/client.h"
#include "base/object.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/input/input.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "script/lua_manager.h"
#include "support/program.h"
#include "support/test_engine.h"
#include "support/test_input.h"

namespace {

using Engine::KeyCode;

/// What the process holds at the end of a round.
struct Level {
  int frame;
  int64_t objects;
  size_t resident;  ///< bytes
  size_t heap;      ///< bytes that malloc has handed out and not had back; 0 where a sanitizer replaces it
};

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Growth(double first, double last) { return first > 0 ? (last - first) / first : 0; }

/// The sample game, played in this process against its two servers for round after round: the meadow's story, every
/// panel opened and closed, a fight in the meadow, the gate, a fight in the ruins, and back through the gate on the
/// steed. The server brings the slain boars back on every arrival, and every scene change clears and creates the
/// world's objects anew, so what one round leaves behind, the next one adds to.
class SoakThread : public testing::Test, public TestEngine {
 protected:
  static constexpr const char* kArrivals = "Wayfarer enters scene";

  /// The game argument log$debug shows the steps of the screens and stories that the rounds check.
  SoakThread() : TestEngine(Engine::Options::Display::None, 256, 256, {"log$debug"}) {
    const std::filesystem::path build = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
    const int files = StartServer(fmt::format("files {}", (build / "sample/served").string()), "files.log");
    const int game = StartServer("game", "game.log");
    std::filesystem::copy(build / "sample/app", appFiles.path(), std::filesystem::copy_options::recursive);
    std::ofstream(appFiles / "AppFiles/GameConfig.txt", std::ios::app)
        << fmt::format("APK_CONFIG_URL=http://127.0.0.1:{}/\r\nGAME_PORT={}\r\n", files, game);
    // A player who has been through the first run's tutorial, whose mask would take the taps on the panels' buttons.
    data.Write("Data/config/config.txt", "tutorial.done=1\r\n");
    Client::Start();
  }
  ~SoakThread() override {
    for (const int server : m_servers) kill(server, SIGTERM);
  }

  /// Plays until the server has seen that many arrivals, the player stands in the scene and the loading screen has
  /// gone, from when the world's keys act.
  void AwaitArrival(int arrivals, float realSeconds) {
    ASSERT_TRUE(RunUntil(
        [&] { return ServerSaid(kArrivals) >= arrivals && PlayerIsThere() && !ScreenShown("loading"); }, realSeconds))
        << "arrival " << arrivals << " did not come\n"
        << ServerLog() << log.Errors();
  }

  /// Takes the name that the login screen suggests, with Enter, once the screen is up. While its field has the
  /// keyboard, keys are typing and the game's key shortcuts hear nothing.
  void LogIn() {
    ASSERT_TRUE(RunUntil([&] { return LoginShown(); }, 300)) << "no login screen\n" << log.Errors();
    Play(0.5f);  // the screen comes from its bundle in a frame or two
    EXPECT_TRUE(Engine::Input::isTyping());
    Hold(KeyCode::Return, 0.1f);
    EXPECT_FALSE(Engine::Input::isTyping());
  }

  /// One round from the meadow to the ruins and back. Ends where it began, in the meadow.
  void PlayRound() {
    const int arrivals = ServerSaid(kArrivals);
    PlayTheMeadowsStory();
    OpenAndCloseEveryPanel();
    if (HasFatalFailure()) return;
    Hold(KeyCode::W, 2);
    for (int i = 0; i < 4; ++i) Cast(KeyCode::Alpha1, 1.6f);  // the boar beside the road
    WalkThroughTheGate(arrivals + 1);
    SkipTheStory();

    Hold(KeyCode::W, 2);
    Cast(KeyCode::Alpha3, 1);  // the two nearest boars
    Cast(KeyCode::Alpha2, 1);
    for (int i = 0; i < 3; ++i) Cast(KeyCode::Alpha1, 1);
    Cast(KeyCode::R, 3);  // on the steed, and through the gate on it
    WalkThroughTheGate(arrivals + 2);
    Play(4);  // the last bodies go
    Settle();
  }

  /// Runs the Lua collector, so that what the scripts no longer hold is gone, and measures. The resident set counts
  /// only pages in use: malloc gives back what it keeps free.
  Level Measure() {
    LuaManager::Instance().DoString("collectgarbage('collect')");
    RunFrames(2);
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {Engine::Time::frameCount(), Object::liveObjects(), ResidentBytes(), heap.uordblks + heap.hblkhd};
  }

  /// Plays at least that many rounds, and on until the frame count has been reached. Checks the last round against the
  /// first: the share by which its live objects may differ, and a twentieth for its heap.
  void Soak(size_t rounds, int frames, double allowance) {
    LogIn();
    AwaitArrival(1, 300);
    std::vector<Level> levels;
    const double start = Engine::Time::preciseRealtime();
    do {
      PlayRound();
      if (HasFatalFailure()) return;
      levels.push_back(Measure());
      const Level& level = levels.back();
      std::printf("round %zu (%.0f s): frame %d, %lld objects, %.1f MiB resident, %.1f MiB heap\n", levels.size(),
                  Engine::Time::preciseRealtime() - start, level.frame, static_cast<long long>(level.objects),
                  level.resident / 1048576., level.heap / 1048576.);
      std::fflush(stdout);
    } while (levels.size() < rounds || levels.back().frame < frames);

    const Level &first = levels.front(), &last = levels.back();
    EXPECT_LE(std::abs(Growth(first.objects, last.objects)), allowance);
    EXPECT_LE(Growth(first.heap, last.heap), 0.05);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A sanitizer's own books grow with every allocation, freed or not. Without one the resident set still swings by
    // a tenth from round to round with the loaders' buffers and the threads' stacks, while the heap stays level: it
    // catches only a gross growth, and the heap the rest.
    EXPECT_LE(Growth(first.resident, last.resident), 0.25);
#endif
    EXPECT_GE(ServerSaid("Wayfarer slays Boar"), static_cast<int>(levels.size())) << "a boar falls in every round";
    // The unpacker logs that line as an error in a healthy run too.
    EXPECT_EQ(Text::Replace(log.Errors(), "____________AsynUncompressBase.ThreadRun, Lua bytes decompressed\n", ""),
              "");
  }

 protected:
  /// Starts sample-server with the arguments and gives its port. Its output goes to the file, in the data folder.
  int StartServer(const std::string& arguments, const std::string& output) {
    const std::string file = data / output;
    const ShellResult start =
        RunShell(fmt::format("{} {} >{} 2>&1 & echo $!", ProgramPath("sample-server"), arguments, file));
    m_servers.push_back(Text::Parse<int>(Text::Trim(start.output)));
    for (int tries = 0; tries < 200; ++tries) {
      std::string word;
      int port = 0;
      if (std::ifstream(file) >> word >> port && port > 0) return port;
      usleep(50'000);
    }
    ADD_FAILURE() << "sample-server " << arguments << " gives no port";
    return 0;
  }

  std::string ServerLog() const {
    std::stringstream text;
    text << std::ifstream(data / "game.log").rdbuf();
    return text.str();
  }
  int ServerSaid(std::string_view line) const { return static_cast<int>(Text::Split(ServerLog(), line).size()) - 1; }
  bool LoginShown() {
    return LuaManager::Instance()
        .luaEnv()
        ->DoString("return package.loaded.login ~= nil and require('screens').isOpen('login')")
        .As<bool>();
  }
  bool PlayerIsThere() {
    return LuaManager::Instance().luaEnv()->DoString("return require('player').thing() ~= nil").As<bool>();
  }

  void Hold(KeyCode key, float seconds) {
    TestInput::KeyDown(key);
    Play(seconds);
    TestInput::KeyUp(key);
    RunFrames(1);
  }
  /// Frames for that much game time, paced as RunUntil paces them, so that the servers and the loading threads keep up.
  void Play(float seconds) {
    int frames = static_cast<int>(std::ceil(seconds / kStep));
    ASSERT_TRUE(RunUntil([&] { return frames-- == 0; }, 60));
  }
  /// A second of real time for loads and answers to come in, so that every round is measured at the same point.
  void Settle() {
    const double until = Engine::Time::preciseRealtime() + 1;
    RunUntil([&] { return Engine::Time::preciseRealtime() > until; });
  }

  /// The ruins' story, which the first arrival after logging in plays, is skipped as soon as it lets itself be.
  void SkipTheStory() {
    // An arrival's story starts as its loading screen goes, which may be a while after the player is there.
    ASSERT_TRUE(RunUntil([&] { return !ScreenShown("loading"); }, 60)) << "the loading screen stayed";
    RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return !Story("busy") || Story("skippable"); }, 60));
    if (!Story("busy")) return;
    LuaManager::Instance().DoString("require('story').skip()");
    ASSERT_TRUE(RunUntil([&] { return !Story("busy"); }, 60)) << "the skipped story did not end";
  }

  bool Story(const char* question) {
    return LuaManager::Instance().luaEnv()->DoString(fmt::format("return require('story').{}()", question)).As<bool>();
  }

  /// T asks the elder for the meadow's story, which plays to its end.
  void PlayTheMeadowsStory() {
    const int stops = log.Count("StoryStop\tintro");
    Hold(KeyCode::T, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return Story("busy"); }, 30)) << "the story did not start\n" << log.Errors();
    ASSERT_TRUE(RunUntil([&] { return !Story("busy"); }, 120)) << "the story did not end\n" << log.Errors();
    EXPECT_EQ(log.Count("StoryStop\tintro"), stops + 1);
  }

  bool ScreenShown(const std::string& name) {
    return LuaManager::Instance()
               .luaEnv()
               ->DoString(fmt::format("return require('screens').isOpen('{}')", name))
               .As<bool>() &&
           Engine::Node::Find(name);
  }
  /// Until the screen's panel is there, or gone.
  void AwaitScreen(const std::string& name, bool shown) {
    ASSERT_TRUE(RunUntil([&] { return ScreenShown(name) == shown; }, 30))
        << name << (shown ? " did not open\n" : " did not close\n") << log.Errors();
  }
  /// A tap on the middle of the button at that path in the screen's panel.
  void TapButton(const std::string& screen, const std::string& path) {
    const Ref<Engine::Node> button = Engine::Node::Find(screen)->FindChild(path);
    ASSERT_TRUE(button) << path << " in " << screen;
    const Ref<Engine::Graphic> face = button->GetComponent<Engine::Graphic>();
    ASSERT_TRUE(face) << path << " in " << screen;
    const std::vector<Vector3> corners = button->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const Vector2 middle(face->canvas()->worldCamera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    TestInput::Tap(middle);
    RunFrames(2);
  }

  /// Each of the game's screens by its key, and closed by its key or its button; the debug window by F1, twice; and
  /// Escape's question, answered no.
  void OpenAndCloseEveryPanel() {
    for (const auto& [key, screen] :
         {std::pair{KeyCode::I, "bag"}, std::pair{KeyCode::P, "notice"}, std::pair{KeyCode::O, "settings"}}) {
      Hold(key, 0.1f);
      AwaitScreen(screen, true);
      Play(0.5f);
      Hold(key, 0.1f);
      AwaitScreen(screen, false);
    }
    Hold(KeyCode::Return, 0.1f);
    AwaitScreen("chat", true);
    Play(0.5f);
    EXPECT_TRUE(Engine::Input::isTyping());
    TapButton("chat", "Frame/Close");
    AwaitScreen("chat", false);
    EXPECT_FALSE(Engine::Input::isTyping());

    const int shown = log.Count("Debug window\ttrue"), hidden = log.Count("Debug window\tfalse");
    Hold(KeyCode::F1, 0.5f);
    Hold(KeyCode::F1, 0.1f);
    EXPECT_EQ(log.Count("Debug window\ttrue"), shown + 1);
    EXPECT_EQ(log.Count("Debug window\tfalse"), hidden + 1);

    const int answers = log.Count("Answered\tQuit the game?\tno");
    Hold(KeyCode::Escape, 0.1f);
    AwaitScreen("msgbox", true);
    TapButton("msgbox", "Frame/No");
    AwaitScreen("msgbox", false);
    EXPECT_EQ(log.Count("Answered\tQuit the game?\tno"), answers + 1);
  }

  /// Presses a key, and waits for a skill's cooldown.
  void Cast(KeyCode key, float seconds) { Hold(key, 0.1f), Play(seconds); }
  /// As a click on the gate does.
  void WalkThroughTheGate(int arrivals) {
    LuaManager::Instance().DoString(R"lua(
      local world, events = require "world", require "events"
      for _, thing in pairs(world.things) do
        if thing.kind == "gate" then
          events.post("ClickObject", LocalPlayerInput.SetClickData(ECursorLevel.SceneObject, thing.object, nil))
        end
      end)lua");
    AwaitArrival(arrivals, 120);
  }

 private:
  std::vector<int> m_servers;
};

// A leak of a timer and its callback for every hit took 1.5 % a round, 3 % over the two rounds after the first.
// Slowed by a sanitizer, the first round ends before some pools have grown to their size, so there a leak has to be
// gross to show, and the release build finds the small ones; on a busy machine its pools still grew by up to 1.13 %.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kShortRoundsAllowance = 0.05;
#else
constexpr double kShortRoundsAllowance = 0.02;
#endif
TEST_F(SoakThread, ShortRoundsLeaveNoObjectsOrMemoryBehind) { Soak(3, 0, kShortRoundsAllowance); }

/// Twenty thousand frames, for a run by hand: WAYFARER_SOAK=1 turns it on.
TEST_F(SoakThread, LongRoundsLeaveNoObjectsOrMemoryBehind) {
  if (!std::getenv("WAYFARER_SOAK")) GTEST_SKIP() << "set WAYFARER_SOAK=1 to run it";
  Soak(2, 20'000, 0.05);
}

}  // namespace

namespace {

/// The sample game played in this process, as above, for a walk of the local player.
class SampleWalk : public SoakThread {
 protected:
  /// Logs in, waits for the meadow, and from then on keeps what the line at the top of the screen is given to say.
  void ArriveListening() {
    LogIn();
    AwaitArrival(1, 300);
    LuaManager::Instance().DoString(R"lua(
      said = {}
      require("events").on("net.Say", function(text) table.insert(said, text) end))lua");
  }
  /// What the line at the top of the screen has been given to say, since the last `said = {}`.
  std::string Said() {
    return LuaManager::Instance().luaEnv()->DoString("return table.concat(said, '|')").As<std::string>();
  }
};

/// A click on a glade that the crowns round it shut off walks the player up to the crowns. A click there again finds no
/// walk that leads nearer, and the line at the top says so, where nothing happened and nothing was said.
TEST_F(SampleWalk, AClickWhereNoWalkLeadsNearerSaysSoOnTheLineAtTheTop) {
  ArriveListening();
  LuaManager::Instance().DoString(R"lua(
    local events, player, V = require "events", require "player", Engine.Vector3
    player.thing().object:SetPositionXYZ(-14.75, PhysicsUtil.GetGroundHeight(V(-14.75, 0, -24.75)), -24.75)
    function clickTheGlade()
      local glade = V(-19.25, 0, -25.25)
      glade.y = PhysicsUtil.GetGroundHeight(glade)
      events.post("ClickObject", LocalPlayerInput.SetClickData(ECursorLevel.Scene, glade, nil))
    end)lua");
  Play(0.5f);
  LuaManager::Instance().DoString("clickTheGlade()");
  Play(5);
  EXPECT_EQ(Said(), "") << "it walked as near as it could";
  LuaManager::Instance().DoString("clickTheGlade()");
  Play(1);
  EXPECT_EQ(Said(), "No way leads nearer to there.");
}

/// A skill asked for from the saddle or in flight, where none can be cast, is refused with a line at the top that says
/// how to get where one can: in flight the key did nothing and nothing was said.
TEST_F(SampleWalk, ASkillAskedForInTheSaddleOrInFlightSaysHowToGetDown) {
  ArriveListening();
  for (const auto& [travel, line] :
       {std::pair{1, "Get down from the steed first: R."}, std::pair{2, "Land first: F."}}) {
    LuaManager::Instance().DoString("require('player').toggleTravel(" + std::to_string(travel) + ")");
    Play(3);
    LuaManager::Instance().DoString("said = {} require('player').cast(1)");
    Play(0.5f);
    EXPECT_EQ(Said(), line) << "travel " << travel;
  }
}

}  // namespace
