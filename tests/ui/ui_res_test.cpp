/*
 * Drives the UI resource manager without real bundles: a manager subclass makes bundles whose
 * loads the tests complete, fail or refuse by hand. The fixture installs this manager and a
 * configuration manager as the framework's globals for the length of one test. A test asks for a
 * record by URL, which also makes its bundle, then fetches that bundle by key, gives it an atlas
 * and completes the load so that the waiters run. The atlas must be in place before a record is
 * asked for its sprite, because the bundle hands out whatever it holds at that moment.
 */
#include <gtest/gtest.h>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/bundle_cfg.h"

namespace {

using namespace UI::UIRes;

/// A bundle whose loader the test drives: it counts its loads and serves sprites named like their records.
class TestBundle : public UIResBundle {
 public:
  // Counts before it throws, so an attempt that is refused still shows up in `loads`.
  void DoLoad() override {
    ++loads;
    if (refuseToLoad) throw IoError("no such bundle");
  }
  // Counts every request that reaches this bundle, even one made before it is loaded; the test of
  // parent bundles relies on that. The record named "cfg" gets the description, and any other
  // record gets the atlas the first time and keeps it afterwards.
  Ref<Object> DoGetSelfResObj(ResData& record) override {
    ++served;
    if (!isReady()) return nullptr;
    if (record.name == "cfg") {
      record.SetResObj(description, false);
    } else if (!record.GetResObj()) {
      record.SetResObj(atlas, true);
    }
    return record.GetResObj();
  }

  int loads = 0;
  int served = 0;
  Ref<Engine::SpriteAtlas> atlas;
  Ref<BundleCfg> description;
  bool refuseToLoad = false;
};

/// As the game's manager makes its own bundles.
class TestResMgr : public UIResMgr {
 public:
  Ref<UIResBundle> CreateNewBundle() override { return New<TestBundle>(); }
};

class UiResources : public testing::Test, public TestEngine {
 protected:
  UiResources() {
    IU::resMgr = resMgr;
    IU::cfgMgr = cfgMgr;
  }
  // Clears the globals while the members are still alive. This also drops a configuration manager
  // that a test has put in place of the fixture's own.
  ~UiResources() override {
    IU::resMgr = nullptr;
    IU::cfgMgr = nullptr;
  }

  // Looks a bundle up by its key, so the tests call it only after a request has made that bundle.
  Ref<TestBundle> Bundle(const std::string& key) { return Cast<TestBundle>(resMgr->bundles()->GetItem(key).object()); }

  /// An atlas with one 8 by 4 sprite of each name.
  static Ref<Engine::SpriteAtlas> Atlas(std::initializer_list<const char*> names) {
    // All sprites share one texture and the same area of it; only their names tell them apart.
    const auto texture = New<Engine::Texture2D>(16, 16);
    const auto atlas = New<Engine::SpriteAtlas>();
    for (const char* name : names) {
      const auto sprite = New<Engine::Sprite>(*texture, Rect(0, 0, 8, 4), Vector2(0.5f, 0.5f));
      sprite->set_name(name);
      atlas->Add(*sprite);
    }
    return atlas;
  }

  /// A widget's hold on a resource, as the widgets keep one.
  struct Holder : Object {
    void Loaded() { ++loaded; }
    void Failed() { ++failed; }
    ResLoadedCallback onLoaded() { return {this, &Holder::Loaded}; }
    ResLoadedErrorCallback onFailed() { return {this, &Holder::Failed}; }
    int loaded = 0;
    int failed = 0;
  };

