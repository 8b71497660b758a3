/*
 * Draws a white floor under one sun and compares the colour at chosen points with values worked
 * out by hand, for shadows, layers, lightmaps, night, fog, reflections, sky and instancing.
 * SunlitFloor places the camera, sun and floor, and the Lighting fixture sets the light levels
 * that its two constants describe. A test changes settings first and then calls Draw, which runs
 * frames before it reads a pixel. RenderSettings, QualitySettings and the global shader values are
 * static state, while the rest hangs on the nodes and materials of the test. One test runs on
 * TestEngine alone and checks visibility instead of colours.
 */
#include <gmock/gmock.h>

#include "engine/render/lighting/light.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/material/property_sheet.h"
#include "engine/render/material/shader.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/scene.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

/// A white floor that the camera sees from above, under a sun at 45 degrees toward +x.
struct SunlitFloor {
  // Pitched by 90 degrees, the camera looks straight down from height 10. The sun is pitched by 45
  // degrees and turned by 90, so its light goes down as fast as it goes toward +x: something at
  // height h shadows the floor h further along x.
  explicit SunlitFloor(Camera& camera) {
    camera.node().set_position({0, 10, 0});
    camera.node().set_eulerAngles({90, 0, 0});
    sun->node().set_eulerAngles({45, 90, 0});
  }

  Ref<Light> sun = New<Node>("Sun")->AddComponent<Light>();
  Ref<MeshRenderer> floor =
      TestStage::AddShape(PrimitiveType::Plane, TestStage::MakeMaterial(Color::white, "Diffuse"), {});
};

/// The floor, with the sun at half strength and a flat ambient light.
class Lighting : public testing::Test {
 protected:
  static constexpr float kAmbient = 0.2f;
  // The floor is white and faces up, so the sun adds its intensity times the cosine of 45 degrees:
  // 0.2 + 0.5 * 0.7071 = 0.554. The 0.5 repeats the intensity set in the constructor, and the two
  // must change together.
  static constexpr float kSunlit = kAmbient + 0.5f * 0.7071f;

  Lighting() {
    sun->set_intensity(0.5f);
    sun->set_shadowResolution(LightShadowResolution::Low);
    RenderSettings::set_ambientMode(AmbientMode::Flat);
    RenderSettings::set_ambientSkyColor(Color::white * kAmbient);
  }

  // The frames run before the pixel is read, so the colour includes whatever the test has just
  // set. The counters in RenderStats can be read straight after this call, since no further frame
  // has run.
  Color Draw(const Vector3& point = {}) {
    stage.RunFrames();
    return stage.ColorAt(point);
  }

  TestStage stage;
  // Members are built in the order they are declared: the floor needs the stage's camera, and sun
  // and floor below are taken from this scene. Moving one of them up would read something not yet
  // built.
  SunlitFloor scene{*stage.camera};
  const Ref<Light> sun = scene.sun;
  const Ref<MeshRenderer> floor = scene.floor;
};

// The cube is 12 up and 12 to the side, above the camera, so it is out of the picture while its
// shadow travels 12 along x and lands on the origin. Being 2 wide, it shades z from -1 to 1 and
// leaves the point at z 3 in the sun.
TEST_F(Lighting, ACasterOutOfSightThrowsItsShadowUntilAnySwitchStopsIt) {
  const auto caster = stage.AddShape(PrimitiveType::Cube, Material::defaultMaterial(), {-12, 12, 0}, {2, 2, 2});
  EXPECT_NEAR(Draw().g, kAmbient, 0.02f);
  EXPECT_NEAR(Draw({0, 0, 3}).g, kSunlit, 0.02f);
  // Half strength lets half of the sun through, which gives (0.2 + 0.554) / 2 = 0.377.
  sun->set_shadowStrength(0.5f);
  EXPECT_NEAR(Draw().g, (kAmbient + kSunlit) / 2, 0.02f);

  // Each entry breaks one link in the chain of caster, floor, sun and quality setting while the
  // other three stay on, so a switch that is ignored shows up by itself. The last entry writes a
  // static setting, which the loop leaves at All.
  const std::function<void(bool)> switches[] = {
      [&](bool on) { caster->set_shadowCastingMode(on ? ShadowCastingMode::On : ShadowCastingMode::Off); },
      [&](bool on) { floor->set_receiveShadows(on); },
      [&](bool on) { sun->set_shadows(on ? LightShadows::Hard : LightShadows::None); },
      [&](bool on) { QualitySettings::shadows = on ? ShadowQuality::All : ShadowQuality::Disable; }};
  for (const auto& set : switches) {
    set(false);
    EXPECT_NEAR(Draw().g, kSunlit, 0.02f);
    set(true);
    // The strength is still one half, so a shadow that has come back reads 0.377, below the limit
    // of 0.454. Without this check the next switch could pass merely because the shadow never
    // returned.
    EXPECT_LT(Draw().g, kSunlit - 0.1f);
  }
}

