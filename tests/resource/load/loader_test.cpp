/*
 * Sends requests to the asset bundle loader and checks which callers are answered, in what order,
 * and when a bundle goes. The fixture installs small bundles under the root s/; tree and rock both
 * draw on paint, which makes a shared dependency visible. Load sends a request whose callbacks
 * write name=asset or name!error into one list, and Await runs frames until enough answers are in
 * and then takes them. The loader and its managers outlive each test, so changed limits and pools
 * are put back. The batch tests at the end feed the same list through ResLoadBatch.
 */
#include <gmock/gmock.h>

#include "base/scope_exit.h"
#include "core/memory/memory_allocator.h"
#include "engine/assets/text_asset.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_dispatch.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/async_load_manager.h"
#include "resource/load/res_load_batch.h"
#include "resource/load/resource_load_global.h"
#include "support/bundle_services.h"

using namespace ResourceLoad;
using Engine::AssetBundle;
using Engine::Node;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

Engine::PackedBundle Painted(const std::string& name) {
  return PackBundle(name,
                    {{name + ".node.json", "{}"},
                     {"skin.material.json", R"({"shader": "Standard", "values": {"_MainTex": "@paint:red.png"}})"}});
}

class LoaderThread : public testing::Test, public BundleServices {
 protected:
  LoaderThread() {
    Install("s/", {Painted("tree"), Painted("rock"), PackBundle("paint", {{"red.png", PlainPng(255, 0, 0)}}),
                   PackBundle("a", {{"a.txt", ""}, {"b.txt", ""}}), PackBundle("a_b", {{"c.txt", ""}}),
                   PackBundle("dotted.ab", {{"dotted.txt", ""}})});
  }
  /// What this test loaded goes while its callbacks are still here.
  ~LoaderThread() override { UnloadAll(); }

  // The callbacks and attach together identify a caller: calls with equal arguments count as one
  // caller, while a different attach makes a separate one that can be stopped by itself.
  void Load(const std::string& name, const std::string& subName = "", const Type& type = TypeOf<Node>(),
            int priority = 0, const Any& attach = {}) {
    loader.LoadResource("s/", name, subName, &type, priority, onSuccess, attach, onError, attach);
  }
  /// The answers so far, once there are that many.
  std::vector<std::string> Await(size_t count) {
    // The two extra frames let a surplus answer arrive and show up in the result. Taking the list
    // empties it; answers checked without Await stay in and count towards the next one.
    EXPECT_TRUE(RunUntil([&] { return answers.size() >= count; }));
    RunFrames(2);
    return std::exchange(answers, {});
  }
  Ref<AsyncloadDependentItem> Item(const std::string& name) { return loader.GetAsyncloadDependentItem("s/", name); }
  void Unload(const std::string& name, int times = 1) {
    while (times-- > 0) loader.UnLoadResource("s/", name);
    RunFrames();
  }
  /// From here on, paths are answered by hand.
  void HoldPaths() {
    // Takes over the path lookup: asked keeps the order of the questions and held the callback for
    // each name, root included. A request then waits until AnswerPath is called.
    ResourceLoadGlobal::ReadFilePath = [this](const std::string& name, const ReadPathCallback& answer, int) {
      asked.push_back(name);
      held[name] = answer;
    };
  }
  void AnswerPath(const std::string& key) { held.at(key)(data / ("Data/" + key)); }

  AsyncLoadInterface& loader = AsyncLoadInterface::Instance();
  std::vector<std::string> answers, asked;
  std::map<std::string, ReadPathCallback> held;
  // A Ref tests false once its engine object is destroyed, so a copy of this one shows whether an
  // unload took place.
  Ref<Object> last;
  const OnSuccess onSuccess = [this](const Ref<Object>& object, const std::string& name, const Any&) {
    last = object;
    const auto single = Cast<Engine::EngineObject>(object);
    answers.push_back(name + '=' + (single ? AssetBundle::NameOf(*single) : "all"));
    return true;
  };
  const OnError onError = [this](const std::string& name, const Any&, const std::string& error) {
    answers.push_back(name + '!' + error);
  };
};

TEST_F(LoaderThread, ARetryFromAnErrorCallbackIsANewRequest) {
  int retries = 2;
  OnError retry;
  // The first call sees retries at 2 and asks again, the second sees 1 and asks again, the third
  // sees 0 and stops: three answers. It captures itself by reference and so must outlive the last
  // of them.
  retry = [&](const std::string& name, const Any&, const std::string&) {
    answers.push_back(name);
    if (retries-- > 0) loader.LoadResource("s/", name, "", &TypeOf<Node>(), 0, onSuccess, {}, retry, {});
  };
  loader.LoadResource("s/", "absent", "", &TypeOf<Node>(), 0, onSuccess, {}, retry, {});
  EXPECT_EQ(Await(3).size(), 3u);
}

