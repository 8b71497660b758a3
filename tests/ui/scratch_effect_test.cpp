#include <gtest/gtest.h>

#include <limits>

#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/m_scratch_effect.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace {

using namespace UI::UControl;
using UI::UiEffect::MScratchEffect;
using namespace TestInput;

Ref<Engine::Texture2D> Solid(const Color& color, int size = 4) {
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(size, size);
  texture->SetPixels(std::vector<Color>(size * size, color));
  texture->Apply();
  return texture;
}

/// Green over blue, so that a picture turned upside down shows.
Ref<Engine::Texture2D> Picture() {
  constexpr int kSize = 64;
  std::vector<Color> pixels;
  for (int i = 0; i < kSize * kSize; ++i) pixels.push_back(i < kSize * kSize / 2 ? Color::blue : Color::green);
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(kSize, kSize);
  texture->SetPixels(pixels);  // rows from the bottom
  texture->Apply();
  return texture;
}

const Color kGrey(Color32(128, 128, 128, 255));

/// A picture at 50..150 both ways, under a grey card of the same place whose brush stamps 32 record pixels (12.5
/// screen pixels) square.
struct ScratchCard : testing::Test, TestCanvas {
  ScratchCard() {
    Add<Engine::RawImage>({50, 50, 100, 100})->set_texture(Picture());
    cover = Add<Engine::RawImage>({50, 50, 100, 100});
    cover->set_texture(Solid(kGrey));
    brush = Add<Engine::RawImage>({0, 0, 32, 32}, nullptr, Color::clear);
    brush->set_texture(Solid(Color::white));
    brush->raycastTarget = false;
    blank = Add<Engine::RawImage>({0, 0, 1, 1}, nullptr, Color::clear);
    blank->set_texture(Solid(Color::black));
    blank->raycastTarget = false;
    effect = cover->node().AddComponent<MScratchEffect>();
    effect->brushTexture = brush;
    effect->blankTexture = blank;
    effect->MaskTexture = cover;
    effect->FillRate = 0.5f;
    effect->SetData([this](bool done) { completions += done; });
  }
  ~ScratchCard() override { EXPECT_EQ(log.Errors(), ""); }

  /// A finger goes down at the first point, moves along the path a frame for each 4 pixels, and lifts.
  void Scratch(const std::vector<Vector2>& path) {
    Press(path.front());
    RunFrames(2);
    for (size_t i = 1; i < path.size(); ++i) {
      const int steps = std::max(1, static_cast<int>(Vector2::Distance(path[i - 1], path[i]) / 4.f));
      for (int step = 1; step <= steps; ++step) {
        Move(Vector2::Lerp(path[i - 1], path[i], static_cast<float>(step) / steps));
        RunFrames();
      }
    }
    Release(path.back());
    RunFrames();
  }

  Ref<Engine::RawImage> cover, brush, blank;
  Ref<MScratchEffect> effect;
  int completions = 0;
};

TEST_F(ScratchCard, ScratchingRevealsThePictureUnderThePointerAndCompletesOnce) {
  RunFrames(2);
  EXPECT_EQ(Pixel(70, 130), kGrey);
  // A press beside the card scratches nothing.
  Scratch({{20, 20}, {60, 60}});
  EXPECT_EQ(effect->scratchedFraction(), 0.f);

  Scratch({{65, 130}, {80, 130}});
  EXPECT_EQ(Pixel(70, 130), Color::green);  // upper left of the card: the top of the picture
  EXPECT_EQ(Pixel(70, 70), kGrey);          // not mirrored top to bottom
  EXPECT_EQ(Pixel(130, 130), kGrey);        // nor left to right
  EXPECT_EQ(completions, 0);
  TestCanvas::Shoot("scratch_card_started");

  // Strokes over the lower half and a bit reveal it and pass half of the card.
  for (float y = 54; y <= 108; y += 10) Scratch({{52, y}, {148, y}});
  EXPECT_GE(effect->scratchedFraction(), 0.5f);
  EXPECT_EQ(Pixel(100, 60), Color::blue);
  EXPECT_EQ(completions, 1);
  Scratch({{100, 140}, {140, 140}});  // still scratching, but no second call
  EXPECT_EQ(completions, 1);
  TestCanvas::Shoot("scratch_card_revealed");

  // A new callback is told at the next stamp, as the card is still past its rate.
  effect->SetData([this](bool done) { completions += done; });
  Scratch({{100, 100}, {104, 100}});
  EXPECT_EQ(completions, 2);
}

