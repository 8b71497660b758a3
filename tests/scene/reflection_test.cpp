#include <gtest/gtest.h>

#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;
using TOcean::TideClearQuality;
using TOcean::TideOcean;
using TOcean::TideReflection;

/// A tower over water at height 0, red on top of yellow, and a green block under the water, seen from the shore.
class Reflection : public testing::Test {
 protected:
  Reflection() {
    camera->set_orthographic(false);
    camera->node().set_position({0.f, 2.f, -10.f});
    camera->node().set_eulerAngles({10.f, 0.f, 0.f});
    TestStage::AddSquare(TestStage::MakeMaterial(Color::red), {0.f, 2.f, 0.f}, 1.f);
    TestStage::AddSquare(TestStage::MakeMaterial(Color(1.f, 1.f, 0.f)), {0.f, 1.f, 0.f}, 1.f);
    TestStage::AddSquare(TestStage::MakeMaterial(Color::green), {2.f, -1.5f, 0.f}, 1.f);
    const auto node = New<Node>("Ocean");
    ocean = node->AddComponent<TideOcean>();
    reflection = node->AddComponent<TideReflection>();
    stage.RunFrames();
    stage.log.Clear();
  }

  /// The mean row of the texels that look like `color`, or -1 when none does.
  static float MeanRowOf(RenderTexture& texture, const Color& color) {
    float rows = 0.f;
    int count = 0;
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) {
        if (!LooksLike(texture.ReadPixel(x, y), color, 0.1f)) continue;
        rows += static_cast<float>(y);
        ++count;
      }
    }
    return count ? rows / static_cast<float>(count) : -1.f;
  }

  TestStage stage{128};
  const Ref<Camera>& camera = stage.camera;
  Ref<TideOcean> ocean;
  Ref<TideReflection> reflection;
};

TEST_F(Reflection, TheTowerIsMirroredUpsideDownAndNothingUnderTheWaterShows) {
  const Ref<RenderTexture> texture = reflection->RenderReflectionFor(camera, 0.f);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 64);
  const float red = MeanRowOf(*texture, Color::red);
  const float yellow = MeanRowOf(*texture, Color(1.f, 1.f, 0.f));
  // One-sided squares are seen only when culling is turned round for the mirror.
  ASSERT_GE(red, 0.f);
  ASSERT_GE(yellow, 0.f);
  EXPECT_LT(red, yellow);
  EXPECT_EQ(MeanRowOf(*texture, Color::green), -1.f);
  EXPECT_FALSE(Graphics::invertCulling());
  EXPECT_FALSE(TideReflection::reflectionCamera.Lock()->enabled());
}

TEST_F(Reflection, OneRenderForEachCameraAndHeightInAFrame) {
  const Ref<RenderTexture> first = reflection->RenderReflectionFor(camera, 0.f);
  EXPECT_EQ(reflection->RenderReflectionFor(camera, 0.f), first);
  const Ref<RenderTexture> higher = reflection->RenderReflectionFor(camera, 1.f);
  EXPECT_NE(higher, first);
  EXPECT_EQ(reflection->dic_RenderTexs[camera->instanceId()].size(), 2u);
  stage.RunFrames();
  // The frame's pictures go back; the entries stay, so that the next frame adds none.
  for (const auto& [height, texture] : reflection->dic_RenderTexs[camera->instanceId()]) EXPECT_FALSE(texture);

  // The reflection camera's own render of the water reflects nothing.
  const Ref<Material> water = TestStage::MakeMaterial(Color::blue);
  reflection->WaterTileBeingRendered(TideReflection::reflectionCamera.Lock(), 0.f, water);
  EXPECT_FALSE(water->GetTexture("_ReflectionTex"));
  // Nor does a camera too small for a picture, which keeps the previous one.
  reflection->WaterTileBeingRendered(camera, 0.f, water);
  const Ref<Texture> kept = water->GetTexture("_ReflectionTex");
  EXPECT_TRUE(kept);
  camera->set_rect({0.f, 0.f, 0.1f, 0.1f});
  reflection->WaterTileBeingRendered(camera, 2.f, water);
  EXPECT_EQ(water->GetTexture("_ReflectionTex"), kept);
}

