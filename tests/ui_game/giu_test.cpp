/*
 * Checks what GIU::PreInit leaves in the manager slots, and what UIMgr and the tween manager then
 * do with layers, focus, cloned templates and tween targets. The fixture starts an engine, makes
 * the UI camera and calls PreInit before a test body runs, so the bodies use the slots without
 * filling them. Focus is driven through the node selected in the current event system.
 */
#include <gtest/gtest.h>

#include "engine/controls/events/event_system.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/layers.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/tween/tween_obj_data.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_tween_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"
#include "ui/widgets/container/m_render_layer.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/input/m_input_field.h"

namespace {

using UI::UICtrl::Tween::EEaseType;
using UI::UICtrl::Tween::TweenObjIndData;

struct GameUiHub : testing::Test, TestEngine {
  GameUiHub() {
    New<Engine::Node>("UICamera")->AddComponent<Engine::Camera>();
    GIU::PreInit();
  }
  // This body runs before the TestEngine base is destroyed, so the log can still be read. An error
  // logged during a test fails it even when its own checks hold.
  ~GameUiHub() override { EXPECT_EQ(log.Errors(), ""); }

  static Ref<UI::MUI::MUIBase> Widget(const std::string& name, Engine::Node* parent = nullptr) {
    const Ref<Engine::Node> node = parent ? New<Engine::Node>(name, *parent) : New<Engine::Node>(name);
    Engine::RectTransform::Of(*node);
    return node->AddComponent<UI::MUI::MUIBase>();
  }

