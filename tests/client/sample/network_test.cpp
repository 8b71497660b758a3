#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <thread>
#include <tuple>

#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/assets/bitmap.h"
#include "support/program.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

const std::string kBuild = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
/// Login and the scene take the first ten seconds of game time.
constexpr float kFirstStep = 12.f;
/// Far more than any step below needs, on a machine that builds at the same time.
constexpr auto kPatience = 300s;

/// A program in a process group of its own, with both of its streams in a file. It is killed with its children at the
/// end of the scope.
class Background {
 public:
  Background(const std::vector<std::string>& command, std::string log) : m_log(std::move(log)) {
    std::fflush(nullptr);
    m_process = fork();
    if (m_process == 0) {
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      freopen(m_log.c_str(), "w", stdout);
      dup2(fileno(stdout), STDERR_FILENO);
      std::vector<char*> words;
      for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
      words.push_back(nullptr);
      execvp(words[0], words.data());
      _exit(127);
    }
    setpgid(m_process, m_process);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background() {
    Signal(SIGKILL);
    Ended(10s);
  }

  void Signal(int signal) const { kill(-m_process, signal); }
  std::string Output() const { return ReadWholeFile(m_log); }
  size_t Count(std::string_view line) const { return Text::Split(Output(), line).size() - 1; }

  /// Whether the whole group has ended within that time. The status is the first program's.
  bool Ended(std::chrono::seconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (;; std::this_thread::sleep_for(50ms)) {
      if (m_status < 0 && waitpid(m_process, &m_status, WNOHANG) == 0) m_status = -1;
      if (m_status >= 0 && kill(-m_process, 0) != 0) return true;
      if (std::chrono::steady_clock::now() > end) return false;
    }
  }
  int status() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status); }

 private:
  std::string m_log;
  pid_t m_process;
  int m_status = -1;
};

bool WaitUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

/// The same, but false as soon as that program has ended.
bool WaitWhileRunning(Background& program, const std::function<bool()>& condition) {
  return WaitUntil([&] { return condition() || program.Ended(0s); }) && condition();
}

/// The sample's game server, on a free port unless it is given one.
class GameServer : public Background {
 public:
  /// `secondsDead`, if given, is how long a fallen player lies dead.
  GameServer(const std::string& log, int port = 0, std::optional<int> secondsDead = std::nullopt)
      : Background(Command(port, secondsDead), log) {
    EXPECT_TRUE(WaitUntil([&] { return Output().starts_with("port ") && Output().ends_with("\n"); })) << Output();
    m_port = Text::Parse<int>(Text::Trim(Output().substr(5)));
  }

  int port() const { return m_port; }
  /// Whether it reported a line that begins so: it writes one for each thing that happens.
  bool Reported(std::string_view start) const { return Count(fmt::format("\n{}", start)) > 0; }

 private:
  static std::vector<std::string> Command(int port, std::optional<int> secondsDead) {
    std::vector<std::string> command = {kBuild + "/bin/sample-server", "game", std::to_string(port)};
    if (secondsDead) command.insert(command.begin(), {"env", fmt::format("SAMPLE_SECONDS_DEAD={}", *secondsDead)});
    return command;
  }

  int m_port = 0;
};

/// Input that walks the player to and fro from `from` seconds on, for about `seconds`, through a pair of keys pressed
/// by turns for a second each.
std::string Walking(std::pair<char, char> keys, int seconds, float from = kFirstStep) {
  std::string input;
  for (int turn = 0; turn < seconds / 2; ++turn) {
    input += fmt::format("{} key {} down\n+1 key {} up\n+0.05 key {} down\n+1 key {} up\n", from + turn * 2.1f,
                         keys.first, keys.first, keys.second, keys.second);
  }
  return input;
}

/// The sample client, run by sample/play against that game server, by that input. The game argument log$debug shows
/// its debug lines.
Background Play(const TempFolder& root, const std::string& name, int gamePort, const std::string& input,
                const std::vector<std::string>& more = {}) {
  std::vector<std::string> command = Text::Split(
      fmt::format("env SAMPLE_GAME_PORT={} sample/play {} {} --headless --size 640x360 --fixed-step 0.05 --input {}",
                  gamePort, kBuild, root / name, root.Write(name + ".txt", input)),
      ' ');
  command.push_back("name$" + name);
  command.insert(command.end(), more.begin(), more.end());
  return Background(command, root / (name + ".log"));
}

