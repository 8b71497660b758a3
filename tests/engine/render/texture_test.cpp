/*
 * Checks textures from their pixels up: uploads and read-back, packing into atlases, render
 * texture formats and pooling, and the blits that move pixels between them. Most tests write known
 * colours, draw or copy them, then compare single pixels. The sizes are tiny so that each expected
 * value can be worked out by hand.
 */
#include "base/error.h"
#include "base/math/random.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_stage.h"
#include "test_shaders.h"

namespace Engine {
namespace {

Ref<Texture2D> Filled(int width, int height, const Color& color) {
  const auto texture = New<Texture2D>(width, height);
  texture->SetPixels(std::vector<Color>(width * height, color));
  return texture;
}

TEST(Textures, DrawUprightAndFollowChangesAfterTheirCpuCopyIsGone) {
  TestStage stage;
  const auto texture = New<Texture2D>(2, 2);
  // Rows run from the bottom up: red and green are the lower row, blue and white the upper. Hence
  // the lower left of the square is red and the upper left blue.
  texture->SetPixels({Color::red, Color::green, Color::blue, Color::white});
  texture->set_filterMode(FilterMode::Point);
  texture->Apply(true);
  const Ref<Material> material = stage.MakeMaterial(Color::white, "Unlit/Texture");
  material->set_mainTexture(texture);
  stage.AddSquare(material, {}, 8);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, -2, 0}), Color::red));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 2, 0}), Color::blue));

  // Apply(true) gave up the CPU copy, yet reading and then editing a pixel must still work on the
  // right contents.
  EXPECT_EQ(texture->GetPixel(1, 0), Color::green);
  texture->SetPixel(1, 1, Color::cyan);
  texture->Apply();
  // Half the width is one texel of two, so the left side of the square now shows the right column:
  // green below, and above it the cyan that replaced white.
  material->set_mainTextureOffset({0.5f, 0});
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, -2, 0}), Color::green));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 2, 0}), Color::cyan));
}

TEST(Textures, AnAlphaTextureIsWhiteAndTakesOddRows) {
  TestStage stage;
  const auto glyphs = New<Texture2D>(3, 2, TextureFormat::Alpha8);
  // The rectangle is x 1, y 1, two wide and one high, so 51 lands on (1, 1) and reads back as 51 /
  // 255 = 0.2. Pixel (1, 0) was not written and stays at alpha 0. A row of three bytes is not a
  // multiple of four, which matters to upload alignment.
  glyphs->SetRawPixels({1, 1, 2, 1}, std::vector<uint8_t>{51, 255});
  const auto target = New<RenderTexture>(3, 2);
  Graphics::Blit(glyphs, target);
  EXPECT_EQ(target->ReadPixel(1, 1), Color(1, 1, 1, 0.2f));
  EXPECT_EQ(target->ReadPixel(1, 0), Color(1, 1, 1, 0));
  // Starting at x 2 with width 2 would end at 4, past the width of 3.
  EXPECT_THROW(glyphs->SetRawPixels({2, 1, 2, 1}, std::vector<uint8_t>(2)), OutOfRange);
  EXPECT_THROW(New<Texture2D>(0, 1 << 20), InvalidArgument);
}

TEST(Textures, AnAtlasShrinksItsPartsToFitAndOthersCanShareItsPlaces) {
  const std::vector<Ref<Texture2D>> parts = {Filled(16, 16, Color::red), nullptr, Filled(32, 32, Color::green),
                                             Filled(16, 8, Color::blue)};
  const auto atlas = New<Texture2D>(1, 1);
  // The parts need 256 + 1024 + 128 = 1408 pixels but 32 x 32 offers 1024, so they are scaled
  // down: the 32-wide green part ends up 16 wide. Places are fractions of the atlas, and the null
  // part gets an empty one.
  const std::vector<Rect> places = atlas->PackTextures(parts, 0, 32);
  EXPECT_EQ(places[1], Rect::zero);
  EXPECT_EQ(places[2].width * atlas->width(), 16);
  const auto masks = New<Texture2D>(16, 16);
  // Because places are fractions, they also fit this 16 x 16 texture. Parts that are null here are
  // painted in the fallback white.
  masks->PaintTextures({nullptr, nullptr, Filled(4, 4, Color::cyan), nullptr}, places, Color::white);
  // Index 1 is left out because its part is null and would be dereferenced below. Sampling at
  // centres keeps neighbours out of the bilinear mix.
  for (const int i : {0, 2, 3}) {
    const Vector2 center = places[i].center();
    EXPECT_EQ(atlas->GetPixelBilinear(center.x, center.y), parts[i]->GetPixel(0, 0));
    EXPECT_EQ(masks->GetPixelBilinear(center.x, center.y), i == 2 ? Color::cyan : Color::white);
  }
}

