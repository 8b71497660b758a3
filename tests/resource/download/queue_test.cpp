/*
 * Runs the download manager against the fixture's test server, which can be told to fail or stall,
 * and checks order, retries, clean-up and statistics. Queue() serves a file whose content is its
 * own name and asks the manager for it; its callback appends the received text to arrived. Tests
 * set up faults, run frames up to a known state, act on the items, and then compare arrived, the
 * counters or the log. The final test needs no server and exercises the queue container alone.
 */
#include <climits>
#include <thread>

#include "download_fixture.h"
#include "engine/web/web_request.h"
#include "resource/download/download_handlers.h"
#include "resource/download/download_log.h"
#include "resource/download/download_queue.h"

using namespace Download;
using testing::ElementsAre;

namespace {

class DownloadQueueThread : public DownloadFixture {
 protected:
  /// Its content is its name.
  Ref<DownloadItem> Queue(const std::string& name, int priority = 0) {
    server.Serve("/" + name, name);
    // Content equals name, so arrived doubles as the order of completion.
    const auto keep = [this](const Ref<DownloadItem>& item) { arrived.emplace_back(item->Data()->bData->text()); };
    return manager.DownloadForURL(server.Url("/" + name), keep, nullptr, nullptr, true, priority);
  }
  // Waits for the exact total since the test began; arrivals that overshoot the count make the
  // wait fail instead of passing.
  bool AwaitArrivals(size_t count) {
    return RunUntil([&] { return arrived.size() == count; });
  }

