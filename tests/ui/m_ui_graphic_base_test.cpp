/*
 * Checks what the graphic widget base does to the image on its node: colour and alpha, a material
 * chosen by colour type, and a mesh effect chosen by style id. The tests build a node with an
 * `Image` and the widget, change a property, and read the result from the widget and often from
 * the component it drives. Plain colour types take shared materials from `IU::matCtrl`, while
 * rounded corners give a widget a material of its own.
 */
#include "ui/widgets/graphic/m_ui_graphic_base.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/image.h"
#include "engine/render/material/material.h"
#include "skin_widgets.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/graphic/mat_ctrl.h"
#include "ui/framework/graphic/ui_effect.h"
#include "widget_fixture.h"

namespace {

using UI::MUI::MUIGraphicBase;
using UiColorType = UI::MUI::MUIGraphicBase::UiColorType;

struct GraphicWidgets : testing::Test, WidgetFixture {
  ~GraphicWidgets() override { EXPECT_EQ(log.Errors(), ""); }

  static Ref<MUIGraphicBase> Graphic(const std::string& name = "Graphic") {
    const Ref<Engine::Node> node = New<Engine::Node>(name);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node);
    // The image goes on before the widget, so the widget finds a graphic on its node.
    node->AddComponent<Engine::Image>();
    return node->AddComponent<MUIGraphicBase>();
  }
  // Reads the shader value that tells a greyed material, 1, from a normal one, 0.
  static float Fix(const Ref<Engine::Material>& mat) {
    return mat->GetFloat(Engine::Shader::PropertyToID("_doColorFix"));
  }
};

TEST_F(GraphicWidgets, ColoursReadWithAlphaAndWriteWithout) {
  const Ref<MUIGraphicBase> widget = Graphic();
  widget->SetGraphicAlpha(0.5f);
  widget->set_rgbStr("#FF8000");
  EXPECT_EQ(widget->rgb(), Engine::Color(1.f, 128.f / 255.f, 0.f, 0.5f));
  EXPECT_EQ(widget->rgbInt(), 0xFF800080);  // 127.5 rounds to the even 128
  EXPECT_EQ(widget->rgbStr(), "0xFF800080");

  widget->SetGraphicAlpha(1.f);
  widget->set_rgbInt(0x00FF00);
  EXPECT_EQ(widget->rgb(), Engine::Color::green);
  EXPECT_EQ(widget->rgbInt(), 0x00FF00FF);
  // Reading gives red, green, blue, alpha, but writing takes the low three bytes as red, green,
  // blue. 0x00FF00FF is thus written as FF00FF, which turns green into magenta, and the alpha
  // stays 1.
  widget->set_rgbInt(widget->rgbInt());  // read and written back, the layouts differ
  EXPECT_EQ(widget->rgb(), Engine::Color(1.f, 0.f, 1.f, 1.f));

  // Nil sets white; it does not keep the last colour.
  widget->set_rgbStr(std::nullopt);
  EXPECT_EQ(widget->rgb(), Engine::Color::white);

  widget->set_graphicVisible(false);
  EXPECT_FALSE(widget->graphicVisible());
  EXPECT_EQ(widget->alpha(), 0.f);
  widget->set_graphicAlpha(0.5f);  // colour alpha and group alpha alike
  EXPECT_EQ(widget->graphicAlpha(), 0.5f);
  EXPECT_EQ(widget->alpha(), 0.5f);
  widget->set_graphicVisible(true);
  EXPECT_EQ(widget->graphicAlpha(), 1.f);
  EXPECT_TRUE(widget->raycastTarget());
}

