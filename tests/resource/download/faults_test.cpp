// Whatever the server, the network or the disk does, only the listed bytes get installed.

#include <sys/resource.h>

#include <csignal>

#include "base/scope_exit.h"
#include "download_fixture.h"
#include "engine/scene/time.h"
#include "resource/download/download_handlers.h"

using namespace Download;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Three files form one archive, with the large b in the middle at bytes 1000 to 300999, so a range
// that is off by anything picks up bytes of a neighbour. An old copy of b is on the disk, which
// shows whether a failed download has left it alone.
class DownloadFaultsThread : public DownloadFixture {
 protected:
  DownloadFaultsThread() {
    Publish({{"a", Noise(1000, 1)}, {"b", content}, {"c", Noise(1000, 3)}});
    data.Write("Data/b", "old");
  }

  // The comparison sits inside EXPECT_TRUE, so that a failure does not print 300,000 bytes of
  // noise.
  void ExpectInstalled() {
    EXPECT_TRUE(Installed("b") == content);
    EXPECT_FALSE(list.NeedDownload("b"));
    ExpectAllTidy();
  }
  // After a failure b must still count as outdated, which is also why a test can fetch it again.
  void ExpectUntouched() {
    EXPECT_EQ(Installed("b"), "old");
    EXPECT_TRUE(list.NeedDownload("b"));
    ExpectAllTidy();
  }
  // Without the archive's address each file is fetched under its own name, and no Range header is
  // sent.
  void ServeWhole() {
    dispatch.SetBigFileURL("");
    dispatch.SetResRoot(server.Url("/"));
    server.Serve("/b", content);
  }