  std::vector<std::string> arrived;
};

TEST_F(DownloadQueueThread, PriorityThenArrivalAndARetryGoesToTheBack) {
  // With a single slot, the order of arrival is the order in which the items were started.
  manager.set_MaxDownloadCount(1);
  server.Inject("/flaky", {.status = 500});
  server.Inject("/lowest", {.status = 500});
  const Ref<DownloadItem> lowest = Queue("lowest", INT_MIN), flaky = Queue("flaky"), first = Queue("first"),
                          second = Queue("second"), highest = Queue("highest", INT_MAX), topped = Queue("topped");
  // These frames let highest take the slot, so topped then passes the waiting items and not the
  // running one. After it, flaky is first among the equals, fails once and drops from 0 to -1:
  // behind first and second, still ahead of lowest at INT_MIN.
  RunFrames();
  manager.TopDownload(topped);

  ASSERT_TRUE(AwaitArrivals(6));
  EXPECT_THAT(arrived, ElementsAre("highest", "topped", "first", "second", "flaky", "lowest"));
  EXPECT_EQ(flaky->priority(), -1);
  for (const Ref<DownloadItem>& item : {lowest, flaky, first, second, highest, topped}) manager.DestoryItem(item);
}

TEST_F(DownloadQueueThread, AnItemKeepsItsFileUntilItsOwnerDestroysIt) {
  // The empty path stalls every request before its first byte, so items 0 to 7 fill the run list
  // while 8 to 10 wait.
  server.Inject("", {.stallAfter = 0}, TestWebServer::kAlways);
  std::vector<Ref<DownloadItem>> items;
  for (int i = 0; i < 11; ++i) items.push_back(Queue(std::to_string(i)));
  RunFrames();
  EXPECT_EQ(manager.RunListCount(), 8);

  // One running and two waiting items are removed, item 9 through its own method and not the
  // manager's. Of 11 items, 1 to 8 remain, which gives the eight arrivals below.
  manager.DestoryItem(items[0]);
  manager.DestoryItem(items[10]);
  items[9]->Destory();
  EXPECT_EQ(items[0]->State(), "Disposed");
  EXPECT_EQ(items[10]->State(), "None");
  server.EndStalls();
  ASSERT_TRUE(AwaitArrivals(8));
  RunFrames(2);
  EXPECT_EQ(manager.NDListCount(), 8);
  EXPECT_EQ(Installed(items[8]->Data()->fileName()), "8");

  for (int i = 1; i <= 8; ++i) manager.DestoryItem(items[i]);
  ExpectAllTidy();
}

TEST_F(DownloadQueueThread, CallbacksMayThrowOrDestroyTheirItem) {
  Ref<DownloadItem> selfDestroying = Queue("a");
  // std::exchange empties the test's reference before the call, so the item is destroyed inside
  // its own progress report while only the temporary holds it on the test's side.
  selfDestroying->Data()->OnProgress = [&](float) { manager.DestoryItem(std::exchange(selfDestroying, nullptr)); };
  // Replaces the callback that Queue() set, so b no longer records its text. The single entry "1"
  // is b's size in bytes, reported by the manager's hook.
  Queue("b")->Data()->OnSuccess = [&](const Ref<DownloadItem>& item) {
    manager.DestoryItem(item);
    throw Error("a script's mistake");
  };
  manager.OnDownItemSucessBack = [&](auto&, int, int64_t size) { arrived.push_back(std::to_string(size)); };
  ASSERT_TRUE(AwaitArrivals(1));
  ExpectAllTidy();
  EXPECT_THAT(arrived, ElementsAre("1"));
  EXPECT_EQ(log.Count("a script's mistake"), 1);
}

TEST_F(DownloadQueueThread, ALocalItemIsReadInPlaceAndLeftThere) {
  manager.set_StreammingFilter(true);
  const auto item = manager.DownloadForURL(appFiles.Write("shipped", "bytes"), [](auto&) {});
  RunFrames();
  EXPECT_EQ(item->Data()->bData->text(), "bytes");
  // Destroying the item must clear its own data but not the source, which is looked for after the
  // tidy check.
  manager.DestoryItem(item);
  ExpectAllTidy();
  EXPECT_TRUE(appFiles.Has("shipped"));
}

TEST_F(DownloadQueueThread, ATemporaryFileThatIsCompleteNeedsNoRequestAndOneThatIsTooLongStartsOver) {
  // Both first requests hang and use up the two stalls, so a later request is answered normally.
  server.Inject("", {.stallAfter = 0}, 2);
  const Ref<DownloadItem> items[] = {Queue("complete"), Queue("overgrown")};
  for (const auto& item : items) {
    item->Data()->set_URL(item->Data()->URL() + "?v=1");
    item->Data()->m_iRangeSize = 4;
  }
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 2; }));
  // The running attempts are closed before the files are written, so the next attempt finds them.
  // "four" fills the range of 4 and is taken without a request; "fourteen" has 8 bytes, so the
  // range is fetched anew and yields "over". That makes 2 + 1 requests.
  manager.CloseHttpDownload(2);
  data.Write("Data/" + items[0]->Data()->fileName(), "four");
  data.Write("Data/" + items[1]->Data()->fileName(), "fourteen");

  ASSERT_TRUE(AwaitArrivals(2));
  EXPECT_THAT(arrived, ElementsAre("four", "over"));
  EXPECT_EQ(server.RequestCount(), 3);
  for (const Ref<DownloadItem>& item : items) manager.DestoryItem(item);
}

TEST_F(DownloadQueueThread, ABufferRefusesWhatDoesNotFit) {
  server.Serve("/a", "12345");
  // Five bytes fit the answer exactly, and four are one too few. The single log entry shows that
  // only the smaller buffer refused data.
  for (const uint32_t size : {5, 4}) {
    const auto handler = New<DownloadBuffer>(nullptr, size);
    const auto request = Engine::WebRequest::Get(server.Url("/a"));
    request->set_downloadHandler(handler);
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->error().empty() && handler->GetMemoryBuffer()->text() == "12345", size == 5);
  }
  EXPECT_EQ(log.Count("Position out of range"), 1);
}

