/*
 * Feeds binary version lists to the list object and checks how entries are parsed, looked up,
 * marked and compared with client and shipped copies. A successful parse replaces the server list
 * as a whole, while a failed one leaves it and its marks as they were. Later tests publish a
 * release on the test server and run frames while the background pass or the bulk digest check
 * finds stale files. These shorten the pass's waiting time through scoped values, because that
 * setting outlives a single run.
 */
#include "base/scope_exit.h"
#include "core/log/log_system.h"
#include "download_fixture.h"
#include "resource/files/async_check_file_md5.h"

using namespace Download;
using namespace std::string_literals;
using testing::ElementsAre;
using EFileFlag = DownloadResVersion::EFileFlag;

namespace {

class VersionListThread : public DownloadFixture {
 protected:
  static Ref<BinaryReader> Over(const std::string& bytes) { return ReaderOver({bytes.begin(), bytes.end()}); }
  bool Parse(const std::string& bytes) { return list.ParseServerVersion(Over(bytes)); }

  /// Spelt out, because the writer refuses what some of these tests need.
  static std::string Record(const std::string& name, const std::string& digest, char flag = 0) {
    // A record is a length byte and the name, three little-endian 32-bit numbers (version 7, start
    // 256 from the bytes 00 01 00 00, length 32), the flag, then a length byte and the digest. The
    // s suffix keeps the embedded zeros, which a plain literal would cut off at the first one.
    return static_cast<char>(name.size()) + name + "\7\0\0\0\0\1\0\0\x20\0\0\0"s + flag +
           static_cast<char>(digest.size()) + digest;
  }
  static std::string Count(int32_t count) { return {reinterpret_cast<const char*>(&count), sizeof count}; }
};

TEST_F(VersionListThread, TheFormatAndTheLookUps) {
  const std::string file = Count(2) + Record("z/last", "ab", 1) + Record("First", "");
  const std::vector<VersionRecord> records{{"z/last", 7, 256, 32, 1, "ab"}, {"First", 7, 256, 32, 0, ""}};
  // Ties the hand-made bytes to the writer, so tests using either one speak of the same format.
  EXPECT_EQ(Text::AsText(WriteVersionFile(records)), file);

  ASSERT_TRUE(Parse(file));
  // The record carries flag 1, yet ParseServerVersion leaves the entry as DowmLoadFile.
  // ParseServerVersionBeifen below turns the same byte into PublishFile.
  EXPECT_EQ(list.GetFileVersion(0)->ToString(),
            "[z/last   Checked_needDown:FalseTrue   ver:7,flag:DowmLoadFile  md5:ab,beginPos:256,bytesLen:32]");
  EXPECT_EQ(list.GetFileVersion("First"), list.GetFileVersion(1));
  // Names are matched with their case, and an unknown name yields None.
  EXPECT_EQ(list.GetFileFlag("first"), EFileFlag::None);

  EXPECT_FALSE(list.FileVersionIsSame("First"));
  list.UpdateClientVersion("First", 6);
  // The second update replaces the first, so one client entry remains and its version 7 equals the
  // server's.
  list.UpdateClientVersion("First", 7);
  EXPECT_TRUE(list.FileVersionIsSame("First"));
  EXPECT_EQ(list.ClientListCount(), 1);

  const auto reader = ReaderOver(WriteVersionFile(records));
  ASSERT_TRUE(list.ParseServerVersionBeifen(reader));
  EXPECT_EQ(list.GetFileFlag("z/last"), EFileFlag::PublishFile);
  EXPECT_TRUE(list.ParseServerVersion(reader)) << "from the start, though the reader stands at the end";
}

TEST_F(VersionListThread, ARepeatedNameKeepsEveryRecordAndIsFoundByItsFirst) {
  ASSERT_TRUE(Parse(Count(3) + Record("twice", "aa") + Record("once", "bb") + Record("twice", "cc")));
  EXPECT_EQ(list.ServerListCount(), 3);
  EXPECT_EQ(list.GetFileVersion(2)->md5, "cc");
  EXPECT_EQ(list.GetFileVersion("twice"), list.GetFileVersion(0));
  EXPECT_EQ(list.GetFileVersion("once"), list.GetFileVersion(1));

  ASSERT_TRUE(Parse(Count(1) + Record("once", "dd")));
  EXPECT_EQ(list.ServerListCount(), 1);
  EXPECT_FALSE(list.GetFileVersion("twice")) << "a new list forgets the names of the old";
}

TEST_F(VersionListThread, OnlyAnIdenticalShippedCopyCountsAsPublished) {
  ASSERT_TRUE(Parse(Count(3) + Record("same", "aa") + Record("changed", "bb") + Record("unshipped", "cc")));
  // Only "same" has both the flag and an equal digest. "changed" differs in digest, "unshipped"
  // lacks the flag, and "dropped" is absent from the server list and must be ignored.
  const std::vector<VersionRecord> shipped{{.name = "same", .flag = 1, .digest = "aa"},
                                           {.name = "changed", .flag = 1, .digest = "00"},
                                           {.name = "unshipped", .digest = "cc"},
                                           {.name = "dropped", .flag = 1}};
  ASSERT_TRUE(list.ParseInnerServerVersion(ReaderOver(WriteVersionFile(shipped))));
  // The file still has to be installed, but it can come from the shipped copy instead of over
  // HTTP.
  EXPECT_TRUE(list.NeedDownload("same"));
  EXPECT_FALSE(list.NeedHttpDownload("same"));
  EXPECT_TRUE(list.NeedHttpDownload("changed"));
  EXPECT_TRUE(list.NeedHttpDownload("unshipped"));
}

TEST_F(VersionListThread, ANewListStartsAfreshAndLeavesHeldEntriesAlone) {
  ASSERT_TRUE(Parse(Count(2) + Record("held", "aa") + Record("free", "bb")));
  ASSERT_TRUE(list.ParseInnerServerVersion(ReaderOver(WriteVersionFile(std::vector<VersionRecord>{
      {.name = "held", .flag = 1, .digest = "aa"}, {.name = "free", .flag = 1, .digest = "bb"}}))));
  list.UpdateNeedDownLoad("free");
  list.GetFileVersion("free")->bChecked = true;
  // Held across the next parse to show that a new list creates new entries instead of rewriting
  // the old ones.
  const auto held = list.GetFileVersion("held");

  ASSERT_TRUE(Parse(Count(3) + Record("new", "cc") + Record("held", "dd") + Record("more", "ee")));
  EXPECT_EQ(held->md5, "aa");
  EXPECT_EQ(held->eFileFlag, EFileFlag::PublishFile);
  EXPECT_NE(list.GetFileVersion("held"), held);
  // Even "held", which was marked as published before, must start unmarked like a name never seen.
  for (int i = 0; i < list.ServerListCount(); ++i) {
    const auto entry = list.GetFileVersion(i);
    EXPECT_TRUE(entry->needDownLoad && !entry->bChecked && entry->eFileFlag == EFileFlag::DowmLoadFile)
        << entry->ToString();
  }
  EXPECT_EQ(list.GetServerFileMd5("held"), "dd");
  EXPECT_EQ(list.GetFileFlag("free"), EFileFlag::None);
}

TEST_F(VersionListThread, AListWithABadEntryChangesNothing) {
  ASSERT_TRUE(Parse(Count(2) + Record("kept", "aa") + Record("shipped", "bb")));
  list.UpdateNeedDownLoad("kept");
  const std::string good = Record("good", "aa");
  // The cases are paths that climb out with either slash, an absolute path, an embedded zero, an
  // empty name, a digest shaped like a path, and a huge name length. Read in groups of 7 bits, FF
  // FF FF FF 07 is 2147483647, with only four bytes following.
  for (const std::string& bad :
       {Record("../x", "aa"), Record("a/../../x", "aa"), Record("a\\..\\..\\x", "aa"), Record("/etc/x", "aa"),
        Record("a\0b"s, "aa"), Record("", "aa"), Record("x", "../../x"), "\xff\xff\xff\xff\x07name"s}) {
    log.Clear();
    // The good record comes first, so the parser has already read a usable entry when it meets the
    // bad one and must discard both.
    EXPECT_FALSE(Parse(Count(2) + good + bad)) << bad;
    EXPECT_FALSE(list.ParseServerVersionBeifen(Over(Count(2) + good + bad))) << bad;
    EXPECT_EQ(list.ServerListCount(), 2);
    EXPECT_FALSE(list.GetFileVersion("good"));
    EXPECT_FALSE(list.NeedDownload("kept")) << "the entries keep their marks";
    // Each of the two parsers logs once; the log is cleared for every case so the count stays at
    // two.
    EXPECT_EQ(log.Count("ParseServerVersion errormsg:"), 2);
  }
  EXPECT_EQ(Fetch("../x"), "Can't find file version.");
  EXPECT_FALSE(data.Has("x"));
  EXPECT_FALSE(Parse(Count(INT32_MAX) + good));
  EXPECT_FALSE(Parse(Count(-1) + good));
  EXPECT_EQ(list.ServerListCount(), 2);

  // The first record alone would mark "shipped" as published. The second is bad, so no mark may be
  // set before the whole list has been read.
  const std::string shippedThenBad = Count(2) + Record("shipped", "bb", 1) + Record("../x", "aa", 1);
  EXPECT_FALSE(list.ParseInnerServerVersion(Over(shippedThenBad)));
  EXPECT_TRUE(list.NeedHttpDownload("shipped")) << "a shipped list that fails marks nothing";
}

TEST_F(VersionListThread, CutAndMutatedListsAreRefusedOrHarmless) {
  LogSystem::set_OpenEditor(false);
  const std::string whole(Text::AsText(TestRelease({{"a/./b.c", "1"}, {"c.d/e", "2"}, {"界面/图 1.png", "3"}}).List()));
  ASSERT_TRUE(Parse(whole));
  // Stops one byte short of the whole, so each length tried is a truncated list and the three
  // entries must survive it.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(Parse(whole.substr(0, size))) << size;
    EXPECT_EQ(list.ServerListCount(), 3) << size;
  }

