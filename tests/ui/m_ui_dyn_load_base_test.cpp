/*
 * Follows a widget's skin through its load states, using a resource manager whose bundles finish
 * only when a test calls `CompleteLoad` or `FailLoad`. A typical test writes a skin url, reads
 * state and reference count while the load is pending, ends the load by hand and reads them again,
 * so the order of events does not depend on timing. The bundle of `ui/bag/sword.png` is `ui/bag`.
 * The fixture marks the bundles of the loading and error skins as loaded, so these can show at
 * once.
 */
#include "ui/widgets/core/m_ui_dyn_load_base.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/widgets/container/m_panel.h"
#include "widget_fixture.h"

void RegisterTypes_ui_tests();

namespace {

using UI::MUI::ResLoadState;
using UiTest::ManualBundle;
using UiTest::SkinWidget;

struct WidgetSkins : testing::Test, WidgetFixture {
  WidgetSkins() {
    // A static local runs its initialiser once per process, however many tests construct the
    // fixture; the comma expression only supplies the value.
    [[maybe_unused]] static const bool once = (RegisterTypes_ui_tests(), true);
    // A new manager per test starts load and reference counts afresh. It has to be in place before
    // `Loaded`, which looks bundles up through it.
    IU::resMgr = New<UiTest::ManualResMgr>();
    Loaded("ui/wait");
    Loaded("ui/error");
  }
  ~WidgetSkins() override { EXPECT_EQ(log.Errors(), ""); }

  static Ref<ManualBundle> Bundle(const std::string& url) {
    return Cast<ManualBundle>(IU::resMgr->GetBundleByUrl(url, ""));
  }
  // Sets the state directly instead of finishing a load, so it suits bundles prepared before a
  // widget asks for them.
  static Ref<ManualBundle> Loaded(const std::string& url) {
    const Ref<ManualBundle> bundle = Bundle(url);
    bundle->state = UI::UIRes::BundleState::LoadedSuccess;
    return bundle;
  }
  static int References(const std::string& resUrl) { return IU::resMgr->GetResData(resUrl)->referCount(); }