/// "Name walks to X Z", for every walk of that player in the output.
std::set<std::string> Walks(const std::string& output, const std::string& name) {
  std::set<std::string> walks;
  for (const std::string& line : Text::SplitLines(output)) {
    if (line.starts_with(name + " walks to ")) walks.insert(line);
  }
  return walks;
}

/// Two clients on one server: each sees the other arrive, and Ann follows Bob's walks to the points that the server was
/// told. Bob plays at the sample's own log level, whose terminal tells of no walk.
TEST(SampleNetwork, TwoPlayersSeeEachOtherMove) {
  const TempFolder root;
  GameServer server(root / "game.log");
  // Ann walks up and down the road, Bob across it; both stop walking well before they leave.
  Background ann = Play(root, "Ann", server.port(), Walking({'W', 'S'}, 26), {"--frames", "1100", "log$debug"});
  Background bob = Play(root, "Bob", server.port(), Walking({'D', 'A'}, 26), {"--frames", "1100"});
  ASSERT_TRUE(ann.Ended(kPatience) && bob.Ended(kPatience)) << "the clients hang";
  EXPECT_EQ(ann.status(), 0) << ann.Output();
  EXPECT_EQ(bob.status(), 0) << bob.Output();

  const std::string told = ReadWholeFile(root / "game.log");
  for (const auto& [self, other] : {std::pair{&ann, "Bob"}, std::pair{&bob, "Ann"}}) {
    const std::string seen = self->Output();
    EXPECT_THAT(seen, Not(HasSubstr("rror")));
    EXPECT_THAT(seen, HasSubstr(fmt::format("{} appears at ", other)));
    const std::set<std::string> walked = Walks(told, other), followed = Walks(seen, other);
    EXPECT_GE(walked.size(), 3u) << told;
    if (self == &bob) {
      EXPECT_THAT(followed, testing::IsEmpty()) << "a debug line";
      continue;
    }
    EXPECT_GE(followed.size(), 2u) << "the other player moves from place to place\n" << seen;
    for (const std::string& walk : followed) EXPECT_TRUE(walked.contains(walk)) << walk << " was never sent\n" << told;
  }
}

/// Others are told of a player who goes as of one who comes. Bob, who arrives beside Ann, clicks the mirror by the
/// gate, which has no collider: the click lands on the grass beyond it, and the walk there passes through the left side
/// of the gate's ring of stones, which takes him to the ruins. Ann is told that he leaves, and only once: his quitting
/// from the ruins is no concern of the meadow's. Cy, who quits in the meadow, leaves too.
TEST(SampleNetwork, APlayerWhoTakesTheGateOrQuitsLeavesTheOthers) {
  const TempFolder root;
  GameServer server(root / "game.log");
  for (const char* name : {"Bob", "Cy"})
    root.Write(fmt::format("{}/data/Data/config/config.txt", name), "tutorial.done=1\r\n");
  Background ann = Play(root, "Ann", server.port(), "", {"--frames", "20000"});
  ASSERT_TRUE(WaitWhileRunning(ann, [&] { return server.Reported("Ann enters scene 1"); })) << ann.Output();

  Background bob = Play(root, "Bob", server.port(), "13 mouse 46.1% 74.3%\n+0.1 key Mouse0 down\n+0.1 key Mouse0 up\n",
                        {"--frames", "500"});
  ASSERT_TRUE(bob.Ended(kPatience)) << "the client hangs";
  EXPECT_EQ(bob.status(), 0) << bob.Output();
  EXPECT_TRUE(server.Reported("Bob uses To the ruins")) << ReadWholeFile(root / "game.log");
  EXPECT_TRUE(server.Reported("Bob leaves")) << ReadWholeFile(root / "game.log");

  Background cy = Play(root, "Cy", server.port(), "", {"--frames", "300"});
  ASSERT_TRUE(cy.Ended(kPatience)) << "the client hangs";
  ASSERT_TRUE(WaitWhileRunning(ann, [&] { return ann.Count("Cy leaves\n") > 0; })) << ann.Output();
  ann.Signal(SIGTERM);
  ASSERT_TRUE(ann.Ended(60s)) << "the client hangs";
  EXPECT_EQ(ann.Count("Bob appears at 0 -8\n"), 1u) << ann.Output();
  EXPECT_EQ(ann.Count("Bob leaves\n"), 1u) << ann.Output();
  EXPECT_EQ(ann.Count("Cy leaves\n"), 1u) << ann.Output();
  EXPECT_THAT(ann.Output(), Not(HasSubstr("rror")));
}