TEST_F(DownloadQueueThread, TheStatisticsAverageTheSampledSpeeds) {
  server.Inject("", {.stallAfter = 4});
  const auto item = Queue("eight by");
  // The statistics must be initialised before the first report, otherwise the call throws.
  EXPECT_THROW(DownloadLog::StartDownload(*item), NullReference);
  DownloadLog::Init();
  DownloadLog::StartDownload(*item);
  ASSERT_TRUE(RunUntil([&] { return item->receivedBytes() == 4; }));

  // The transfer stands still at 4 of 8 bytes. The first sample sees those 4 bytes as speed and
  // the other three see none, so the average is a quarter of the maximum.
  for (int sample = 0; sample < 4; ++sample) DownloadLog::UpdateDownloadInfo(*item);
  DownloadLog::CompletedDownload(*item, "gave up");
  DownloadLog::DestoryDownload(*item);
  const auto record = DownloadLog::m_completedData().at(0);
  EXPECT_GT(record->fMaxSpeed, 0.f);
  EXPECT_FLOAT_EQ(record->fAverageSpeed, record->fMaxSpeed / 4);
  EXPECT_EQ(DownloadLog::m_totalData().iTotalSize, 4);
  EXPECT_EQ(DownloadLog::m_totalData().iErrorCount, 1);
}

TEST_F(DownloadQueueThread, StatisticsMayBeReportedFromSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  std::vector<Ref<DownloadItem>> items;
  // No frames are run, so these 1200 items serve only as subjects for the reports.
  for (int i = 0; i < kThreads * kEach; ++i) items.push_back(manager.DownloadForURL(server.Url("/x"), [](auto&) {}));
  DownloadLog::Init();

  std::vector<std::thread> reporters;
  for (int thread = 0; thread < kThreads; ++thread) {
    reporters.emplace_back([&, thread] {
      // Each thread reports its own slice, thread 1 for example items 300 to 599, so the threads
      // share the statistics but no item. Odd numbers end with an error text, which gives 600
      // errors.
      for (int i = thread * kEach; i < (thread + 1) * kEach; ++i) {
        DownloadLog::StartDownload(*items[i]);
        DownloadLog::CompletedDownload(*items[i], i % 2 == 0 ? "" : "lost");
        DownloadLog::DestoryDownload(*items[i]);
      }
    });
  }
  // The totals are read only after every thread has ended.
  for (std::thread& reporter : reporters) reporter.join();

  EXPECT_EQ(DownloadLog::m_totalData().iRequestCount, kThreads * kEach);
  EXPECT_EQ(DownloadLog::m_totalData().iErrorCount, kThreads * kEach / 2);
  EXPECT_EQ(DownloadLog::m_completedData().size(), size_t{kThreads * kEach});
  EXPECT_TRUE(DownloadLog::m_runningLog().empty());
  for (const Ref<DownloadItem>& item : items) manager.DestoryItem(item);
}

TEST(DownloadQueue, BothEndsAndWhatIsNotThere) {
  const auto queue = New<DownloadQueue>();
  const auto a = New<DownloadItem>(), b = New<DownloadItem>(), c = New<DownloadItem>();
  EXPECT_EQ(queue->IndexOf(a), -1);
  EXPECT_FALSE(queue->DequeueFont() || queue->DequeueBack() || queue->PeekFont() || queue->PeekBack());

  queue->EnqueueBack(b);
  queue->EnqueueFont(a);
  queue->EnqueueBack(c);
  // This comparison claims that either item precedes the other, which std::sort does not permit.
  // Sort must cope and leave a, b, c in place.
  queue->Sort([](const Ref<DownloadItem>&, const Ref<DownloadItem>&) { return -1; });
  EXPECT_EQ(queue->Size(), 3);
  EXPECT_EQ(queue->At(0), a);
  EXPECT_EQ(queue->IndexOf(c), 2);
  // Positions run from 0 to 2 here; outside them At() gives null instead of throwing.
  EXPECT_FALSE(queue->At(3) || queue->At(-1) || queue->Contains(nullptr));
  EXPECT_EQ(queue->IndexOf(nullptr), -1);

  EXPECT_EQ(queue->DequeueBack(), c);
  EXPECT_EQ(queue->DequeueFont(), a);
  EXPECT_EQ(queue->PeekFont(), b);
  EXPECT_EQ(queue->PeekBack(), b);
  queue->Clear();
  EXPECT_EQ(queue->Size(), 0);
}

}  // namespace
