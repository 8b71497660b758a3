// Whole runs of the client, each a process of its own on one data folder, that update their files from nginx.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "app/model_dispatch.h"
#include "script/lua_manager.h"
#include "support/download_services.h"
#include "support/test_nginx.h"

namespace {

const std::string kOddName = "界面/图 标.png";

// The parameter chooses the way files come: true for ranges of the big archive, false for one
// whole file per request.
class UpdateFromNginxThread : public testing::TestWithParam<bool> {
 protected:
  UpdateFromNginxThread() {
    data.Write("Data/GameConfig.txt", kDownloadSettings);
    // With the odd name and the 196 files of the loop this makes 200. The twins have equal bytes
    // under two names, and both must arrive.
    files = {{"big.bin", Noise(20'000'000, 0)}, {"twin/a", Noise(900'000, 1)}, {"twin/b", Noise(900'000, 1)}};
    files[kOddName] = Noise(5000, 2);
    for (int i = 4; i < 200; ++i) files[fmt::format("group{}/file{}.", i % 7, i)] = Noise(1 + i * i, i);
  }

  void Publish(int version) {
    const TestRelease release(files, version);
    site.Write("Version.bytes", Text::AsText(release.List()));
    site.Write(fmt::format("V{}/ResData.bytes", version), release.archive);
    for (const auto& [name, bytes] : files) site.Write("Res/" + name, bytes);
  }

  pid_t StartClient() {
    // Output that is still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // Stays 1 unless RunClient returns a result, so a run that breaks off is seen as failed.
      int status = 1;
      Engine::Guarded([&] { status = RunClient(); });
      // Ends the child here, without the exit handlers it inherited and without returning into the
      // test runner.
      std::_Exit(status);
    }
    return child;
  }

  /// Runs the client to its end, and gives the number of files that it fetched.
  int Update() {
    nginx.TakeRequests();
    int status = -1;
    waitpid(StartClient(), &status, 0);
    EXPECT_EQ(status, 0);
    for (const auto& [name, bytes] : files) EXPECT_TRUE(data.Read("Data/" + name) == bytes) << name;
    // Status 206 marks a range. "/Version.bytes" begins with "/V" too, but a whole reply has
    // status 200 and is not counted.
    const char* prefix = GetParam() ? "206 /V" : "200 /Res/";
    return static_cast<int>(
        std::ranges::count_if(nginx.TakeRequests(), [&](const auto& line) { return line.starts_with(prefix); }));
  }

  TestRelease::Files files;
  TempFolder site;
  TempFolder data;
  // Declared after the folder that it serves, so it is built later and destroyed earlier.
  TestNginx nginx{site.path()};

 private:
  int RunClient() {
    Engine::Runtime runtime({.appFiles = site.path(),
                             .data = data.path(),
                             .display = Engine::Options::Display::None,
                             .fixedStep = TestEngine::kStep});
    ModelDispatch::Instance().Init(data.path() + "//");
    // Globals are set before the script is run, so that it can read them from its first line.
    LuaManager::Instance().Global()->Set("Server", nginx.Url("/"));
    LuaManager::Instance().Global()->Set("UseBigArchive", GetParam());
    LuaManager::Instance().DoString(ReadWholeFile("tests/client/download/update.lua"));
    return runtime.Run();
  }
};

TEST_P(UpdateFromNginxThread, FetchesEverythingThenNothingThenOnlyWhatChanged) {
  Publish(1);
  EXPECT_EQ(Update(), 200);
  EXPECT_EQ(Update(), 0);

  // Flipping one bit keeps the size, so the change shows only in the contents. With the shorter
  // file and the added one, three files differ.
  files["twin/b"][7] ^= 1;
  files[kOddName] = "shorter";
  files["added"] = "new";
  Publish(2);
  EXPECT_EQ(Update(), 3);
}

TEST_P(UpdateFromNginxThread, AKillAtAnyMomentLeavesEachFileOldOrNew) {
  for (const auto& [name, bytes] : files) data.Write("Data/" + name, "old");
  Publish(1);
  const auto countNew = [&] {
    // The smallest published file has 17 bytes, so any size but the 3 of "old" means replaced. A
    // file missing for a moment would make file_size throw.
    return std::ranges::count_if(
        files, [&](const auto& file) { return std::filesystem::file_size(data / ("Data/" + file.first)) != 3; });
  };

  // Each run dies as soon as it has replaced a few more files, with further ones at every stage of their way.
  for (auto done = countNew(); done < 150; done = countNew()) {
    const pid_t client = StartClient();
    bool hasEnded = false;
    while (!hasEnded && countNew() < done + 12) hasEnded = waitpid(client, nullptr, WNOHANG) != 0;
    ASSERT_FALSE(hasEnded && countNew() < 150);
    // A client that ended by itself was already reaped by the polling above, so its process id may
    // no longer be signalled.
    if (!hasEnded) {
      kill(client, SIGKILL);
      waitpid(client, nullptr, 0);
    }
    for (const auto& [name, bytes] : files) {
      const std::string found = data.Read("Data/" + name);
      ASSERT_TRUE(found == "old" || found == bytes) << name;
    }
  }
  // At least 150 of the 200 files are new by now, and those must not be fetched again.
  EXPECT_LE(Update(), 50);
}

INSTANTIATE_TEST_SUITE_P(, UpdateFromNginxThread, testing::Bool(),
                         [](const auto& info) { return info.param ? "ByRange" : "FileByFile"; });

}  // namespace