/// A player felled by the boars lies on the others' screens. Bob, who quits while he lies there, leaves them as any
/// other player does, and his body is taken away; he was not even told of. Cy, brought back after eight seconds,
/// rises at the start: Ann, who saw her fall, is not told of her as of a newcomer, her body is taken away as she
/// rises, and her quitting later is told once. Nor is Ann new to Cy, who is sent the scene's things again as she rises.
TEST(SampleNetwork, AFallenPlayerWhoQuitsLeavesTheOthers) {
  const std::string fight = ReadWholeFile("tests/client/sample/death.txt");
  for (const auto& [name, secondsDead, frames] : {std::tuple{"Bob", 600, "800"}, std::tuple{"Cy", 8, "1200"}}) {
    SCOPED_TRACE(name);
    const bool back = secondsDead < 60;
    const TempFolder root;
    GameServer server(root / "game.log", 0, secondsDead);
    root.Write(fmt::format("{}/data/Data/config/config.txt", name), "tutorial.done=1\r\n");
    Background ann = Play(root, "Ann", server.port(), "", {"--frames", "20000", "log$debug"});
    ASSERT_TRUE(WaitWhileRunning(ann, [&] { return server.Reported("Ann enters scene 1"); })) << ann.Output();

    Background fighter = Play(root, name, server.port(), fight, {"--frames", frames});
    ASSERT_TRUE(fighter.Ended(kPatience)) << "the client hangs";
    EXPECT_EQ(fighter.status(), 0) << fighter.Output();
    const std::string told = ReadWholeFile(root / "game.log");
    ASSERT_TRUE(server.Reported(fmt::format("{} falls", name))) << told;
    EXPECT_EQ(server.Reported(fmt::format("{} respawns", name)), back) << told;
    EXPECT_EQ(server.Count(fmt::format("{} enters scene 1\n", name)), back ? 2u : 1u) << told;

    const std::string leaves = fmt::format("{} leaves\n", name);
    ASSERT_TRUE(WaitWhileRunning(ann, [&] { return ann.Count(leaves) > 0; })) << ann.Output();
    ann.Signal(SIGTERM);
    ASSERT_TRUE(ann.Ended(60s)) << "the client hangs";
    EXPECT_EQ(ann.Count(fmt::format("{} appears at ", name)), 1u) << ann.Output();
    EXPECT_EQ(ann.Count(fmt::format("{} rises at ", name)), back ? 1u : 0u) << ann.Output();
    EXPECT_EQ(fighter.Count("Ann appears at "), 1u) << fighter.Output();
    EXPECT_EQ(ann.Count(fmt::format("{}'s body is taken away\n", name)), 1u) << ann.Output();
    EXPECT_EQ(ann.Count(leaves), 1u) << ann.Output();
    EXPECT_THAT(ann.Output(), Not(HasSubstr("rror")));
  }
}

/// The game server is killed in play, twice. Each time the client says so and keeps trying, and it picks up the game
/// with a new server on the same port; the last picture is the message.
TEST(SampleNetwork, ALostServerGivesAMessageAndAReconnect) {
  const TempFolder root;
  const std::string shot = root / "shot.png";
  std::optional<GameServer> server(std::in_place, root / "first.log");
  const int port = server->port();
  Background client =
      Play(root, "Wayfarer", port, Walking({'W', 'S'}, 600), {"--frames", "20000", "--screenshot", shot, "log$debug"});
  ASSERT_TRUE(WaitWhileRunning(client, [&] { return server->Reported("Wayfarer walks to "); })) << client.Output();

  constexpr std::string_view kLost = "The game server does not answer. Reconnecting...\n";
  for (const char* next : {"second.log", ""}) {
    const size_t lost = client.Count(kLost);
    server.reset();
    // Once to say that it is lost, and once more after a try that failed.
    ASSERT_TRUE(WaitWhileRunning(client, [&] { return client.Count(kLost) >= lost + 2; })) << client.Output();
    if (!*next) break;
    server.emplace(root / next, port);
    ASSERT_TRUE(WaitWhileRunning(client, [&] { return server->Reported("Wayfarer walks to "); }))
        << "the game goes on\n"
        << client.Output();
    EXPECT_TRUE(server->Reported("Wayfarer enters scene 1"));
  }

  client.Signal(SIGTERM);
  ASSERT_TRUE(client.Ended(60s)) << "the client hangs";
  for (const std::string& line : Text::SplitLines(client.Output())) {
    if (line.find("rror") != std::string::npos) {
      EXPECT_THAT(line, HasSubstr("Connection refused")) << "the one error that is expected";
    }
  }
  const Engine::Bitmap picture = Engine::Bitmap::Decode(Text::AsBytes(ReadWholeFile(shot)));
  // The loading screen's near hills in the corner, and its caption in white across the middle.
  using testing::DoubleNear;
  EXPECT_THAT(std::vector<double>(picture.pixels.begin(), picture.pixels.begin() + 3),
              testing::ElementsAre(DoubleNear(18, 3), DoubleNear(27, 3), DoubleNear(43, 3)));
  int white = 0;
  for (size_t i = 0; i < picture.pixels.size(); i += 4) white += picture.pixels[i] > 200;
  EXPECT_GT(white, 1000);
}

