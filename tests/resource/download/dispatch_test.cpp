/*
 * Follows requests for single files through the dispatchers: one that downloads and installs, one
 * that reads a file's bytes and one that finds its path. The last two answer from what is on the
 * disk where they can and otherwise go through a download, so requests of different kinds for one
 * name share a single fetch. Answers are collected in the order they arrive, which lets the tests
 * compare order as well as content. Work goes on only while frames run, so whatever a test does
 * between two calls happens before the next step of a transfer.
 */
#include "base/main_thread.h"
#include "core/memory/memory_allocator.h"
#include "download_fixture.h"

using namespace Download;
using Memory::MemoryBuffer;
using testing::ElementsAre;

namespace {

class DownloadDispatchThread : public DownloadFixture {
 protected:
  // The id travels as the callback's parameter and comes back in the answer. It is also what
  // CancelReadFile uses to tell apart the readers of one file.
  void Read(const std::string& name, int id) {
    const auto hear = [this](const std::string& file, const Ref<MemoryBuffer>& buffer, const Any& parameter) {
      EXPECT_TRUE(IsMainThread());
      heard.push_back(fmt::format("{} {} {}", parameter.integer(), file, buffer ? buffer->text() : "nothing"));
    };
    reads.ReadFile(name, hear, id);
  }
  // Each call makes a new callback. A test that wants to cancel must keep the one it passed in,
  // since that is what the request is found by.
  ResourceLoad::ReadPathCallback HearPath() {
    return [this](const std::optional<std::string>& path) { heard.push_back(path ? ReadWholeFile(*path) : "nothing"); };
  }
  bool AwaitAnswers(size_t count) {
    // The count covers the whole test and must match exactly, so one answer too many in the same
    // frame makes the wait fail.
    return RunUntil([&] { return heard.size() == count; });
  }

