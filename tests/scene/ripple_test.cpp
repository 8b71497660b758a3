#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/time.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_ocean.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "scene/environment/water_wave_renderer.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

TEST(RippleSteps, TheWaveWeightsStayWithinWhatTheGridCarries) {
  TestEngine engine;
  const auto ripples = New<Node>("Water")->AddComponent<WaterWaveRenderer>();
  WaterWaveRenderer::c = 1.f;
  const Vector4 weights = ripples->WaveParameters(512, 50.f);
  EXPECT_FLOAT_EQ(weights.x, 0.001953125f);
  EXPECT_NEAR(weights.y, 1.8304f, 1e-4f);
  EXPECT_NEAR(weights.z, -0.9980f, 1e-4f);
  EXPECT_NEAR(weights.w, 0.0419f, 1e-4f);

  // A long step lowers the speed that the grid can carry, which is kept, and is itself cut short for the step.
  ripples->t = 1.f;
  const Vector4 limited = ripples->WaveParameters(512, 50.f);
  EXPECT_NEAR(WaterWaveRenderer::c, 0.09765625f * std::sqrt(2.1f) / 2.f, 1e-6f);
  EXPECT_FLOAT_EQ(ripples->t, 1.f);
  EXPECT_TRUE(std::isfinite(limited.y) && std::isfinite(limited.z) && std::isfinite(limited.w));
  ripples->t = 0.02f;
  WaterWaveRenderer::c = -1.f;
  const Vector4 still = ripples->WaveParameters(512, 50.f);
  EXPECT_EQ(WaterWaveRenderer::c, 0.f);
  EXPECT_FLOAT_EQ(still.w, 0.f);
  EXPECT_FALSE(std::isnan(still.y));
  WaterWaveRenderer::c = 1.f;
}

TEST(RippleSteps, AStillTrailerPressesEveryStepAndAMovingOneNowAndThen) {
  TestEngine engine;
  const auto ripples = New<Node>("Water")->AddComponent<WaterWaveRenderer>();
  ripples->intensity = 0.01f;
  engine.RunFrames();
  const float expected = 0.01f * 0.5f / std::max(Time::smoothDeltaTime(), WaveRenderer::kStepTime);
  EXPECT_NEAR(ripples->Injection(0.f), expected, 1e-5f);
  engine.RunFrames();
  EXPECT_NEAR(ripples->Injection(0.f), expected, 1e-5f);
  engine.RunFrames();
  EXPECT_GT(ripples->Injection(1.f), 0.f);
  engine.RunFrames();
  EXPECT_EQ(ripples->Injection(1.f), 0.f);
  engine.RunSeconds(ripples->intervalTimeMax);
  EXPECT_NEAR(ripples->Injection(1.f), 0.01f / std::max(Time::smoothDeltaTime(), WaveRenderer::kStepTime), 1e-5f);
}

TEST(RippleSteps, WithoutAParentTheTrailCameraWaitsUnderTheBackEndCamera) {
  TestStage stage;
  stage.camera->node().AddComponent<RenderCore::MaterialKitRender>();
  New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
  const auto water = New<Node>("Water");
  water->SetActive(false);
  water->AddComponent<TOcean::TideProjectedGrid>();
  water->AddComponent<WaterWaveRenderer>()->shader = Shader::Find("Water/WaveStep");
  water->SetActive(true);
  stage.RunFrames();
  const Ref<Camera> trail = WaterWaveRenderer::trailCamera.Lock();
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->node().parent(), Ref<Node>(&stage.camera->node()));
}

TEST(RippleSteps, RipplesWithoutAWaterSurfaceSwitchOff) {
  TestStage stage;
  New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
  const auto ripples = New<Node>("Water")->AddComponent<WaterWaveRenderer>();
  ripples->shader = Shader::Find("Water/WaveStep");
  ripples->matWater = TestStage::MakeMaterial(Color::blue);
  stage.RunFrames();
  EXPECT_FALSE(ripples->enabled());
}

/// Ripples on `water` that follow `trailer`, drawn by the opaque trail writer.
Ref<WaterWaveRenderer> AddRipples(Node& water, Node& trailer) {
  const auto ripples = water.AddComponent<WaterWaveRenderer>();
  ripples->shader = Shader::Find("Water/WaveStep");
  ripples->shaderWriter = Shader::Find("Water/TrailWriterOpaque");
  ripples->trailer = Ref<Node>(&trailer);
  return ripples;
}

/// A wading cube in the middle of a water surface with ripples.
class Ripples : public testing::Test {
 protected:
  Ripples() {
    New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
    wader = TestStage::AddShape(PrimitiveType::Cube, TestStage::MakeMaterial(Color::white), {0.f, 0.f, 0.f});
    wader->node().set_layer(Layers::Find("Hero"));
    const auto water = New<Node>("Water");
    water->SetActive(false);
    water->AddComponent<TOcean::TideProjectedGrid>()->oceanMaterial = TestStage::MakeMaterial(Color::blue);
    ripples = AddRipples(*water, wader->node());
    ripples->matWater = TestStage::MakeMaterial(Color::blue);
    water->SetActive(true);
    stage.RunFrames();
  }

  /// The heights along the map's middle row.
  std::vector<float> MiddleRow() const {
    std::vector<float> row(WaterWaveRenderer::kMapSize);
    for (int x = 0; x < WaterWaveRenderer::kMapSize; ++x)
      row[x] = WaterWaveRenderer::wavemap->ReadPixel(x, WaterWaveRenderer::kMapSize / 2).r;
    return row;
  }