TEST_F(ScratchCard, AHeldPointerKeepsStampingAndADragOffTheCardIsClipped) {
  RunFrames(2);
  Press({140, 120});
  RunFrames(3);
  EXPECT_TRUE(effect->isScratching());
  const float once = effect->scratchedFraction();
  EXPECT_GT(once, 0.f);
  RunFrames(3);
  EXPECT_EQ(effect->scratchedFraction(), once);
  Move({190, 120});
  RunFrames(2);
  Release({190, 120});
  RunFrames();
  EXPECT_FALSE(effect->isScratching());
  EXPECT_EQ(Pixel(145, 120), Color::green);

  // Points far off the record, or no point at all, stamp nothing.
  const float before = effect->scratchedFraction();
  effect->Draw(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
  effect->OnMouseMove({std::numeric_limits<float>::quiet_NaN(), 1e30f});
  effect->OnMouseMove({-1e30f, std::numeric_limits<float>::infinity()});
  EXPECT_EQ(effect->scratchedFraction(), before);

  // Without the effect the cover is whole again, and lets go of the record it no longer owns.
  effect->Destroy();
  RunFrames(2);
  EXPECT_EQ(Pixel(145, 120), kGrey);
  EXPECT_NE(cover->material()->shader()->name(), "UI/ScrachTicket");
}

TEST_F(ScratchCard, ACoverWidgetKeepsTheCardWhenItsSkinLoadsAfterTheStart) {
  // A widget on the cover chooses its graphic's material again each time a skin of its arrives.
  const Ref<UI::MUI::MUIGraphicBase> widget = cover->node().AddComponent<UI::MUI::MUIGraphicBase>();
  RunFrames(2);
  widget->RefreshMaterial();
  Scratch({{65, 130}, {80, 130}});
  EXPECT_EQ(Pixel(70, 130), Color::green);
  EXPECT_EQ(Pixel(130, 130), kGrey);

  effect->Destroy();
  RunFrames(2);
  widget->RefreshMaterial();
  EXPECT_EQ(Pixel(70, 130), kGrey);
}

TEST(ScratchCardFaults, MissingPartsAreLoggedOnceAndTheCardDoesNothing) {
  TestCanvas stage;
  const Ref<Engine::RawImage> cover = stage.Add<Engine::RawImage>({50, 50, 100, 100});
  cover->set_texture(Solid(kGrey));
  const Ref<Engine::RawImage> blank = stage.Add<Engine::RawImage>({0, 0, 1, 1});
  blank->set_texture(Solid(Color::black));

  // No cover at all.
  const Ref<MScratchEffect> coverless = stage.AddBox({0, 0, 10, 10})->AddComponent<MScratchEffect>();
  // A cover but no brush: the blank goes in, and a press logs once.
  const Ref<MScratchEffect> brushless = cover->node().AddComponent<MScratchEffect>();
  brushless->MaskTexture = cover;
  brushless->blankTexture = blank;
  stage.RunFrames(3);
  Press({100, 100});
  stage.RunFrames(4);
  Release({100, 100});
  stage.RunFrames();
  EXPECT_EQ(stage.log.Count("no cover image"), 1);
  EXPECT_EQ(stage.log.Count("no brush image"), 1);
  EXPECT_EQ(brushless->scratchedFraction(), 0.f);

  // A cover squeezed to nothing gives no record pixel, and says so once.
  cover->rectTransform().Place(Vector2::zero, {50, 50}, Vector2::zero);
  for (int i = 0; i < 3; ++i) brushless->OnMouseMove({100, 100});
  EXPECT_EQ(stage.log.Count("the cover has no size"), 1);
  // A cover destroyed under it.
  cover->Destroy();
  stage.RunFrames(3);
  EXPECT_EQ(stage.log.Count("no blank or cover image"), 1);
  EXPECT_EQ(stage.log.Errors(), "");
}

}  // namespace
