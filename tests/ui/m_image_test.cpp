/*
 * Checks the image widgets against a hand-operated resource manager: which sprite or texture a url
 * leads to, what stays on screen while a load is pending or has failed, and how the drawing modes
 * look. Textures are painted in code and put into bundles as assets. A test sets a url first and
 * completes or fails that url's bundle later, which fixes the order of events without real
 * loading. Results are read from the widget's properties or, after running frames, from single
 * pixels chosen inside and just outside each shape.
 */
#include "ui/widgets/graphic/m_image.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/mask.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"

namespace {

using UI::MUI::MImage;
using UI::MUI::MRawImage;

/// A texture painted by a function of the pixel.
template <class Paint>
Ref<Engine::Texture2D> Painted(int width, int height, Paint paint) {
  // Pixels are listed row by row with x running fastest, the order in which SetPixels takes them.
  std::vector<Color> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(paint(x, y));
  }
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(width, height);
  // Point filtering keeps stretched pictures free of mixed colours, so pixels can be compared
  // exactly.
  texture->set_filterMode(Engine::FilterMode::Point);
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}

struct ImageWidgets : testing::Test, TestCanvas {
  ImageWidgets() : TestCanvas(Engine::Options::Display::Offscreen, 320, 120) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
    bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/art", ""));
    // This bundle counts as loaded from the start; assets which the tests add afterwards are found
    // when a url asks for them.
    bundle->state = UI::UIRes::BundleState::LoadedSuccess;
  }
  // Loads that fail on purpose must not log an error either, since that would fail the test here.
  ~ImageWidgets() override { EXPECT_EQ(log.Errors(), ""); }

  template <class W = MImage, class Control = Engine::Image>
  Ref<W> Widget(const Rect& place, const Ref<Engine::Node>& parent = nullptr) {
    // The control goes onto the node before the widget that works on it. The word "template" is
    // required because the node's type depends on Control.
    return Add<Control>(place, parent)->node().template AddComponent<W>();
  }

  Ref<UiTest::ManualBundle> bundle;
};

TEST_F(ImageWidgets, AWholeTextureShowsAsACentredSpriteAndAFailedSkinKeepsThePicture) {
  bundle->assets["wide"] = Painted(64, 32, [](int, int) { return Color::red; });
  const Ref<MImage> image = Widget({0, 0, 10, 10});
  image->set_imgUrl("ui/art/wide.tex");
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->rect(), Rect(0, 0, 64, 32));
  // The pivot is given in pixels, not as a fraction: half of 64 x 32.
  EXPECT_EQ(image->sprite()->pivot(), Vector2(32, 16));

  const Ref<Engine::Sprite> shown = image->sprite();
  image->set_imgUrl("ui/nowhere/x.png");
  // The url is already waiting on this bundle, so failing it now drives the widget into its error
  // state.
  Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/nowhere", ""))->FailLoad();
  EXPECT_EQ(image->loadState(), UI::MUI::ResLoadState::LoadError);
  EXPECT_EQ(image->sprite(), shown);

  // A number with no matching image type is refused rather than cast.
  EXPECT_THROW(image->set_imageTypeNum(4), InvalidArgument);
  image->set_fillMethodNum(2);
  EXPECT_EQ(image->fillMethod(), Engine::FillMethod::Radial90);
}

TEST_F(ImageWidgets, AProfilePictureReplacesTheSkinAndALateSkinLoadDoesNotCoverIt) {
  const Ref<MImage> image = Widget({0, 0, 10, 10});
  // A uv range other than the default makes the reset by the profile picture visible below.
  image->set_uvMinMax(Vector4(0.2f, 0.2f, 0.4f, 0.4f));
  image->set_imgUrl("ui/slow/frame.png");
  const Ref<Engine::Sprite> picture =
      New<Engine::Sprite>(*Painted(4, 4, [](int, int) { return Color::blue; }), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f));

  // The call goes through the interface; the cast throws if the widget does not implement it.
  dynamic_cast<IHeadImageTarget&>(*image).ShowHeadImage(picture);
  EXPECT_EQ(image->sprite(), picture);
  EXPECT_EQ(image->imgUrl().value_or(""), "");
  EXPECT_EQ(image->uvMinMax(), Vector4(0.f, 0.f, 1.f, 1.f));
  const auto slow = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/slow", ""));
  slow->assets["frame"] = Painted(8, 8, [](int, int) { return Color::red; });
  // The old skin arrives after the picture. The widget must have dropped that request, or the red
  // texture would replace the blue picture.
  slow->CompleteLoad(false);
  EXPECT_EQ(image->sprite(), picture);
}