TEST_F(LoaderThread, ADependencyStaysUntilItsLastUserGoes) {
  Load("tree");
  Await(1);
  const Ref<Object> tree = last;
  Load("rock");
  EXPECT_THAT(Await(1), ElementsAre("rock=rock"));
  EXPECT_EQ(Item("paint")->m_iQuoteount, 2);

  Unload("tree", 3);  // the two releases too many find nothing to release
  EXPECT_FALSE(tree);
  EXPECT_EQ(Item("paint")->m_iQuoteount, 1);
  Unload("rock");
  EXPECT_FALSE(Item("paint"));
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoaderThread, ABundleThatWasRequestedTwiceOrPinnedStays) {
  Load("tree");
  Await(1);
  Load("tree");
  EXPECT_EQ(answers.size(), 1u) << "answered inside the request";
  // Two releases match the two requests, yet the bundle stays; one that was requested once goes on
  // its first release.
  Unload("tree", 2);
  EXPECT_TRUE(Item("tree"));

  Load("rock");
  loader.SetNeverRelease("s/", "rock");
  Await(2);
  Unload("rock");
  EXPECT_TRUE(Item("rock") && Item("paint")->neverRelease());
  AsyncLoadDependentManager::Instance().UnLoadAllAsset(true);
  EXPECT_FALSE(Item("rock") || Item("paint") || last);
}

TEST_F(LoaderThread, PicksByTypeAndNameAndMergesOnlyEqualRequests) {
  const Type& text = TypeOf<Engine::TextAsset>();
  // Six requests give five answers, since the second is merged into the first. Sub-name b in
  // bundle a stays apart from bundle a_b, though the names look alike when joined, and the unknown
  // sub-name falls back to the first text, a.
  Load("a", "b", text);
  Load("a", "b", text);  // the same caller
  Load("a_b", "", text);
  Load("a", "unknown", text);
  Load("dotted.ab", "", TypeOf<ListBase>());
  Load("tree", "", TypeOf<AssetBundle>());
  EXPECT_THAT(Await(5), testing::UnorderedElementsAre("a=b", "a_b=c", "a=a", "dotted.ab=all", "tree=tree"));
  EXPECT_FALSE(Item("tree")->IsAssetLoaded());
  Load("tree");
  Await(1);
  EXPECT_TRUE(Cast<Node>(last));

  // The bundle stays loaded while its node is gone, so the next request fails inside the call
  // instead of handing out a dead object.
  Cast<Node>(last)->DestroyNow();
  Load("tree");
  EXPECT_THAT(answers, ElementsAre(HasSubstr("[s/tree] GetAssetResource(, Engine.Node) is Null!!!")));
}

TEST_F(LoaderThread, CallersThatThrowOrLeaveDoNotCostOthersTheirAnswer) {
  // Withdraws itself while the loader is calling it, which must not disturb the callers still to
  // be answered.
  OnSuccess leaves = [&](auto&, auto&, auto&) {
    loader.StopLoadResource("s/", "tree", "", leaves);
    return false;
  };
  const OnSuccess throws = [](auto&, auto&, auto&) -> bool { throw Error("mistake"); };
  for (const OnSuccess& first : {throws, leaves}) loader.LoadResource("s/", "tree", "", &TypeOf<Node>(), 0, first);
  // Three attach values make three callers of the same callbacks; the stop below takes out just
  // the one with 2, which leaves answers for 1 and 3.
  for (int caller : {1, 2, 3}) Load("tree", "", TypeOf<Node>(), 0, caller);
  loader.StopLoadResource("s/", "tree", "", onSuccess, 2, onError, 2);
  EXPECT_EQ(Await(2).size(), 2u);
  EXPECT_EQ(log.Count("mistake"), 1);
  EXPECT_EQ(Item("paint")->m_iQuoteount, 2);
}