  const std::string content = Noise(300'000, 2);
};

/// No file of the process can grow beyond the limit.
void LimitFileSize(rlim_t bytes) {
  // A write beyond the limit raises this signal, which by default ends the process. Once it is
  // ignored, the write fails with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, so the test can raise it again. Setting the hard limit to
  // infinity needs a process where it is so already, or one with the right to raise it.
  const rlimit limit{bytes, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST_F(DownloadFaultsThread, ACutConnectionResumesAtTheRightByte) {
  server.Inject(kArchive, {.cutAfter = 400});
  server.Inject(kArchive, {.cutAfter = 100'000});
  float progress = 0.f;
  // Swaps in the new value and compares it with the one before, so progress may stand still across
  // a retry but not fall.
  Request("b")->OnProgress([&](float now, auto&) { EXPECT_LE(std::exchange(progress, now), now); });
  EXPECT_EQ(Await("b"), "");
  EXPECT_EQ(progress, 1.f);
  // Each retry starts behind the bytes already held: 1000 + 400 = 1400, then 1400 + 100,000 =
  // 101400.
  EXPECT_THAT(Ranges(), ElementsAre("bytes=1000-300999", "bytes=1400-300999", "bytes=101400-300999"));
  EXPECT_EQ(DownloadGlobal::DownloadActualSize, 300'000);
  ExpectInstalled();

  const auto requests = server.Requests();
  EXPECT_THAT(requests[0].target, testing::MatchesRegex("/V1/ResData.bytes\\?v=[0-9]+"));
  // The retry's address carries the range of the whole file, while the part still lacking is named
  // only in the Range header.
  EXPECT_EQ(requests[2].target, requests[0].target + "&rg=1000-300999");
  EXPECT_EQ(requests[0].Header("Prama"), "no-cache");
  EXPECT_EQ(requests[0].Header("Cache-Control"), "max-age=0,no-cache, no-store");
}

TEST_F(DownloadFaultsThread, AnswersThatWereNotAskedForLeaveNoTraceInTheFile) {
  server.Inject(kArchive, {.cutAfter = 400});
  server.Inject(kArchive, {.status = 503});
  server.Inject(kArchive, {.ignoreRange = true});
  server.Inject(kArchive, {.status = 206});  // a page with no Content-Range
  server.Inject(kArchive, {.chunked = true});
  EXPECT_EQ(Fetch("b"), "");
  // The first answer leaves 400 bytes. The next three add nothing, so the same range is asked for
  // four times, and the last of these succeeds because a chunked body is a proper answer.
  EXPECT_EQ(std::ranges::count(Ranges(), "bytes=1400-300999"), 4);
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, TheSixthTryIsTheLast) {
  const std::pair<TestWebServer::Fault, const char*> cases[] = {{{.status = 503}, "\nHTTP error 503"},
                                                                {{.ignoreRange = true}, "status 200"}};
  for (const auto& [fault, error] : cases) {
    server.ForgetRequests();
    // Six faults cover all six tries. A seventh request would get a good answer, and the fetch
    // would not fail.
    server.Inject(kArchive, fault, 6);
    EXPECT_THAT(Fetch("b"), HasSubstr(error));
    EXPECT_EQ(server.RequestCount(), 6);
    ExpectUntouched();
  }
}

TEST_F(DownloadFaultsThread, TheFiftyFirstErrorEndsEvenAnAlwaysRetry) {
  // Each answer brings 10 bytes before it breaks off. Such progress keeps the limit of six from
  // ending the download, and the total of errors ends it instead.
  server.Inject(kArchive, {.cutAfter = 10}, TestWebServer::kAlways);
  EXPECT_THAT(Fetch("b"), HasSubstr(" ErrorNum Max errorInfo = "));
  EXPECT_EQ(server.RequestCount(), 51);

  server.ClearFaults();
  server.Inject(kArchive, {.status = 503}, TestWebServer::kAlways);
  // A 503 brings no bytes, so here it is OnAlwaysRetry that lifts the limit of six. The requests
  // are not forgotten in between: 51 + 51 = 102.
  Request("b")->OnAlwaysRetry();
  EXPECT_THAT(Await("b"), HasSubstr(" ErrorNum Max errorInfo = HTTP error 503"));
  EXPECT_EQ(server.RequestCount(), 102);
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, AnArchiveThatIsTooShortOrHasAWrongByteInstallsNothing) {
  // Byte 1234 of the archive lies inside b. The length is right, so the damage shows only when the
  // finished download is checked on its way to its final place.
  server.Inject(kArchive, {.flipByte = 1234});
  EXPECT_EQ(Fetch("b"), "Write file failed.");
  ExpectUntouched();

  // The archive now ends inside b, which would need it to reach 301,000 bytes.
  server.Serve(kArchive, release.archive.substr(0, 200'000));
  EXPECT_NE(Fetch("b"), "");
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, AWholeFileStartsOverAndMayComeChunked) {
  ServeWhole();
  server.Inject("/b", {.cutAfter = 400});
  server.Inject("/b", {.chunked = true, .cutAfter = 100'000});
  server.Inject("/b", {.chunked = true});
  EXPECT_EQ(Fetch("b"), "");
  // No retry asks for a range: each one fetches the file from its first byte, and what the cut
  // answers brought is dropped.
  EXPECT_THAT(Ranges(), ElementsAre("", "", ""));
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, AStallIsATryAndTheNextOneResumes) {
  server.Inject(kArchive, {.stallAfter = 0}, TestWebServer::kAlways);
  EXPECT_EQ(Fetch("b", 0.02f), "File DownLoad TimeOut");
  ExpectUntouched();

  server.ClearFaults();
  // Each answer stops after 120,000 bytes, so the download takes 120,000, 120,000 and the last
  // 60,000, which ends before the stall is reached.
  server.Inject(kArchive, {.chunked = true, .stallAfter = 120'000}, TestWebServer::kAlways);
  Request("b", 0.3f)->OnAlwaysRetry();
  EXPECT_EQ(Await("b"), "");
  EXPECT_EQ(DownloadGlobal::DownloadActualSize, 300'000) << "no byte comes twice";
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, ABodyLongerThanItsRangeIsCutAndTheNextTryResumes) {
  // A chunked body does not announce its length, so the excess shows only while the bytes come in.
  server.Inject(kArchive, {.chunked = true, .overrun = 10});
  EXPECT_EQ(Fetch("b"), "");
  EXPECT_EQ(log.Count("ReceiveData:url="), 1);
  EXPECT_EQ(log.Count("The answer is longer than the file"), 1) << "refused, not written";
  EXPECT_EQ(Ranges().size(), 2u) << "the chunk that runs over is not written, and is fetched again";
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, AStallIsSeenWhileTheGameIsFrozen) {
  server.Inject(kArchive, {.stallAfter = 0}, TestWebServer::kAlways);
  Engine::Time::set_timeScale(0.f);
  // The time scale holds for the whole process and must be put back even when an expectation
  // fails. At 0 scaled time stands still, so the stall has to be measured by another clock.
  ScopeExit thaw([] { Engine::Time::set_timeScale(1.f); });
  EXPECT_EQ(Fetch("b", 0.02f), "File DownLoad TimeOut");
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, ATransferThatOutlastsTheRequestTimeOutIsATry) {
  // Something arrives every 100 milliseconds, well within the stall limit of half a second, so
  // only the time-out of the whole request can end a try.
  server.Inject(kArchive, {.dripMilliseconds = 100}, TestWebServer::kAlways);
  manager.set_TimeOunt(1);
  EXPECT_THAT(Fetch("b", 0.5f), HasSubstr("timeout"));
  EXPECT_EQ(server.RequestCount(), 6) << "as many as for a stall";
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, ABodyAboveTheLimitFailsEachTryAsSoonAsThatShows) {
  ServeWhole();
  for (const bool announced : {true, false}) {
    server.ForgetRequests();
    server.Inject("/b", {.chunked = !announced}, TestWebServer::kAlways);
    // The counter runs on across downloads, so it is reset for the check at the end of each pass.
    DownloadGlobal::DownloadActualSize = 0;
    std::optional<std::string> failure;
    const auto end = [&](const Ref<DownloadItem>& item, const std::string& error) {
      failure = error;
      // The item comes straight from the manager, without a dispatcher to clean up after it, so
      // the callback gives it back itself.
      item->Destory();
    };
    manager
        .DownloadForURL(
            server.Url("/b"), [&](auto& item) { end(item, "no error"); }, end)
        ->Data()
        ->m_lMaxSize = 100'000;
    // Frames run only from here on, so the limit set just above is in place before the first
    // answer is handled.
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
    EXPECT_THAT(*failure, HasSubstr("larger than the 100000 bytes"));
    EXPECT_EQ(server.RequestCount(), 6);
    EXPECT_EQ(DownloadGlobal::DownloadActualSize == 0, announced) << "an announced length is refused before its body";
    server.ClearFaults();
  }
  ExpectAllTidy();
}

TEST_F(DownloadFaultsThread, ARequestTimeOutAndAClosedConnectionResumeToo) {
  server.Inject(kArchive, {.stallAfter = 5000}, 2);
  Request("b");
  // Waits until the first answer has stopped, so that it is certain that 5000 bytes are held when
  // the connection gets closed.
  ASSERT_TRUE(RunUntil([] { return DownloadGlobal::DownloadActualSize == 5000; }));
  manager.set_TimeOunt(1);
  manager.CloseHttpDownload(1);
  EXPECT_EQ(Await("b"), "");
  // Two answers stall and a third has to bring the rest. More are allowed, since the time-out and
  // the close may each cost a try.
  EXPECT_GE(server.RequestCount(), 3);
  EXPECT_EQ(DownloadGlobal::DownloadActualSize, 300'000) << "no byte comes twice";
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, AFullDiskFailsTheDownloadOrTheCopyAndKeepsTheOldFile) {
  for (const rlim_t room : {100'000, 299'999}) {  // the second fails only when the file is closed
    LimitFileSize(room);
    EXPECT_NE(Fetch("b"), "");
    LimitFileSize(RLIM_INFINITY);
    ExpectUntouched();
  }

  // The limit is set once the download has succeeded, so now it is the copy to the final place
  // that runs out of room.
  manager.OnDownItemSucessBack = [](auto&, int, int64_t) { LimitFileSize(100'000); };
  EXPECT_EQ(Fetch("b"), "Write file failed.");
  LimitFileSize(RLIM_INFINITY);
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, ARefusedCopyIsAFailedWrite) {
  const std::string target = FileSystem::Instance().GetFullPath("b");
  // Has to stay open across the fetch, as the copy is refused while someone is reading the target.
  Ref<FileStream> holder;
  ASSERT_TRUE(FileSystem::Instance().OpenFileStreamRead(target, true, holder));
  EXPECT_EQ(Fetch("b"), "Write file failed.");
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, ATemporaryFileThatCannotBeMadeFailsOnlyItsItem) {
  const std::string obstacle = data.Write("Data/DownloadTemp", "a file where the folder should be");
  EXPECT_THAT(Fetch("b"), HasSubstr("temporary file"));
  // With the obstacle gone the same file downloads, so the failure must not have left anything
  // that blocks a second request.
  std::filesystem::remove(obstacle);
  EXPECT_EQ(Fetch("b"), "");
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, ATemporaryFileThatIsGoneBeforeTheCheckIsAFailedWriteThatSaysSo) {
  // The copy waits for its worker until the next frame.
  manager.OnDownItemSucessBack = [&](auto&, int, int64_t) { std::filesystem::remove_all(data / "Data/DownloadTemp"); };
  EXPECT_EQ(Fetch("b"), "Write file failed.");
  EXPECT_EQ(log.Count("could not be read"), 1) << log.Errors();
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, ASecondStartClearsOnlyWhatNoTransferOwns) {
  const std::string leftover = data.Write("Data/DownloadTemp/from-an-earlier-run", "stale");
  server.Inject(kArchive, {.stallAfter = 500});
  Request("a");
  // The transfer of a is now halfway, with its temporary file in use. The Init calls below must
  // spare that file and the one b is copied from, and remove only the leftover.
  ASSERT_TRUE(RunUntil([&] { return server.bytesSent() == 500; }));
  // Each copy waits for its worker until the next frame.
  manager.OnDownItemSucessBack = [](auto&, int, int64_t) { DownloadGlobal::Init(); };
  EXPECT_EQ(Fetch("b"), "");
  server.EndStalls();
  EXPECT_EQ(Await("a"), "");
  EXPECT_EQ(server.RequestCount(), 2) << "a goes on where it stood";
  EXPECT_EQ(Installed("a"), Noise(1000, 1));
  EXPECT_FALSE(std::filesystem::exists(leftover));
  ExpectInstalled();
}

TEST_F(DownloadFaultsThread, AnUntrustedCertificateIsRefused) {
  TestWebServer secure(TestWebServer::Scheme::Https);
  secure.Serve(kArchive, release.archive);
  dispatch.SetBigFileURL(secure.Url("/"));
  EXPECT_THAT(Fetch("b"), HasSubstr("certificate"));
  // The handshake fails before anything is asked, so the server sees no request at all.
  EXPECT_EQ(secure.RequestCount(), 0);
  ExpectUntouched();
}

TEST_F(DownloadFaultsThread, AListThatChangesInFlightGetsItsOwnFile) {
  const TestRelease next({{"b", "newest"}}, 2);
  server.Serve("/V2/ResData.bytes", next.archive);
  Request("b");
  // The list changes before b has arrived. The one request made under the first list must end with
  // the bytes that the new list names, and not install the earlier ones.
  ASSERT_TRUE(next.Announce());
  EXPECT_EQ(Await("b"), "");
  EXPECT_EQ(Installed("b"), "newest");
  EXPECT_FALSE(list.IsNeedDownLoad("b"));
}

TEST_F(DownloadFaultsThread, AHandlerFromAFactoryGetsTheSameProtection) {
  int made = 0;
  DownloadGlobal::s_GetDownloadHandler = [&](const auto&... arguments) -> Ref<IDownloadHandler> {
    if (++made == 1) throw Error("a script's mistake");
    return New<DownloadHandlerFileExtend>(arguments...);
  };
  server.Inject(kArchive, {.cutAfter = 400});
  server.Inject(kArchive, {.ignoreRange = true});
  EXPECT_EQ(Fetch("b"), "");
  // Each try asks the factory for a new handler: the first call throws, the second is cut off, the
  // third gets an answer without its range, and the fourth finishes. The exception costs one try
  // and does not end the download.
  EXPECT_EQ(made, 4);
  ExpectInstalled();
}

}  // namespace