TEST_F(ImageWidgets, ARawImageShowsTheWholeAtlasOfASpriteAndNothingWithoutASkin) {
  const Ref<Engine::Texture2D> sheet = Painted(32, 32, [](int, int) { return Color::white; });
  const auto atlas = New<Engine::SpriteAtlas>();
  const auto icon = New<Engine::Sprite>(*sheet, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f));
  icon->set_name("icon");
  atlas->Add(*icon);
  bundle->atlas = atlas;

  const Ref<MRawImage> raw = Widget<MRawImage, Engine::RawImage>({0, 0, 10, 10});
  raw->set_textureUrl("ui/art/icon.png");
  // A raw image takes the sprite's whole sheet, so the uv rectangle stays full although the icon
  // covers a quarter of it. The sprite itself remains available from GetSprite, and the url reads
  // back as that of the bundle.
  EXPECT_EQ(raw->texture(), Ref<Engine::Texture>(sheet));
  EXPECT_EQ(raw->uvRect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(raw->GetSprite(), icon);
  EXPECT_EQ(raw->textureUrl(), "ui/art");

  raw->set_uvRectW(0.5f);
  EXPECT_EQ(raw->uvRect(), Rect(0, 0, 0.5f, 1));

  raw->set_textureUrl(std::nullopt);
  EXPECT_FALSE(raw->texture());
  // Clearing gives no url at all, which is different from an empty one.
  EXPECT_EQ(raw->textureUrl(), std::nullopt);
}