TEST_F(Reflection, LeavesOutWhatTheWaterCannotShow) {
  // A blue square far to the left of the tower, whose reflection lies beside a lake in front of the tower.
  TestStage::AddSquare(TestStage::MakeMaterial(Color::blue), {-4.f, 1.5f, 0.f}, 1.f);
  const Color blue = Color::blue;
  const Ref<RenderTexture> alone = reflection->RenderReflectionFor(camera, 0.f);
  ASSERT_TRUE(alone);
  EXPECT_GE(MeanRowOf(*alone, blue), 0.f) << "with no surface, the whole view is reflected";
  stage.RunFrames();

  const auto lake = TestStage::AddShape(PrimitiveType::Plane, TestStage::MakeMaterial(Color::gray), {0.f, 0.f, -2.5f},
                                        {0.2f, 1.f, 0.7f});
  lake->node().set_layer(Layers::Water);
  lake->node().AddComponent<TOcean::TideProjectedGrid>();
  stage.RunFrames();
  ASSERT_EQ(ocean->projectedgrids.size(), 1u);
  const Ref<RenderTexture> texture = reflection->RenderReflectionFor(camera, 0.f);
  ASSERT_TRUE(texture);
  EXPECT_EQ(MeanRowOf(*texture, blue), -1.f);
  EXPECT_GE(MeanRowOf(*texture, Color::red), 0.f);
  EXPECT_GE(MeanRowOf(*texture, Color(1.f, 1.f, 0.f)), 0.f);
  // The surfaces at another height read another picture, of the whole view.
  EXPECT_GE(MeanRowOf(*reflection->RenderReflectionFor(camera, 0.5f), blue), 0.f);
}

TEST_F(Reflection, TheSizeFollowsQualityBlurAndPlatform) {
  struct Case {
    TideClearQuality clear;
    TOcean::eRWQuality quality;
    bool blur, mobile;
    int shift;
  };
  using enum TOcean::eRWQuality;
  DeviceCapabilities device = Graphics::capabilities();
  for (const Case& c : {Case{TideClearQuality::low, eRW_High, false, false, 3},
                        {TideClearQuality::mid, eRW_Medium, false, false, 2},
                        {TideClearQuality::mid, eRW_Low, true, false, 1},
                        {TideClearQuality::high, eRW_Medium, false, true, 1},
                        {TideClearQuality::high, eRW_High, false, false, 0},
                        {TideClearQuality::high, eRW_Low, false, true, 2}}) {
    TideReflection::clearQuality = c.clear;
    reflection->quality = c.quality;
    reflection->blurEnabled = c.blur;
    device.isMobilePlatform = c.mobile;
    Graphics::OverrideCapabilities(device);
    EXPECT_EQ(reflection->ResolutionShift(), c.shift) << static_cast<int>(c.clear) << static_cast<int>(c.quality);
  }
  // A phone's 1920 x 1080 at the default quality gets half of each side.
  TideReflection::clearQuality = TideClearQuality::high;
  reflection->quality = eRW_Medium;
  reflection->blurEnabled = false;
  const Ref<Camera> wide = TestStage::AddCamera();
  wide->set_targetTexture(New<RenderTexture>(1920, 1080));
  const Ref<RenderTexture> texture = reflection->CreateTextureFor(*wide);
  EXPECT_EQ(texture->width(), 960);
  EXPECT_EQ(texture->height(), 540);
  Graphics::ResetCapabilities();
}

TEST_F(Reflection, ABlurredReflectionStillShowsTheTower) {
  reflection->blurEnabled = true;
  const Ref<RenderTexture> texture = reflection->RenderReflectionFor(camera, 0.f);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 64);
  // Softened, the tower's colours are still there, and black is not all there is.
  float brightest = 0.f;
  for (int y = 0; y < texture->height(); ++y) {
    for (int x = 0; x < texture->width(); ++x) brightest = std::max(brightest, texture->ReadPixel(x, y).g);
  }
  EXPECT_GT(brightest, 0.3f);
}

}  // namespace
