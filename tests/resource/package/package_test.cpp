/*
 * Builds packages in memory with the Package writers, hands them to the unpackers, parsers and
 * caches, and checks what comes out: files, cache entries, tags, settings and error texts. The
 * asynchronous runs report through Note, which appends label:result to heard, where an empty
 * result means success; Await runs frames until enough reports are in. The unpackers are shared by
 * the whole process, so some tests abandon a run or start one while another is under way. A second
 * fixture adds a local web server and checks batches of downloads.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "base/main_thread.h"
#include "core/io/lzma.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/controls/graphics/sprite.h"
#include "resource/package/asyn_parser_text.h"
#include "resource/package/asyn_uncompress.h"
#include "resource/package/game_data_cache.h"
#include "resource/package/game_entry_config.h"
#include "resource/package/game_entry_utils.h"
#include "resource/package/package_format.h"
#include "resource/package/res_download.h"
#include "resource/package/tag_file_manager.h"
#include "support/bundle_services.h"
#include "support/test_web_server.h"

using namespace GameEntry;
using namespace GameEntry::Base;
using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

Ref<Memory::MemoryBuffer> BufferOf(std::span<const uint8_t> bytes) {
  return Memory::MemoryAllocator::Instance().CopyToBuffer(bytes);
}
Ref<Memory::MemoryBuffer> BufferOf(std::string_view text) { return BufferOf(Text::AsBytes(text)); }
Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Archives(const std::vector<Package::Files>& archives) { return Package::WriteArchives(archives); }

class PackageThread : public testing::Test, public BundleServices {
 protected:
  ResultCallback Note(const std::string& label) {
    return [this, label](const std::string& result) { heard.push_back(label + ':' + result); };
  }
  // Leaves the reports in heard, so counts are totals for the test unless it empties the list
  // itself.
  bool Await(size_t count) {
    return RunUntil([&] { return heard.size() >= count; });
  }

  std::vector<std::string> heard;
  AsynUncompressToFileLua& toFiles = AsynUncompressToFileLua::Instance();
  AsynUncompressTable2& oneByOne = AsynUncompressTable2::Instance();
};

TEST_F(PackageThread, TheLayoutsAreTheAgreedOnes) {
  // The file takes ten bytes: a length byte and three for the name, a four-byte length, low byte
  // first, and two of content. The archive package opens with that ten (octal 12), then the two
  // counts of one, the packed length without the ZIP header, and the packed bytes. A single byte
  // can hold that length because the content is so short.
  const std::string file = "\3a/b\2\0\0\0hi"s, wrapped(Text::AsText(ZIP::Pack(Text::AsBytes(file))));
  const std::string packedLength{static_cast<char>(wrapped.size() - ZIP::kHeaderSize), 0, 0, 0};
  const Package::Files files{{"a/b", BytesOf("hi")}};
  EXPECT_EQ(Text::AsText(Archives({files})), "\12\0\0\0\1\0\0\0\1\0\0\0"s + packedLength + wrapped);
  // A script package is compressed as a whole, its file count included, whereas the tag file below
  // is plain: a count, then strings with a length byte each.
  EXPECT_EQ(Package::WriteScriptPackage(files), ZIP::Pack(Text::AsBytes("\1\0\0\0"s + file)));
  EXPECT_EQ(Text::AsText(Package::WriteTagFile({{"t", "xy"}})), "\1\0\0\0\1t\2xy"s);
}

TEST_F(PackageThread, TablesReachTheCacheAndAFailingCallbackRunsOnce) {
  auto& tables = AsynUncompressTable::Instance();
  // The callback starts the next run and then throws, so the first run must be finished before it
  // is called and must not call it again. Both tables end up as a/b once the backslash is turned;
  // the first text stays, and the second run still reports success.
  tables.Start(BufferOf(Package::WriteTablePackage({{"a\\b", "one\xff"}})), [&](const std::string& result) {
    tables.Start(BufferOf(Package::WriteTablePackage({{"a/b", "two"}})), Note("second"));
    throw Error("mistake {}", result);
  });
  // The first run is still under way, so this one is dropped without a report.
  tables.Start(BufferOf("busy"), Note("ignored"));
  ASSERT_TRUE(Await(1));
  RunFrames(3);
  EXPECT_THAT(heard, ElementsAre("second:"));
  EXPECT_EQ(log.Count("mistake"), 1);
  EXPECT_EQ(log.Count("Set cache failed, exsist cache name.a/b"), 1);

  GameDataCache& cache = GameDataCache::Instance();
  EXPECT_EQ(cache.GetCache("a/b")->text(), "one\uFFFD");
  cache.Release();
  cache.SetCache("late", BufferOf("x"));
  EXPECT_FALSE(cache.GetCache("a/b") || cache.GetCache("late"));
}

TEST_F(PackageThread, ARunThatWasAbandonedStillReportsToItsOwnCaller) {
  // Abandoned before it reports, yet its error still goes to old and not to the run started after
  // it. Either may finish first, hence the unordered match.
  toFiles.Start(BufferOf("cut"), Note("old"));
  toFiles.Destory();
  toFiles.Start(BufferOf(Archives({{{"x\\y", BytesOf("1")}, {"empty", {}}}, {{"z", BytesOf("22")}}})), Note("new"));
  ASSERT_TRUE(Await(2));
  EXPECT_THAT(heard, testing::UnorderedElementsAre(testing::MatchesRegex("old:.+"), "new:"));
  EXPECT_EQ(data.Read("Data/x/y") + data.Read("Data/z"), "122");
  EXPECT_TRUE(data.Has("Data/empty"));
}

TEST_F(PackageThread, AnEntryThatLeavesTheDataDirectoryWritesNothing) {
  // The second name climbs out through backslashes: a, up to Data, up again, then x. The good
  // entry stands before each bad one and must not be written either, so names have to be checked
  // before the first write.
  for (const std::string& name : {"../x"s, "a\\..\\..\\x"s, data / "x", ""s, "x\0y"s}) {
    EXPECT_THAT(toFiles.ParserByMemory(BufferOf(Archives({{{"good", BytesOf("1")}, {name, BytesOf("2")}}}))),
                HasSubstr("the archive entry"));
  }
  EXPECT_FALSE(data.Has("x") || data.Has("Data/x") || data.Has("Data/good"));
}

TEST_F(PackageThread, ArchivesComeOneByOneAndEachPackageCountsAnew) {
  const Bytes package = Archives({{{"long", Bytes(500, 'x')}, {"b", {}}}, {{"c", BytesOf("!")}}});
  int count;
  std::string name;
  // The second round shows that the numbering starts again at DataArch1 with each Start. The count
  // is the number of files in the archive, and a null reader ends the package.
  for (int round = 0; round < 2; ++round) {
    oneByOne.Start(BufferOf(package));
    while (const auto reader = oneByOne.UnCompressionOne(count, name)) {
      heard.push_back(fmt::format("{} {} {}", name, count, reader->ReadString()));
    }
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("DataArch1 2 long", "DataArch2 1 c"));
  }
  EXPECT_EQ(data.Read("Data/DataArch2"), "\1c\1\0\0\0!"s);
}

// The package's first word claims the largest archive; a hostile one claims far more than its archives hold.
TEST_F(PackageThread, ArchivesTakeTheRoomTheyHoldNotTheRoomThePackageClaims) {
  Bytes package = Archives({{{"small", BytesOf("!")}}, {{"large", Bytes(5000, 'y')}}});
  // Eight megabytes, while the larger archive needs 5010 bytes: 1 + 5 for its name, 4 for the
  // length and 5000 of content. Believing the claim once would break the one megabyte limit below.
  constexpr int32_t kClaimed = 8 << 20;
  std::memcpy(package.data(), &kClaimed, sizeof kClaimed);
  // Emptied first: a buffer of the claimed size, left in the pool by an earlier test, would hide a claim that was
  // believed.
  auto& pool = Memory::MemoryAllocator::Instance();
  pool.GC(true);
  {
    Package::ArchiveReader archives(BufferOf(package));
    while (const auto archive = archives.Next()) {
      const Package::Files files = Package::ReadFiles(*archive->reader, archive->fileCount);
      heard.push_back(fmt::format("{} {}", files.at(0).name, files.at(0).bytes.size()));
    }
  }
  EXPECT_THAT(heard, ElementsAre("small 1", "large 5000"));
  EXPECT_LT(pool.iNowAllocBytes(), 1u << 20);  // the pool hands out buffers in steps of 128 KB
}

/// Every cut of the bytes, and then each byte spoilt in a few ways.
void ForEachDamage(const Bytes& good, const Delegate<void(const Bytes& bad, bool isCut)>& check) {
  for (size_t size = 1; size < good.size(); ++size) check(Bytes(good.begin(), good.begin() + size), true);
  for (size_t i = 0; i < good.size(); ++i) {
    // On a length byte of 3 these give 2, 124, 131 and 252: slightly short, too long, and beyond
    // the signed range.
    for (const uint8_t mask : {0x01, 0x7F, 0x80, 0xFF}) {
      Bytes bad = good;
      bad[i] ^= mask;
      check(bad, false);
    }
  }
}

TEST_F(PackageThread, DamagedPackagesGiveErrors) {
  LogSystem::set_OpenEditor(false);
  const Package::Files files{{"Lua/a.lua", BytesOf("return 1")}, {"Lua/b.lua", BytesOf("return 22")}};
  const Package::Pairs pairs{{"first", "a"}, {"second", "b"}};
  // A cut must give an error. A spoilt byte may still leave a well-formed package, for instance
  // inside a text, so there the call just has to return.
  const auto expectErrorIfCut = [](const std::string& error, bool isCut) { EXPECT_TRUE(!isCut || !error.empty()); };

  const Bytes scripts = Package::WriteScriptPackage(files);
  ForEachDamage(scripts, [&](const Bytes& bad, bool isCut) {
    expectErrorIfCut(AsynUncompressLua::Instance().ParserByMemory(BufferOf(bad)), isCut);
  });
  // The same below the compression, where the decoder shields nothing.
  Bytes unpacked(ZIP::UnpackedSize(scripts));
  ZIP::Unpack(scripts, unpacked);
  ForEachDamage(unpacked, [&](const Bytes& bad, bool isCut) {
    expectErrorIfCut(AsynUncompressLua::Instance().ExcuteData(BufferOf(bad)), isCut);
  });
  ForEachDamage(Package::WriteTagFile(pairs), [&](const Bytes& bad, bool isCut) {
    const auto buffer = BufferOf(bad);
    expectErrorIfCut(AsynUncompressTable::Instance().ExcuteData(buffer), isCut);
    // This parser reports by throwing. Just Error is caught, so another exception, such as a
    // failed allocation from a spoilt length, fails the test.
    try {
      TagFileManager::Instance().Parser(buffer);
      EXPECT_FALSE(isCut);
    } catch (const Error&) {
    }
  });
  ForEachDamage(Archives({files, files}), [&](const Bytes& bad, bool isCut) {
    expectErrorIfCut(toFiles.ParserByMemory(BufferOf(bad)), isCut);
    oneByOne.Start(BufferOf(bad));
    int count, archives = 0;
    for (std::string name; oneByOne.UnCompressionOne(count, name);) ++archives;
    // A cut always reaches into the second archive or further forward, so at most the first can be
    // delivered.
    EXPECT_LE(archives, isCut ? 1 : 2);
  });
}

TEST_F(PackageThread, TagsKeepTheirOrderAndStaleBytesAreNotRead) {
  TagFileManager& tags = TagFileManager::Instance();
  const size_t known = tags.GetAllTags()->items().size();  // the tags of the tests before stay for the whole process
  const auto buffer = BufferOf(Package::WriteTagFile({{"zebra", "1"}, {"ant", "1"}, {"zebra", "2"}}));
  tags.Parser(buffer);
  // The last byte still lies in the buffer, just past its size, so a parser that ignored the size
  // would succeed. The failed parse must also leave the lists as they were.
  buffer->set_size(buffer->size() - 1);
  EXPECT_THROW(tags.Parser(buffer), Error);
  const std::vector<std::string>& all = tags.GetAllTags()->items();
  EXPECT_THAT(std::vector(all.begin() + known, all.end()), ElementsAre("zebra", "ant"));
  EXPECT_THAT(tags.GetFileListForTag("zebra")->items(), ElementsAre("1", "2"));
}

TEST_F(PackageThread, TextsAreParsedInTurnOffTheMainThread) {
  using enum AsynParserTextMrg::EParserType;
  auto& parsers = AsynParserTextMrg::Instance();
  // Throwing on the main thread as well makes the empty result of 3 prove that the work ran
  // elsewhere. Hurt has no function here, so its request is logged, gets no report and does not
  // hold up the next.
  parsers.SetParserRun(Skill, [](const std::string& text) {
    if (text == "bad" || IsMainThread()) throw FormatError("no skill");
  });
  parsers.Start(Skill, Note("1"), BufferOf("bad"));
  parsers.Start(Hurt, Note("2"), BufferOf("good"));
  parsers.Start(Skill, Note("3"), BufferOf("good"));
  ASSERT_TRUE(Await(2));
  EXPECT_THAT(heard, ElementsAre(testing::StartsWith("1:no skill"), "3:"));
  EXPECT_EQ(log.Count("Asyn parser text error:Run function is null"), 1);
}

TEST_F(PackageThread, EntrySettings) {
  auto& config = Boot::GameEntryConfig::Instance();
  // The first equals sign splits a line, and blanks and quotes around the value go. Without one,
  // the first word is the key and the whole line the value. An empty key is dropped, and the later
  // n wins.
  config.Parser(BufferOf(" a = \"x=y\" \r\n\n=lost\nn=1\nn=12\nflag=TRUE\nword and more\nempty=\nalone"));
  EXPECT_EQ(config.GetString("a"), "x=y");
  EXPECT_EQ(config.GetString("word"), "word and more");
  EXPECT_EQ(config.GetInt("n") + config.GetInt("a"), 12);
  EXPECT_TRUE(config.GetBool("flag"));
  EXPECT_FALSE(config.GetString("empty") || config.HaveKey("alone") || config.HaveKey(""));
  EXPECT_EQ(log.Count("blank"), 1);
}

TEST_F(PackageThread, AUIBundleIsCountedOnlyOnceItHasLoaded) {
  Ref<Engine::EngineObject> shown;
  GameEntryUtils::AddUIBundle = [&](auto&, const auto& objects) { shown = objects->At(0); };
  // Fails because the file does not exist yet. Had it been counted, the two unloads at the end
  // would not balance the loads and shown would survive.
  GameEntryUtils::LoadABToUI("UI/Boot");
  EXPECT_EQ(log.Count("File: ui/boot SyncLoadResource Fail"), 1);

  data.Write("Data/ui/boot", Text::AsText(PackBundle("ui/boot", {{"boot.txt", ""}}).bytes));
  GameEntryUtils::LoadABToUI("UI/Boot");
  GameEntryUtils::LoadABToUI("UI/Boot");
  GameEntryUtils::UnLoadABToUI("UI/Boot");
  EXPECT_TRUE(shown);
  GameEntryUtils::UnLoadABToUI("UI/Boot");
  EXPECT_FALSE(shown);
}

TEST_F(PackageThread, SpritesHaveTheImagesOwnSize) {
  const std::string png = PlainPng(1, 2, 3, 8);
  // The pivot is half of the image's 8 pixels, so the size of 1 by 1 passed in has no effect.
  EXPECT_EQ(GameEntryUtils::LoadSprite(BytesOf(png), 1, 1)->pivot(), Vector2(4.f, 4.f));
  EXPECT_EQ(GameEntryUtils::LoadSpriteFromFile(data.Write("a.png", png))->pivot(), Vector2::zero);
  EXPECT_FALSE(GameEntryUtils::LoadSpriteFromFile(data / "missing.png"));
  EXPECT_EQ(log.Errors(), "");
}

class ResDownloadThread : public PackageThread {
 protected:
  ResDownloadThread() {
    const TestRelease::Files files{{"a", Noise(900, 1)}, {"b", Noise(900, 2)}};
    for (const auto& [name, bytes] : files) server.Serve('/' + name, bytes);
    TestRelease(files).Announce();
    Download::DownloadDispatch::Instance().SetResRoot(server.Url("/"));
    // Set once, since the Clear in Start leaves this callback in place.
    batch.OnSingleSucc([this](const Any&, const std::string& name) { heard.push_back(name); });
  }
  void Start(const std::vector<std::string>& names) {
    batch.Clear().OnSuccess([this](const Any&) { heard.push_back("done"); });
    batch.OnError([this](const Any&, const std::string& error) { heard.push_back(error); });
    for (const std::string& name : names) batch.AddDownloadURL(name);
    batch.Start(0);
  }

  TestWebServer server;
  Boot::ResDownload& batch = Boot::ResDownload::Instance();
};

TEST_F(ResDownloadThread, ReportsTheFirstErrorAfterTheLastFile) {
  // Both entries for a are reported, and the missing version, though it needs no download, is held
  // back until they are through and replaces done.
  Start({"a", "unlisted", "a"});
  ASSERT_TRUE(Await(3));
  EXPECT_THAT(heard, ElementsAre("a", "a", "Can't find file version."));
}

TEST_F(ResDownloadThread, AClearedBatchDoesNotCompleteTheNext) {
  // The stall keeps b open until a has left the dispatch. If the end of a counted for the new
  // batch, done would be heard before b.
  server.Inject("/b", {.stallAfter = 10});
  Start({"a"});
  Start({"b"});
  ASSERT_TRUE(RunUntil([] { return !Download::DownloadDispatch::Instance().GetItem("a"); }));
  server.EndStalls();
  ASSERT_TRUE(Await(2));
  EXPECT_THAT(heard, ElementsAre("b", "done"));
}

TEST_F(ResDownloadThread, StoppingLeavesOtherRequestersTheirDownload) {
  Start({"a", "b"});
  // This second requester keeps the download of a alive through Stop, while b, wanted by the batch
  // alone, is dropped at once. The batch itself reports nothing more.
  AsyncFilePathDispatch::Instance().RequestFilePath(
      "a", [&](const auto& path) { heard.push_back(path.value()); }, 0);
  batch.Stop();
  EXPECT_FALSE(Download::DownloadDispatch::Instance().GetItem("b"));
  ASSERT_TRUE(Await(1));
  EXPECT_THAT(heard, ElementsAre(testing::EndsWith("/a")));
}

}  // namespace
