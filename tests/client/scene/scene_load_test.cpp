/*
 * Loads scenes the whole way, from a release on a local web server through download, bundles and
 * block data to the active scene, and checks the messages scripts hear, the bundles left open and
 * the player's lock. Publish serves the files under the next version, so a test can break or
 * repair one between loads. Visit starts a load and waits for its end; tests about interruption
 * call LoadScene and step the frames themselves. Lua notes each message first and then hands it to
 * a Listener, if a test defines one. The fixture does not check the log, so tests that expect no
 * errors do.
 */
#include <gmock/gmock.h>

#include "engine/render/pipeline/graphics.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/scene.h"
#include "logic/model/game_object_pool.h"
#include "logic/object/logic_object_base.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "resource/download/download_manager.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/asyncload_dependent_item.h"
#include "scene/load/local_player_slots.h"
#include "scene/load/scene_load_manager.h"
#include "scene/load/scene_pre_download_data.h"
#include "support/bundle_services.h"
#include "support/test_client.h"
#include "support/test_grids.h"
#include "support/test_web_server.h"

namespace {

using Engine::Scenes;
using testing::ElementsAre;

// The wall stands 3 units ahead of the camera and takes its texture from another bundle, so a
// green pixel proves that the dependency was loaded.
constexpr const char* kTown = R"({"nodes": [
  {"name": "Eye", "components": [{"class": "Camera"}]},
  {"name": "Wall", "position": [0, 0, 3], "components": [{"class": "MeshFilter", "sharedMesh": "Cube"},
   {"class": "MeshRenderer", "sharedMaterial": {"shader": "Unlit/Texture", "values": {"_MainTex": "@paint:green.png"}}}]}]})";
// FORT and Parts/Tower differ in case from the real names and must still match. Stranger names
// Town as its scene, so its bundle must stay closed in Fort.
constexpr const char* kFort = R"({"nodes": [{"name": "Part", "components": [{"class": "SplitMonoRootData",
  "assetType": 2, "bundleName": "Parts/Tower", "sceneAssetName": "Tower", "sceneBaseName": "FORT"}]},
  {"name": "Stranger", "components": [{"class": "SplitMonoRootData",
  "assetType": 2, "bundleName": "rock", "sceneAssetName": "Other", "sceneBaseName": "Town"}]}]})";

TestRelease::Files GameFiles() {
  const std::vector<Engine::PackedBundle> bundles = {
      PackBundle("paint", {{"green.png", PlainPng(0, 255, 0)}}),
      PackBundle("rock", {{"rock.node.json", "{}"}}),
      PackBundle("scenes/town", {{"Town.scene.json", kTown}}),
      PackBundle("scenes/cave", {{"Cave.scene.json", R"({"nodes": [{"name": "Dark"}]})"}}),
      PackBundle("scenes/odd", {{"Odd.scene.json", R"({"nodes": [{"components": [{"class": "Nothing"}]}]})"}}),
      PackBundle("scenes/fort", {{"Fort.scene.json", kFort}}),
      PackBundle("parts/tower", {{"Tower.scene.json", R"({"nodes": [{"name": "Top"}]})"}})};
  TestRelease::Files files;
  for (const auto& bundle : bundles) files["scene/" + bundle.name] = Text::AsText(bundle.bytes);
  files["scene/manifest"] = Text::AsText(Engine::BundleWriter::PackManifest("manifest", bundles).bytes);
  files["ui/hud"] = Text::AsText(PackBundle("ui/hud", {{"hud.node.json", "{}"}}).bytes);
  files["LevelBlockData/Town.dat"] = Text::AsText(GateFile());
  for (const char* scene : {"Cave", "Fort", "Odd"}) {
    files[BlockFile::NameFor(scene)] = Text::AsText(DrawGrid({".."}).Write());
  }
  return files;
}

