/*
 * Checks the light, fog and sky code of a scene against an engine that is stepped frame by frame.
 * Apart from the check of stored field names, each test has its own TestEngine, builds nodes with
 * components, runs frames so that they start and update, and reads the outcome from
 * RenderSettings, shader globals or the components. Much of that state is static, so tests set it
 * before use or put it back. One fixture drives fog volumes against a fog controller, the other
 * drives the hour, and its later tests combine both. Anything checked without a frame in between
 * has to happen at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/scope_exit.h"
#include "base/type.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting/light.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "scene/environment/environment_manager.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/light_controller.h"
#include "scene/environment/material_kit_render.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/sky_controller.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;
using RenderCore::MaterialKitRender;
using RenderCore::MaterialKitRenderBackEnd;

// Blend lengths below are given in these steps, so that a test can count the frames a blend takes.
constexpr float kStep = TestEngine::kStep;

template <class T>
Ref<T> Add(std::string_view name = "Node") {
  return New<Node>(std::string(name))->AddComponent<T>();
}

// Measures the distance over four components, so a difference in alpha counts as much as one in
// red, green or blue.
bool Near(const Color& a, const Color& b, float tolerance = 1e-4f) {
  return (a.ToVector4() - b.ToVector4()).magnitude() <= tolerance;
}

// The main light is the first light tagged "MainLight", even behind a tagged node that has none; it is kept once found.
TEST(MainLight, IsTheFirstTaggedLightAndIsKept) {
  TestEngine engine;
  const auto manager = Add<EnvironmentManager>("Environment");
  const Ref<Node> unlit = New<Node>("Marker");
  unlit->set_tag("MainLight");
  // The tagged node without a light gives null, and that failure must not be kept: the same
  // manager is asked again once the sun exists.
  EXPECT_EQ(manager->MainLight(), nullptr);
  const auto sun = Add<Light>("Sun");
  sun->node().set_tag("MainLight");
  EXPECT_EQ(manager->MainLight(), sun);
  sun->node().set_tag("Untagged");
  EXPECT_EQ(manager->MainLight(), sun);
}

TEST(RenderBackEnd, TheClockStepsOnceAFrame) {
  TestEngine engine;
  // Both are static and outlive a test, so they are set back here; the sum checked below has to
  // start from zero.
  MaterialKitRenderBackEnd::gTime = 0.0;
  MaterialKitRenderBackEnd::frame = 0;
  engine.RunFrames();
  MaterialKitRenderBackEnd::StaticUpdate();
  // The second call falls in the same frame and must add nothing, or the time below would be two
  // steps instead of one.
  MaterialKitRenderBackEnd::StaticUpdate();
  const float t = static_cast<float>(MaterialKitRenderBackEnd::gTime);
  // A step is capped at one second, so a long hitch cannot make the clock jump further than that.
  EXPECT_FLOAT_EQ(t, std::min(Time::smoothDeltaTime(), 1.f));
  EXPECT_GT(t, 0.f);
  const Vector4 published = Shader::GetGlobalVector("_GlobalTime");
  // The published times are scaled and then moved back by 4: for t = 0.1 the x component is 0.005
  // - 4 = -3.995 and w is 0.3 - 4 = -3.7.
  EXPECT_FLOAT_EQ(published.x, t / 20 - 4);
  EXPECT_FLOAT_EQ(published.w, 3 * t - 4);
  engine.RunFrames();
  MaterialKitRenderBackEnd::StaticUpdate();
  EXPECT_GT(MaterialKitRenderBackEnd::gTime, t);
}

TEST(RenderBackEnd, WaterFormatsNeedAllFiveAndNoOlderDevice) {
  TestEngine engine;
  DeviceCapabilities device;
  device.deviceType = GraphicsDeviceType::OpenGLES3;
  using enum RenderTextureFormat;
  for (const RenderTextureFormat format : {Depth, RHalf, ARGBHalf, ARGBFloat, RGB111110Float})
    device.SetSupport(format, true);
  // Asks anew for a given device. The stored answer is cleared first, so a true can only come from
  // the capabilities passed in and not from the call before.
  const auto answer = [&](const DeviceCapabilities& answers) {
    Graphics::OverrideCapabilities(answers);
    MaterialKitRenderBackEnd::mSupportSM3 = false;
    return MaterialKitRenderBackEnd::supportSM3();
  };
  EXPECT_TRUE(answer(device));
  DeviceCapabilities older = device;
  older.deviceType = GraphicsDeviceType::OpenGLES2;
  EXPECT_FALSE(answer(older));
  DeviceCapabilities noPackedFloat = device;
  noPackedFloat.SetSupport(RGB111110Float, false);
  EXPECT_FALSE(answer(noPackedFloat));

  // A back-end keeps the answers it was made with.
  const auto backEnd = Add<MaterialKitRenderBackEnd>();
  // The override still lacks the packed float format when the back-end starts, so that is the
  // device whose answers it keeps.
  engine.RunFrames();
  EXPECT_FALSE(MaterialKitRenderBackEnd::supportSM3());
  EXPECT_TRUE(MaterialKitRenderBackEnd::supportDepth());
  Graphics::OverrideCapabilities(device);
  // The better device is in place by now, but the living back-end still gives its stored answer.
  // Only after it has gone, below, is the device asked again.
  EXPECT_FALSE(MaterialKitRenderBackEnd::supportSM3());
  backEnd->node().Destroy();
  // Destroy is followed by a frame before the result is checked, unlike DestroyNow elsewhere,
  // which is checked straight away.
  engine.RunFrames();
  EXPECT_TRUE(MaterialKitRenderBackEnd::supportSM3());
  // The override is global and would otherwise decide the capabilities that later tests see.
  Graphics::ResetCapabilities();
}

TEST(RenderBackEnd, TheScenesShadersComeBeforeTheProgramsUntilItGoes) {
  TestEngine engine;
  const Ref<Shader> builtIn = Shader::Find("Unlit/Color");
  ASSERT_TRUE(builtIn);
  const auto own = New<Shader>("Unlit/Color", nullptr);
  const auto node = New<Node>("BackEnd");
  // The node stays inactive while the component is added and filled, so the shader list is
  // complete before the back-end becomes active.
  node->SetActive(false);
  node->AddComponent<MaterialKitRenderBackEnd>()->m_shaders = {own};
  node->SetActive(true);
  EXPECT_EQ(MaterialKitRenderBackEnd::ShaderFind("Unlit/Color"), own);
  // A name that neither the scene's list nor the program knows gives an empty reference, not an
  // error.
  EXPECT_FALSE(MaterialKitRenderBackEnd::ShaderFind("No/Such"));
  node->DestroyNow();
  EXPECT_EQ(MaterialKitRenderBackEnd::ShaderFind("Unlit/Color"), builtIn);
}

TEST(RenderBackEnd, ASecondaryRenderPutsFogShadowsAndTerrainBack) {
  TestEngine engine;
  const auto sun = Add<Light>("Sun");
  sun->set_shadows(LightShadows::Soft);
  RenderSettings::set_sun(sun);
  RenderSettings::set_fog(true);
  QualitySettings::shadows = ShadowQuality::All;
  const auto terrain = Add<MeshRenderer>("Terrain");
  MaterialKitRender::terrains = {terrain};
  {
    // The bracket works by scope: its constructor switches things off and its destructor puts back
    // what it found. The sun's own shadow mode is saved as well as the global quality, since both
    // change.
    const MaterialKitRender::Bracket bracket(true, true, true);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(QualitySettings::shadows, ShadowQuality::Disable);
    EXPECT_EQ(sun->shadows(), LightShadows::None);
    EXPECT_FALSE(terrain->enabled());
  }
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(QualitySettings::shadows, ShadowQuality::All);
  EXPECT_EQ(sun->shadows(), LightShadows::Soft);
  EXPECT_TRUE(terrain->enabled());

  // What was not ignored is left alone.
  {
    const MaterialKitRender::Bracket bracket(false, false, true);
    EXPECT_TRUE(RenderSettings::fog());
    // Changes the fog inside a bracket that was not told to ignore it. If the destructor restored
    // fog regardless, the check after the scope would find it on again.
    RenderSettings::set_fog(false);
  }
  EXPECT_FALSE(RenderSettings::fog());
  // The list is static, so it is emptied to keep this test's renderer out of later ones.
  MaterialKitRender::terrains.clear();
}

/// A scene with a fog controller, a sun and volumes, already started.
class FogVolumes : public testing::Test {
 protected:
  // Runs after the members are made. The frame at the end lets the controller start with the red
  // fog at 10, the look that the tests expect to come back.
  FogVolumes() {
    sun->set_color(Color::white);
    sun->set_intensity(1.f);
    RenderSettings::set_sun(sun);
    controller->fogColor = Color::red;
    controller->fogStartDistance = 10.f;
    engine.RunFrames();
  }
  // The body of a destructor runs before the members are destroyed, so the controller that volumes
  // reach through a static function goes while the engine is still there.
  ~FogVolumes() override { AreaFogChange::FogController()->node().DestroyNow(); }

  // Makes a volume whose values differ from the controller's, 50 against 10 and green light
  // against white, so that entering and leaving both show. The frame lets it start before a test
  // calls InitFog. Without a changeTime the blend has no length.
  Ref<AreaFogChange> AddVolume(const Color& fog, AreaFogChange::FOGCHANGEMODE mode, float changeTime = 0.f) {
    const auto volume = Add<AreaFogChange>("Volume");
    volume->fogColor = fog;
    volume->fogStartDistance = 50.f;
    volume->changeMode = mode;
    volume->changeTime = changeTime;
    volume->lightColor = Color::green;
    engine.RunFrames();
    return volume;
  }

  static constexpr auto kBlended = AreaFogChange::FOGCHANGEMODE::Transition;
  static constexpr auto kAtOnce = AreaFogChange::FOGCHANGEMODE::WithoutTransition;

  // Members are made in this order and destroyed in reverse, so the engine is there before the
  // nodes are added and outlasts both references.
  TestEngine engine;
  const Ref<Light> sun = Add<Light>("Sun");
  const Ref<FogController> controller = Add<FogController>("Fog");
};

// Looks up four names in the type data of three types. Scene files refer to fields by these names,
// so renaming one in the code alone would lose its value on loading; the message tells which type
// and field failed.
TEST(FogLook, SceneFilesSetTheFogOfControllersVolumesAndTheirRecords) {
  for (const Type* type :
       {&TypeOf<FogController>(), &TypeOf<AreaFogChange>(), &TypeOf<AreaFogChange::FogAttribute>()}) {
    for (const char* field : {"fogColor", "fogStartDistance", "fogEndDistance", "secCharacterLight"}) {
      EXPECT_TRUE(type->FindStored(field)) << type->name() << " " << field;
    }
  }
}

// Starts from values outside the bounds: reflection 0.3 is lifted to 0.6 and the sun's 3 is cut to
// 2 on the light itself. The flat ambient colour becomes three: the ground gets 0.05 of it and the
// equator 0.8, so a red of 1 gives 0.05 and 0.8. Alpha is scaled along with the colour.
TEST_F(FogVolumes, TheControllerPublishesItsFogAndKeepsLightWithinBounds) {
  RenderSettings::set_reflectionIntensity(0.3f);
  RenderSettings::set_ambientMode(AmbientMode::Flat);
  RenderSettings::set_ambientSkyColor(Color(1.f, 0.5f, 0.f, 1.f));
  sun->set_intensity(3.f);
  controller->skyColor = Color(0.1f, 0.2f, 0.f, 1.f);
  engine.RunFrames();
  EXPECT_EQ(RenderSettings::fogColor(), Color::red);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10.f);
  EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 0.6f);
  EXPECT_FLOAT_EQ(sun->intensity(), 2.f);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Trilight);
  EXPECT_TRUE(Near(RenderSettings::ambientGroundColor(), Color(0.05f, 0.025f, 0.f, 0.05f)));
  EXPECT_TRUE(Near(RenderSettings::ambientEquatorColor(), Color(0.8f, 0.4f, 0.f, 0.8f)));
  // The sky colour is multiplied by 4.594 in all four components: 0.1 gives 0.4594, 0.2 gives
  // 0.9188 and the alpha of 1 gives 4.594.
  EXPECT_TRUE(Near(Shader::GetGlobalColor("SkyColor"), Color(0.4594f, 0.9188f, 0.f, 4.594f)));
  // The x component carries the controller's sky value and y its attention, as the later tests
  // with day and night fog rely on.
  EXPECT_EQ(Shader::GetGlobalVector("FogInfo"), Vector4(0.2f, 1.2f, 0.2f, 0.6f));

  // No frame runs after this, so switching the controller off has to clear the shader globals by
  // itself; otherwise materials would go on drawing its fog.
  controller->node().SetActive(false);
  EXPECT_EQ(Shader::GetGlobalVector("FogInfo"), Vector4());
  EXPECT_EQ(Shader::GetGlobalColor("CameraLightColor"), Color(1.f, 1.f, 1.f, 0.f));
}

// The first two components are pitch and yaw, the third a weight. Yaw 90 gives (1, 0, 0) and the
// sun, pitched by 90, shines along (0, -1, 0). Weight 0.5 gives their normalized sum (0.707,
// -0.707, 0), and the shader receives its opposite (-0.707, 0.707, 0). A weight of 3 counts as 1.
TEST_F(FogVolumes, TheFogLightLeansTowardsTheSunByTheThirdComponent) {
  sun->node().set_eulerAngles({90.f, 0.f, 0.f});
  const Vector3 fromAngles = Quaternion::Euler(0.f, 90.f, 0.f) * Vector3::forward;
  // The first entry names the pair type, which the bare braces after it need to be understood.
  for (const auto& [weight, expected] : {std::pair(0.f, fromAngles),
                                         {1.f, Vector3::down},
                                         {3.f, Vector3::down},
                                         {0.5f, (fromAngles + Vector3::down).normalized()}}) {
    controller->scatterDirection = {0.f, 90.f, weight};
    engine.RunFrames();
    const Vector4 published = Shader::GetGlobalVector("FogLightDir");
    EXPECT_LT(Vector3::Distance(Vector3(published), -expected), 1e-4f) << weight;
  }
}

// The second volume enters when the fog is already green. Were that kept as the look to return to,
// the last exit would end in green; the red from before the first entry must come back instead.
TEST_F(FogVolumes, OnlyLeavingTheLastVolumeRestoresWhatTheFirstFound) {
  const auto first = AddVolume(Color::green, kBlended);
  const auto second = AddVolume(Color::blue, kBlended);
  first->InitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->fogColor, Color::green);
  EXPECT_EQ(sun->color(), Color::green);
  second->InitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->fogColor, Color::blue);
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 2);

  first->UnInitFog();
  // Leaving while another volume still applies changes the count but not the look, so the fog
  // stays blue over both frames.
  engine.RunFrames(2);
  EXPECT_EQ(controller->fogColor, Color::blue);
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 1);
  second->UnInitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->fogColor, Color::red);
  EXPECT_FLOAT_EQ(controller->fogStartDistance, 10.f);
  EXPECT_EQ(sun->color(), Color::white);
  // With a changeTime of zero, a plain division by it could put NaN into the fog, and NaN would
  // then stay there through later blends.
  EXPECT_FALSE(std::isnan(RenderSettings::fogStartDistance()));
  // Going out, the tint goes back at once.
  EXPECT_EQ(Shader::GetGlobalColor("_SkyboxColor"), second->usualSkyboxColor);
}

// In a frame that takes no time, as a paused game's, a blend of no length has nothing to divide: it arrives at once and
// goes back at once.
TEST_F(FogVolumes, ABlendOfNoLengthArrivesAtOnceInAFrameThatTakesNoTime) {
  const auto volume = AddVolume(Color::green, kBlended);
  Time::set_timeScale(0.f);
  // The time scale is global. The guard sets it back however the test ends, so that time moves
  // again for the tests that follow.
  const ScopeExit resume([] { Time::set_timeScale(1.f); });
  volume->InitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->fogColor, Color::green);
  EXPECT_FALSE(volume->usualToSpecial);
  volume->UnInitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->fogColor, Color::red);
  EXPECT_FLOAT_EQ(controller->fogStartDistance, 10.f);
}

TEST_F(FogVolumes, ABlendEndsInTheFrameWhoseStepReachesItsDuration) {
  // One frame covers 0.3 of this duration. After two frames 0.6 has passed and the blend still
  // runs; the third brings it to 0.9 and ends it, without waiting for a fourth that would
  // overshoot.
  const auto volume = AddVolume(Color::green, kBlended, kStep / 0.3f);
  volume->InitFog();
  engine.RunFrames(2);
  EXPECT_TRUE(volume->usualToSpecial);
  EXPECT_NE(controller->fogColor, Color::green);
  engine.RunFrames();
  EXPECT_FALSE(volume->usualToSpecial);
  // Each step starts where the last ended, so the end lies just short of the target.
  EXPECT_GT(controller->fogColor.g, 0.95f);
  EXPECT_LT(controller->fogColor.g, 1.f);
}

// The volume's light only lends its look: colour, intensity and direction are written to the
// controller's own light. That light must therefore get its earlier values back, including the
// direction. The intensity of 3 passes unchanged, unlike the sun's, which is capped at 2.
TEST_F(FogVolumes, TheSecondCharacterLightComesBackToItsOwnLook) {
  const auto usual = Add<Light>("Usual");
  usual->set_color(Color::white);
  controller->secCharacterLight = usual;
  const auto special = Add<Light>("Special");
  special->set_color(Color::red);
  special->set_intensity(3.f);
  special->node().set_eulerAngles({0.f, 90.f, 0.f});
  // Built by hand and not by AddVolume, because the second light has to be set before the frame in
  // which the volume starts.
  const auto volume = Add<AreaFogChange>("Volume");
  volume->changeTime = 0.f;
  volume->secCharacterLight = special;
  engine.RunFrames();

  volume->InitFog();
  engine.RunFrames();
  EXPECT_EQ(usual->color(), Color::red);
  EXPECT_FLOAT_EQ(usual->intensity(), 3.f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("XCHAR_SECONDLIT_ON"));
  volume->UnInitFog();
  engine.RunFrames();
  EXPECT_EQ(usual->color(), Color::white);
  EXPECT_FLOAT_EQ(usual->intensity(), 1.f);
  EXPECT_LT(Vector3::Distance(usual->node().forward(), Vector3::forward), 1e-4f);
}

TEST_F(FogVolumes, AVolumeDestroyedWhileAppliedNoLongerHoldsTheScene) {
  const auto first = AddVolume(Color::green, kBlended);
  const auto second = AddVolume(Color::blue, kBlended);
  first->InitFog();
  second->InitFog();
  engine.RunFrames();
  // The volume goes without UnInitFog. It has to leave the list at once, as the next check runs no
  // frame; a leftover entry would keep the count above zero and the usual look would never return.
  first->node().DestroyNow();
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 1);
  second->UnInitFog();
  engine.RunFrames();
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 0);
  EXPECT_EQ(controller->fogColor, Color::red);
}

TEST_F(FogVolumes, AnImmediateVolumeShowsItsNodesAndFlickersUntilTheSceneGoesBack) {
  const auto stormy = Add<AreaFogChange>("Storm");
  const auto shownInside = New<Node>("Rain");
  // The child is attached before the first frame, so the volume finds it when it starts and hides
  // it until it is entered.
  shownInside->SetParent(&stormy->node());
  stormy->changeMode = kAtOnce;
  stormy->lightning = true;
  // A curve that stays at 1 makes the flicker show its full colour at any moment, so the check for
  // blue does not depend on when the frame falls.
  stormy->lightningCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
  stormy->lightningColor = Color::blue;
  engine.RunFrames();
  EXPECT_FALSE(shownInside->activeSelf());
  const auto other = AddVolume(Color::green, kAtOnce);

  stormy->InitFog();
  engine.RunFrames();
  EXPECT_TRUE(shownInside->activeSelf());
  EXPECT_EQ(sun->color(), Color::blue);
  other->InitFog();
  engine.RunFrames();
  // The storm is left while the other volume still applies. Its rain stays visible until the last
  // volume has gone and the whole scene goes back.
  stormy->UnInitFog();
  engine.RunFrames(2);
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 1);
  EXPECT_TRUE(shownInside->activeSelf());

  other->UnInitFog();
  engine.RunFrames(2);
  EXPECT_FALSE(shownInside->activeSelf());
  EXPECT_FALSE(stormy->_lightning);
  EXPECT_EQ(sun->color(), Color::white);
  EXPECT_EQ(Shader::GetGlobalVector("_GlobalLightSetting"), Vector4());
}

TEST_F(FogVolumes, AnImmediateSwitchWaitsWhileABlendedVolumeWasEnteredLast) {
  const auto atOnce = AddVolume(Color::green, kAtOnce);
  // A blend of 100 seconds is still running whatever few frames the test takes.
  const auto blended = AddVolume(Color::blue, kBlended, 100.f);
  atOnce->InitFog();
  blended->InitFog();
  engine.RunFrames();
  // Its switch is still pending and it is not yet counted, so the list holds only the blended
  // volume, which was entered after it.
  EXPECT_TRUE(atOnce->usualToSpecial);
  EXPECT_EQ(controller->GetAreaFogChangeListCount(), 1);
}

TEST_F(FogVolumes, OnlyTheHeroSetsAVolumeOff) {
  const auto volume = AddVolume(Color::green, kBlended);
  const auto walker = Add<BoxCollider>("Walker");
  // Takes the Npc layer if the project has one, otherwise layer 1. A negative index from Find
  // means that the name is unknown and must not be set as a layer.
  walker->node().set_layer(Layers::Find("Npc") >= 0 ? Layers::Find("Npc") : 1);
  // The trigger functions are called directly, without physics. They only raise the flags that
  // start a change, so no frame is needed to see the result.
  volume->OnTriggerEnter(*walker);
  EXPECT_FALSE(volume->usualToSpecial);
  walker->node().set_layer(Layers::Find("Hero"));
  volume->OnTriggerEnter(*walker);
  EXPECT_TRUE(volume->usualToSpecial);
  volume->OnTriggerExit(*walker);
  EXPECT_TRUE(volume->specialToUsual);
}

/// A day with a sun, driven by a light controller.
class TimeOfDay : public testing::Test {
 protected:
  // The gradient runs from red at the start of the day to blue at its end, so the expected sun
  // colour at any hour is a plain mix by hour / 24.
  TimeOfDay() {
    RenderSettings::set_sun(sun);
    light->Sun = sun;
    light->sunGradient = Gradient(Color::red, Color::blue);
  }

  void At(float hour) {
    light->Timeline = hour;
    engine.RunFrames();
  }

  TestEngine engine;
  const Ref<Light> sun = Add<Light>("Sun");
  const Ref<LightController> light = Add<LightController>("Light");
};

// The pitch is 15 degrees an hour from 6 o'clock: hour 18 gives 12 * 15 = 180. The sun's height is
// the sine of it. Hour 24 is not wrapped to 0, so the pitch is 270 and the colour is blue, the end
// of the gradient. A full night halves the ambient and lowers the reflection from 0.4 to 0.3.
TEST_F(TimeOfDay, TheHourTurnsTheSunAndDimsTheNight) {
  struct Hour {
    float hour, pitch, sunHeight, nightBlend, ambient, reflection;
  };
  for (const Hour& at : {Hour{6.f, 0.f, 0.f, 0.f, 1.f, 0.4f},
                         {12.f, 90.f, 1.f, 0.f, 1.f, 0.4f},
                         {18.f, 180.f, 0.f, 0.f, 1.f, 0.4f},
                         {24.f, 270.f, -1.f, 1.f, 0.5f, 0.3f}}) {
    At(at.hour);
    EXPECT_NEAR(light->euler.x, at.pitch, 1e-4f) << at.hour;
    EXPECT_NEAR(light->SunDir.y, at.sunHeight, 1e-4f) << at.hour;
    EXPECT_NEAR(light->NightBlendTime(), at.nightBlend, 1e-4f) << at.hour;
    EXPECT_NEAR(RenderSettings::ambientIntensity(), at.ambient, 1e-4f) << at.hour;
    EXPECT_NEAR(RenderSettings::reflectionIntensity(), at.reflection, 1e-4f) << at.hour;
    EXPECT_TRUE(Near(sun->color(), Color::Lerp(Color::red, Color::blue, at.hour / 24.f))) << at.hour;
    EXPECT_FLOAT_EQ(sun->intensity(), 1.75f);
    const Vector4 setting = Shader::GetGlobalVector("_GlobalLightSetting");
    EXPECT_FLOAT_EQ(setting.y, light->NightBlendTime());
    EXPECT_FLOAT_EQ(setting.w, light->SunsetTime());
  }
  // On the horizon the sunset is strong, at noon and midnight it is gone.
  At(6.f);
  // At height 0 the squeezed value is 0.739, on the rising side of a tent that peaks at 0.85, so
  // the result is 0.739 / 0.85, about 0.87.
  EXPECT_NEAR(light->SunsetTime(), 2.f * 0.739f / 1.7f, 1e-4f);
  At(12.f);
  EXPECT_FLOAT_EQ(light->SunsetTime(), 0.f);
}

TEST_F(TimeOfDay, SunsetPeaksHalfWayAlongTheSqueezedHeight) {
  // The value rises from 0 to 1 at 0.85, falls back to 0 at 1.7 and is held at 0 outside. The
  // height is set directly and no frame runs, since a frame would work it out again from the hour.
  // The largest input gives an angle of 1.261 * 1.1 = 1.387, still below the quarter turn where
  // the tangent jumps.
  for (const auto& [height, sunset] : {std::pair(0.85f, 1.f), {0.f, 0.f}, {-0.3f, 0.f}, {1.7f, 0.f}, {2.f, 0.f}}) {
    // Inverts the squeeze to get the sun's height for that value.
    light->SunDir.y = std::tan((height - 0.739f) * 1.1f) / 5.35f;
    EXPECT_NEAR(light->uMuS(), height, 1e-4f);
    EXPECT_NEAR(light->SunsetTime(), sunset, 1e-4f) << height;
  }
}

TEST_F(TimeOfDay, DayAndNightFogBlendOnlyWhenBothAreGiven) {
  const auto day = Add<FogController>("Day");
  day->fogColor = Color::white;
  day->sky = 0.1f;
  const auto night = Add<FogController>("Night");
  night->fogColor = Color::black;
  night->sky = 0.9f;
  night->fogEndDistance = 100.f;
  // With only the day's fog given there is nothing to blend, so both controllers stay enabled and
  // keep working on their own.
  light->fogDay = day;
  engine.RunFrames();
  EXPECT_TRUE(day->enabled());
  EXPECT_TRUE(night->enabled());

  light->fogNight = night;
  At(24.f);
  // Once both are given the light controller publishes the mix itself and switches them off, or
  // each would write its own fog over it.
  EXPECT_FALSE(day->enabled());
  EXPECT_FALSE(night->enabled());
  EXPECT_EQ(RenderSettings::fogColor(), Color::black);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalVector("FogInfo").x, 0.9f);
  EXPECT_EQ(sun->shadows(), LightShadows::Soft);
  At(12.f);
  EXPECT_EQ(RenderSettings::fogColor(), Color::white);
  EXPECT_FLOAT_EQ(Shader::GetGlobalVector("FogInfo").x, 0.1f);

  light->node().SetActive(false);
  EXPECT_EQ(Shader::GetGlobalVector("FogInfo"), Vector4());
  // The instance is a weak reference that must be empty once the controller is inactive, so that
  // other code does not find it.
  EXPECT_FALSE(LightController::instance.Lock());
}

// At midnight the night fog shows, yet a volume's fog and sun take over and hold once its blend has ended, and leaving
// brings back the night as it was at the entry. The volumes change a fog controller of their own, made last, which the
// light controller keeps at the hour's look.
TEST_F(TimeOfDay, AFogVolumeHoldsItsFogAndSunAtNightUntilItHasGoneBack) {
  const auto day = Add<FogController>("Day");
  const auto night = Add<FogController>("Night");
  night->fogColor = Color::black;
  night->fogEndDistance = 100.f;
  const auto volumes = Add<FogController>("Volumes");
  light->fogDay = day;
  light->fogNight = night;
  const auto volume = Add<AreaFogChange>("Volume");
  volume->fogColor = Color::green;
  volume->lightColor = Color::green;
  volume->lightIntensity = 0.5f;
  // Two frames long, which is why the blend is expected to be over after exactly two frames below.
  volume->changeTime = 2 * kStep;
  At(24.f);
  const Color nightSun = sun->color();
  EXPECT_EQ(RenderSettings::fogColor(), Color::black);
  EXPECT_FLOAT_EQ(volumes->fogEndDistance, 100.f) << "kept at the hour's look";

  volume->InitFog();
  engine.RunFrames(2);
  EXPECT_FALSE(volume->usualToSpecial) << "the blend has ended";
  // The volumes' controller publishes the fog a frame after the volume changed it.
  for (int frames : {1, 10}) {
    // Looks one frame after the blend and again ten frames later: the night must not creep back
    // while the volume holds. The tolerance is there because a blend ends just short of its
    // target.
    engine.RunFrames(frames);
    EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::green, 0.01f)) << frames;
    EXPECT_TRUE(Near(sun->color(), Color::green, 0.01f)) << frames;
    EXPECT_NEAR(sun->intensity(), 0.5f, 0.01f) << frames;
  }
  EXPECT_EQ(day->fogColor, Color::white) << "the day's own look is left alone";

  volume->UnInitFog();
  // Two frames for the blend back, and the rest for the hour's look to be published again.
  engine.RunFrames(4);
  EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::black, 0.01f));
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.f);
  EXPECT_TRUE(Near(sun->color(), nightSun));
  EXPECT_FLOAT_EQ(sun->intensity(), 1.75f);
}

// While a volume holds the scene, its fog controller does all its work: the reflection floor stands over the hour's
// darker night, the sun that the volume made too bright is capped, the ambient is raised and the controller's own
// second light shows, which the hour's blend has not. Switching the hour off leaves that controller running.
TEST_F(TimeOfDay, WhileAVolumeHoldsTheSceneItsFogControllerDoesAllItsWork) {
  const auto day = Add<FogController>("Day");
  const auto night = Add<FogController>("Night");
  const auto volumes = Add<FogController>("Volumes");
  const auto second = Add<Light>("Second");
  second->set_color(Color::red);
  second->set_intensity(0.5f);
  volumes->secCharacterLight = second;
  light->fogDay = day;
  light->fogNight = night;
  const auto volume = Add<AreaFogChange>("Volume");
  volume->fogColor = Color::green;
  // Above the cap of 2 on purpose, so that the check on the sun shows whether the controller still
  // limits it.
  volume->lightIntensity = 3.f;
  volume->changeTime = kStep;
  RenderSettings::set_ambientMode(AmbientMode::Flat);
  RenderSettings::set_ambientSkyColor(Color::white);
  At(24.f);
  volume->InitFog();
  engine.RunFrames(3);

  EXPECT_FALSE(volume->usualToSpecial) << "the blend has ended";
  EXPECT_FALSE(day->enabled());
  EXPECT_FALSE(night->enabled());
  EXPECT_TRUE(volumes->enabled());
  EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::green));
  EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 0.6f) << "the hour's night gives 0.3";
  EXPECT_FLOAT_EQ(sun->intensity(), 2.f);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Trilight);
  EXPECT_TRUE(Near(RenderSettings::ambientEquatorColor(), Color::white * 0.8f));
  EXPECT_TRUE(Near(Shader::GetGlobalColor("XSecondLightColor"), Color::red * 0.5f));
  EXPECT_TRUE(Shader::IsKeywordEnabled("XCHAR_SECONDLIT_ON"));

  light->set_enabled(false);
  // Switching the hour off clears the fog globals at once, even though another controller is still
  // running; that one writes them again in the next frame.
  EXPECT_EQ(Shader::GetGlobalVector("FogInfo"), Vector4());
  engine.RunFrames();
  EXPECT_TRUE(volumes->enabled());
  EXPECT_FLOAT_EQ(Shader::GetGlobalVector("FogInfo").y, volumes->attention);
  EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::green));
}

// Without a controller of their own, volumes change the one made last, here the night's: it runs while they hold the
// scene, and the hour switches it off again once they have gone back.
TEST_F(TimeOfDay, VolumesThatChangeTheNightsFogHaveItRunWhileTheyHold) {
  const auto day = Add<FogController>("Day");
  const auto night = Add<FogController>("Night");
  night->fogColor = Color::black;
  light->fogDay = day;
  light->fogNight = night;
  const auto volume = Add<AreaFogChange>("Volume");
  volume->fogColor = Color::green;
  volume->changeTime = 2 * kStep;
  At(24.f);
  EXPECT_FALSE(night->enabled());

  volume->InitFog();
  engine.RunFrames(4);
  EXPECT_TRUE(night->enabled());
  EXPECT_FALSE(day->enabled());
  EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::green, 0.01f));

  volume->UnInitFog();
  engine.RunFrames(4);
  EXPECT_FALSE(night->enabled());
  EXPECT_TRUE(Near(RenderSettings::fogColor(), Color::black, 0.01f));
  EXPECT_TRUE(Near(night->fogColor, Color::black, 0.01f)) << "the night's own look is back";
}

// One mask for two lightmaps: the first map receives it, and the second, which has no entry, loses
// the mask it had while its colour map is kept.
TEST_F(TimeOfDay, LightmapsGetTheShadowMasksThatExist) {
  const auto colour = New<Texture2D>(1, 1);
  const auto mask = New<Texture2D>(1, 1);
  RenderSettings::set_lightmaps({{colour, nullptr}, {colour, mask}});
  light->shadows = {mask};
  light->OnInitialized();
  const std::vector<LightmapData> lightmaps = RenderSettings::lightmaps();
  ASSERT_EQ(lightmaps.size(), 2u);
  EXPECT_EQ(lightmaps[0].shadowMask, mask);
  EXPECT_FALSE(lightmaps[1].shadowMask);
  EXPECT_EQ(lightmaps[1].lightmapColor, colour);
}

TEST_F(TimeOfDay, TheSkyFollowsTheHourAndTheMoonLeavesTheSunWhereItWas) {
  const auto sky = Add<SkyController>("Sky");
  sky->SkyMaterial = New<Material>(Shader::Find("Skybox/Gradient"));
  At(12.f);
  EXPECT_EQ(RenderSettings::skybox(), sky->SkyMaterial);
  // Noon's sun colour is 252, 222, 186 brightened, then brought to gamma space.
  const Vector4 fromSun = sky->SkyMaterial->GetVector("ShadeColorFromSun");
  // The red part is 252 / 255 * 4.594 = 4.54, and the sRGB curve turns it into about 1.93. The
  // fourth component is only multiplied and skips the curve, so it stays at 4.594.
  EXPECT_NEAR(fromSun.x, 1.055f * std::pow(252.f / 255.f * 4.594f, 1.f / 2.4f) - 0.055f, 1e-4f);
  EXPECT_NEAR(fromSun.w, 4.594f, 1e-4f);
  EXPECT_TRUE(Near(Color(sky->SkyMaterial->GetVector("_GroundColor")), Color(74.f / 255, 107.f / 255, 148.f / 255)));
  EXPECT_FLOAT_EQ(sky->SkyMaterial->GetFloat("_MoonSize"), 0.15f);

  const Vector3 sunAngles = light->node().localEulerAngles();
  sky->getMoonMatrix();
  // Working out the moon must leave the light's node at the sun's angles, or the sun would jump
  // whenever the moon is asked for.
  EXPECT_LT(Vector3::Distance(light->node().localEulerAngles(), sunAngles), 1e-3f);
  EXPECT_NEAR(sky->MoonDir.y, std::sin(25.f * Math::Pi / 180.f), 1e-4f);

  const Ref<Mesh> stars = sky->starsMesh();
  EXPECT_EQ(stars->vertexCount(), SkyController::kStarCount);
  sky->node().SetActive(false);
  // The reference held here turns empty when the mesh is destroyed, which shows that the sky frees
  // its stars when it is switched off.
  EXPECT_FALSE(stars);
  EXPECT_FALSE(SkyController::instance.Lock());
}

}  // namespace
