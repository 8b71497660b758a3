/*
 * Draws a whole lake scene and judges it by pixels read back from the screen and by the published
 * fog and sun. The fixture builds sky, hour, fog, water and shapes once for each test; a test then
 * sets the hour or moves the wader, runs frames and compares colours. The comparisons are mostly
 * relative, such as brighter or redder than another spot, so they do not depend on exact shading.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "scene/environment/light_controller.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/sky_controller.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "scene/environment/water_wave_renderer.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

// Gives null when the variable is not set, and callers then save no pictures; the checks
// themselves run either way.
const char* ShotFolder() { return std::getenv("WAYFARER_SCREENSHOTS"); }

float Brightness(const Color& color) { return (color.r + color.g + color.b) / 3.f; }

/// A lake with a red tower on its far shore, a half-sunk boat, a hill far off in the fog and a wader, under a sky
/// that follows the hour, seen from the near shore.
class Lake : public testing::Test {
 protected:
  Lake() {
    camera->set_orthographic(false);
    camera->set_fieldOfView(60.f);
    camera->set_farClipPlane(300.f);
    camera->set_clearFlags(CameraClearFlags::Skybox);
    camera->node().set_position({0.f, 3.f, -14.f});
    camera->node().set_eulerAngles({6.f, 0.f, 0.f});

    New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
    const auto sunNode = New<Node>("Sun");
    sun = sunNode->AddComponent<Light>();
    RenderSettings::set_sun(sun);
    RenderSettings::set_fog(true);

    const auto lightNode = New<Node>("TimeOfDay");
    // The node is kept inactive until both controllers have their sun, fogs and sky material, so
    // neither becomes active half set up.
    lightNode->SetActive(false);
    light = lightNode->AddComponent<LightController>();
    light->Sun = sun;
    light->Longitude = 180.f;
    light->sunGradient = Gradient(Color(1.f, 0.55f, 0.3f), Color(1.f, 0.55f, 0.3f));
    // Replaces the two keys from the constructor. Times are fractions of the day: 0.27 is about
    // 6:29, 0.5 is noon and 0.73 about 17:31, so the warm colours lie around sunrise and sunset
    // and the blue ones at night.
    light->sunGradient.colorKeys = {{Color(0.3f, 0.35f, 0.5f), 0.2f},
                                    {Color(1.f, 0.6f, 0.3f), 0.27f},
                                    {Color(1.f, 0.97f, 0.9f), 0.5f},
                                    {Color(1.f, 0.6f, 0.3f), 0.73f},
                                    {Color(0.3f, 0.35f, 0.5f), 0.8f}};
    light->fogDay = AddFog("Day fog", Color(0.75f, 0.82f, 0.9f), 25.f, 160.f);
    light->fogNight = AddFog("Night fog", Color(0.08f, 0.1f, 0.16f), 5.f, 60.f);
    const auto sky = lightNode->AddComponent<SkyController>();
    sky->SkyMaterial = New<Material>(Shader::Find("Skybox/DayNight"));
    // The camera looks 6 degrees down with half of its 60 degree field above that, so the picture
    // ends 24 degrees over the horizon. The moon must stand lower, since a test reads the pixel at
    // its place.
    sky->MoonLatitude = 12.f;
    lightNode->SetActive(true);

    const auto oceanNode = New<Node>("Ocean");
    ocean = oceanNode->AddComponent<TOcean::TideOcean>();
    ocean->envParam.sunLight = sun;
    oceanNode->AddComponent<TOcean::TideReflection>();

    Lit(TestStage::AddShape(PrimitiveType::Cube, nullptr, {0.f, 3.f, 8.f}, {1.6f, 6.f, 1.6f}), Color::red);
    Lit(TestStage::AddShape(PrimitiveType::Cube, nullptr, {0.f, 6.6f, 8.f}, {2.2f, 1.2f, 2.2f}), Color::white);
    const auto boat = TestStage::AddShape(PrimitiveType::Cube, nullptr, {5.f, 0.f, 2.f}, {3.f, 0.8f, 1.2f});
    boat->node().set_eulerAngles({0.f, 30.f, 14.f});
    Lit(boat, Color(0.45f, 0.28f, 0.12f));
    Lit(TestStage::AddShape(PrimitiveType::Cube, nullptr, {-30.f, 6.f, 120.f}, {30.f, 12.f, 10.f}),
        Color(0.2f, 0.5f, 0.2f));
    wader = TestStage::AddShape(PrimitiveType::Cube, nullptr, {-4.f, 0.f, -4.f}, {0.8f, 1.6f, 0.8f});
    // Fog volumes react only to this layer, so without it the walk through them would change
    // nothing.
    wader->node().set_layer(Layers::Find("Hero"));
    Lit(wader, Color(0.9f, 0.8f, 0.3f));

    const auto water = TestStage::AddShape(PrimitiveType::Plane, nullptr, {0.f, 0.f, 20.f}, {12.f, 1.f, 12.f});
    // Inactive again while the material, the shaders and the node that leaves the trail are set,
    // because the ripples decide when they start whether they can run.
    water->node().SetActive(false);
    const auto surface = water->node().AddComponent<TOcean::TideProjectedGrid>();
    surface->oceanMaterial = New<Material>(Shader::Find("TideOcean/Water"));
    const auto ripples = water->node().AddComponent<WaterWaveRenderer>();
    ripples->shader = Shader::Find("Water/WaveStep");
    ripples->shaderWriter = Shader::Find("Water/TrailWriterOpaque");
    ripples->trailer = Ref<Node>(&wader->node());
    water->node().SetActive(true);
    stage.RunFrames(4);
  }

  Ref<FogController> AddFog(std::string_view name, const Color& color, float start, float end) {
    const auto fog = New<Node>(std::string(name))->AddComponent<FogController>();
    fog->fogColor = color;
    fog->fogStartDistance = start;
    fog->fogEndDistance = end;
    return fog;
  }

  static void Lit(const Ref<MeshRenderer>& renderer, const Color& color) {
    renderer->set_sharedMaterial(TestStage::MakeMaterial(color, "Diffuse"));
  }

  // Sets the hour and runs several frames before the picture is taken, so that what depends on the
  // hour has been drawn and not just set.
  void At(float hour, std::string_view shot) {
    light->Timeline = hour;
    stage.RunFrames(6);
    if (ShotFolder()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), shot));
  }

  // Reads the pixel where a direction meets the sky. The direction should have length 1: the point
  // then lies 250 away, inside the far plane at 300, and it must fall within the camera's view to
  // give a pixel.
  Color SkyAt(const Vector3& direction) const {
    const Vector3 pixel = camera->WorldToScreenPoint(camera->node().position() + direction * 250.f);
    return Graphics::screen().ReadPixel(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y));
  }

  TestStage stage{256};
  // Only another name for the stage's camera, so the stage has to be declared before it.
  const Ref<Camera>& camera = stage.camera;
  Ref<Light> sun;
  Ref<LightController> light;
  Ref<TOcean::TideOcean> ocean;
  Ref<MeshRenderer> wader;
};

TEST_F(Lake, TheHoursMoveTheSunAndNightBringsTheMoonAndItsFog) {
  At(12.f, "lake_12");
  const Color noon = SkyAt(Vector3(0.f, 0.3f, 1.f).normalized());
  EXPECT_FLOAT_EQ(light->euler.x, 90.f);
  At(6.f, "lake_06");
  // The sun rises ahead: the horizon under it glows warm.
  const Color sunrise = SkyAt(Vector3(0.f, 0.03f, 1.f).normalized());
  EXPECT_GT(sunrise.r, sunrise.b);
  At(18.f, "lake_18");
  At(24.f, "lake_24");
  const Color midnight = SkyAt(Vector3(0.f, 0.3f, 1.f).normalized());
  // Both samples use the same direction, so the difference comes from the hour alone.
  EXPECT_GT(Brightness(noon), Brightness(midnight) * 2.f);
  EXPECT_TRUE(LooksLike(RenderSettings::fogColor(), Color(0.08f, 0.1f, 0.16f)));
  // The moon stands over the far shore, brighter than the night around it.
  const Vector3 moonward = SkyController::instance.Lock()->MoonDir;
  EXPECT_GT(Brightness(SkyAt(moonward)), Brightness(midnight) + 0.3f);
}

TEST_F(Lake, TheWaterMirrorsTheTowerAndRingsFollowTheWader) {
  // The first sample lies in front of the tower and the second at the same distance but 7 to the
  // side, over open water. Comparing red minus green at both leaves out how bright the water is.
  At(10.f, "lake_tower");
  // The tower stands on the far shore at 8 m; in the water before it, its red shows upside down.
  const Vector3 pixel = camera->WorldToScreenPoint({0.f, 0.f, 8.f - 2.5f});
  const Color mirrored = Graphics::screen().ReadPixel(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y) - 4);
  const Vector3 aside = camera->WorldToScreenPoint({-7.f, 0.f, 5.5f});
  const Color water = Graphics::screen().ReadPixel(Math::FloorToInt(aside.x), Math::FloorToInt(aside.y) - 4);
  EXPECT_GT(mirrored.r - mirrored.g, water.r - water.g + 0.1f);

  // Sixty steps of 0.05 carry the wader 3 units, from x = -4 to -1, with a frame after each so
  // that the ripples can follow.
  for (int step = 0; step < 60; ++step) {
    wader->node().set_position(wader->node().position() + Vector3(0.05f, 0.f, 0.f));
    stage.RunFrames();
  }
  if (ShotFolder()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), "lake_ripples"));
  EXPECT_TRUE(WaterWaveRenderer::IsRunning());
}

TEST_F(Lake, WalkingThroughTwoFogVolumesBlendsAndOnlyTheLastExitRestores) {
  // One fog controller holds the scene's fog here, without the day and night blend.
  const Ref<FogController> fog = light->fogNight;
  light->fogDay->node().Destroy();
  light->fogDay = light->fogNight = nullptr;
  // The blend of day and night had switched it off, so it has to be enabled again to publish
  // anything.
  fog->set_enabled(true);
  fog->fogColor = Color(0.75f, 0.82f, 0.9f);
  fog->fogStartDistance = 25.f;
  fog->fogEndDistance = 160.f;
  // Nor does the hour turn the sun, which the volumes colour.
  light->Timeline = 10.f;
  // One frame applies hour 10 to the sun. Only then is the light controller switched off, or it
  // would go on writing the sun colour over the volumes' tint.
  stage.RunFrames();
  light->set_enabled(false);

  const auto addVolume = [](const Vector3& at, const Color& fogColor, const Color& sunColor) {
    const auto node = New<Node>("Fog volume");
    node->set_position(at);
    const auto box = node->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box reaches 3 to each side. The amber one at -3 covers x from -6 to 0 and the violet one
    // at 1 covers -2 to 4, so they overlap between -2 and 0.
    box->set_size({6.f, 6.f, 6.f});
    const auto volume = node->AddComponent<AreaFogChange>();
    volume->changeTime = 0.3f;
    volume->fogColor = fogColor;
    volume->fogStartDistance = 2.f;
    volume->fogEndDistance = 30.f;
    volume->lightColor = sunColor;
    volume->specialSkyboxColor = fogColor;
    return volume;
  };
  const auto amber = addVolume({-3.f, 0.f, -4.f}, Color(0.85f, 0.55f, 0.25f), Color(1.f, 0.5f, 0.2f));
  const auto violet = addVolume({1.f, 0.f, -4.f}, Color(0.45f, 0.35f, 0.7f), Color(0.6f, 0.4f, 1.f));
  wader->node().AddComponent<SphereCollider>()->set_radius(0.5f);
  wader->node().set_position({-10.f, 0.f, -4.f});
  stage.RunFrames();
  // Taken before the wader enters a volume, as the look that must be back after the last exit.
  const Color usualFog = RenderSettings::fogColor();
  const Color usualSun = sun->color();

  const auto walkTo = [&](float x, std::string_view shot) {
    wader->node().set_position({x, 0.f, -4.f});
    // A second is more than three times the blend length of 0.3, so each stop is checked after its
    // blend has ended.
    stage.RunSeconds(1.f);
    if (ShotFolder()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), shot));
  };
  walkTo(-4.f, "fog_first");
  EXPECT_TRUE(LooksLike(RenderSettings::fogColor(), amber->fogColor, 0.03f));
  EXPECT_TRUE(LooksLike(sun->color(), amber->lightColor, 0.03f));
  walkTo(-1.f, "fog_both");
  EXPECT_TRUE(LooksLike(RenderSettings::fogColor(), violet->fogColor, 0.03f));
  EXPECT_EQ(fog->GetAreaFogChangeListCount(), 2);
  walkTo(2.5f, "fog_second");
  // At 2.5 the wader is out of the amber box and still in the violet one. The next check makes
  // sure that this first exit has not restored the usual fog.
  EXPECT_EQ(fog->GetAreaFogChangeListCount(), 1);
  EXPECT_FALSE(LooksLike(RenderSettings::fogColor(), usualFog, 0.03f));
  walkTo(10.f, "fog_left");
  EXPECT_EQ(fog->GetAreaFogChangeListCount(), 0);
  EXPECT_TRUE(LooksLike(RenderSettings::fogColor(), usualFog, 0.03f));
  EXPECT_TRUE(LooksLike(sun->color(), usualSun, 0.03f));
}

TEST_F(Lake, LowQualityStillDrawsWaterWithASmallReflectionAndNoRipples) {
  TOcean::TideReflection::clearQuality = TOcean::TideClearQuality::low;
  // Ripples decide when they start, so the lake gets new ones.
  const Ref<WaterWaveRenderer> old = WaterWaveRenderer::instance.Lock();
  // Only the component is destroyed next; the node stays and takes the new one, so this reference
  // remains valid.
  Node& water = old->node();
  old->DestroyNow();
  const auto ripples = water.AddComponent<WaterWaveRenderer>();
  ripples->shader = Shader::Find("Water/WaveStep");
  ripples->trailer = Ref<Node>(&wader->node());
  At(10.f, "lake_low");
  EXPECT_FALSE(ripples->enabled());
  EXPECT_FALSE(WaterWaveRenderer::IsRunning());
  const auto reflection = ocean->node().GetComponent<TOcean::TideReflection>();
  // A shift of 3 halves a size three times, so 512 would become 64.
  EXPECT_EQ(reflection->ResolutionShift(), 3);
  // The quality is static, so it is set to high again for the tests that follow.
  TOcean::TideReflection::clearQuality = TOcean::TideClearQuality::high;
}

}  // namespace
