/*
 * Runs the download batch from filling it to its single end, a success or an error, against a
 * local server. Entries are added first, then Start or StartByHttp sets off the whole run, the
 * parser hears of entries as they are done, and one end callback follows in a later frame. The
 * batch is one instance for the whole process, so entries and callbacks stay in it until they are
 * cleared or replaced. Several tests lean on this by starting the same entries twice.
 */
#include "download_fixture.h"
#include "resource/download/download_batch.h"

using namespace DownloadModel;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class DownloadBatchThread : public DownloadFixture {
 protected:
  DownloadBatchThread() { Prepare(); }

  // Clears what an earlier test or run has left in the shared batch and sets callbacks that write
  // into this fixture.
  void Prepare() {
    batch.Clear()->OnSuccess([this] { ends.push_back("success"); });
    batch.OnError([this](const std::string& error) { ends.push_back(error); });
  }
  void AddResource(const std::string& name) { batch.AddDownloadURL(name, Any(name), false, false, false); }
  void AddURL(const std::string& path, const Any& param) {
    batch.AddDownloadURL(server.Url(path), param, true, true, false);
  }
  /// The one callback that ends the run.
  std::string AwaitEnd() {
    EXPECT_TRUE(ends.empty()) << "never inside the start";
    EXPECT_TRUE(RunUntil([&] { return !ends.empty(); }));
    // Three more frames give a wrong second callback time to arrive, and it would then show up in
    // the joined text.
    RunFrames(3);
    return Text::Join(std::exchange(ends, {}), " and ");
  }

  DownloadBatch& batch = DownloadBatch::Instance();
  std::vector<std::string> ends;
  std::vector<std::string> parsed;
  const DownloadBatchParser parser = [this](auto&, const Ref<Memory::MemoryBuffer>& buffer, const Any& param) {
    parsed.push_back(param.ToString() + std::string(buffer ? buffer->text() : ""));
  };
};

TEST_F(DownloadBatchThread, AFailedEntryDoesNotStopTheOthers) {
  server.Serve("/a", "A");
  AddURL("/a", 1);
  AddURL("/missing", 2);
  AddURL("/a", 3);
  batch.Start(parser);
  EXPECT_EQ(AwaitEnd(), server.Url("/missing") + "\nHTTP error 404");
  EXPECT_THAT(parsed, UnorderedElementsAre("1A", "3A"));
  // The failed entry counts as done as well, or the run could not end.
  EXPECT_EQ(batch.Downloaded(), 3);

  // The entries are still in the batch, so this fetches all three again. Without an error callback
  // the same failure ends in success.
  batch.OnError(nullptr)->Start(parser);
  EXPECT_EQ(AwaitEnd(), "success") << "scene loading sets no error callback, and goes on";
  ExpectAllTidy();
}

TEST_F(DownloadBatchThread, EntriesThatCannotBeFetchedAreCounted) {
  AddResource("unlisted");
  batch.Start(parser);
  EXPECT_EQ(AwaitEnd(), "Can't find file version. : unlisted");
  // The same unlisted entry does not turn a run by StartByHttp into an error.
  batch.StartByHttp(parser);
  EXPECT_EQ(AwaitEnd(), "success");

  Prepare();
  batch.AddDownloadURL(New<List<std::string>>(std::vector<std::string>{""}), false, true, false)->Start(parser);
  EXPECT_EQ(AwaitEnd(), "Download Error:OnSuccess is null or fileName is null.");
  ExpectAllTidy();
}

TEST_F(DownloadBatchThread, ProgressCountsTheBytesThatTheNetworkHasToBring) {
  Publish({{"current", "x"}, {"large", Noise(300, 1)}, {"small", Noise(100, 2)}});
  data.Write("Data/current", "x");
  list.IsNeedDownLoad("current");
  // With one transfer at a time, the stall in large also holds back small, so progress rests at
  // 150 of 300 + 100. The file already present adds nothing to the total.
  manager.set_MaxDownloadCount(1);
  server.Inject(kArchive, {.stallAfter = 150});
  std::pair<int64_t, int64_t> progress;
  batch.OnProgress([&](int64_t now, int64_t total) { progress = {now, total}; });
  for (const char* name : {"current", "large", "small"}) AddResource(name);
  batch.StartByHttp(parser);

  EXPECT_TRUE(RunUntil([&] { return progress.first == 150 && progress.second == 400; }));
  server.EndStalls();
  EXPECT_EQ(AwaitEnd(), "success");
  EXPECT_EQ(progress.first, 400);
  // The parser appends a buffer's text, so bare names show that StartByHttp hands it none.
  EXPECT_THAT(parsed, UnorderedElementsAre("current", "large", "small"));
  ExpectAllTidy();
}

TEST_F(DownloadBatchThread, WhatAClearedRunLeavesBehindDoesNotEndTheNext) {
  Publish({{"late", "l"}});
  server.Serve("/late", "l");
  server.Serve("/slow", "s");
  server.Inject("/slow", {.stallAfter = 0});
  batch.Start(parser);  // empty, so its end is already on the timer
  Prepare();
  AddResource("late");
  AddURL("/late", "late");
  batch.Start(parser);
  Prepare();
  AddURL("/slow", "slow ");
  batch.Start(parser);

  // By now both fetches of the second run are over and only the slow one is left, so an answer
  // counted for the wrong run would already have ended this one.
  ASSERT_TRUE(RunUntil([&] { return dispatch.GetNowCount() == 0 && manager.RunListCount() == 1; }));
  server.EndStalls();
  EXPECT_EQ(AwaitEnd(), "success");
  EXPECT_THAT(parsed, ElementsAre("slow s"));
  ExpectAllTidy();
}

TEST_F(DownloadBatchThread, TheParserMayClearTheBatchInsideTheStart) {
  Publish({{"a", "1"}, {"b", "2"}});
  data.Write("Data/a", "1");
  AddResource("a");
  AddResource("b");
  // The file a is current and gets answered inside Start, so the parser empties the batch while
  // its entries are still being gone through.
  batch.Start([&](auto&, auto&, auto&) { Prepare(); });
  RunFrames(3);
  EXPECT_TRUE(ends.empty());
  ExpectAllTidy();
}

TEST_F(DownloadBatchThread, CallbacksThatThrowRunOnce) {
  AddResource("unlisted");
  batch.OnSuccess([] { throw Error("in the end"); })->StartByHttp([](auto&, auto&, auto&) {
    throw Error("in parser");
  });
  RunFrames(5);
  // The parser is called even for an entry that cannot be fetched. Its exception is logged and the
  // run still reaches its end.
  EXPECT_EQ(log.Count("in parser"), 1);
  EXPECT_EQ(log.Count("in the end"), 1);

  const auto released = New<DownloadBatch>();  // the shared batch lasts for the whole process
  released->Release();
  EXPECT_THROW(released->AddDownloadURL("a", Any("a"), false, false, false), NullReference);
}

}  // namespace