/// A client with an empty data folder, but for the manifest. It notes the messages as a script sees them.
class SceneLoadThread : public testing::Test, public TestClient {
 protected:
  explicit SceneLoadThread(Engine::Options::Display display = Engine::Options::Display::None) : TestClient(display) {
    Publish();
    data.Write("Data/scene/manifest", files.at("scene/manifest"));
    ResLoadManifest::RegisterManifestByPath("scene/", "manifest");
    SetGlobal("Server", server.Url("/"));
    SetGlobal("Heard", Any::Of(Delegate<void(std::string)>([this](std::string line) { heard.push_back(line); })));
    AddScript("LuaF/LogicalInitialize.lua", "");
    Lua(R"(
      function __LogicalMessageToLuaNotify(name, value)
        if name == "LoadEndSceneName" then value = value.fileName .. "=" .. value.result end
        Heard(value == nil and name or name .. " " .. tostring(value))
        if Listener then Listener(name, value) end
      end
      Download.DownloadDispatch.Instance:SetBigFileURL(Server)
      GamePlayer.Instance:Init()
      scenes = SceneLoadManager.Instance)");
    // After the game's start-up, which fills the slot with the real local player.
    LocalPlayerSlots::GetPlayer = [this] { return player; };
    heard.clear();
  }

  void Publish() {
    // The counter goes up before the path below is made from it, so the archive is served under
    // the number of its own release.
    const TestRelease release(files, ++version);
    server.Serve(fmt::format("/V{}/ResData.bytes", version), release.archive);
    ASSERT_TRUE(release.Announce());
  }
  void AwaitEnd() {
    // Three more frames give late messages and releases time to arrive.
    ASSERT_TRUE(RunUntil([&] { return !scenes.isJumpScene(); }));
    RunFrames(3);
  }
  void Visit(int id, const std::string& name) {
    scenes.LoadScene(id, name, 0);
    AwaitEnd();
  }
  int Heard(const std::string& line) const { return static_cast<int>(std::ranges::count(heard, line)); }
  static Ref<ResourceLoad::AsyncloadDependentItem> Bundle(const std::string& name, const std::string& root = "scene/") {
    return ResourceLoad::AsyncLoadInterface::Instance().GetAsyncloadDependentItem(root, name);
  }
  static bool IsOpen(const std::string& name, const std::string& root = "scene/") {
    return Bundle(name, root) != nullptr;
  }

  TestRelease::Files files = GameFiles();
  int version = 0;
  TestWebServer server;
  std::vector<std::string> heard;
  const Ref<LogicObjectBase> player = New<LogicObjectBase>();
  SceneLoadManager& scenes = SceneLoadManager::Instance();
  SceneBlockData& blocks = SceneBlockData::Instance();
};

// Reading a pixel needs a drawn picture, and the plain fixture runs without a display.
struct DrawnSceneLoadThread : SceneLoadThread {
  DrawnSceneLoadThread() : SceneLoadThread(Engine::Options::Display::Offscreen) {}
};