  TestStage stage;
  Ref<MeshRenderer> wader;
  Ref<WaterWaveRenderer> ripples;
};

TEST_F(Ripples, RingsSpreadFromTheWaderAndDieAway) {
  ASSERT_TRUE(ripples->isActiveAndEnabled());
  ASSERT_TRUE(WaterWaveRenderer::wavemap);
  EXPECT_TRUE(WaterWaveRenderer::IsRunning());
  stage.RunFrames(40);
  const std::vector<float> row = MiddleRow();
  // The cube covers 10 texels round the middle; the waves have gone beyond it, and rise and fall on the way.
  float far = 0.f;
  for (int x = 256 + 8; x < 256 + 20; ++x) far = std::max(far, std::abs(row[x]));
  EXPECT_LE(std::abs(row[256]), ripples->height * 1.01f);
  EXPECT_GT(far, 1e-3f);
  EXPECT_EQ(ripples->matWater->GetTexture("_WaveTex"), WaterWaveRenderer::wavemap);
  EXPECT_EQ(ripples->matWater->GetVector("_WaveCoord"), Vector4(-25.f, -25.f, 0.02f, 0.02f));

  const auto highest = [&] {
    float found = 0.f;
    for (const float height : MiddleRow()) found = std::max(found, std::abs(height));
    return found;
  };
  const float pressed = highest();
  ripples->intensity = 0.f;
  stage.RunFrames(600);
  EXPECT_LT(highest(), pressed * 0.2f);
}

TEST_F(Ripples, TheWavesStayInPlaceAsTheWaderWalksOn) {
  // The middle of the dent that the wader pressed.
  const auto deepest = [&] {
    const std::vector<float> row = MiddleRow();
    float sum = 0.f, weight = 0.f;
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] > -0.5f) continue;
      sum += static_cast<float>(x);
      weight += 1.f;
    }
    return weight > 0.f ? sum / weight : -1.f;
  };
  // Away from the origin, where a previous position of zero would count as none.
  wader->node().set_position({-2.5f, 0.f, 0.f});
  stage.RunFrames(20);
  const float before = deepest();
  EXPECT_NEAR(before, WaterWaveRenderer::kMapSize / 2, 1.5f);
  // It stops pressing and steps 2.5 m along x: the map, centred on it, carries the dent 25.6 texels back.
  ripples->intensity = 0.f;
  wader->node().set_position({0.f, 0.f, 0.f});
  stage.RunFrames(2);
  EXPECT_NEAR(deepest(), before - 25.6f, 1.5f);
}

// The map also covers the shore round the water. A walker on it, or wading out on a raised surface, is no wader:
// pressed into the map, it would send rings out into the water for as long as it stood there.
TEST_F(Ripples, OnlyWhatIsUnderTheSurfacePressesTheWater) {
  const auto flat = [&] {
    stage.RunFrames(40);
    return std::ranges::all_of(MiddleRow(), [](float height) { return height == 0.f; });
  };
  ripples->ForceClear();
  wader->node().set_position({0.f, 0.6f, 0.f});
  EXPECT_TRUE(flat()) << "on the shore, just over the water";
  ripples->node().set_position({0.f, -2.f, 0.f});
  wader->node().set_position({0.f, -1.9f, 0.f});
  EXPECT_FALSE(flat()) << "in the water, wherever its surface lies";
}

TEST_F(Ripples, WithoutAMainCameraTheMapIsCleared) {
  stage.RunFrames(10);
  stage.camera->node().SetActive(false);
  stage.RunFrames(3);
  for (const float height : MiddleRow()) ASSERT_EQ(height, 0.f);
  stage.camera->node().SetActive(true);
}

TEST(RippleDevices, WaterInASceneWithoutABackEndStillShowsTheRipples) {
  TestStage stage;
  // What an earlier back-end answered is gone with it; this scene has none.
  RenderCore::MaterialKitRenderBackEnd::mSupportDepth = false;
  New<Node>("Ocean")->AddComponent<TOcean::TideOcean>();
  const auto wader = TestStage::AddShape(PrimitiveType::Cube, TestStage::MakeMaterial(Color::white), {0.f, 0.f, 20.f});
  const auto water = TestStage::AddShape(PrimitiveType::Plane, nullptr, {0.f, 0.f, 20.f}, {12.f, 1.f, 12.f});
  water->node().SetActive(false);
  const Ref<Material> surface = New<Material>(Shader::Find("TideOcean/Water"));
  water->node().AddComponent<TOcean::TideProjectedGrid>()->oceanMaterial = surface;
  AddRipples(water->node(), wader->node());
  water->node().SetActive(true);
  stage.RunFrames(4);
  ASSERT_TRUE(WaterWaveRenderer::IsRunning());
  EXPECT_TRUE(surface->IsKeywordEnabled("Wm5_WATERWAVE_ON"));
  EXPECT_EQ(surface->GetTexture("_WaveTex"), WaterWaveRenderer::wavemap);
}

TEST(RippleDevices, NoRipplesAtTheLowestQuality) {
  TestStage stage;
  TOcean::TideReflection::clearQuality = TOcean::TideClearQuality::low;
  const auto water = New<Node>("Water");
  water->AddComponent<TOcean::TideProjectedGrid>();
  const auto ripples = water->AddComponent<WaterWaveRenderer>();
  stage.RunFrames();
  EXPECT_FALSE(ripples->enabled());
  TOcean::TideReflection::clearQuality = TOcean::TideClearQuality::high;
}

}  // namespace