  std::vector<std::string> heard;
  AsyncFileDispatch& reads = AsyncFileDispatch::Instance();
  AsyncFilePathDispatch& paths = AsyncFilePathDispatch::Instance();
};

TEST_F(DownloadDispatchThread, RequestersShareOneDownloadAndEachOwnsItsBuffer) {
  Publish({{"a", "content"}});
  for (int i = 0; i < 3; ++i) {
    const auto spoil = [&](auto&, const Ref<MemoryBuffer>& buffer, const Any& id) {
      heard.push_back(fmt::format("{} {}", id.integer(), buffer->text()));
      // Spoiling the bytes, giving the buffer back and throwing must not touch the next requester,
      // who would otherwise see '#ontent' or nothing at all.
      buffer->data()[0] = '#';
      Memory::MemoryAllocator::Instance().RecoverBuffer(buffer);
      throw Error("a script's mistake");
    };
    dispatch.GetResource("a")->OnSuccess(spoil, i)->Start(true, -1.f);
  }
  ASSERT_TRUE(AwaitAnswers(3));
  EXPECT_THAT(heard, ElementsAre("0 content", "1 content", "2 content"));
  ExpectAllTidy();

  Request("a");
  EXPECT_TRUE(results.contains("a")) << "a current file is answered inside the start";
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(DownloadDispatchThread, AnErrorCallbackMayAskAgain) {
  Publish({{"a", "content"}});
  server.Inject(kArchive, {.flipByte = 0});
  // The wrong byte is served once. When the callback runs, the failed fetch must no longer be
  // joinable, or the new request would end with it instead of fetching again.
  dispatch.GetResource("a")->OnError([&](auto&, auto&, auto&) { Request("a"); })->Start(false, -1.f);
  EXPECT_EQ(Await("a"), "");
  EXPECT_EQ(Installed("a"), "content");
}

TEST_F(DownloadDispatchThread, EachKindOfEntryHasItsSource) {
  Publish({{"empty", ""}, {"newer", "n"}, {"odd", "o"}, {"shipped", "s"}, {"upper", "u"}});
  list.set_AppVersion(3);
  // The entries are changed after Publish, because that is what announces the list they belong to.
  list.GetFileVersion("newer")->iVersion = 12;
  list.GetFileVersion("odd")->eFileFlag = DownloadResVersion::EFileFlag::None;
  list.GetFileVersion("shipped")->eFileFlag = DownloadResVersion::EFileFlag::PublishFile;
  // The server's checksum may be in capitals, and the comparison has to accept that.
  list.GetFileVersion("upper")->md5 = Text::ToUpper(list.GetServerFileMd5("upper"));
  appFiles.Write("shipped", "s");
  dispatch.SetPublishFileURL(appFiles / "");
  server.Serve("/V3/ResData.bytes", release.archive);
  server.Serve("/V12/ResData.bytes", release.archive);

  EXPECT_EQ(Fetch("unlisted"), "Can't find file version.");
  EXPECT_EQ(Fetch("empty"), "Download Error:Get url faild.");
  EXPECT_EQ(Fetch("odd"), "Download Error:OnSuccess is null or fileName is null.");
  EXPECT_EQ(Fetch("shipped"), "");
  // Has to be read before the next fetch: the shipped file is copied from the app's own files, so
  // no byte has come over the network yet.
  EXPECT_EQ(DownloadGlobal::DownloadActualSize, 0);
  EXPECT_EQ(Fetch("newer"), "");
  EXPECT_EQ(Fetch("upper"), "");
  // The entry marked 12 comes from the folder of its own version, while upper, whose version was
  // left alone, comes from that of the app, 3.
  EXPECT_EQ(server.RequestCount("/V12/ResData.bytes"), 1);
  EXPECT_EQ(server.RequestCount("/V3/ResData.bytes"), 1);
  EXPECT_EQ(Installed("shipped") + Installed("newer") + Installed("upper"), "snu");
  ExpectAllTidy();
}

TEST_F(DownloadDispatchThread, AStopAtAnyFrameCallsNobodyAndSpoilsNothing) {
  const std::string content = Noise(200'000, 1);
  for (int frames = 0; frames < 4; ++frames) {
    // A new name for each pass, as a file installed by the pass before would be answered without a
    // download.
    const std::string name = std::to_string(frames);
    Publish({{name, content}});
    bool downloaded = false;
    manager.OnDownItemSucessBack = [&](auto&, int, int64_t) { downloaded = true; };
    const auto item = Request(name);
    ASSERT_TRUE(RunUntil([&] { return downloaded; }));
    RunFrames(frames);  // the copy waits, runs or has ended
    // An answer given before the stop is legitimate and is thrown away here. Only those after it
    // count.
    results.clear();
    item->Stop();
    RunFrames(3);
    EXPECT_TRUE(results.empty());
    // The copy may have finished before the stop, but a partly written file must not be left under
    // the final name.
    EXPECT_TRUE(!data.Has("Data/" + name) || Installed(name) == content);
  }
}

/// A fetch under way when the client quits is no one's in the next run: it is not left to be joined, and its callers,
/// who belong to the run that ended, hear nothing.
TEST_F(DownloadDispatchThread, AShutdownForgetsTheFetchesUnderWay) {
  Publish({{"a", Noise(100'000, 2)}});
  // The server holds the answer after 1000 bytes, which keeps the fetch unfinished until the
  // shutdown.
  server.Inject(kArchive, {.stallAfter = 1000});
  Request("a");
  RunFrames(5);
  ASSERT_TRUE(dispatch.GetItem("a"));
  DownloadGlobal::Shutdown();
  EXPECT_FALSE(dispatch.GetItem("a"));
  EXPECT_EQ(dispatch.GetNowCount(), 0);
  // Lets the rest of the body go, so that a transfer still alive would now finish and answer.
  server.EndStalls();
  RunFrames(5);
  EXPECT_TRUE(results.empty());
}

TEST_F(DownloadDispatchThread, ReadsGiveTheBytesOfPresentStaleAndMissingFiles) {
  Publish({{"current", "same"}, {"stale", "new"}});
  data.Write("Data/current", "same");
  data.Write("Data/stale", "old");
  data.Write("Data/unlisted", "mine");
  data.Write("Data/vanishing", "gone");
  data.Write("secret", "outside");

  int id = 0;
  for (const char* name : {"missing", "../secret", "unlisted", "vanishing", "current", "stale"}) Read(name, id++);
  // The read has been asked for but has not opened the file yet. An opened file would still give
  // its bytes on Linux after it was removed.
  std::filesystem::remove(data / "Data/vanishing");
  ASSERT_TRUE(AwaitAnswers(6));
  EXPECT_THAT(heard, ElementsAre("0 missing nothing", "1 ../secret nothing", "2 unlisted mine", "3 vanishing nothing",
                                 "4 current same", "5 stale new"));
  // Only the stale file is fetched. The unlisted one is taken as it lies on the disk.
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(DownloadDispatchThread, AReadThatComesUpShortGivesNothingAndFreesItsFile) {
  // A file of the kernel's that claims a page and holds a few bytes.
  const std::filesystem::path claimsMore = "/sys/devices/system/cpu/online";
  // The test needs a file whose stated size exceeds its content, and is skipped where the kernel
  // reports it otherwise.
  if (std::filesystem::file_size(claimsMore) <= ReadWholeFile(claimsMore.string()).size()) GTEST_SKIP();
  std::filesystem::create_directories(data / "Data");
  std::filesystem::create_symlink(claimsMore, data / "Data/short");
  Read("short", 0);
  ASSERT_TRUE(AwaitAnswers(1));
  // Removes the link, not its target. The same name then leads to an ordinary file, which can be
  // read only if the short read has let go of it.
  std::filesystem::remove(data / "Data/short");
  data.Write("Data/short", "whole");
  Read("short", 1);
  ASSERT_TRUE(AwaitAnswers(2));
  EXPECT_THAT(heard, ElementsAre("0 short nothing", "1 short whole"));
}

TEST_F(DownloadDispatchThread, ACancelledReadIsNotAnsweredAndFreesItsFile) {
  data.Write("Data/a", "bytes");
  for (int id = 0; id < 3; ++id) Read("a", id);
  // No reader has the id 7, so nothing is cancelled and the result is false.
  EXPECT_FALSE(reads.CancelReadFile("a", 7));
  EXPECT_TRUE(reads.CancelReadFile("a", 0));
  ASSERT_TRUE(AwaitAnswers(1));  // in this frame the next read begins
  // Reader 2 is withdrawn while its read is under way. The new reader 3 has to get a read of its
  // own and not wait for that one.
  EXPECT_TRUE(reads.CancelReadFile("a", 2));
  Read("a", 3);
  ASSERT_TRUE(AwaitAnswers(2));
  EXPECT_THAT(heard, ElementsAre("1 a bytes", "3 a bytes"));
}

TEST_F(DownloadDispatchThread, CancellingWithdrawsOnlyTheCaller) {
  Publish({{"abandoned", "x"}, {"shared", "y"}});
  const auto leaving = HearPath();
  for (const char* name : {"abandoned", "shared"}) {
    paths.RequestFilePath(name, leaving, 0);
    Read(name, 1);
  }
  // The only request that stays. All others are withdrawn before a frame runs, so abandoned is not
  // fetched and shared is fetched once.
  paths.RequestFilePath("shared", HearPath(), 0);
  for (const char* name : {"abandoned", "shared"}) {
    EXPECT_TRUE(paths.CancelRequestFilePath(name, leaving));
    EXPECT_FALSE(paths.CancelRequestFilePath(name, leaving));
    EXPECT_TRUE(reads.CancelReadFile(name, 1));
  }
  ASSERT_TRUE(AwaitAnswers(1));
  ExpectAllTidy();
  EXPECT_THAT(heard, ElementsAre("y"));
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(DownloadDispatchThread, PathsLeadToTheShippedTheLocalOrTheDownloadedCopy) {
  Publish({{"broken", "b"}, {"remote", "downloaded"}, {"shipped", "published"}});
  list.GetFileVersion("shipped")->eFileFlag = DownloadResVersion::EFileFlag::PublishFile;
  appFiles.Write("shipped", "published");
  data.Write("Data/local", "local");
  data.Write("secret", "outside");

  for (const char* name : {"shipped", "local", "../secret", "remote"}) paths.RequestFilePath(name, HearPath(), 0);
  // The first three are answered inside the call, the refused path among them. Only the remote
  // file needs frames.
  EXPECT_EQ(heard.size(), 3u);
  ASSERT_TRUE(AwaitAnswers(4));
  // Set after remote has arrived, because both files come from the same archive.
  server.Inject(kArchive, {.status = 404}, TestWebServer::kAlways);
  paths.RequestFilePath("broken", HearPath(), 0);
  ASSERT_TRUE(AwaitAnswers(5));
  EXPECT_THAT(heard, ElementsAre("published", "local", "nothing", "downloaded", "nothing"));
}

}  // namespace