/// The memory list names every texture by what it holds.
TEST_F(Lighting, TheShadowMapHasItsName) {
  stage.AddShape(PrimitiveType::Cube, Material::defaultMaterial(), {-12, 12, 0}, {2, 2, 2});
  Draw();
  std::vector<std::string> maps;
  for (const Ref<Asset>& texture : Asset::FindAll(TypeOf<RenderTexture>())) {
    // The fixture asks for low shadow resolution, and the map is picked out by its width of 512.
    // ElementsAre then demands exactly one such texture, so a second map of that size would fail
    // here too.
    if (Cast<RenderTexture>(texture)->width() == 512) maps.push_back(texture->name());
  }
  EXPECT_THAT(maps, testing::ElementsAre("Shadow map"));
}

TEST_F(Lighting, ACameraThatReusesTheScreensShadowMapDrawsNoCastersAndKeepsTheShadow) {
  stage.AddShape(PrimitiveType::Cube, Material::defaultMaterial(), {-12, 12, 0}, {2, 2, 2});
  const auto picture = New<RenderTexture>(64, 64, 16);
  const auto second = New<Node>("Second")->AddComponent<Camera>();
  second->CopyFrom(*stage.camera);
  // The target is set after CopyFrom, so the second camera paints into the picture whatever the
  // copy brought along. It keeps the view from above, and pixel (32, 32) in the middle of the 64
  // by 64 picture shows the shadowed origin.
  second->set_targetTexture(picture);
  const auto shadowed = [&] { return picture->ReadPixel(32, 32).g; };

  Draw();
  // The count is taken while both cameras draw a map for themselves. With the screen's map reused,
  // the casters are drawn once less, so the total must fall while the shadow in the picture stays
  // the same.
  const int drawsWithItsOwnMap = RenderStats::drawCalls();
  EXPECT_NEAR(shadowed(), kAmbient, 0.02f);
  second->set_reusesShadowMap(true);
  Draw();
  EXPECT_NEAR(shadowed(), kAmbient, 0.02f);
  EXPECT_LT(RenderStats::drawCalls(), drawsWithItsOwnMap);

  // With no map from the screen it draws its own again.
  stage.camera->set_enabled(false);
  Draw();
  // The check comes after a second frame, so it looks at the settled state and not at the first
  // frame without the screen's camera.
  Draw();
  EXPECT_NEAR(shadowed(), kAmbient, 0.02f);
}

/// Without a driver nothing is painted, but a camera that reuses the screen's shadow map does the same work as with
/// one: it gathers no casters of its own, and so a caster that only its own map would have reached is not seen.
TEST(LightingWithoutDriver, ACameraThatReusesTheScreensShadowMapGathersNoCasters) {
  TestEngine engine;
  const SunlitFloor scene(*TestStage::AddCamera());
  TestStage::AddShape(PrimitiveType::Cube, Material::defaultMaterial(), {0, 2, 0});

  const auto reflection = TestStage::AddCamera();
  // The second camera is 1000 units away from the first and looks along z at a cube 10 units
  // ahead. No other camera is near enough to gather that cube, so its visibility depends on this
  // one alone.
  reflection->node().set_position({1000, 0, -10});
  reflection->set_targetTexture(New<RenderTexture>(32, 32, 16));
  const auto farCaster = TestStage::AddShape(PrimitiveType::Cube, Material::defaultMaterial(), {1000, 0, 0});
  // A caster that only throws shadows is never painted itself, so it can count as visible only by
  // being gathered for a shadow map. An ordinary cube in front of the camera would be visible
  // either way and prove nothing.
  farCaster->set_shadowCastingMode(ShadowCastingMode::ShadowsOnly);
  engine.RunFrames(2);
  EXPECT_TRUE(farCaster->isVisible()) << "a caster for the camera's own map";

  reflection->set_reusesShadowMap(true);
  engine.RunFrames(2);
  EXPECT_FALSE(farCaster->isVisible());
}

// The mask ~1 has each bit set but that of layer 0, where the floor is. Being named as the sun in
// RenderSettings does not get the light past its own mask, so just the ambient 0.2 is left.
TEST_F(Lighting, TheSunLightsOnlyItsLayers) {
  RenderSettings::set_sun(sun);
  sun->set_cullingMask(~1);
  EXPECT_NEAR(Draw().g, kAmbient, 0.02f);
}