  // Members are initialised before the constructor's body runs, so both managers exist when it
  // installs them.
  const Ref<UIResMgr> resMgr = New<TestResMgr>();
  const Ref<UI::UiCfg::UIGCfgMgr> cfgMgr = New<UI::UiCfg::UIGCfgMgr>();
};

TEST_F(UiResources, UrlsSplitIntoBundleNameAndExtension) {
  struct Case {
    const char* url;
    const char* bundle;
    const char* name;
    const char* ext;
  };
  // The first dot splits name from extension, unless exactly three numbers stand between them.
  // "x.4.2.80.png" has three and is split at its last dot; "x.4.2.png" has two and "x.4.b.80.png"
  // has a letter among them, so both give the name "x" and the extension "4", and the rest is
  // dropped.
  for (const Case& c : {Case{"ui/common/btn_ok.png", "ui/common", "btn_ok", "png"},
                        Case{"ui/common/a.b.png", "ui/common", "a", "b"},  // scripts rely on the first dot
                        Case{"ui/common/readme", "ui/common", "readme", ""},
                        Case{"ui/fx/x.4.2.80.png", "ui/fx", "x.4.2.80", "png"},  // a sprite sheet keeps its name
                        Case{"ui/fx/x.4.2.png", "ui/fx", "x", "4"}, Case{"ui/fx/x.4.b.80.png", "ui/fx", "x", "4"},
                        Case{"", "", "", ""}}) {
    // The old values show that the parser overwrites all three outputs, even for an empty URL.
    std::string bundle = "old", name = "old", ext = "old";
    resMgr->AnalyticResName(c.url, bundle, name, ext);
    EXPECT_EQ(bundle + "|" + name + "|" + ext, std::string(c.bundle) + "|" + c.name + "|" + c.ext) << c.url;
  }
  ResUrl parsed("x", "y", "z");
  resMgr->AnalyticResName("ui/fx/x.4.2.80.png", parsed);
  EXPECT_EQ(parsed.ToString(), "ui/fx/x.4.2.80.png");
  // A URL without a folder makes the parser throw, while the lookup returns null and leaves no
  // bundle behind.
  EXPECT_THROW(resMgr->AnalyticResName("btn_ok.png", parsed), FormatError);
  EXPECT_EQ(resMgr->GetResData("btn_ok.png"), nullptr);
  EXPECT_EQ(resMgr->bundles()->Count(), 0);

  // The extension decides the record's class: "png" gives a sprite record, no extension gives
  // another kind.
  EXPECT_TRUE(Cast<SpriteData>(resMgr->GetResData("ui/common/btn_ok.png")));
  EXPECT_FALSE(Cast<SpriteData>(resMgr->GetResData("ui/common/readme")));
}

TEST_F(UiResources, UrlsThatCouldLeaveTheUiFoldersAreRefusedAndMakeNothing) {
  // The explicit length of 12 keeps the zero byte and what follows it; a plain literal would end
  // at "ui/a".
  for (const std::string& url : std::vector<std::string>{
           "/etc/passwd.png", "ui/../../secret.png", "../x/y.png", "ui/a\\b/c.png", std::string("ui/a\0b/c.png", 12),
           "http://host/ui/a.png", "file:ui/a.png", "C:/ui/a.png", "ui/common/...png/.."}) {
    ResUrl parsed;
    EXPECT_THROW(resMgr->AnalyticResName(url, parsed), InvalidArgument) << url;
    EXPECT_EQ(resMgr->GetResData(url), nullptr) << url;
    EXPECT_EQ(resMgr->GetResObj(url), nullptr) << url;
    EXPECT_EQ(resMgr->GetBundleByResUrl(url), nullptr) << url;
  }
  // Parts passed separately are checked as strictly as a whole URL, the name and extension
  // included.
  EXPECT_EQ(resMgr->GetResData("ui/common", "..", "png"), nullptr);
  EXPECT_EQ(resMgr->GetResData("ui/common", "a/b", "png"), nullptr);
  EXPECT_EQ(resMgr->GetResData("ui/common", "a", "png\\x"), nullptr);
  EXPECT_EQ(resMgr->GetBundleByUrl("ui/../..", ""), nullptr);
  EXPECT_EQ(resMgr->GetBundleByUrl("ui/Item/Icon", "../x"), nullptr);
  EXPECT_EQ(resMgr->bundles()->Count(), 0);
  // Each of the nine URLs is logged by three lookups, which makes 27, and the five calls with
  // separate parts add one each: 32. The parser itself throws and logs nothing.
  EXPECT_EQ(log.Count("refused the UI resource"), 9 * 3 + 5);
  // Dots inside a name are no segment of their own.
  EXPECT_TRUE(resMgr->GetResData("ui/com..mon/a.png"));
}

TEST_F(UiResources, BundleNamesAndKeys) {
  std::string folder, file;
  // The slash at the end is ignored, so "main" is the file and not an empty text.
  resMgr->AnalyticBundleName("ui/main/", folder, file);
  EXPECT_EQ(folder + "|" + file, "ui|main");
  try {
    resMgr->AnalyticBundleName("main", folder, file);
    ADD_FAILURE();
  } catch (const FormatError& error) {
    EXPECT_STREQ(error.what(), "资源完整路径有误:main");
  }
  // In some folders each resource has a bundle of its own, so the name is appended to the folder.
  // Elsewhere, as in "ui/icons", the folder is the bundle, and an empty name also leaves the
  // folder as it is.
  EXPECT_EQ(resMgr->GetBundleUrl("ui/Item/Icon", "sword"), "ui/Item/Icon/sword");
  EXPECT_EQ(resMgr->GetBundleUrl("ui/bg_big", "a"), "ui/bg_big/a");
  EXPECT_EQ(resMgr->GetBundleUrl("ui/icons", "a"), "ui/icons");
  EXPECT_EQ(resMgr->GetBundleUrl("ui/Item/Icon", ""), "ui/Item/Icon");

  // An icon lives in a bundle of its own, so its record's URL is not the one it was asked by.
  const ResUrl asked("ui/Item/Icon", "sword", "png");
  const Ref<ResData> sword = resMgr->GetResData(asked);
  EXPECT_EQ(sword->resUrl(), "ui/Item/Icon/sword/sword.png");
  // The lookup works on its own copy of the address: the caller's URL keeps its short form.
  EXPECT_EQ(*asked.resUrl(), "ui/Item/Icon/sword.png");
  EXPECT_NE(resMgr->GetResData("ui/Item/Icon/shield.png")->bundle(), sword->bundle());
  EXPECT_EQ(resMgr->GetResData("ui/Item/Icon/sword.png"), sword);

  // Records are found by name alone.
  const Ref<UIResBundle> common = resMgr->GetBundleByUrl("ui/common", "");
  const Ref<ResData> first = common->GetResData("bg", "png");
  // The extension is ignored once a record exists, so asking for "bg" as an asset returns the png
  // record.
  EXPECT_EQ(common->GetResData("bg", "asset"), first);
  EXPECT_EQ(common->GetResData("", "png"), nullptr);
}

TEST_F(UiResources, WaitersAreCalledOnceAndALoadedBundleAnswersAtOnce) {
  const Ref<ResData> record = resMgr->GetResData("ui/common/btn_ok.png");
  const Ref<TestBundle> bundle = Bundle("ui/common");
  const auto widget = New<Holder>();
  record->TryLoad(widget->onLoaded(), widget->onFailed());
  // The same pair is registered twice on purpose: it neither starts a second load nor gets a
  // second call.
  record->TryLoad(widget->onLoaded(), widget->onFailed());
  EXPECT_EQ(bundle->loads, 1);
  EXPECT_EQ(bundle->state, BundleState::Loading);

  // One that arrives while the waiters are called is called in the same round.
  const auto late = New<Holder>();
  bundle->AddCallback([&] { bundle->AddCallback(late->onLoaded(), nullptr); }, nullptr);
  bundle->atlas = Atlas({"btn_ok"});
  bundle->CompleteLoad(false);
  EXPECT_EQ(widget->loaded, 1);
  EXPECT_EQ(late->loaded, 1);
  EXPECT_EQ(widget->failed, 0);
  EXPECT_EQ(Cast<SpriteData>(record)->sprite()->name(), "btn_ok");
  EXPECT_EQ(Cast<SpriteData>(record)->rectWidth(), 8);

  // The bundle is ready, so the callback runs inside this call and no new load starts.
  record->TryLoad(widget->onLoaded(), widget->onFailed());
  EXPECT_EQ(widget->loaded, 2);
  EXPECT_EQ(bundle->loads, 1);

  // A bundle put in `LoadError` ignores requests.
  bundle->state = BundleState::LoadError;
  record->TryLoad(widget->onLoaded(), widget->onFailed());
  bundle->state = BundleState::LoadedSuccess;
  // Both lists are run by hand to show that the ignored request was not queued: the total of calls
  // stays at 2.
  bundle->OnLoadedCallback();
  bundle->OnErrorCallback();
  EXPECT_EQ(widget->loaded + widget->failed, 2);
}

TEST_F(UiResources, ErrorWaitersDoNotOutliveASuccessfulLoad) {
  const Ref<ResData> record = resMgr->GetResData("ui/common/btn_ok.png");
  Weak<Holder> gone;
  {
    // The widget's own reference ends with this block, so from then on only the two registered
    // delegates keep it alive.
    const auto widget = New<Holder>();
    gone = widget;
    // A script's waiters own what they close over.
    record->TryLoad(Delegate<void()>::Owning(widget.get(), &Holder::Loaded),
                    Delegate<void()>::Owning(widget.get(), &Holder::Failed));
  }
  EXPECT_TRUE(gone);
  Bundle("ui/common")->CompleteLoad(false);
  // Success must drop the error waiters as well; one left behind would still own the widget.
  EXPECT_FALSE(gone);

  // Nor does any waiter outlive the scripts when the program quits.
  auto waiter = New<Holder>();
  gone = waiter;
  // This load is never completed, so nothing but the explicit release can free the waiter.
  resMgr->GetResData("ui/main/bg.png")->TryLoad(Delegate<void()>::Owning(waiter.get(), &Holder::Loaded), nullptr);
  waiter = nullptr;
  EXPECT_TRUE(gone);
  IU::ReleaseCallbacks();
  EXPECT_FALSE(gone);
}

TEST_F(UiResources, AFailedLoadKeepsTheWidgetsReferencesAndALaterLoadWorks) {
  const Ref<ResData> record = resMgr->GetResData("ui/Item/Icon/sword.png");
  const Ref<TestBundle> bundle = Bundle("ui/Item/Icon/sword");
  const auto widget = New<Holder>();
  record->AddResRefer();
  record->TryLoad(widget->onLoaded(), widget->onFailed());

  // A waiter that tries again at once starts a new load.
  bundle->AddCallback(nullptr, [&] { record->TryLoad(widget->onLoaded(), nullptr); });
  bundle->FailLoad();
  EXPECT_EQ(widget->failed, 1);
  EXPECT_EQ(bundle->loads, 2);
  EXPECT_EQ(bundle->state, BundleState::Loading);
  EXPECT_EQ(record->referCount(), 1);
  EXPECT_EQ(bundle->referCount(), 1);

  // A loader that cannot even start fails the load too.
  bundle->FailLoad();
  bundle->refuseToLoad = true;
  // The exception reaches the caller, but only after the error waiter has been called and the
  // state is back to `Empty`, so that a later request can start afresh.
  EXPECT_THROW(record->TryLoad(widget->onLoaded(), widget->onFailed()), IoError);
  EXPECT_EQ(widget->failed, 2);
  EXPECT_EQ(bundle->state, BundleState::Empty);
  bundle->refuseToLoad = false;
  record->TryLoad(widget->onLoaded(), widget->onFailed());
  // The four loads are the first one, the retry from the waiter, the refused start and this last
  // one.
  EXPECT_EQ(bundle->loads, 4);

  bundle->atlas = Atlas({"sword"});
  bundle->CompleteLoad(false);
  EXPECT_EQ(widget->loaded, 1);
  ASSERT_TRUE(Cast<SpriteData>(record)->sprite());

  // The reference from before the failure still protects the bundle.
  resMgr->Clear();
  EXPECT_TRUE(bundle->isReady());
  record->RemoveResRefer();
  record->RemoveResRefer();  // one too many changes nothing
  EXPECT_EQ(bundle->referCount(), 0);
  // Had the surplus removal taken the count to -1, this reference would only bring it back to 0.
  resMgr->GetResData("ui/Item/Icon/sword.png")->AddResRefer();
  EXPECT_EQ(bundle->referCount(), 1);
}

TEST_F(UiResources, IconBundlesAreReleasedTenSecondsAfterTheirLastReferenceAndNeverReleaseOnesStay) {
  // The game's manager runs the release every 10 seconds.
  const auto timers = New<UI::UIGUpdate::GUpdateMgr>();
  timers->StartUpdate();
  timers->DoLoop(
      10.f, [this](const auto&, const auto&) { resMgr->Clear(); }, {}, 0.f, false);
  // This timer manager belongs to the test alone, so each engine frame is followed by an update by
  // hand.
  const auto step = [&](float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      RunFrames();
      timers->Update();
    }
  };