TEST_F(GraphicWidgets, ColourTypesShareMaterialsAndRoundingKeepsOneOfItsOwn) {
  const Ref<MUIGraphicBase> widget = Graphic("Icon");
  const Ref<MUIGraphicBase> other = Graphic("Other");
  widget->SetGraphicGray();
  other->SetGraphicGray();
  const Ref<Engine::Material> gray = widget->graphic()->material();
  EXPECT_EQ(other->graphic()->material(), gray);
  // Asking the manager for the same name and number returns the same object, so changing this
  // material would change each widget that uses it.
  EXPECT_EQ(gray, IU::matCtrl->GetMaterial("sysCommon", 1));
  EXPECT_EQ(Fix(gray), 1.f);

  // Clamped to 1. A rate above 0 needs values of its own, so the widget gets a material named
  // after its node, "Icon" + "Dyn".
  widget->SetGraphicRoundConer(2.f);
  EXPECT_EQ(widget->conerRoundRate(), 1.f);
  const Ref<Engine::Material> own = widget->graphic()->material();
  EXPECT_EQ(own->name(), "IconDyn");
  widget->RefreshMaterial();
  widget->SetGraphicNormal();
  EXPECT_EQ(widget->graphic()->material(), own);  // refreshed, not made anew
  EXPECT_EQ(Fix(own), 0.f);

  // Clamped to 0, which ends the rounding; with the normal colour type the graphic goes back to
  // the default material.
  widget->SetGraphicRoundConer(-1.f);
  EXPECT_EQ(widget->conerRoundRate(), 0.f);
  EXPECT_EQ(widget->graphic()->material(), Engine::Graphic::defaultMaterial());

  // Masking off returns any type to none; disabling greys, enabling gives none again, not the mask.
  widget->SetMask(true);
  EXPECT_EQ(widget->colorType(), UiColorType::mask);
  EXPECT_TRUE(widget->graphic()->material()->IsKeywordEnabled("_GRAYMASK"));
  widget->set_disable(true);
  EXPECT_EQ(widget->colorType(), UiColorType::gray);
  EXPECT_FALSE(widget->raycastTarget());
  widget->set_disable(false);
  EXPECT_EQ(widget->colorType(), UiColorType::none);
  EXPECT_TRUE(widget->raycastTarget());
  // `other` has been grey since the start of the test and was never masked, yet this still clears
  // its type.
  other->SetMask(false);
  EXPECT_EQ(other->colorType(), UiColorType::none);

  // A material from outside stays over the computed ones until it is taken away.
  const auto custom = New<Engine::Material>(IU::matCtrl->GetShaderByName("UI/Default"));
  widget->SetMaterial(custom);
  // The type is recorded although the custom material stays on show, which is why the shared grey
  // appears once that material is gone and the widget refreshed.
  widget->SetGraphicGray();
  EXPECT_EQ(widget->graphic()->material(), custom);
  widget->SetMaterial(nullptr);
  widget->RefreshMaterial();
  EXPECT_EQ(widget->graphic()->material(), gray);
}

TEST_F(GraphicWidgets, TransparentWhileLoadingAndSkinLoadedHeardOnceOrOnRequest) {
  // Replaced before the skin is set, so that the load stays pending until the test completes it.
  IU::resMgr = New<UiTest::ManualResMgr>();
  const Ref<MUIGraphicBase> widget = Graphic();
  int loaded = 0;
  widget->AddEventListener(UI::UiEvent::UiEvtEnum::SkinLoaded, [&loaded](const auto&, const Any&) { ++loaded; });
  widget->SetGraphicAlpha(0.8f);
  widget->set_uiSkin("ui/bag/sword.png");
  EXPECT_EQ(widget->graphicAlpha(), 0.f);
  widget->set_graphicAlpha(0.6f);  // only kept while loading
  EXPECT_EQ(widget->graphicAlpha(), 0.f);

  Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/bag", ""))->CompleteLoad(false);
  // The last value written during the load wins: 0.6, not the 0.8 from before it.
  EXPECT_EQ(widget->graphicAlpha(), 0.6f);
  EXPECT_EQ(loaded, 1);
  // Asking for the notice after the load raises the event again, so a late listener can still
  // learn of it.
  widget->set_noticeLoaded(true);
  EXPECT_EQ(loaded, 2);
}

TEST_F(GraphicWidgets, AStyleIdAddsRebindsAndRemovesTheMeshEffect) {
  IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(R"({"uiCfgs":{"uiTypeOptions":{"uiEffectCfgs":{
      "uiEffectCfg":[{"cfgID":"glow","compType":"MOutline","effectDisX":"2"},
                     {"cfgID":"drop","compType":"MShadow","effectDisX":"3"}]}}}})"));
  const Ref<MUIGraphicBase> widget = Graphic();
  widget->set_uiEffectID("glow");
  const Ref<UI::UControl::MOutline> outline = Cast<UI::UControl::MOutline>(widget->uiEffectComp());
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->effectDisX(), 2.f);

  // The new style names another component type, so the outline cannot just take new values and a
  // shadow takes its place.
  widget->set_uiEffectID("drop");
  EXPECT_TRUE(Cast<UI::UControl::MShadow>(widget->uiEffectComp()));
  widget->set_uiEffectID("nothing");
  EXPECT_FALSE(widget->uiEffectComp());
  // The widget forgets the effect at once, but the component leaves the node later, so a frame
  // passes before the node is searched.
  RunFrames(1);
  EXPECT_FALSE(widget->node().GetComponent<Engine::MeshEffect>());
}

}  // namespace