TEST_F(Lighting, ALightmapReplacesAmbientLightAndItsMaskShadowsTheSun) {
  const auto baked = New<Texture2D>(2, 1);
  baked->SetPixels({Color::blue * 0.5f, Color::red * 0.25f});
  baked->set_filterMode(FilterMode::Point);
  floor->set_lightmapIndex(0);
  // The scale of 0.5 and offset of 0.5 map the floor's u from 0..1 to 0.5..1, which is the red
  // right half of the texture. Point filtering keeps the blue texel from bleeding in.
  floor->set_lightmapScaleOffset({0.5f, 1, 0.5f, 0});
  // The floor already has index 0, but no lightmap has been set yet, so it must still be lit by
  // ambient light and sun.
  EXPECT_NEAR(Draw().g, kSunlit, 0.02f);

  const Color sunOnly = Color::white * (kSunlit - kAmbient);
  // The red texel of 0.25 gives 0.5, as a lightmap counts double, and the ambient 0.2 is gone. The
  // mask decides how much of the sun's 0.354 comes on top: all of it where white, none where
  // black, and none without a mask.
  for (const auto& [mask, added] : {std::pair(Ref<Texture2D>(), Color::clear),
                                    {Texture2D::whiteTexture(), sunOnly},
                                    {Texture2D::blackTexture(), Color::clear}}) {
    RenderSettings::set_lightmaps({{baked, mask}});
    EXPECT_TRUE(LooksLike(Draw({-2, 0, 0}), Color::red * 0.5f + added));
  }

  Scene& added = Scenes::Create("added");
  added.Add(floor->node());
  // The floor moves to a scene that has not been given lightmaps, and the list set before still
  // lights it. Once that scene gets a list of its own, index 0 means the black texture there, and
  // with no mask the sun adds nothing.
  EXPECT_TRUE(LooksLike(Draw(), Color::red * 0.5f));
  added.Settings<SceneLighting>().lightmaps = {{Texture2D::blackTexture()}};
  EXPECT_TRUE(LooksLike(Draw(), Color::black));
}

TEST_F(Lighting, TheNightTakesTheSunAndASpecialEnvironmentSomeOfTheBakedLight) {
  const auto baked = New<Texture2D>(1, 1);
  baked->SetPixels({Color::white * 0.25f});
  floor->set_lightmapIndex(0);
  floor->set_lightmapScaleOffset({1, 1, 0, 0});
  struct Case {
    Vector4 setting;
    bool lightmapped;
    float lit;
  };
  // The vector's y takes away that share of the sun: 1 leaves the ambient 0.2, and 0.5 leaves
  // 0.377. Its x dims just baked light: the texel of 0.25 counts double as 0.5, and x = 0.5 halves
  // it to 0.25, while a floor without a lightmap keeps its full 0.554.
  for (const Case& at : {Case{{0, 1, 0, 0}, false, kAmbient},
                         {{0, 0.5f, 0, 0}, false, (kAmbient + kSunlit) / 2},
                         {{0.5f, 0, 0, 0}, false, kSunlit},
                         {{0.5f, 0, 0, 0}, true, 0.25f},
                         {{0, 0, 0, 0}, true, 0.5f}}) {
    Shader::SetGlobalVector("_GlobalLightSetting", at.setting);
    RenderSettings::set_lightmaps(at.lightmapped ? std::vector<LightmapData>{{baked, nullptr}}
                                                 : std::vector<LightmapData>{});
    EXPECT_NEAR(Draw().g, at.lit, 0.02f) << at.setting.x << " " << at.setting.y << " " << at.lightmapped;
  }
}

TEST_F(Lighting, FogBelongsToTheSceneAndFollowsItsMode) {
  floor->set_sharedMaterial(stage.MakeMaterial(Color::black));
  RenderSettings::set_fog(true);
  RenderSettings::set_fogColor(Color::white);
  RenderSettings::set_fogStartDistance(5);
  RenderSettings::set_fogEndDistance(25);
  RenderSettings::set_fogDensity(0.05f);
  // The floor is black and the fog white, so the colour is the fog's share at the camera's
  // distance of 10. Linear gives (10 - 5) / (25 - 5) = 0.25, exponential 1 - exp(-0.5) = 0.393 and
  // squared 1 - exp(-0.25) = 0.221.
  for (const auto& [mode, amount] :
       {std::pair(FogMode::Linear, 0.25f), {FogMode::Exponential, 0.393f}, {FogMode::ExponentialSquared, 0.221f}}) {
    RenderSettings::set_fogMode(mode);
    EXPECT_NEAR(Draw().g, amount, 0.01f);
  }
  // Fog was set on the scene that was active then. Another active scene brings settings of its
  // own, so the black floor shows no fog at all.
  Scenes::set_active(Scenes::Create("Clear"));
  EXPECT_EQ(Draw().g, 0);
}