  const Ref<ResData> sword = resMgr->GetResData("ui/Item/Icon/sword.png");
  const Ref<ResData> frame = resMgr->GetResData("ui/common/frame.png");
  for (const Ref<ResData>& record : {sword, frame}) {
    record->AddResRefer();
    record->TryLoad(nullptr, nullptr);
  }
  const Ref<TestBundle> icon = Bundle("ui/Item/Icon/sword");
  icon->atlas = Atlas({"sword"});
  icon->description = New<BundleCfg>();
  icon->description->alphaTextureName = "sword_a";
  icon->CompleteLoad(false);
  // The flag is the bundle's URL joined with the alpha texture's name from its description.
  EXPECT_EQ(icon->alphaTextureFlag(), "ui/Item/Icon/sword/sword_a");
  std::vector<std::string> droppedGroups;
  // The hook is static and captures a local vector, so it must be reset before the test ends.
  UIResBundle::RemoveMaterialGroup = [&](const std::string& flag) { droppedGroups.push_back(flag); };
  Bundle("ui/common")->atlas = Atlas({"frame"});
  Bundle("ui/common")->CompleteLoad(true);
  EXPECT_EQ(Cast<SpriteData>(sword)->sprite()->name(), "sword");

  step(4.f);
  sword->RemoveResRefer();
  frame->RemoveResRefer();
  // The release runs on a fixed beat and does not count from the last reference. The references go
  // at 4 seconds, the sprite is still there at 9, and the run at 10 has freed it by 11.
  step(5.f);
  EXPECT_TRUE(sword->isReady()) << "the release runs at 10 seconds";
  step(2.f);
  EXPECT_FALSE(sword->isReady());
  EXPECT_EQ(droppedGroups, std::vector<std::string>{"ui/Item/Icon/sword/sword_a"});
  UIResBundle::RemoveMaterialGroup = nullptr;
  // The record outlives the release, but its object and atlas are cleared so that they do not keep
  // the assets in memory.
  EXPECT_EQ(sword->GetResObj(), nullptr);
  EXPECT_EQ(Cast<SpriteData>(sword)->spriteAtlas(), nullptr);
  EXPECT_TRUE(frame->isReady());
  step(10.f);
  EXPECT_TRUE(frame->isReady());