  /// An awake widget with a loading and an error skin whose bundles are loaded.
  Ref<SkinWidget> Widget() {
    const Ref<SkinWidget> widget = Make<SkinWidget>("Skin");
    widget->set_loadingSkin("ui/wait/spin.png");
    widget->set_loadErrorSkin("ui/error/broken.png");
    return widget;
  }
};

TEST_F(WidgetSkins, ShowsTheLoadingSkinThenTheSkinAndHoldsOneReference) {
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/bag/sword.png");
  EXPECT_EQ(widget->loadState(), ResLoadState::Loading);
  EXPECT_TRUE(widget->isLoadingSkinShow());
  EXPECT_EQ(widget->curShowSkin(), "ui/wait/spin.png");
  EXPECT_EQ(Bundle("ui/bag")->loads, 1);
  // The reference is taken when the skin is asked for, not when it arrives, and the completed load
  // below adds no second one.
  EXPECT_EQ(References("ui/bag/sword.png"), 1);

  Bundle("ui/bag")->CompleteLoad(false);
  EXPECT_TRUE(widget->isLoadSuc());
  EXPECT_EQ(widget->curShowSkin(), "ui/bag/sword.png");
  EXPECT_EQ(widget->uiBundleName(), "ui/bag");
  EXPECT_EQ(References("ui/bag/sword.png"), 1);

  // The same text while the skin is held does nothing; after a release it loads again.
  widget->set_uiSkin("ui/bag/sword.png");
  EXPECT_EQ(widget->loadedCalls(), 1);
  widget->ReleaseRes();
  EXPECT_EQ(References("ui/bag/sword.png"), 0);
  widget->set_uiSkin("ui/bag/sword.png");
  EXPECT_EQ(widget->loadedCalls(), 2);
  EXPECT_EQ(References("ui/bag/sword.png"), 1);

  widget->Release();
  EXPECT_EQ(References("ui/bag/sword.png"), 0);
  EXPECT_EQ(widget->curShowSkin(), "ui/bag/sword.png");  // what is shown stays
}

TEST_F(WidgetSkins, ALoadedBundleShowsTheSkinBeforeTheSetterReturns) {
  Loaded("ui/common");
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/common/ok.png");
  EXPECT_EQ(widget->loadState(), ResLoadState::LoadedSuccess);
  EXPECT_EQ(widget->shows(), "- ui/common/ok.png");  // the empty skin it woke with, never the loading skin
}

TEST_F(WidgetSkins, ANewerSkinWithdrawsTheOlderRequest) {
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/a/one.png");
  widget->RefreshSkin();  // asked twice while loading: waits once
  widget->set_uiSkin("ui/b/two.png");
  // The older reference goes back in the setter itself, before either bundle has arrived.
  EXPECT_EQ(References("ui/a/one.png"), 0);
  EXPECT_EQ(References("ui/b/two.png"), 1);

  // The late arrival of the replaced skin must not reach the widget: no loaded call, and it goes
  // on waiting for `ui/b`.
  Bundle("ui/a")->CompleteLoad(false);
  EXPECT_EQ(widget->loadedCalls(), 0);
  EXPECT_TRUE(widget->isLoading());
  Bundle("ui/b")->CompleteLoad(false);
  EXPECT_EQ(widget->loadedCalls(), 1);
  EXPECT_EQ(widget->curShowSkin(), "ui/b/two.png");
}

TEST_F(WidgetSkins, AFailedOrMissingSkinShowsTheErrorSkin) {
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/gone/x.png");
  Bundle("ui/gone")->FailLoad();
  EXPECT_EQ(widget->loadState(), ResLoadState::LoadError);
  EXPECT_TRUE(widget->isLoadErrorSkinShow());
  EXPECT_EQ(References("ui/gone/x.png"), 1);  // held until replaced, so a later refresh loads again

  widget->RefreshSkin();
  EXPECT_EQ(Bundle("ui/gone")->loads, 2);

  // An empty skin lets the held one go and is an error at once.
  widget->set_uiSkin(std::nullopt);
  EXPECT_EQ(References("ui/gone/x.png"), 0);
  EXPECT_EQ(widget->loadState(), ResLoadState::LoadError);
  EXPECT_EQ(widget->curShowSkin(), "ui/error/broken.png");

  // An error skin whose bundle is not loaded is not shown either: nothing is.
  widget->set_loadErrorSkin("ui/far/broken.png");
  widget->RefreshSkin();
  EXPECT_EQ(widget->curShowSkin(), std::nullopt);
  // Falling back to the error skin does not start a load of its own.
  EXPECT_EQ(Bundle("ui/far")->loads, 0);
}

TEST_F(WidgetSkins, PartsOfTheUrlRefreshOnlyWhenTheNameChanges) {
  Loaded("ui/icons");
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkinBundleUrl("ui/icons");
  widget->set_uiSkinResExt("png");
  EXPECT_EQ(widget->shows(), "-");
  // Bundle and extension are only stored; writing the name joins the parts, "ui/icons" + "/" +
  // "gem" + "." + "png", and asks for the skin. So the name has to be written last.
  widget->set_uiSkinResName("gem");
  EXPECT_EQ(widget->curShowSkin(), "ui/icons/gem.png");
  widget->SetUiSkinUrl("ui/icons", "ring", "png");
  EXPECT_EQ(widget->curShowSkin(), "ui/icons/ring.png");
  EXPECT_EQ(References("ui/icons/gem.png"), 0);
}

TEST_F(WidgetSkins, AWidgetAsleepKeepsItsSkinUntilItWakes) {
  const Ref<Engine::Node> hidden = New<Engine::Node>("Hidden");
  // Deactivated before the widget is made, so that creation cannot wake it.
  hidden->SetActive(false);
  const Ref<SkinWidget> widget = Make<SkinWidget>("Skin", hidden.get());
  Loaded("ui/common");
  widget->set_uiSkin("ui/common/ok.png");
  // The bundle is already loaded, so the empty state comes from the widget being asleep and not
  // from a pending load.
  EXPECT_EQ(widget->loadState(), ResLoadState::Empty);
  hidden->SetActive(true);
  EXPECT_TRUE(widget->isAwake());
  EXPECT_EQ(widget->curShowSkin(), "ui/common/ok.png");
}

TEST_F(WidgetSkins, FindsNamedPartsOfItsSkinInTheSameBundle) {
  const auto texture = New<Engine::Texture2D>(16, 16);
  const auto atlas = New<Engine::SpriteAtlas>();
  // Two sprites in one atlas, the second named like the first plus a suffix, as the lookups below
  // expect.
  for (const char* name : {"btn", "btn_h"}) {
    const auto sprite = New<Engine::Sprite>(*texture, Rect(0, 0, 8, 4), Vector2(0.5f, 0.5f));
    sprite->set_name(name);
    atlas->Add(*sprite);
  }
  Loaded("ui/common")->atlas = atlas;
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/common/btn.png");

  ASSERT_TRUE(widget->GetSkinImage());
  EXPECT_EQ(widget->GetSkinImage()->name(), "btn");
  // The suffix is added to the skin's own resource name, "btn" + "_h" = "btn_h". With "_d" the
  // atlas has no such sprite and the result is null.
  ASSERT_TRUE(widget->GetSkinImage("_h"));
  EXPECT_EQ(widget->GetSkinImage("_h")->name(), "btn_h");
  EXPECT_FALSE(widget->GetSkinImage("_d"));
  EXPECT_FALSE(widget->GetSkinResObj<Engine::Texture2D>());  // not of that type
}

TEST_F(WidgetSkins, ReportsToItsCanvasContainerOnceWhenASkinWasApplied) {
  Loaded("ui/common");
  const Ref<SkinWidget> container = Make<SkinWidget>("Container");
  const Ref<SkinWidget> widget = Make<SkinWidget>("Skin", container);
  // As a template gives it: the container, and a report still due.
  widget->set_mCanvsCon(container);
  widget->set_preloadPanelNote(true);
  widget->set_loadedSkinFlag(false);
  // With the flag off this skin passes without a report, and the report stays due.
  widget->set_uiSkin("ui/common/a.png");
  EXPECT_EQ(container->preloadReports(), 0);
  widget->set_loadedSkinFlag(true);
  // The first report clears the due mark, so the two skins applied after the flag is set give one
  // report between them.
  widget->set_uiSkin("ui/common/b.png");
  widget->set_uiSkin("ui/common/c.png");
  EXPECT_EQ(container->preloadReports(), 1);
  EXPECT_FALSE(widget->preloadPanelNote());
}

TEST_F(WidgetSkins, AStyleIsWrittenOnlyWhenBoundToAnAwakeWidget) {
  // Parsed before the panel exists, so the id can be found when it is set. The height is given as
  // text and read back as the number 60.
  IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(
      R"({"uiCfgs":{"uiTypeOptions":{"panelCfgs":{"panelCfg":{"cfgID":"wide","dragHeight":"60"}}}}})"));