TEST_F(ImageWidgets, SlicedTiledFilledGreyAndRoundedPictures) {
  // A framed tile: a red border of 4 pixels round green.
  bundle->assets["frame"] =
      Painted(16, 16, [](int x, int y) { return x < 4 || y < 4 || x >= 12 || y >= 12 ? Color::red : Color::green; });
  bundle->assets["stripes"] = Painted(16, 16, [](int x, int) { return x < 8 ? Color::blue : Color::yellow; });
  bundle->assets["white"] = Painted(16, 16, [](int, int) { return Color::white; });

  const Ref<MImage> sliced = Widget({10, 10, 80, 40});
  sliced->set_imgUrl("ui/art/frame.tex");
  // Slicing needs a border, so the sprite is replaced by one over the same texture with 4 pixels
  // set aside on each side.
  sliced->uImage()->set_sprite(New<Engine::Sprite>(*Cast<Engine::Texture2D>(bundle->assets["frame"]),
                                                   Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 100.f,
                                                   Vector4(4, 4, 4, 4)));
  sliced->set_imageTypeNum(1);

  const Ref<MImage> tiled = Widget({10, 70, 64, 16});
  tiled->set_imgUrl("ui/art/stripes.tex");
  tiled->set_imageType(Engine::ImageType::Tiled);

  const Ref<MImage> radial = Widget({110, 10, 40, 40});
  radial->set_imgUrl("ui/art/white.tex");
  radial->set_imageType(Engine::ImageType::Filled);
  radial->set_fillMethodNum(4);
  // The square runs from (110, 10) to (150, 50) with its centre at (130, 30). A quarter from the
  // bottom clockwise fills the lower-left part, so (120, 20) is white and (140, 40) stays black.
  radial->set_fillAmount(0.25f);

  // Inside a mask 60 x 60: a red picture drawn grey that reaches past the mask, and a rounded one.
  const Ref<UI::MUI::MMaskCon> mask = Widget<UI::MUI::MMaskCon>({180, 20, 60, 60});
  mask->set_imgUrl("ui/art/white.tex");
  // The mask still clips but is not drawn itself; otherwise its white would show wherever the
  // children leave gaps.
  mask->node().AddComponent<Engine::Mask>()->showMaskGraphic = false;
  // Placed relative to the mask, the picture spans 160 to 210 on screen, and the mask begins at
  // 180. Pixel 175 is thus inside the picture but cut off.
  const Ref<MImage> grey = Widget({-20, 0, 50, 60}, &mask->node());
  grey->set_imgUrl("ui/art/white.tex");
  grey->set_rgb(Color::red);
  grey->SetGraphicGray();
  // On screen this spans 215 to 265 across and 25 to 75 up, so the mask's edge at 240 cuts its
  // right half. Pixel (216, 26) lies in the corner that rounding removes.
  const Ref<MImage> round = Widget({35, 5, 50, 50}, &mask->node());
  round->set_imgUrl("ui/art/white.tex");
  round->set_rgb(Color::green);
  round->SetGraphicRoundConer(1.f);
  RunFrames(2);
  Shoot("image_widgets");

  EXPECT_EQ(Pixel(11, 11), Color::red);    // the sliced frame's corner keeps its size
  EXPECT_EQ(Pixel(50, 30), Color::green);  // its middle stretches
  EXPECT_EQ(Pixel(12, 24), Color::red);    // its left edge, 4 pixels wide
  // The frame begins at x = 10 and its border is 4 wide, so 13 is the last red column and 14 the
  // first green one.
  EXPECT_EQ(Pixel(14, 24), Color::green);
  EXPECT_EQ(Pixel(12, 78), Color::blue);  // tiles repeat at the sprite's size
  // Tiles of 16 start at x = 10: blue to 18, yellow to 26, then blue again. The expected yellow
  // passes through Color32 to be rounded to bytes as a screen pixel is.
  EXPECT_EQ(Pixel(20, 78), Color(Color32(Color::yellow)));
  EXPECT_EQ(Pixel(30, 78), Color::blue);
  EXPECT_EQ(Pixel(175, 50), Color::black);  // the grey picture is clipped by the mask
  const Color greyPixel = Pixel(190, 50);
  // Grey comes from weighted brightness, in which pure red counts for about 0.22, with the same
  // value in each channel.
  EXPECT_NEAR(greyPixel.r, 0.22f, 0.02f);
  EXPECT_EQ(greyPixel.r, greyPixel.g);
  EXPECT_EQ(Pixel(236, 50), Color::green);  // the rounded picture, also cut at the mask's right edge
  EXPECT_EQ(Pixel(120, 20), Color::white);  // a quarter of the radial fill, from the bottom clockwise
  EXPECT_EQ(Pixel(140, 40), Color::black);
  EXPECT_EQ(Pixel(216, 26), Color::black);  // its rounded lower-left corner
}

TEST_F(ImageWidgets, AnIconShowsItsLoadingSkinThenItsSkinAndABadUrlItsErrorSkin) {
  bundle->assets["wait"] = Painted(8, 8, [](int, int) { return Color::blue; });
  bundle->assets["broken"] = Painted(8, 8, [](int, int) { return Color::red; });
  const auto icons = [&](const std::string& url, float x) {
    const Ref<MImage> icon = Widget({x, 40, 40, 40});
    icon->set_loadingSkin("ui/art/wait.tex");
    icon->set_loadErrorSkin("ui/art/broken.tex");
    icon->set_imgUrl(url);
    return icon;
  };
  const Ref<MImage> good = icons("ui/icon/gem.tex", 40);
  const Ref<MImage> bad = icons("ui/lost/gem.tex", 140);
  RunFrames(1);
  Shoot("icons_loading");
  // Each icon is 40 wide, so x = 60 and x = 160 are the middles of the two.
  EXPECT_EQ(Pixel(60, 60), Color::blue);
  EXPECT_EQ(Pixel(160, 60), Color::blue);

  const auto gems = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/icon", "gem"));
  gems->assets["gem"] = Painted(8, 8, [](int, int) { return Color::green; });
  gems->CompleteLoad(false);
  Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/lost", ""))->FailLoad();
  RunFrames(1);
  Shoot("icons_loaded");
  EXPECT_EQ(Pixel(60, 60), Color::green);
  EXPECT_EQ(Pixel(160, 60), Color::red);
  EXPECT_TRUE(good->isLoadSuc());
  // The error skin shows as a picture of its own, so the widget keeps a separate flag to tell it
  // from a real success.
  EXPECT_TRUE(bad->isLoadErrorSkinShow());
}

}  // namespace