TEST_F(DrawnSceneLoadThread, DownloadsReportsAndDraws) {
  Lua("scenes:LoadScene(7, 'Town', 1)");
  EXPECT_TRUE(player->IsLockPostion());
  AwaitEnd();
  EXPECT_GT(Heard("LoadingProgressText 正在为您下载场景配置信息:0MB/0MB"), 0);
  EXPECT_GT(Heard("LoadingProgressText 正在为您下载场景必要资源:100%"), 0);
  // How often progress is told depends on timing, so those lines are dropped before the exact
  // order is compared.
  std::erase_if(heard,
                [](const auto& line) { return Text::Contains(line, "为您下载") || Text::Contains(line, "Value"); });
  EXPECT_THAT(heard,
              ElementsAre("SceneLevelIDChange 7", "LoadingProgressText 正在检测场景必要下载资源", "SceneLoadBegin 7",
                          "GameGC", "BlockDataReady", "LoadingProgressText 正在为您加载场景组件:1/1",
                          "LoadingProgressText 正在加载场景...", "LoadEndSceneName Town=1", "LoadingHide true"));
  EXPECT_FALSE(player->IsLockPostion());
  EXPECT_EQ(Download::DownloadManager::Instance().MaxDownloadCount(), 4);
  const Color middle = Engine::Graphics::screen().ReadPixel(128, 128);
  EXPECT_TRUE(middle.g > 0.9f && middle.r < 0.1f);
  // The first route has to go round by z 4.5. With block 9 removed, the nearer passage at z 0.5
  // opens and the route turns there instead. The four points are the start, two corners and the
  // goal.
  Lua(R"(
    local paths, V = SearchPathManager.Instance, Engine.Vector3
    assert(paths:SearchPath(V(0.5, 0, 1.5), V(6.5, 0, 1.5), true))
    local points = paths:GetFinalPath(true)
    assert(points.Count == 4 and points[1] == V(2.5, 0, 4.5) and points[2] == V(4.5, 0, 4.5))
    SceneBlockData.Instance:RemoveOpenDynBlock(9)
    assert(paths:SearchPath(V(0.5, 0, 1.5), V(6.5, 0, 1.5), true))
    points = paths:GetFinalPath(true)
    assert(points.Count == 4 and points[1] == V(2.5, 0, 0.5) and points[2] == V(4.5, 0, 0.5)))");

  heard.clear();
  // Visiting the scene that is already active loads nothing and only reports the end of the
  // switch.
  Visit(7, "Town");
  EXPECT_THAT(heard, ElementsAre("SceneSwitchEnd"));
  Visit(8, "Cave");
  // By now the files of both scenes have been downloaded, so the way back to Town must not ask the
  // server for anything.
  server.ForgetRequests();
  Visit(7, "Town");
  EXPECT_EQ(server.RequestCount(), 0);
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneLoadThread, GoingBackAndForthKeepsPooledNodesAndDoesNotGrow) {
  // This node stays in use throughout, while a second one is taken and given back in the middle of
  // each load of Cave.
  const Ref<Engine::Node> inUse = GameObjectPool::Instance().GetGameObject("Role");
  int64_t afterWarmUp = 0;
  for (int round = 0; round < 22; ++round) {
    Visit(1, "Town");
    scenes.LoadScene(2, "Cave", 0);
    const Ref<Engine::Node> spare = GameObjectPool::Instance().GetGameObject("Role");
    GameObjectPool::Instance().RecoverNode(spare, true, "Role");
    AwaitEnd();
    ASSERT_TRUE(spare && inUse) << "the swap of scenes destroys neither";
    ASSERT_FALSE(IsOpen("scenes/town") || IsOpen("paint"));
    // Two rounds fill the pools and caches. The 20 rounds after them may add 5 objects in all, so
    // even one leaked object per round would fail.
    if (round == 1) afterWarmUp = Object::liveObjects();
  }
  EXPECT_LE(Object::liveObjects(), afterWarmUp + 5);
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneLoadThread, ACorruptBundleFailsOnceAndLoadsAfterRepair) {
  int id = 0;
  // The first round breaks a bundle the scene depends on, the second the scene's own.
  for (const char* broken : {"scene/paint", "scene/scenes/town"}) {
    // Leaving for Cave first makes sure that Town has to be loaded again.
    Visit(100, "Cave");
    const std::string good = std::exchange(files[broken], "no zip");
    Publish();
    heard.clear();
    Visit(++id, "Town");
    EXPECT_EQ(Heard("LoadEndSceneName Town=0"), 1) << broken;
    EXPECT_EQ(Heard("LoadingHide true") + Heard("LoadEndSceneName Town=1"), 0);
    EXPECT_FALSE(player->IsLockPostion());

    files[broken] = good;
    Publish();
    // The id is the one that has just failed: a failed load must not count as the scene being
    // there already.
    Visit(id, "Town");
    EXPECT_EQ(Heard("LoadEndSceneName Town=1"), 1) << broken;
    EXPECT_EQ(Scenes::active().name(), "Town");
    EXPECT_TRUE(IsOpen("paint"));
  }
}

TEST_F(SceneLoadThread, OtherFailuresAreReportedToo) {
  Visit(1, "Town");
  Visit(2, "../Town");
  EXPECT_EQ(Heard("LoadEndSceneName ../Town=0"), 1);
  // The listener starts the new load from inside the message that reports the failure, so the old
  // load must not overwrite the new one when it goes on.
  Lua("function Listener(name, value) if value == 'Odd=0' then scenes:LoadScene(3, 'Cave', 0) end end");
  Visit(3, "Odd");
  EXPECT_EQ(Heard("LoadEndSceneName Odd=0"), 1);
  EXPECT_EQ(Scenes::active().name(), "Cave") << "a listener may retry the same id at once";

  files.erase("LevelBlockData/Fort.dat");
  Publish();
  Visit(4, "Fort");
  EXPECT_EQ(Heard("LoadEndSceneName Fort=1"), 1);
  EXPECT_EQ(log.Count("The scene Fort has no usable block file"), 1);
  // Cave's grid is 2 wide, so a width of 0 shows that no grid of an earlier scene stays in use.
  EXPECT_EQ(blocks.GetSceneWidth(), 0);
}