  // Released bundles load again on request, into the same records.
  sword->TryLoad(nullptr, nullptr);
  EXPECT_EQ(Bundle("ui/Item/Icon/sword")->loads, 2);
  EXPECT_EQ(resMgr->GetResData("ui/Item/Icon/sword.png"), sword);
}

TEST_F(UiResources, AssetsComeFromTheTopmostParentAndACycleOfParentsIsCut) {
  // The first name is the child, the second its parent, so the chain runs from a through b to c.
  // Asking for a record of a makes all three bundles.
  cfgMgr->CheckBundleParentAndChildren("ui/a", "ui/b");
  cfgMgr->CheckBundleParentAndChildren("ui/b", "ui/c");
  const Ref<ResData> record = resMgr->GetResData("ui/a/pic.png");
  EXPECT_EQ(Bundle("ui/a")->parentBundle(), Bundle("ui/b"));
  EXPECT_EQ(Bundle("ui/b")->parentBundle(), Bundle("ui/c"));
  record->obj();
  EXPECT_EQ(Bundle("ui/a")->served + Bundle("ui/b")->served, 0);
  EXPECT_EQ(Bundle("ui/c")->served, 1);
  EXPECT_EQ(resMgr->bundles()->Count(), 3);

  // A subclass's configuration may still name a cycle: the link that closes it is left out.
  struct Looping : UI::UiCfg::UIGCfgMgr {
    std::optional<std::string> GetBundleParentName(const std::string& name) override {
      return name == "ui/x" ? "ui/y" : name == "ui/y" ? "ui/z" : "ui/x";
    }
  };
  // Here x leads to y, y to z and z back to x. The last link is left out and logged once, so z
  // ends up as the topmost parent.
  IU::cfgMgr = New<Looping>();
  const Ref<UIResBundle> x = resMgr->GetBundleByUrl("ui/x", "");
  EXPECT_EQ(log.Count("is its own ancestor"), 1);
  EXPECT_EQ(x->parentBundle()->name, "ui/y");
  EXPECT_EQ(x->parentBundle()->parentBundle()->name, "ui/z");
  EXPECT_EQ(x->parentBundle()->parentBundle()->parentBundle(), nullptr);
  // There is no result to check: the walk up the parents only has to come to an end.
  x->GetResObj("pic", "png");
}

TEST_F(UiResources, TheReportListsEveryRecord) {
  const Ref<ResData> record = resMgr->GetResData("ui/common/frame.png");
  record->AddResRefer();
  resMgr->GetResData("ui/common/readme");
  // The first line holds the total of references and the bundle's name, then each record has a
  // line with its own count. A record without an extension keeps the dot, as in "readme.".
  EXPECT_EQ(record->bundle()->ResReferInfo(), "总引用:1\t资源包:ui/common\n1\tframe.png\t\n0\treadme.\t\n");
}

}  // namespace
