/*
 * Exercises the UI's resource manager on small bundles packed in memory and written to the test's
 * data folder, or on object lists handed over directly. A request goes from a `ResData` record to
 * its bundle, whose load answers the waiting delegates; the UI's timers later release bundles that
 * are neither in use nor marked to stay. The fixture publishes its managers through `IU` and
 * withdraws them at the end. Loads and releases need frames to pass, and releases also need the
 * timers to be updated, so the tests advance both through `Pass`, `Await` and `RunUntil`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text/text.h"
#include "core/config/system_setting.h"
#include "core/io/disk.h"
#include "engine/assets/text_asset.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/time.h"
#include "resource/load/async_load_interface.h"
#include "support/bundle_services.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"

namespace {

using testing::ElementsAre;
using UI::UIRes::BundleState;
using UI::UIRes::ResData;

/// A widget's wait for a resource.
struct Waiter : Object {
  void Loaded() { ++loaded; }
  void Failed() { ++failed; }
  Delegate<void()> onLoaded() { return {this, &Waiter::Loaded}; }
  Delegate<void()> onFailed() { return {this, &Waiter::Failed}; }
  // Counters rather than flags, so that an answer delivered twice shows up as 2.
  int loaded = 0;
  int failed = 0;
};

class GameUiBundles : public testing::Test, public BundleServices {
 protected:
  GameUiBundles() {
    IU::cfgMgr = cfgMgr;
    IU::resMgr = resMgr;
    IU::gUpdateMgr = timers;
    timers->StartUpdate();
    // Bundles of the default root need no manifest.
    for (const Engine::PackedBundle& bundle : {PackBundle("ui/bag", {{"bag.node.json", "{}"}, {"note.txt", "bag"}}),
                                               PackBundle("ui/main", {{"main.node.json", "{}"}})}) {
      data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    }
  }
  // The pointers in `IU` are static and outlive the fixture; left set, they would carry this
  // test's managers into the next one.
  ~GameUiBundles() override {
    IU::cfgMgr = nullptr;
    IU::resMgr = nullptr;
    IU::gUpdateMgr = nullptr;
  }

  Ref<UIGameResBundle> Bundle(const std::string& key) { return Cast<UIGameResBundle>(resMgr->GetBundleByUrl(key, "")); }
  /// Frames for that much game time, with the UI's timers driven as the frame driver drives them.
  void Pass(float seconds) {
    // Rounds up to whole steps, so the time passed may exceed `seconds` by up to one step.
    for (float passed = 0.f; passed < seconds; passed += kStep) {
      RunFrames();
      timers->Update();
    }
  }
  /// Asks for a resource as a widget does, and waits for the answer.
  Ref<ResData> Await(const std::string& url, Waiter& waiter) {
    const Ref<ResData> record = resMgr->GetResData(url);
    record->TryLoad(waiter.onLoaded(), waiter.onFailed());
    // Ends on either answer, so a failed load does not have to run into the limit. The waiter must
    // be a fresh one: counts left from an earlier load would end the wait at once.
    EXPECT_TRUE(RunUntil([&] { return waiter.loaded + waiter.failed > 0; }));
    return record;
  }
  /// A loader reference of the test's own on a bundle, as another user of the resource system holds one.
  Ref<List<Ref<Engine::EngineObject>>> HoldElsewhere(const std::string& name) {
    // The callback below writes to this local by reference, so the function has to stay here until
    // the answer has come.
    Ref<List<Ref<Engine::EngineObject>>> objects;
    ResourceLoad::AsyncLoadInterface::Instance().LoadResource(
        "", name, "", &TypeOf<ListBase>(), 0, [&](const Ref<Object>& loaded, const std::string&, const Any&) {
          objects = Cast<List<Ref<Engine::EngineObject>>>(loaded);
          return true;
        });
    EXPECT_TRUE(RunUntil([&] { return bool(objects); }));
    return objects;
  }

  const Ref<UIGCfgMgr> cfgMgr = New<UIGCfgMgr>();
  const Ref<UIGameResMgr> resMgr = New<UIGameResMgr>();
  const Ref<UI::UIGUpdate::GUpdateMgr> timers = New<UI::UIGUpdate::GUpdateMgr>();
};

TEST_F(GameUiBundles, OneLoadServesEveryWaiterAndAnUnusedBundleIsReleasedAfterTenSeconds) {
  // Only `ui/main` is listed, with its flag as the string "1"; `ui/bag` has no entry and so
  // remains releasable.
  cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(
      R"({"uiCfgs": {"uiBundleCfgs": {"uiBundleCfg": [{"bundleName": "ui/main", "neverRelease": "1"}]}}})"));
  resMgr->Init();
  const float initAt = Engine::Time::time();
  const auto first = New<Waiter>(), second = New<Waiter>(), resident = New<Waiter>();
  const Ref<ResData> prefab = resMgr->GetResData("ui/bag/bag.prefab");
  const Ref<ResData> note = resMgr->GetResData("ui/bag/note.txt");
  // Both records belong to `ui/bag`, so the second request joins the load that the first one
  // started.
  prefab->TryLoad(first->onLoaded(), first->onFailed());
  note->TryLoad(second->onLoaded(), second->onFailed());
  EXPECT_EQ(Bundle("ui/bag")->state, BundleState::Loading);
  ASSERT_TRUE(RunUntil([&] { return first->loaded && second->loaded; }));
  const Ref<Object> main = Await("ui/main/main.prefab", *resident)->obj();
  // Extra frames give a repeated answer time to arrive; the sum below would then be more than 2.
  RunFrames(3);
  EXPECT_EQ(first->loaded + second->loaded, 2);
  // Holding this reference does not keep the node alive: once the bundle is let go, the cast of
  // the same reference gives null.
  const Ref<Object> node = prefab->obj();
  ASSERT_TRUE(Cast<Engine::Node>(node));
  EXPECT_EQ(Cast<Engine::TextAsset>(note->obj())->text(), "bag");
  EXPECT_FALSE(Bundle("ui/bag")->neverRelease);
  EXPECT_TRUE(Bundle("ui/main")->neverRelease);

  // Timed from `Init`, not from the load, which takes more frames on a busy machine.
  const float loading = Engine::Time::time() - initAt;
  ASSERT_LT(loading, 9.f) << "the loads took most of the first period";
  // Stops half a second short of the ten-second release. If the loads took 2 s, for example, this
  // passes 7.5 s and ends 9.5 s after `Init`; the further second below then crosses the mark at 10
  // s.
  Pass(9.5f - loading);
  EXPECT_EQ(Bundle("ui/bag")->GetResCount(), 2);
  Pass(1.f);
  EXPECT_EQ(Bundle("ui/bag")->state, BundleState::Empty);
  EXPECT_EQ(Bundle("ui/bag")->GetResCount(), 0);
  RunFrames(2);
  EXPECT_FALSE(Cast<Engine::Node>(node)) << "the resource system let go of the bundle";
  EXPECT_TRUE(Cast<Engine::Node>(main)) << "a never-release bundle stays";
  EXPECT_EQ(Bundle("ui/main")->state, BundleState::LoadedSuccess);

  // A cleared bundle loads again when asked; one in use is not released.
  const auto again = New<Waiter>();
  // The added reference is what counts as use and keeps the bundle loaded through the next release
  // check.
  Await("ui/bag/bag.prefab", *again)->AddResRefer();
  EXPECT_EQ(again->loaded, 1);
  // Longer than one ten-second period, so a release check falls within it wherever the current
  // period began.
  Pass(10.5f);
  EXPECT_EQ(Bundle("ui/bag")->state, BundleState::LoadedSuccess);
}

TEST_F(GameUiBundles, AClearGivesBackOnlyAReferenceThatTheBundleHolds) {
  // The loader reference belongs to the test. The bundle is only handed the finished list and has
  // taken no reference of its own, so none of the three clears may give one back.
  const auto objects = HoldElsewhere("ui/bag");
  resMgr->AddResBundle("ui/bag", objects, false);
  EXPECT_EQ(Bundle("ui/bag")->state, BundleState::LoadedSuccess);
  EXPECT_EQ(Bundle("ui/bag")->GetResCount(), 2);
  for (int i = 0; i < 3; ++i) Bundle("ui/bag")->Clear();

  // A failed load runs its waiters once, leaves the bundle empty for another try, and holds nothing either.
  const auto waiter = New<Waiter>();
  Await("ui/gone/x.png", *waiter);
  EXPECT_EQ(waiter->failed, 1);
  EXPECT_EQ(Bundle("ui/gone")->state, BundleState::Empty);
  Bundle("ui/gone")->Clear();
  // A release takes effect only after some frames, so checking at once could miss a reference
  // wrongly given back.
  RunFrames(3);
  EXPECT_TRUE((*objects)[0]) << "another holder's reference was taken";
}

TEST_F(GameUiBundles, ASpriteComesFromTheBundleAtlasButTheDescriptionNever) {
  const auto texture = New<Engine::Texture2D>(16, 16);
  const auto atlas = New<Engine::SpriteAtlas>();
  atlas->set_name("common");
  const auto sprite = New<Engine::Sprite>(*texture, Rect(0, 0, 8, 4), Vector2(0.5f, 0.5f));
  sprite->set_name("btn_ok");
  // `btn_ok` can be reached only through the atlas, whereas `own` goes into the asset list itself;
  // the two lookups below cover both ways.
  atlas->Add(*sprite);
  const auto own = New<Engine::Sprite>(*texture, Rect(8, 8, 8, 8), Vector2(0.5f, 0.5f));
  own->set_name("close");
  const auto assets = New<List<Ref<Engine::EngineObject>>>();
  assets->Add(atlas);
  assets->Add(own);
  resMgr->AddResBundle("ui/common", assets, false);

  EXPECT_EQ(resMgr->GetImageByPath("ui/common/btn_ok.png"), sprite);
  EXPECT_EQ(resMgr->GetImageByPath("ui/common/close.png"), own);
  EXPECT_FALSE(resMgr->GetResObj("ui/common/cfg.asset"));

  // The list still refers to the atlas after it is destroyed. A lookup that gets as far as the
  // atlas must then log the failure and return null.
  atlas->DestroyNow();
  EXPECT_FALSE(resMgr->GetImageByPath("ui/common/other.png"));
  EXPECT_EQ(log.Count("图集加载失败：common"), 1);
  log.Clear();
}

TEST_F(GameUiBundles, AnAnimationRecordTakesTheObjectNamedWithItsEndingBeforeItsSprite) {
  const auto texture = New<Engine::Texture2D>(16, 16);
  const auto sprite = New<Engine::Sprite>(*texture, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f));
  // The name without an ending also fits a request for `run.asset`, and the sprite is put first in
  // the list, so taking the first object that fits would return it instead of the text.
  sprite->set_name("run");
  const std::string_view json = R"({"spriteUrl": "ui/hero/run.png", "width": 8, "height": 8,
    "frames": [{"duration": 0.1, "useUvRect": true, "uvRect": [0, 0, 1, 1]}]})";
  const auto text = New<Engine::TextAsset>(Bytes(json.begin(), json.end()));
  text->set_name("run.asset");
  const auto assets = New<List<Ref<Engine::EngineObject>>>();
  assets->Add(sprite);
  assets->Add(text);
  resMgr->AddResBundle("ui/hero", assets, false);

  const Ref<UI::UControl::FAnimation::FAniData> run =
      Cast<UI::UControl::FAnimation::FAniData>(resMgr->GetResObj("ui/hero/run.asset"));
  // The text asset has been parsed into animation data; a sprite returned in its place would make
  // the cast null.
  ASSERT_TRUE(run);
  EXPECT_EQ(run->frameNum(), 1);
}

TEST_F(GameUiBundles, APanelTemplateIsReadAtOnceAndForGood) {
  // No frame runs between the call and the check, so the template has to be ready on return.
  // Unlike `TryLoad`, this path reports to no waiter.
  const Ref<Object> bag = resMgr->TryLoadPanelPrefab("ui/bag", "bag");
  ASSERT_TRUE(Cast<Engine::Node>(bag));
  // Set by the template load itself, as no configuration was parsed in this test.
  EXPECT_TRUE(Bundle("ui/bag")->neverRelease);
  // Runs the manager's update directly instead of waiting for the timer; the same object must
  // still be returned afterwards.
  resMgr->DoUpdate(nullptr, {});
  EXPECT_EQ(resMgr->TryLoadPanelPrefab("ui/bag", "bag"), bag);

  // Missing: the bundle is read again once, and both attempts say so.
  EXPECT_FALSE(resMgr->TryLoadPanelPrefab("ui/gone", "x"));
  EXPECT_EQ(log.Count("TryLoadPanelPrefab error bundleName = ui/gone"), 2);
  EXPECT_EQ(log.Count("TryLoadPanelPrefab error: bundle:ui/gone,prefab:x"), 1);
  log.Clear();
}

TEST_F(GameUiBundles, AMissingTemplateDoesNotReloadABundleInUseOrLoading) {
  const auto waiter = New<Waiter>();
  const Ref<ResData> note = Await("ui/bag/note.txt", *waiter);
  note->AddResRefer();
  const Ref<Object> text = note->obj();
  // The bundle is loaded but lacks this template. Reading it again would replace the objects
  // behind `note`, so the same object and a count still at 1 show that it was left alone.
  EXPECT_FALSE(resMgr->TryLoadPanelPrefab("ui/bag", "missing"));
  EXPECT_EQ(note->obj(), text);
  EXPECT_EQ(note->referCount(), 1);

  const auto late = New<Waiter>();
  // The template is asked for before any frame has run, while the bundle is still loading. The
  // lookup fails at once, and the waiter must still get its answer from the load under way.
  resMgr->GetResData("ui/main/main.prefab")->TryLoad(late->onLoaded(), late->onFailed());
  EXPECT_FALSE(resMgr->TryLoadPanelPrefab("ui/main", "missing"));
  ASSERT_TRUE(RunUntil([&] { return late->loaded > 0; }));
  // One refusal for the bundle in use and one for the bundle that is loading.
  EXPECT_EQ(log.Count("is loading or in use"), 2);
  log.Clear();
}

TEST_F(GameUiBundles, TheRecordOfBundlesInUseListsEachFolderOnce) {
  // Keys are compared in lower case, so the first and last are one entry. Both icons shrink to
  // `ui/icon` and the login picture to `ui/bg_big`, while the panel keeps its full name. Entries
  // stay in the order in which they first appeared.
  for (const char* key : {"UI/Panel/Bag", "ui/icon/item01", "ui/icon/item02", "ui/bg_big/login", "ui/panel/bag"}) {
    resMgr->AddResBundle(key, New<List<Ref<Engine::EngineObject>>>(), false);
  }
  resMgr->RecordAppFile();
  const std::string path = SystemSetting::DataPath() + "/Data/AppFileCreate.txt";
  EXPECT_EQ(Disk::ReadText(path), "ui/panel/bag\nui/icon\nui/bg_big\n");
  // Read again as raw bytes, because the text read above does not show the UTF-8 byte order mark
  // that the file starts with.
  const Bytes bytes = Disk::ReadFile(path);
  EXPECT_THAT(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), ElementsAre(0xEF, 0xBB, 0xBF));
}

}  // namespace