  const Ref<Engine::Node> hidden = New<Engine::Node>("Hidden");
  hidden->SetActive(false);
  const Ref<UI::MUI::MPanel> panel = Make<UI::MUI::MPanel>("Panel", hidden.get());
  panel->set_uiCfgID("wide");
  // Binding the style works while asleep; only writing its values to the panel does not happen.
  EXPECT_TRUE(panel->cfgData());
  hidden->SetActive(true);
  EXPECT_EQ(panel->dragHeight(), 0);  // waking applies no style
  // The same id again is no change, so nothing is written even though the panel is awake now.
  panel->set_uiCfgID("wide");
  EXPECT_EQ(panel->dragHeight(), 0);
  // An unknown id unbinds the style. That makes the next write of "wide" a real change on an awake
  // widget, and the height goes from 0 to 60.
  panel->set_uiCfgID("none");
  EXPECT_FALSE(panel->cfgData());
  panel->set_uiCfgID("wide");
  EXPECT_EQ(panel->dragHeight(), 60);
}

TEST_F(WidgetSkins, ACloneMadeWhileTheSkinLoadsTakesTheUrlsAndItsOwnReference) {
  const Ref<SkinWidget> widget = Widget();
  widget->set_uiSkin("ui/bag/sword.png");
  widget->AddEventListener(UI::UiEvent::UiEvtEnum::Click, [](const auto&, const Any&) {});
  const Ref<SkinWidget> copy = Cast<SkinWidget>(widget->CloneUI(Ref<Engine::Node>(), "Copy"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->uiSkin(), "ui/bag/sword.png");
  EXPECT_EQ(copy->loadingSkin(), "ui/wait/spin.png");
  EXPECT_TRUE(copy->isLoadingSkinShow());
  // The source and the copy each hold one, so either can be released without taking the skin from
  // the other.
  EXPECT_EQ(References("ui/bag/sword.png"), 2);

  // One finished load serves both waiting widgets.
  Bundle("ui/bag")->CompleteLoad(false);
  EXPECT_EQ(copy->curShowSkin(), "ui/bag/sword.png");
  EXPECT_EQ(widget->curShowSkin(), "ui/bag/sword.png");
  copy->Release();
  EXPECT_EQ(References("ui/bag/sword.png"), 1);

  // Destroyed without a release, as drag copies are, the widget still gives its reference back.
  widget->node().Destroy();
  // `Destroy` is deferred, so a frame has to pass before the count is read.
  RunFrames(1);
  EXPECT_EQ(References("ui/bag/sword.png"), 0);
}

}  // namespace