TEST_F(Lighting, MetalReflectsTheCube) {
  const auto cube = New<Cubemap>(2);
  // Seen from straight above, a smooth floor mirrors what is straight overhead, so only the face
  // toward +y gets a colour. Full metal has no diffuse part, which keeps the ambient light out and
  // leaves green at the reflection intensity of 0.5.
  cube->SetPixels32(CubemapFace::PositiveY, std::vector(4, Color32(Color::green)));
  RenderSettings::set_customReflection(cube);
  RenderSettings::set_reflectionIntensity(0.5f);
  sun->set_enabled(false);
  floor->set_sharedMaterial(stage.MakeMaterial(Color::white, "Standard"));
  floor->material()->SetFloat("_Metallic", 1);
  floor->material()->SetFloat("_Glossiness", 1);
  EXPECT_TRUE(LooksLike(Draw(), Color::green * 0.5f));
}

TEST_F(Lighting, TheSkyFillsWhatOpaqueDrawsLeaveAndACameraMayHaveItsOwn) {
  const auto sky = [](const Color& ground) {
    const auto material = New<Material>(Shader::Find("Skybox/Gradient"));
    material->SetColor("_GroundColor", ground);
    return material;
  };
  // The shrunken floor no longer reaches x = 3, so that point shows what is behind the opaque
  // draws. As the camera looks down, the sky's ground colour is what it meets there.
  floor->node().set_localScale(Vector3::one * 0.2f);
  RenderSettings::set_skybox(sky(Color::red));
  EXPECT_TRUE(LooksLike(Draw({3, 0, 0}), Color::red));
  stage.camera->set_orthographic(false);
  // A Skybox component on the camera wins over the sky of RenderSettings, and the floor in the
  // middle stays unpainted by it. With a solid colour as clear flag neither sky is drawn.
  stage.camera->node().AddComponent<Skybox>()->material = sky(Color::blue);
  EXPECT_TRUE(LooksLike(Draw({3, 0, 0}), Color::blue));
  EXPECT_NEAR(Draw().g, kSunlit, 0.02f);
  stage.camera->set_clearFlags(CameraClearFlags::SolidColor);
  EXPECT_TRUE(LooksLike(Draw({3, 0, 0}), Color::black));
}

