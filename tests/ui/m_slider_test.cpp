#include "ui/widgets/selectable/m_slider.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"

namespace {

using namespace TestInput;
using UI::MUI::MImage;
using UI::MUI::MRect;
using UI::MUI::MScrollbar;
using UI::MUI::MSlider;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;

/// An atlas of 4 x 4 sprites of one colour each, by name.
Ref<Engine::SpriteAtlas> Atlas(std::initializer_list<std::pair<std::string, Color>> sprites) {
  const auto atlas = New<Engine::SpriteAtlas>();
  for (const auto& [name, color] : sprites) {
    const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(4, 4);
    texture->SetPixels(std::vector<Color>(16, color));
    texture->Apply();
    const auto sprite = New<Engine::Sprite>(*texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));
    sprite->set_name(name);
    atlas->Add(*sprite);
  }
  return atlas;
}

struct ValueWidgets : testing::Test, TestCanvas {
  ValueWidgets() : TestCanvas(Engine::Options::Display::Offscreen, 200, 60) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
  }
  ~ValueWidgets() override { EXPECT_EQ(log.Errors(), ""); }

  /// A 160 x 20 slider at (20, 20): a grey background, a green fill and a white handle, each in its area.
  Ref<MSlider> Slider() {
    const Ref<Engine::Node> box = AddBox({20, 20, 160, 20}, nullptr, Color(0.2f, 0.2f, 0.2f));
    const Ref<Engine::Slider> control = box->AddComponent<Engine::Slider>();
    const Ref<Engine::Node> background = AddBox({0, 0, 160, 20}, box, Color(0.2f, 0.2f, 0.2f));
    background->AddComponent<MImage>();
    const Ref<Engine::Node> fillArea = AddBox({0, 0, 160, 20}, box, Color::clear);
    fillArea->AddComponent<MRect>();
    const Ref<Engine::Node> fill = AddBox({0, 0, 0, 0}, fillArea, Color::green);
    fill->AddComponent<MImage>();
    control->set_fill(&Engine::RectTransform::Of(*fill));
    const Ref<Engine::Node> handleArea = AddBox({0, 0, 160, 20}, box, Color::clear);
    handleArea->AddComponent<MRect>();
    const Ref<Engine::Node> handle = AddBox({0, 0, 10, 30}, handleArea, Color::white);
    Engine::RectTransform::Of(*handle).set_pivot({0.5f, 0.5f});
    handle->AddComponent<MImage>();
    control->set_handle(&Engine::RectTransform::Of(*handle));
    const Ref<MSlider> slider = box->AddComponent<MSlider>();
    slider->AddEventListener(UiEvtEnum::ValueChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++changes; });
    return slider;
  }

  int changes = 0;
};

TEST_F(ValueWidgets, ASliderFollowsADragAndRaisesOneChangeAStep) {
  const Ref<MSlider> slider = Slider();
  slider->set_maxValue(10);
  RunFrames(2);
  Press({30, 30});
  RunFrames();
  for (const float x : {60.f, 90.f, 140.f}) Move({x, 30}), RunFrames();
  Shoot("slider_dragged");
  EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
  EXPECT_EQ(Pixel(150, 30), Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(Pixel(100, 30), Color::green);
  EXPECT_NE(Pixel(140, 30), Color::green);  // the handle, tinted while pressed
  Release({140, 30});
  RunFrames();
  EXPECT_EQ(changes, 4);

  // Switched off and on twice, it still listens once; while off it raises nothing.
  for (int round = 0; round < 2; ++round) slider->set_enabled(false), slider->set_enabled(true);
  changes = 0;
  slider->set_value(2);
  EXPECT_EQ(changes, 1);
  slider->set_enabled(false);
  slider->set_value(3);
  EXPECT_EQ(changes, 1);
  slider->set_enabled(true);

  slider->set_wholeNumbersStr("true");
  EXPECT_TRUE(slider->wholeNumbers());
  slider->set_directionNum(3);
  EXPECT_EQ(slider->direction(), Engine::SlideDirection::TopToBottom);
  EXPECT_THROW(slider->set_directionNum(4), InvalidArgument);
}

TEST_F(ValueWidgets, ASlidersPartsComeFromItsTreeAndIgnoreWrites) {
  const Ref<MSlider> slider = Slider();
  Engine::Node& box = slider->node();
  EXPECT_EQ(slider->mBackground(), box.GetChild(0).GetComponent<MImage>());
  EXPECT_EQ(slider->mFillArea(), box.GetChild(1).GetComponent<MRect>());
  EXPECT_EQ(slider->mFillImage(), box.GetChild(1).GetChild(0).GetComponent<MImage>());
  EXPECT_EQ(slider->mHandleArea(), box.GetChild(2).GetComponent<MRect>());
  EXPECT_EQ(slider->mHandleImage(), box.GetChild(2).GetChild(0).GetComponent<MImage>());
  slider->set_mFillImage(slider->mBackground());
  slider->set_mBackground(slider->mFillImage());
  EXPECT_EQ(slider->mFillImage(), box.GetChild(1).GetChild(0).GetComponent<MImage>());
  EXPECT_FALSE(slider->mText());

  // With one child only, there is no background, whatever that child carries.
  const Ref<Engine::Node> lone = AddBox({0, 0, 10, 10});
  lone->AddComponent<Engine::Slider>();
  AddBox({0, 0, 10, 10}, lone)->AddComponent<MImage>();
  EXPECT_FALSE(lone->AddComponent<MSlider>()->mBackground());
}

TEST_F(ValueWidgets, AScrollbarShowsItsSkinOnTheHandleAndTheBgPartBehind) {
  const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/bars", ""));
  bundle->atlas = Atlas({{"bar", Color::blue}, {"bar_bg", Color::cyan}, {"plain", Color::red}});
  bundle->CompleteLoad(false);

  const Ref<Engine::Node> box = AddBox({20, 20, 160, 20});
  const Ref<Engine::Scrollbar> control = box->AddComponent<Engine::Scrollbar>();
  const Ref<Engine::Node> area = AddBox({0, 0, 160, 20}, box, Color::clear);
  area->AddComponent<MRect>();
  const Ref<Engine::Node> handle = AddBox({0, 0, 0, 0}, area);
  const Ref<MImage> handleImage = handle->AddComponent<MImage>();
  control->set_handle(&Engine::RectTransform::Of(*handle));
  control->set_size(0.25f);
  const Ref<MScrollbar> bar = box->AddComponent<MScrollbar>();
  EXPECT_EQ(bar->mSlidingArea(), area->GetComponent<MRect>());
  EXPECT_EQ(bar->mHandleImage(), handleImage);
  EXPECT_EQ(bar->uBackGrand(), box->GetComponent<Engine::Image>());

  bar->set_uiSkin("ui/bars/bar.png");
  EXPECT_EQ(handleImage->uiSkin(), "ui/bars/bar.png");
  RunFrames(2);
  Shoot("scrollbar_skin");
  EXPECT_EQ(Pixel(30, 30), Color::blue);
  EXPECT_EQ(Pixel(100, 30), Color::cyan);

  // A skin without a "_bg" part leaves the background without a picture.
  bar->set_uiSkin("ui/bars/plain.png");
  EXPECT_FALSE(bar->uBackGrand()->sprite());
  EXPECT_EQ(handleImage->sprite()->name(), "plain");

  bar->set_handleSize(0.5f);
  bar->set_numberOfSteps(3);
  bar->set_value(0.4f);
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(control->size(), 0.5f);
}

}  // namespace