TEST(RectPacker, FillsMostOfItsAreaWithoutOverlap) {
  RectPacker packer(128, 128);
  // A fixed seed gives the same sizes on each run, so the fill ratio checked at the end is
  // repeatable.
  RandomState random(1);
  std::vector<Rect> placed;
  float area = 0;
  for (int i = 0; i < 300; ++i) {
    const std::optional<PixelRect> place = packer.Add(random.Range(1, 20), random.Range(1, 20));
    // Far more area is requested than the 16,384 available, so refusals are expected. The loop
    // goes on because a smaller rectangle may still fit.
    if (!place) continue;
    const Rect rect(place->x, place->y, place->width, place->height);
    // A rectangle equals its intersection with the whole area only if it lies entirely inside.
    ASSERT_EQ(rect.Intersection({0, 0, 128, 128}), rect);
    for (const Rect& other : placed) ASSERT_FALSE(rect.Overlaps(other));
    placed.push_back(rect);
    area += rect.width * rect.height;
  }
  EXPECT_GT(area, 128 * 128 * 0.7f);
}

TEST(RenderTextures, EveryFormatStartsAtZeroAndFloatsAreNotClamped) {
  TestStage stage;
  using enum RenderTextureFormat;
  // Drawing 4.5 saturates to 1 in the fixed-point formats. The float formats can hold 4.5 exactly,
  // so plain equality works.
  for (const auto& [format, red] : {std::pair(ARGB32, 1.f),
                                    {ARGB1555, 1.f},
                                    {ARGB4444, 1.f},
                                    {ARGB2101010, 1.f},
                                    {ARGBHalf, 4.5f},
                                    {ARGBFloat, 4.5f},
                                    {RHalf, 4.5f},
                                    {RGB111110Float, 4.5f}}) {
    for (const int samples : {1, 4}) {
      const auto target = RenderTexture::GetTemporary(4, 4, 16, format, samples);
      ASSERT_TRUE(target->Create()) << EnumName(format);
      EXPECT_EQ(target->ReadPixel(1, 1).r, 0);
      Graphics::Blit(nullptr, target, stage.MakeMaterial({4.5f, 0, 0}));
      EXPECT_EQ(target->ReadPixel(1, 1).r, red) << EnumName(format);
    }
  }
}

TEST(RenderTextures, ThePoolLendsByDescriptionAndForgetsIdleOnes) {
  TestEngine engine;
  Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
  const Weak<RenderTexture> watched = first;
  RenderTexture::ReleaseTemporary(first);
  // The second release must do nothing. Were the texture pooled twice, the two identical requests
  // below would both receive it.
  RenderTexture::ReleaseTemporary(first);
  EXPECT_NE(RenderTexture::GetTemporary(8, 8, 16), first);
  EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
  EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
  // Emptying the variable leaves the pool as the only owner, so the weak reference shows whether
  // the pool still holds the texture, before and after the idle frames.
  RenderTexture::ReleaseTemporary(std::exchange(first, nullptr));
  EXPECT_TRUE(watched);
  engine.RunFrames(100);
  EXPECT_FALSE(watched);
}

TEST(RenderTextures, NoneStaysPooledPastItsRuntime) {
  Weak<RenderTexture> pooled;
  {
    TestEngine engine;
    const Ref<RenderTexture> texture = RenderTexture::GetTemporary(8, 8);
    pooled = texture;
    // The local reference is destroyed before the engine, so for that moment only the pool keeps
    // the texture alive.
    RenderTexture::ReleaseTemporary(texture);
  }
  EXPECT_FALSE(pooled) << "its device is gone";
}

TEST(Blits, RegenerateMipmapsSpreadTapsAndDrawQuads) {
  TestStage stage;
  const auto halves = New<Texture2D>(2, 1);
  halves->SetPixels({Color::red, Color::blue});
  const auto mipmapped = New<RenderTexture>(2, 1);
  mipmapped->set_useMipMap(true);
  Graphics::Blit(halves, mipmapped);
  const auto result = New<RenderTexture>(2, 1);
  // Level 1 is the average of red and blue, (0.5, 0, 0.5). The shader adds the texel width, 1 / 2,
  // to green, so gray appears only if both the mipmap and the texel size are right.
  Graphics::Blit(
      mipmapped, result,
      New<Material>(ParseTestShader(kOnePlainPass, "uniform sampler2D _MainTex; uniform vec4 _MainTex_TexelSize;",
                                    "textureLod(_MainTex, v_uv, 1.0) + vec4(0, _MainTex_TexelSize.x, 0, 0)")));
  EXPECT_TRUE(LooksLike(result->ReadPixel(0, 0), Color::gray));

  // One tap stays on the red texel and three move to the blue one, giving 1/4 red and 3/4 blue.
  Graphics::BlitMultiTap(halves, result, nullptr, {{0, 0}, {1, 0}, {1, 0}, {1, 0}});
  EXPECT_TRUE(LooksLike(result->ReadPixel(0, 0), {0.25f, 0, 0.75f}));

  // None of the next three calls names a target, so they share the current one. The quad covers
  // its right half, leaving white on the left and green on the right.
  Graphics::Clear(true, true, Color::white);
  Graphics::DrawQuad(*stage.MakeMaterial(Color::green), 0, {0.5f, 0, 0.5f, 1}, {0, 0, 1, 1});
  halves->ReadPixels({0, 0, 2, 1}, 0, 0);
  EXPECT_EQ(halves->GetPixels(), (std::vector{Color::white, Color::green}));
}

}  // namespace
}  // namespace Engine