  for (size_t at = 0; at < whole.size(); ++at) {
    for (const char value : "\0\1./\\\x7f\x80\xff"s) {
      std::string mutated = whole;
      mutated[at] = value;
      // The result is ignored because a changed byte may still give a valid list. What counts is
      // that the entries held afterwards, new or kept, stay inside the root.
      Parse(mutated);
      for (int i = 0; i < list.ServerListCount(); ++i) {
        const auto entry = list.GetFileVersion(i);
        // Appending an absolute name replaces "root", and normalising "root/../x" leaves "x". In
        // both cases the first path element gives the escape away.
        const auto path = std::filesystem::path("root").append(entry->FileName).lexically_normal();
        ASSERT_EQ(*path.begin(), "root") << entry->FileName;
        ASSERT_EQ(entry->md5.find_first_of("./\\"), std::string::npos);
      }
    }
  }
}

TEST_F(VersionListThread, TheBackgroundPassFetchesWhatIsStaleAndRestartsAtAFailure) {
  Publish({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  data.Write("Data/b", "2");
  const ScopedValue<int> sleep(list.CheckThreadSleep, 1);
  std::string reported;
  manager.OnDownItemSucessBack = [&](const std::string& name, int, int64_t) { reported += name; };

  // Six 404 answers use up the attempts for a, so the pass stops at index 0 and reports the error.
  server.Inject(kArchive, {.status = 404}, 6);
  for (const bool update : {true, false, true}) EXPECT_TRUE(list.UpdateResource(update));
  ASSERT_TRUE(RunUntil([&] { return log.Count("DownlaodResVersion OnError, 0,[a ") == 1; }));
  // Drops the failed attempts, so Ranges() covers the second run only. There a and c are fetched
  // as bytes 0 and 2, while b is already on disk and skipped.
  server.ForgetRequests();

  EXPECT_TRUE(list.UpdateResource(true));
  ASSERT_TRUE(RunUntil([&] { return log.Count("DownlaodResVersion Complete, 3") == 1; }));
  EXPECT_THAT(Ranges(), ElementsAre("bytes=0-0", "bytes=2-2"));
  EXPECT_EQ(reported, "aacc");
  EXPECT_FALSE(list.UpdateResource(true));
  ExpectAllTidy();
}

TEST_F(VersionListThread, TheBackgroundPassSurvivesNewListsAtAnyMoment) {
  TestRelease::Files files;
  for (int i = 0; i < 100; ++i) {
    files[std::to_string(i)] = Noise(100, i);
    // Every tenth file is missing, which leaves 10 of 100 to fetch.
    if (i % 10 != 0) data.Write(fmt::format("Data/{}", i), Noise(100, i));
  }
  const ScopedValue<int> sleep(list.CheckThreadSleep, 0), requests(list.MaxUpdateRequest, 3);
  // Seven rounds replace the list after 1 to 7 frames, so the change meets the pass at different
  // stages.
  for (int frames = 1; frames < 8; ++frames) {
    Publish(files);
    list.UpdateResource(true);
    RunFrames(frames);
  }
  // Waiting for the dispatcher to run empty as well ensures that no download is still writing when
  // the files are compared.
  ASSERT_TRUE(RunUntil([&] { return log.Count("Complete, 100") > 0 && dispatch.GetNowCount() == 0; }));
  for (const auto& [name, bytes] : files) EXPECT_TRUE(Installed(name) == bytes && !list.NeedDownload(name)) << name;
}

TEST_F(VersionListThread, TheBulkCheckMarksEveryEntryAndCanStartOver) {
  TestRelease::Files files;
  for (int i = 100; i < 190; ++i) {
    files[std::to_string(i)] = i == 100 ? "" : Noise(70'000, i);
    // The remainder by 3 decides the state: 0 is missing, 1 is current and 2 is stale. File 100 is
    // empty and current, so an empty file must pass too.
    if (i % 3 != 0) data.Write(fmt::format("Data/{}", i), i % 3 == 1 ? files[std::to_string(i)] : "stale");
  }
  Publish(files);
  const auto checker = AsyncCheckFileMD5::Instance();
  checker->Init();
  checker->Begin([] { ADD_FAILURE() << "this run was replaced"; }, nullptr);
  // Lets the first run get under way, so the second Begin has to replace work in progress.
  RunFrames();
  int completions = 0;
  checker->Begin([&] { ++completions; }, [](int size, int total) { EXPECT_LT(size, total); });
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
  // The extra frames would reveal a second completion.
  RunFrames(2);
  EXPECT_EQ(completions, 1);
  for (int i = 100; i < 190; ++i) {
    const auto entry = list.GetFileVersion(std::to_string(i));
    EXPECT_TRUE(entry->bChecked && entry->needDownLoad == (i % 3 != 1)) << entry->ToString();
  }
  checker->Destory();
  EXPECT_NE(AsyncCheckFileMD5::Instance(), checker);
}

TEST_F(VersionListThread, ABusyCheckWorkerKeepsTheJobItHas) {
  data.Write("Data/present", "abc");
  const auto worker = New<AsyncCheckMD5Data>();
  // The digest belongs to "abc" and has 40 hexadecimal digits, the length of SHA-1 and not of MD5.
  worker->Start("present", 1, "a9993e364706816aba3e25717850c26c9cd0d89d");
  // Refused while the first job is running: it is logged, and the index and result stay those of
  // "present".
  worker->Start("absent", 2, "");
  EXPECT_EQ(worker->Index(), 1);
  EXPECT_EQ(log.Count("this item is starting"), 1);
  ASSERT_TRUE(RunUntil([&] { return !worker->NeedDownload(); })) << "the first job's result";
}

}  // namespace