  UIMgr& ui = UIMgr::Instance();
};

TEST_F(GameUiHub, TheGameManagersFillTheFrameworkSlotsOnceAndForAll) {
  const Ref<UIGCfgMgr> cfg = GIU::cfgMgr;
  const Ref<UIGameResMgr> res = GIU::resMgr;
  // The slots are already filled here. A second set of managers would make the handles taken above
  // compare unequal.
  GIU::InstMgrs();
  EXPECT_EQ(GIU::cfgMgr, cfg);
  EXPECT_EQ(GIU::resMgr, res);
  EXPECT_EQ(IU::cfgMgr, cfg);
  EXPECT_EQ(IU::resMgr, res);
  EXPECT_EQ(IU::tweenMgr, GIU::tweenMgr);
  EXPECT_EQ(GIU::uiMgr.get(), &ui);
  for (const bool filled : {bool(GIU::gUpdateMgr), bool(GIU::matCtrl), bool(GIU::uiUtil), bool(GIU::uiEvtCtrl)}) {
    EXPECT_TRUE(filled);
  }
  EXPECT_EQ(GIU::gUpdateMgr, IU::gUpdateMgr);
  EXPECT_TRUE(Cast<UIGameResBundle>(IU::resMgr->GetBundleByUrl("ui/any", ""))) << "every UI bundle is the game's";
}

TEST_F(GameUiHub, LayerMasksTakeTheLowFiveBitsOfTheLayer) {
  const int ui = Engine::Layers::Find("UI");
  // A negative layer would make the shift below undefined, so the test stops here.
  ASSERT_GE(ui, 0);
  EXPECT_EQ(this->ui.NameToLayer("UI"), ui);
  EXPECT_EQ(this->ui.NameToLayerMask("UI"), 1 << ui);
  EXPECT_EQ(this->ui.NameToLayer("NoSuchLayer"), -1);
  // An unknown name still gives a mask with one bit set: the low five bits of -1 are 31, and 1 <<
  // 31 in a 32-bit int is its minimum. A missing layer shows in NameToLayer's -1, not in a zero
  // mask.
  EXPECT_EQ(this->ui.NameToLayerMask("NoSuchLayer"), std::numeric_limits<int>::min());
}

TEST_F(GameUiHub, TheFocusedWidgetIsTheOneOnTheSelectedNode) {
  const Ref<Engine::EventSystem> events = Engine::EventSystem::current();
  ASSERT_TRUE(events) << "start-up makes the event system";
  EXPECT_FALSE(ui.GetCurFocuseMUI());
  const Ref<UI::MUI::MUIBase> field = Widget("field");
  events->set_selected(Ref<Engine::Node>(&field->node()));
  EXPECT_EQ(ui.GetCurFocuseMUI(), field);
  // The selection moves to a node without a widget, so the answer is empty again and the earlier
  // field is not remembered.
  events->set_selected(New<Engine::Node>("plain"));
  EXPECT_FALSE(ui.GetCurFocuseMUI());
}

TEST_F(GameUiHub, OnlyAnInputFieldCountsAsFocusedInput) {
  const Ref<Engine::EventSystem> events = Engine::EventSystem::current();
  EXPECT_FALSE(ui.IsFocuseInput());
  // This node has an MUIBase, which is enough for GetCurFocuseMUI but not for this question.
  events->set_selected(Ref<Engine::Node>(&Widget("label")->node()));
  EXPECT_FALSE(ui.IsFocuseInput());
  const Ref<Engine::Node> field = New<Engine::Node>("field");
  Engine::RectTransform::Of(*field);
  field->AddComponent<UI::MUI::MInputField>();
  events->set_selected(field);
  EXPECT_TRUE(ui.IsFocuseInput());
}

TEST_F(GameUiHub, AClonedTemplateGivesTheWidgetOnItsRootOrOnTheNamedPart) {
  const Ref<UI::MUI::MUIBase> panel = Widget("panel");
  const Ref<UI::MUI::MUIBase> title = Widget("title", &panel->node());
  const auto parent = New<Engine::Node>("layer");
  Engine::RectTransform::Of(*parent);

  const Ref<UI::MUI::MUIBase> whole = ui.CLoneUI(Ref<Engine::Node>(&panel->node()), parent, "");
  ASSERT_TRUE(whole);
  EXPECT_NE(whole, panel);
  EXPECT_EQ(whole->node().parent().get(), parent.get());
  // The name picks a part of the new copy, so the result is a widget other than the title built
  // above.
  const Ref<UI::MUI::MUIBase> part = ui.CLoneUI(Ref<Engine::Node>(&panel->node()), parent, "title");
  ASSERT_TRUE(part);
  EXPECT_NE(part, title);
  // A part that is not found gives null, as a null template does next. Neither may log an error,
  // because the fixture's destructor checks the log.
  EXPECT_FALSE(ui.CLoneUI(Ref<Engine::Node>(&panel->node()), parent, "missing"));
  EXPECT_FALSE(ui.CLoneUI(nullptr, parent, ""));
}

TEST_F(GameUiHub, ACloneUnderAnotherParentJoinsTheRenderLayersThere) {
  const auto layer = [](const std::string& name, Engine::Node* parent) {
    const Ref<Engine::Node> node = parent ? New<Engine::Node>(name, *parent) : New<Engine::Node>(name);
    Engine::RectTransform::Of(*node);
    return node->AddComponent<UI::MUI::MRenderLayer>();
  };
  const auto here = layer("here", nullptr);
  const auto there = layer("there", nullptr);
  const auto inner = layer("inner", &here->node());
  layer("innermost", &inner->node());
  RunFrames();
  // The chain is here, inner, innermost, yet here reports one child: a layer lists its direct
  // inner layers, not those further down.
  ASSERT_EQ(here->renderChildren().size(), 1u);

  const auto copy =
      Cast<UI::MUI::MRenderLayer>(ui.CLoneUI(Ref<Engine::Node>(&inner->node()), Ref<Engine::Node>(&there->node()), ""));
  RunFrames();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parentRender(), there);
  EXPECT_EQ(here->renderChildren().size(), 1u) << "the template's parent keeps only the template";
  ASSERT_EQ(there->renderChildren().size(), 1u);
  EXPECT_EQ(there->renderChildren()[0].Lock(), copy);
  ASSERT_EQ(copy->renderChildren().size(), 1u);
  EXPECT_EQ(copy->renderChildren()[0].Lock()->node().parent().get(), &copy->node()) << "the copy's own inner layer";

  // Beside the template, nothing moves.
  ui.CLoneUI(Ref<Engine::Node>(&inner->node()), Ref<Engine::Node>(&here->node()), "");
  RunFrames();
  EXPECT_EQ(here->renderChildren().size(), 2u);
}

TEST_F(GameUiHub, TweenTargetsOfEitherKindComeFromTheFactories) {
  const auto target = New<Engine::Node>("target");
  EXPECT_FALSE(GIU::tweenMgr->CreateTwObjData(nullptr, EEaseType::linear, {}));
  const auto plain = GIU::tweenMgr->CreateTwObjData(target, EEaseType::linear, {});
  const auto own = GIU::tweenMgr->CreateTwObjIndData(target, EEaseType::linear, {});
  ASSERT_TRUE(plain && own);
  // The cast succeeds only for the Ind kind, so it tells the two factories' results apart.
  EXPECT_FALSE(Cast<TweenObjIndData>(plain));
  EXPECT_TRUE(Cast<TweenObjIndData>(own));
}

}  // namespace