TEST_F(LoaderThread, AFailedBundleKeepsFailingUntilItIsUnloaded) {
  const std::string bytes = data.Read("Data/s/tree");
  data.Write("Data/s/tree", "no bundle");
  Load("tree");
  EXPECT_THAT(Await(1), ElementsAre(HasSubstr("tree!Error : AsyncloadDependentItem [s/tree] ")));
  // The good bytes are back on disk, yet the item remembers its error and answers inside the
  // request; the Unload further down clears it for a new read.
  data.Write("Data/s/tree", bytes);
  Load("tree");
  EXPECT_THAT(answers, ElementsAre(HasSubstr("[s/tree] item is Error")));
  EXPECT_EQ(Item("paint")->m_iRunningCount, 0);

  Unload("tree");
  Load("tree");
  Load("absent");
  // Three, because the error checked above was not taken from the list; IsSupersetOf leaves it
  // aside.
  EXPECT_THAT(Await(3), testing::IsSupersetOf({"tree=tree",
                                               "absent!Error : AsyncloadDependentItem ReadFileComplete "
                                               "s/absentpath IsNullOrEmpty"}));
}

TEST_F(LoaderThread, TheMostUrgentGoFirstWithinTheLimit) {
  HoldPaths();
  loader.SetMaxAsyncCreateCount(2);
  ScopeExit restore([this] { loader.SetMaxAsyncCreateCount(16); });  // as the loader starts
  // With two places, the first questions go to a_b at 10000 and a at 5000, although paint was
  // requested before a_b. Answering a frees a place, and paint gets its turn.
  Load("a", "", TypeOf<Node>(), 5000);
  Load("paint", "", TypeOf<Node>(), INT_MIN);
  Load("a_b", "", TypeOf<Node>(), 10000);
  RunFrames(3);
  EXPECT_THAT(asked, ElementsAre("s/a_b", "s/a"));
  AnswerPath("s/a");
  Await(1);
  EXPECT_EQ(asked.back(), "s/paint");
}

TEST_F(LoaderThread, AForcedUnloadFailsWhatWaitsAndItsLatePathReachesNobody) {
  HoldPaths();
  Load("a");
  RunFrames();
  AsyncLoadDependentManager::Instance().UnLoadAllAsset(true);
  EXPECT_THAT(Await(1), ElementsAre(HasSubstr("a!")));
  // Requested between the unload and the late path for a, so a stray answer could show up beside
  // it. Load asks for a Node, yet a bundle that holds just a text answers with that text, c.
  Load("a_b");
  RunFrames();
  AnswerPath("s/a_b");
  AnswerPath("s/a");
  EXPECT_THAT(Await(1), ElementsAre("a_b=c"));
}

TEST_F(LoaderThread, BytesSurviveASecondRequest) {
  const auto buffer = Memory::MemoryAllocator::Instance().CopyToBuffer(PackBundle("m", {{"m.txt", ""}}).bytes);
  loader.LoadResourceFromBytes("m", buffer, 0, onSuccess, {}, onError);
  loader.LoadResource("", "m", "m", &TypeOf<Engine::TextAsset>(), 0, onSuccess, {}, onError);
  EXPECT_THAT(Await(2), ElementsAre("m=all", "m=m"));
  EXPECT_GT(Memory::MemoryAllocator::Instance().iNowAllocBytes(), 0u);
}

TEST_F(LoaderThread, SynchronousLoads) {
  // This failure leaves no error in the way: once the file exists it loads without an Unload,
  // unlike a bundle that failed asynchronously.
  EXPECT_FALSE(loader.SyncLoadResource("", "s/late", "", nullptr));
  data.Write("Data/s/late", data.Read("Data/s/a"));
  Load("late");
  EXPECT_THAT(Await(1), ElementsAre("late=a"));

  appFiles.Write("shipped.ab", data.Read("Data/s/a_b"));
  EXPECT_TRUE(Cast<AssetBundle>(loader.SyncLoadResource("", "shipped.ab", "", &TypeOf<AssetBundle>())));
  const Ref<Object> text = loader.SyncLoadResource("", "shipped.ab", "c", &TypeOf<Engine::TextAsset>());
  ASSERT_TRUE(Cast<Engine::TextAsset>(text));
  for (int i = 0; i < 3; ++i) loader.SyncUnloadResource("shipped.ab");
  EXPECT_FALSE(text);
}

TEST_F(LoaderThread, InLowMemoryNoLoaderPoolTakesNodesBack) {
  const auto caps = [] {
    return std::vector{AsyncLoadDependentManager::Instance().m_pool.iMaxNodeCount,
                       AsyncLoadDispatch::Instance().m_pool.iMaxNodeCount,
                       AsyncLoadManager::Instance().m_pool.iMaxNodeCount,
                       AsyncLoadDispatchItem::SuccCallBackPool().iMaxNodeCount,
                       AsyncLoadDispatchItem::ErroCallBackPool().iMaxNodeCount,
                       AsyncLoadItem::m_DependItemPool.iMaxNodeCount};
  };
  const AsyncloadPool<AsyncloadDependentItem>& bundles = AsyncLoadDependentManager::Instance().m_pool;
  // With a cap of zero a returned item is dropped, so the pool is empty after tree goes; at the
  // default of 100 returned items are kept for reuse.
  ResourceLoadGlobal::LimitPool();
  EXPECT_THAT(caps(), testing::Each(0));
  Load("tree");
  Await(1);
  Unload("tree");
  EXPECT_EQ(bundles.Count(), 0);

  ResourceLoadGlobal::SetDefaultPool();
  EXPECT_THAT(caps(), testing::Each(100));
  Load("rock");
  Await(1);
  Unload("rock");
  EXPECT_EQ(bundles.Count(), 2) << "the bundle and its dependency";
}