TEST_F(SceneLoadThread, IdsBelowOneSkipSteps) {
  scenes.LoadDefaultScene();
  // This load replaces the default scene's before that is awaited, yet both announce their
  // beginning with id -1.
  scenes.LoadSceneByName("Cave", false);
  AwaitEnd();
  EXPECT_EQ(Heard("SceneLoadBegin -1"), 2);
  EXPECT_EQ(Heard("LoadEndSceneName Cave=1"), 1);
  EXPECT_EQ(Heard("BlockDataReady"), 0);
  Visit(0, "Town");
  // The messages are not cleared in between, so this one comes from the load with id 0, which
  // reads block data where id -1 does not.
  EXPECT_EQ(Heard("BlockDataReady"), 1);
  EXPECT_EQ(Heard("LoadingHide true") + Heard("LoadingProgressText 正在检测场景必要下载资源"), 0);
  EXPECT_EQ(Heard("LoadEndSceneName InitScene=0"), 0) << "a built-in scene needs no bundle";
}

TEST_F(SceneLoadThread, ANewLoadSupersedesTheOldAtEveryStep) {
  // Each round lets Town run one frame longer before Cave takes over, until Town reaches its end
  // undisturbed. The takeover thus falls on one frame of the load after another.
  for (int frames = 0; Heard("LoadEndSceneName Town=1") == 0; ++frames) {
    heard.clear();
    scenes.LoadScene(1, "Town", 0);
    int left = frames;
    RunUntil([&] { return left-- <= 0 || !scenes.isJumpScene(); });
    // Town may have ended in the last round, so the count is kept: what matters is that no end of
    // Town arrives after the takeover.
    const int endsOfTown = Heard("LoadEndSceneName Town=1");
    Visit(0, "Cave");
    ASSERT_EQ(Heard("LoadEndSceneName Town=1"), endsOfTown) << frames;
    ASSERT_EQ(Heard("LoadEndSceneName Cave=1"), 1) << frames;
    ASSERT_EQ(Scenes::active().name(), "Cave");
    ASSERT_EQ(blocks.GetSceneWidth(), 2);
    ASSERT_FALSE(player->IsLockPostion());
    ASSERT_EQ(Download::DownloadManager::Instance().MaxDownloadCount(), 4);
    // A load that was given up may hold its bundle a while longer, hence the generous wait.
    ASSERT_TRUE(RunUntil([] { return !IsOpen("scenes/town"); }, 20.f)) << frames;
    ASSERT_TRUE(IsOpen("scenes/cave"));
  }
}

TEST_F(SceneLoadThread, AScriptThatEmptiesTheSharedBatchMidLoadDoesNotStopIt) {
  // A loading screen that empties the scripts' batch each time the load tells its progress, in both downloads.
  Lua(R"(function Listener(name)
    if name == "LoadingProgressText" then DownloadModel.DownloadBatch.Instance:Clear() end
  end)");
  Visit(7, "Town");
  EXPECT_GT(Heard("LoadingProgressText 正在为您下载场景配置信息:0MB/0MB"), 0);
  EXPECT_GT(Heard("LoadingProgressText 正在为您下载场景必要资源:100%"), 0);
  EXPECT_EQ(Heard("LoadEndSceneName Town=1"), 1);
  EXPECT_EQ(Heard("LoadingHide true"), 1);
  EXPECT_EQ(Scenes::active().name(), "Town");
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneLoadThread, ASubSceneComesAndGoesAtEveryStep) {
  const auto isThere = [] { return Scenes::Find("Tower") != nullptr; };
  // The sub-scene may arrive only after the main load has ended. Each round waits one frame longer
  // before leaving, so early rounds can cut its loading off, and the loop goes on until three
  // rounds have found it in place.
  for (int frames = 0, seen = 0; seen < 3; ++frames) {
    scenes.LoadScene(1, "Fort", 0);
    ASSERT_TRUE(RunUntil([&] { return !scenes.isJumpScene(); }));
    int left = frames;
    RunUntil([&] { return left-- <= 0; });
    seen += isThere();
    Visit(2, "Cave");
    // Once nothing runs on the bundle any more, five further frames give a tower that arrives late
    // the chance to show up.
    ASSERT_TRUE(RunUntil([] { return !Bundle("parts/tower") || Bundle("parts/tower")->m_iRunningCount == 0; }));
    RunFrames(5);
    ASSERT_FALSE(isThere()) << frames;
    ASSERT_EQ(Lua("return AdditiveSceneController.Instance:IsAdditiveSceneUnLoadEnd()"), true);
  }
  EXPECT_FALSE(IsOpen("parts/tower")) << "every reference was given back";
  EXPECT_FALSE(IsOpen("rock")) << "it was announced for another scene";
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneLoadThread, ABrokenSubSceneIsTriedElevenTimes) {
  files["scene/parts/tower"] = "no zip";
  Publish();
  Visit(1, "Fort");
  ASSERT_TRUE(RunUntil([&] { return log.Count("Tyr ReLoad") == 11; }));
  // Enough frames for a twelfth try to show itself.
  RunFrames(30);
  EXPECT_EQ(log.Count("Tyr ReLoad"), 11);
}