/// The game server is lost while the meadow's story plays. The story ends there and then, rather than play on behind
/// the loading screen: none of its lines is said. Once the game is back, the player walks again, and the world's
/// people stand in it, the elder among them, under the HUD.
TEST(SampleNetwork, AStoryEndsWhenTheServerIsLostAndTheWorldComesBackWhole) {
  const TempFolder root;
  const std::string shot = root / "shot.png";
  std::optional<GameServer> server(std::in_place, root / "first.log");
  const int port = server->port();
  root.Write("Wayfarer/data/Data/config/config.txt", "tutorial.done=1\r\n");
  Background client = Play(root, "Wayfarer", port, "12 key T down\n+0.1 key T up\n" + Walking({'W', 'S'}, 600, 40),
                           {"--frames", "20000", "--screenshot", shot, "log$debug"});
  // The story has put the world's people aside.
  ASSERT_TRUE(WaitWhileRunning(client, [&] { return client.Count("StoryShield\t") > 0; })) << client.Output();
  server.reset();
  ASSERT_TRUE(WaitWhileRunning(client, [&] { return client.Count("StoryStop\tintro") > 0; })) << client.Output();
  EXPECT_EQ(client.Count("Dialogue\t"), 0u) << "the story played on\n" << client.Output();

  server.emplace(root / "second.log", port);
  ASSERT_TRUE(WaitWhileRunning(client, [&] { return server->Reported("Wayfarer walks to "); })) << client.Output();
  client.Signal(SIGTERM);
  ASSERT_TRUE(client.Ended(60s)) << "the client hangs";
  for (const std::string& line : Text::SplitLines(client.Output())) {
    if (line.find("rror") != std::string::npos) {
      EXPECT_THAT(line, HasSubstr("Connection refused")) << "the one error that is expected";
    }
  }

  // The elder's purple robe by the house, and the blue face of the HUD's Slash button at the bottom right.
  const Engine::Bitmap picture = Engine::Bitmap::Decode(Text::AsBytes(ReadWholeFile(shot)));
  ASSERT_GT(picture.width, 0);
  int robe = 0, slash = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = picture.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
      const int r = pixel[0], g = pixel[1], b = pixel[2];
      robe += b > g + 40 && r > g + 15;
      const bool button = x > 0.74f * picture.width && x < 0.8f * picture.width && y < 0.09f * picture.height;
      slash += button && b > 170 && b > r + 100 && b > g + 50;
    }
  }
  EXPECT_GT(robe, 150) << "the world's elder";
  EXPECT_GT(slash, 200) << "the HUD's Slash button";
}

/// A name longer than the longest, partly Chinese, with a line break that would start a forged line in the log: others
/// see its first sixteen characters, whole, on one line.
TEST(SampleNetwork, ANameIsCutOnACharacterAndKeptToOneLine) {
  const TempFolder root;
  GameServer server(root / "game.log");
  std::string asked = "Ab\nBob slays ";
  for (int i = 0; i < 10; ++i) asked += "旅人";
  std::vector<std::string> command = Text::Split(
      fmt::format("env SAMPLE_GAME_PORT={} sample/play {} {} --headless --size 640x360 --fixed-step 0.05 --frames 2000",
                  server.port(), kBuild, root / "player"),
      ' ');
  command.push_back("name$" + asked);
  Background client(command, root / "player.log");
  ASSERT_TRUE(WaitWhileRunning(client, [&] { return server.Reported("AbBob slays 旅人旅人 logs in"); }))
      << ReadWholeFile(root / "game.log") << client.Output();
  EXPECT_FALSE(server.Reported("Bob slays")) << ReadWholeFile(root / "game.log");
}

}  // namespace
