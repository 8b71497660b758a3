#include <gtest/gtest.h>

#include "engine/controls/text/label.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/u_drawer.h"
#include "ui/framework/graphic/u_image.h"
#include "ui/framework/graphic/ui_effect.h"

namespace {

using namespace UI::UControl;

const Color kYellow(Color32(Color::yellow));

/// Pixels of a rectangle of the screen that have that colour.
int CountOf(const Color& color, const Engine::PixelRect& area) {
  const std::vector<Color32> pixels = Engine::Graphics::screen().ReadPixels(area);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), Color32(color)));
}

/// A texture of equal columns, one colour each, left to right.
Ref<Engine::Texture2D> Columns(const std::vector<Color>& colors, int width, int height) {
  std::vector<Color> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(colors[x * colors.size() / width]);
  }
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(width, height);
  texture->set_filterMode(Engine::FilterMode::Point);
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}

/// What the UI's graphics look like together: a drawer of many quads, images that fit and fill, and texts with an
/// outline and a shadow.
struct GraphicGallery : testing::Test, TestCanvas {
  GraphicGallery() : TestCanvas(Engine::Options::Display::Offscreen, 320, 200) {}
  ~GraphicGallery() override { EXPECT_EQ(log.Errors(), ""); }
};

TEST_F(GraphicGallery, ADrawerFillImagesAndTextEffects) {
  // 240 quads in the lower left, each cell of a four-colour atlas in turn.
  const Ref<UDrawer> drawer = Add<UDrawer>({0, 0, 160, 100});
  drawer->set_texture(Columns({Color::red, Color::green, Color::blue, Color::yellow}, 64, 16));
  drawer->ClearData();
  for (int i = 0; i < 240; ++i) {
    const float x = 4.f + i % 20 * 8.f, y = 2.f + i / 20 * 8.f;
    const float u = i % 4 / 4.f;
    drawer->GetNextItem()->SetData({u + 0.05f, 0.f, u + 0.2f, 1.f}, {x, y}, {x, y + 6}, {x + 6, y + 6}, {x + 6, y});
  }
  drawer->Repaint();

  // A picture twice as wide as high, red on the left and yellow on the right, fitted and filled into 40 x 40 squares.
  const Ref<Engine::Texture2D> wide = Columns({Color::red, Color::yellow}, 64, 32);
  const auto picture = New<Engine::Sprite>(*wide, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f));
  const auto addImage = [&](const Rect& place, bool maxFill) {
    AddBox(place, nullptr, {0.2f, 0.2f, 0.2f});  // its rectangle, where the picture leaves it
    const Ref<UImage> image = Add<UImage>(place);
    image->rectTransform().set_pivot({0.5f, 0.5f});
    image->rectTransform().set_anchoredPosition(place.center());
    image->set_sprite(picture);
    image->set_preserveAspect(true);
    image->set_maxFill(maxFill);
  };
  addImage({165, 130, 40, 40}, false);
  addImage({250, 130, 40, 40}, true);

  const auto addText = [&](const Rect& place) {
    const Ref<Engine::Label> label = Add<Engine::Label>(place);
    label->set_text("Wayfarer");
    label->set_fontSize(22);
    return label;
  };
  const Ref<MOutline> outline = addText({170, 60, 150, 30})->node().AddComponent<MOutline>();
  outline->set_effectRGBStr("0x0000FF");
  outline->set_effectAlpha(1.f);
  outline->set_effectDisX(2.f);
  const Ref<MShadow> shadow = addText({170, 20, 150, 30})->node().AddComponent<MShadow>();
  shadow->set_effectRGBStr("#FF0000");
  shadow->set_effectAlpha(1.f);
  shadow->set_effectDisY(-3.f);
  RunFrames(2);
  TestCanvas::Shoot("graphic_gallery");

  // The drawer's first row: red, green, blue, yellow from the left; nothing between the quads.
  EXPECT_EQ(Pixel(7, 5), Color::red);
  EXPECT_EQ(Pixel(15, 5), Color::green);
  EXPECT_EQ(Pixel(23, 5), Color::blue);
  EXPECT_EQ(Pixel(31, 85), kYellow);
  EXPECT_EQ(Pixel(11, 5), Color::black);
  // Fitted, the picture keeps the square's width and leaves grey above and below; filled, it overflows the sides.
  EXPECT_EQ(Pixel(170, 150), Color::red);
  EXPECT_EQ(Pixel(200, 150), kYellow);
  EXPECT_EQ(Pixel(185, 165), Color(Color32(Color(0.2f, 0.2f, 0.2f))));
  EXPECT_EQ(Pixel(240, 150), Color::red);  // left of its square
  EXPECT_EQ(Pixel(300, 168), kYellow);     // right of it
  // Outline and shadow in their colours around the white letters.
  EXPECT_GT(CountOf(Color::blue, {170, 55, 150, 40}), 50);
  EXPECT_GT(CountOf(Color::red, {170, 10, 150, 40}), 50);
  EXPECT_GT(CountOf(Color::white, {170, 10, 150, 40}), 50);
}

}  // namespace