TEST_F(SceneLoadThread, PreloadListsHoldExactlyTheirOwnReferences) {
  const auto names = New<List<std::string>>();
  // Lines are split at \r\n only, so a\nb stays one name. The empty line and ../x are dropped, and
  // a name that does not begin with ui/ or scene/ gets scene/ in front, as scenes/town does.
  ScenePreDownloadData::Instance().ParseScenePreDownLoad("ui/a\r\n\r\nscenes/town\r\nscene/paint\r\n../x\r\na\nb",
                                                         names);
  EXPECT_THAT(names->items(), ElementsAre("ui/a", "scene/scenes/town", "scene/paint", "scene/a\nb"));

  // Two rows are meant to fail: missing names no bundle, and the x in the last row is no number,
  // which gives the one parse message.
  data.Write("Data/list.txt", "rock,2,3\r\nui/hud,1,3\r\npaint,3,3,0,2\r\nmissing,1,3\r\nbad,x,3\r\n");
  // The list is read in the middle of a load, as soon as the block data is there, so the preload
  // and the scene hold bundles side by side.
  Lua(R"(function Listener(name)
    if name == "BlockDataReady" then scenes.sceneManager:ParserPredownloadList("list.txt", nil, "PreSL") end
  end)");
  Visit(1, "Town");
  EXPECT_EQ(Heard("LoadEndSceneName Town=1"), 1) << "a preload that fails does not stop the load";
  EXPECT_EQ(log.Count("解析预加载表格失败."), 1);
  EXPECT_TRUE(IsOpen("rock") && IsOpen("ui/hud", ""));
  EXPECT_FALSE(AsynLoadMonoPool::Instance().Data().CheckUnloadResource("rock"));

  Lua("ScenePreLoaderNew.Instance:ParserScene('')");
  RunFrames(2);
  EXPECT_FALSE(IsOpen("rock") || IsOpen("ui/hud", ""));
  EXPECT_TRUE(AsynLoadMonoPool::Instance().Data().CheckUnloadResource("rock"));
  EXPECT_TRUE(IsOpen("paint")) << "it was for another race, and is the scene's";

  // The listener is still set, so this load reads the list again and opens rock once more.
  Visit(2, "Cave");
  ASSERT_TRUE(IsOpen("rock"));
  Lua("ScenePreLoaderNew.Instance:ClosePreload()");
  RunFrames(2);
  EXPECT_FALSE(IsOpen("rock"));
}

/// The manifests that a client registers name the bundles of its own data folder: the next client in the process,
/// with other bundles under the same root, must see its own list, or a scene loads without what it needs.
TEST(ClientRuns, AManifestEndsWithTheClientThatRegisteredIt) {
  // The client ends with each call, so the two calls below run two clients one after the other in
  // one process. The text "no manifest" keeps a missing manifest apart from a bundle without
  // dependencies, which gives an empty list.
  const auto dependencies = [](const std::vector<Engine::PackedBundle>& bundles) {
    TestClient client;
    InstallBundles(client.data, "scene/", bundles);
    return ResLoadManifest::GetAllDepends("scene/", "town").value_or(std::vector<std::string>{"no manifest"});
  };
  const Engine::PackedBundle paint = PackBundle("paint", {{"green.png", PlainPng(0, 255, 0)}});
  const Engine::PackedBundle painted = PackBundle("town", {{"town.node.json", R"({"components": [
      {"class": "MeshRenderer", "sharedMaterial": {"shader": "Unlit/Texture", "values": {"_MainTex": "@paint:green.png"}}}]})"}});
  EXPECT_THAT(dependencies({PackBundle("town", {{"town.node.json", "{}"}})}), ElementsAre());
  // If the first client's manifest were still in force, the answer here would be empty.
  EXPECT_THAT(dependencies({paint, painted}), ElementsAre("paint"));
}

}  // namespace