TEST_F(LoaderThread, ListsTheFilesOfABundleAndRefusesAnUnknownRoot) {
  const auto names = New<List<std::string>>();
  for (const char* name : {"tree", "rock"}) ResLoadManifest::GetAllDepends("s/", name, names, true);
  EXPECT_THAT(names->items(), ElementsAre("s/tree", "s/paint", "s/rock"));
  ResourceLoadGlobal::UnRegisterAssetBundleManifest("s/");
  Load("tree");
  EXPECT_THAT(answers, ElementsAre("tree!AsyncLoadInterface LoadResource Error : abmRootPath [s/] is not register !"));
}

class LoadBatchThread : public LoaderThread {
 protected:
  void Start(const std::vector<std::string>& names) {
    // Clear comes first because the batch may still hold an earlier Start's entries and callbacks.
    // An entry named like the scene is the main one, and its failure ends the reporting at once.
    batch.Clear().OnSetSceneName("scene");
    for (const std::string& name : names) {
      batch.AddResloadName("s/", name, "", nullptr, 0, nullptr, [this](auto& failed, auto&, auto&) { Note(failed); });
    }
    batch.OnSuccess([this] { Note("done"); }).OnError([this](const std::string& error) { Note(error); });
    batch.OnPrograss([this](int count, int total) { Note(fmt::format("{}/{}", count, total)); }).Start();
  }
  void Note(const std::string& text) { answers.push_back(text); }

  ~LoadBatchThread() override { batch.Clear(); }  // the batch lasts for the whole process, and its callbacks are ours

  ResLoadBatch& batch = ResLoadBatch::Instance();
};

TEST_F(LoadBatchThread, AFailedEntryCounts) {
  Start({"absent", "tree"});
  // The failed entry moves the progress on like a loaded one, and its error waits until the end,
  // where it takes the place of done.
  EXPECT_THAT(Await(4), ElementsAre("absent", "1/2", "2/2", HasSubstr("s/absentpath IsNullOrEmpty")));
}

TEST_F(LoadBatchThread, NothingFollowsTheMainScenesFailure) {
  Start({"scene", "tree"});
  ASSERT_TRUE(RunUntil([&] { return Item("tree")->IsAssetLoaded(); }));
  EXPECT_THAT(answers, ElementsAre("scene", "加载主场景失败"));
}

TEST_F(LoadBatchThread, AClearedBatchIsNotHeardOf) {
  Start({"absent", "a", "tree"});
  Start({"tree"});
  EXPECT_THAT(Await(2), ElementsAre("1/1", "done"));

  // This callback replaces the batch that is calling it. The new batch counts its two equal
  // entries separately, as 1/2 and 2/2, and rock, queued behind tree in the old one, ends up
  // without an item.
  batch.Clear().AddResloadName("s/", "tree", "", nullptr, 0, [&](auto&, auto&, auto&) {
    Start({"tree", "tree"});
    return true;
  });
  batch.AddResloadName("s/", "rock", "", nullptr, 0).Start();
  EXPECT_THAT(Await(3), ElementsAre("1/2", "2/2", "done"));
  EXPECT_FALSE(Item("rock"));
}

TEST_F(LoadBatchThread, AClearKeepsARecordOfWhatWasStillLoadingUntilItEnds) {
  Start({"tree", "absent"});
  // Fetched before Clear to show that this same list gains a record for each pending entry, in
  // order, and empties as the loads end, the failing one included.
  const auto waiting = batch.m_ltWaitToClearResList();
  ASSERT_EQ(waiting->Count(), 0);
  batch.Clear();
  ASSERT_EQ(waiting->Count(), 2);
  EXPECT_EQ(waiting->At(1)->bundleName, "absent");
  EXPECT_EQ(waiting->At(1)->state, ResloadBatchDataState::waitToClear);
  EXPECT_TRUE(RunUntil([&] { return waiting->Count() == 0; }));
  EXPECT_TRUE(answers.empty());
}

}  // namespace