/// Crates of one mesh and one material, lit and shadowed, among them one with a colour of its own, one mirrored and two
/// in different parts of a lightmap. Drawn from the one mesh, which lets alike draws go together, each shows what it
/// shows drawn from a copy of its own, before and after it is moved, switched off, hidden or given a colour.
TEST_F(Lighting, CratesOfOneMeshShowWhatEachShowsAloneThroughLaterChanges) {
  const auto baked = New<Texture2D>(2, 1);
  baked->SetPixels({Color::blue * 0.5f, Color::red * 0.5f});
  baked->set_filterMode(FilterMode::Point);
  RenderSettings::set_lightmaps({{baked, nullptr}});
  const Ref<Material> wood = stage.MakeMaterial(Color(0.6f, 0.45f, 0.3f), "Diffuse");
  const Ref<Mesh> shared = Primitives::CreateMesh(PrimitiveType::Cube);
  std::vector<Ref<MeshRenderer>> crates;
  // The crates stand in a grid of three by three, 2.5 apart, with the index running along x first:
  // 0 is at (-2.5, -2.5), 4 in the middle and 8 at (2.5, 2.5).
  const auto place = [](int i) { return Vector3((i % 3 - 1) * 2.5f, 0.5f, (i / 3 - 1) * 2.5f); };
  for (int i = 0; i < 9; ++i) {
    crates.push_back(stage.AddShape(PrimitiveType::Cube, wood, place(i), Vector3::one * (0.6f + 0.1f * i)));
    crates.back()->node().set_eulerAngles({0, 20.f * i, 0});
  }
  const auto colour = [](const Color& color) {
    const auto block = New<MaterialPropertyBlock>();
    block->SetColor("_Color", color);
    return block;
  };
  crates[4]->SetPropertyBlock(colour(Color::red));
  // A negative scale turns the faces inside out, so this crate cannot simply share a draw with the
  // others without care for its winding.
  crates[7]->node().set_localScale({-1, 1, 1});
  crates[1]->set_lightmapIndex(0);
  crates[1]->set_lightmapScaleOffset({0.5f, 1, 0, 0});
  crates[2]->set_lightmapIndex(0);
  crates[2]->set_lightmapScaleOffset({0.5f, 1, 0.5f, 0});

  // Draws the same scene either from one mesh or from a copy for each crate. Copies keep alike
  // crates from sharing a draw, so the second picture serves as the reference and the draw counts
  // show whether sharing took place.
  const auto frame = [&](bool ownCopies) {
    for (const auto& crate : crates)
      crate->node().GetComponent<MeshFilter>()->set_sharedMesh(ownCopies ? shared->Copy() : shared);
    stage.RunFrames();
    return std::pair(Graphics::screen().ReadPixels({0, 0, 64, 64}), RenderStats::drawCalls());
  };
  const auto [together, fewerDraws] = frame(false);
  const auto [alone, draws] = frame(true);
  EXPECT_EQ(together, alone);
  EXPECT_LT(fewerDraws, draws);
  // A lightmap holds half of what it gives.
  EXPECT_TRUE(LooksLike(stage.ColorAt(place(1) + Vector3::up * 0.5f), Color::blue * 0.3f));
  // The red texel of 0.5 counts double as 1 and is multiplied by the wood's red of 0.6. Crate 1
  // uses the left half in the same way: 1 times the wood's blue of 0.3.
  EXPECT_TRUE(LooksLike(stage.ColorAt(place(2) + Vector3::up * 0.5f), Color::red * 0.6f));

  // Each change hits a different crate, so a kept draw list that misses one of them makes the two
  // pictures differ. Crate 0 has no rotation, which makes this step the same along its own axes
  // and the world's.
  crates[0]->node().Translate({1.25f, 0, 0});
  crates[3]->set_enabled(false);
  crates[5]->node().SetActive(false);
  crates[6]->SetPropertyBlock(colour(Color::green));
  crates[8]->set_shadowCastingMode(ShadowCastingMode::Off);
  const auto [changed, _] = frame(false);
  EXPECT_EQ(changed, frame(true).first);
  // Guards against both pictures being equal just because the changes were never drawn.
  EXPECT_NE(changed, together);
  const auto isGrey = [](const Color& seen) { return LooksLike(seen, Color::white * seen.g); };
  for (const int hidden : {3, 5}) EXPECT_TRUE(isGrey(stage.ColorAt(place(hidden) + Vector3::up * 0.5f))) << hidden;
  const Color moved = stage.ColorAt(place(0) + Vector3(1.25f, 0.5f, 0));
  // Wood is redder than green and the floor is grey, so this tells them apart. In sunlight the gap
  // is 0.15 * 0.554 = 0.083; by ambient light alone it would be 0.03 and fail.
  EXPECT_GT(moved.r, moved.g + 0.05f);
  EXPECT_TRUE(isGrey(stage.ColorAt(place(0) + Vector3::up * 0.5f)));
}

/// Alike draws of one mesh go together on each layer, however the layers alternate from front to back.
TEST_F(Lighting, AlikeDrawsMeetAsInstancesWhateverLayersLieBetweenThem) {
  const Ref<Material> wood = stage.MakeMaterial(Color(0.6f, 0.45f, 0.3f), "Diffuse");
  const Ref<Mesh> shared = Primitives::CreateMesh(PrimitiveType::Cube);
  std::vector<Ref<MeshRenderer>> crates;
  for (int i = 0; i < 6; ++i) {
    crates.push_back(stage.AddShape(PrimitiveType::Cube, wood, {static_cast<float>(i), 0.5f, 0}, Vector3::one * 0.8f));
    crates.back()->node().GetComponent<MeshFilter>()->set_sharedMesh(shared);
  }
  const auto draws = [&](auto layerOf) {
    for (int i = 0; i < 6; ++i) crates[i]->node().set_layer(layerOf(i));
    stage.RunFrames();
    return RenderStats::drawCalls();
  };
  // Both layouts put three crates on each of two layers and differ only in their order along the
  // row. If draws were joined with direct neighbours alone, the alternating layout would need more
  // of them.
  const int grouped = draws([](int i) { return i < 3 ? 9 : 0; });
  EXPECT_EQ(draws([](int i) { return i % 2 ? 9 : 0; }), grouped);
}

}  // namespace
}  // namespace Engine
