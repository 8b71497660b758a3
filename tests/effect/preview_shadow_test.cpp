/*
 * Renders a small character under a sun and reads pixels back to see whether the preview's own
 * shadow map darkens it. OnMainCameraBegin starts the shadows for a model, the frames that follow
 * update the map, the light and the shadow camera, and OnMainCameraEnd puts the light back. The
 * other tests read the map size, the light direction and the fit of the shadow camera directly,
 * and the last one checks the static maths without a scene.
 */
#include <cstdlib>

#include "base/scope_exit.h"

#include "effect/preview/x_character.h"
#include "engine/render/lighting/light.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

/// A preview: a character cube with a plate over it, under a sun that shines down and forward, seen from the front,
/// under the plate. The character is on layer 9.
class PreviewShadow : public testing::Test, public TestStage {
 protected:
  PreviewShadow() {
    sun = New<Node>("Sun")->AddComponent<Light>();
    // The sun's ordinary shadows stay off, so any darkening comes from the preview's own map.
    sun->set_shadows(LightShadows::None);
    sun->node().set_forward(Vector3(0.f, -1.f, 1.f).normalized());
    RenderSettings::set_sun(sun);
    camera->set_orthographic(false);
    camera->node().set_position({0.f, 0.6f, -4.f});
    camera->node().LookAt({});

    model = New<Node>("Model");
    model->set_layer(9);
    body = AddPart(PrimitiveType::Cube, {}, Vector3::one);
    // From the middle of the body's front face, (0, 0, -0.5), the way to the sun rises one unit
    // for each unit towards the viewer and meets the plate's height of 1.5 at z = -2. The plate
    // reaches from z = -4.5 to 1.5, so it covers that point, while the camera at height 0.6 looks
    // in below it.
    plate = AddPart(PrimitiveType::Cube, {0.f, 1.5f, -1.5f}, {3.f, 0.1f, 6.f});

    const auto stage = New<Node>("Preview");
    // The node is off while the component is added and set up, so the component first becomes
    // active with its shadow distance already in place.
    stage->SetActive(false);
    preview = stage->AddComponent<XCharacter>();
    preview->shadowDistance = 10.f;
    stage->SetActive(true);
  }

  Ref<MeshRenderer> AddPart(PrimitiveType shape, const Vector3& position, const Vector3& scale) {
    // Each part has a material of its own, so cutting holes into the plate later leaves the body
    // solid.
    const auto part = AddShape(shape, New<Material>(Shader::Find("KyvShader/Character/Player")), position, scale);
    part->node().SetParent(model);
    part->node().set_layer(9);
    return part;
  }

  /// How bright the middle of the body's front face is.
  float FrontOfBody() {
    // The frames let changes made just before the call reach the picture that is read.
    RunFrames(2);
    return ColorAt({0.f, 0.f, -0.5f}).g;
  }

  Ref<Light> sun;
  Ref<Node> model;
  Ref<MeshRenderer> body, plate;
  Ref<XCharacter> preview;
};

TEST_F(PreviewShadow, TheCharacterShadowsItselfCutOutPartsToo) {
  // Taken before the preview is started, this is the brightness without any shadow, against which
  // the later readings are compared.
  const float unshadowed = FrontOfBody();
  XCharacter::OnMainCameraBegin(model, XCharacterType::createActor, -1, false, false);
  // The -1 passed above leaves the choice of layers to the preview, which arrives at the bit of
  // the character's layer, 9.
  EXPECT_EQ(preview->lightMask, 1 << 9);
  const float shadowed = FrontOfBody();
  EXPECT_TRUE(Shader::IsKeywordEnabled("XCHAR_SHADOW_ON"));
  EXPECT_LT(shadowed, unshadowed * 0.6f);
  if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
    Graphics::SaveScreenshot(std::string(folder) + "/preview_shadow.png");
  }

  // A plate of cut-out hair that is all holes casts nothing.
  const auto holes = New<Texture2D>(2, 2);
  // All four pixels have alpha 0, below the cut-off of 0.5 set further down, so the shadow pass
  // has to drop the whole plate. A pass that ignored the texture would still darken the body.
  holes->SetPixels(std::vector<Color>(4, Color(1.f, 1.f, 1.f, 0.f)));
  holes->Apply();
  plate->sharedMaterial()->set_mainTexture(holes);
  plate->sharedMaterial()->SetFloat("_CutOff", 0.5f);
  XCharacter::OnMainCameraBegin(model, XCharacterType::createActor, -1, false, false);
  EXPECT_NEAR(FrontOfBody(), unshadowed, 0.05f);

  // A negative distance turns the shadows off: the keyword is cleared and the map let go, not just
  // left unused.
  preview->shadowDistance = -1.f;
  EXPECT_NEAR(FrontOfBody(), unshadowed, 0.02f);
  EXPECT_FALSE(Shader::IsKeywordEnabled("XCHAR_SHADOW_ON"));
  EXPECT_EQ(preview->shadowMap(), nullptr);
}

TEST_F(PreviewShadow, TheMapSizeFollowsTheLevelOfDetail) {
  // The level of detail is global and would leak into other tests. The old level is captured here,
  // before the loop changes it, and put back however the test ends.
  const ScopeExit restore([level = Shader::globalMaximumLOD()] { Shader::set_globalMaximumLOD(level); });
  XCharacter::OnMainCameraBegin(model, XCharacterType::createActor, -1, false, false);
  // The level picks a base size and the factor scales it: 400 starts from 2048, which 0.5 halves
  // to 1024, and 600 with 0.25 gives 512. At 350 the base is 1024. At 299 there is no map, and the
  // keyword must be off as well.
  const struct {
    int lod;
    float factor;
    int size;
  } cases[] = {{350, 1.f, 1024}, {400, 0.5f, 1024}, {400, 1.f, 2048}, {600, 0.25f, 512}, {299, 1.f, 0}};
  for (const auto& c : cases) {
    Shader::set_globalMaximumLOD(c.lod);
    preview->shadowSizeFactor = c.factor;
    RunFrames(1);
    EXPECT_EQ(preview->shadowMap() ? preview->shadowMap()->width() : 0, c.size) << c.lod << " " << c.factor;
    EXPECT_EQ(Shader::IsKeywordEnabled("XCHAR_SHADOW_ON"), c.size > 0);
  }
  // The ratio is held between 0.25 and 1, so 0.1 is raised, 3 is lowered and 0.6 passes unchanged.
  for (const auto& [ratio, stored] : {std::pair(0.1f, 0.25f), std::pair(3.f, 1.f), std::pair(0.6f, 0.6f)}) {
    XCharacter::SetShadowResolutionRatio(ratio);
    EXPECT_EQ(preview->shadowSizeFactor, stored);
  }
}

TEST_F(PreviewShadow, TheLightTurnsWithTheCameraAndBackAfterwards) {
  const Vector3 before = sun->node().forward();
  // The vector is given in the camera's space and has length 2, so it counts only as a direction;
  // the sun should end up facing exactly as the camera does.
  preview->litParams[1].catchSaveLight = {0.f, 0.f, 2.f};  // along the camera's view
  XCharacter::OnMainCameraBegin(model, XCharacterType::showActor, 512, true, false);
  RunFrames(1);
  EXPECT_LT(Vector3::Distance(sun->node().forward(), camera->node().forward()), 1e-4f);
  // Moving the camera after the start shows that the light is turned again with the frames and not
  // just once.
  camera->node().set_position({4.f, 4.f, 0.f});
  camera->node().LookAt({});
  RunFrames(1);
  EXPECT_LT(Vector3::Distance(sun->node().forward(), camera->node().forward()), 1e-4f);

  // A second start keeps the direction that the first saved.
  XCharacter::OnMainCameraBegin(model, XCharacterType::showActor, 512, true, false);
  // The end names another type than the start did, and the sun must still get back the direction
  // it had before both starts.
  XCharacter::OnMainCameraEnd(model, XCharacterType::createActor);
  EXPECT_LT(Vector3::Distance(sun->node().forward(), before), 1e-4f);
  EXPECT_EQ(preview->shadowTrailer, nullptr);
  EXPECT_EQ(preview->lightMask, 0);
}

TEST_F(PreviewShadow, TheShadowCameraFitsTheCasterInLightSpace) {
  // With the plate off, the unit cube is the only caster, and a light along +z makes light space
  // easy to work out.
  plate->node().SetActive(false);
  sun->node().set_forward(Vector3::forward);
  XCharacter::OnMainCameraBegin(model, XCharacterType::createActor, -1, false, false);
  RunFrames(1);
  const Ref<Camera> shadow = preview->shadowCamera();
  ASSERT_NE(shadow, nullptr);
  // Seen along the light the cube is 1 by 1, so half its height is 0.5. The shadow camera sits on
  // the cube's near face at z = -0.5, with its near plane 0.1 behind it, and sees as far as the
  // shadow distance of 10.
  EXPECT_NEAR(shadow->orthographicSize(), 0.5f, 1e-5f);
  EXPECT_NEAR(shadow->nearClipPlane(), -0.1f, 1e-5f);
  EXPECT_EQ(shadow->farClipPlane(), 10.f);
  EXPECT_LT(Vector3::Distance(shadow->node().position(), {0.f, 0.f, -0.5f}), 1e-5f);

  // A narrow view that looks along the light fits closer than the caster does. Moved away from the origin with its
  // camera, the fit moves with them and keeps its size: far corners taken as directions alone would stay by the origin.
  camera->node().set_position({0.f, 0.f, -4.f});
  camera->node().set_forward(Vector3::forward);
  // With an angle of 2 degrees the view reaches only 10 * tan(1 degree), about 0.17, to each side
  // at its far plane, less than the caster's 0.5, so the view is what limits the fit.
  camera->set_fieldOfView(2.f);
  camera->set_farClipPlane(10.f);
  // The fit is computed directly, without running a frame in between.
  preview->CalculateProjector(true);
  const float size = shadow->orthographicSize();
  const Vector3 place = shadow->node().position();
  EXPECT_LT(size, 0.45f) << "the fit keeps to the view";
  model->set_position({50.f, 0.f, 0.f});
  camera->node().set_position({50.f, 0.f, -4.f});
  preview->CalculateProjector(true);
  EXPECT_NEAR(shadow->orthographicSize(), size, 1e-4f);
  EXPECT_LT(Vector3::Distance(shadow->node().position(), place + Vector3(50.f, 0.f, 0.f)), 1e-3f);
}

TEST(PreviewShadowMaths, SegmentsCrossOnlyWithinBothLengths) {
  Vector2 at;
  // Each segment is a start and an offset, not two end points: (0, 0) to (2, 2) and (0, 2) to (2,
  // 0) cross in the middle.
  EXPECT_TRUE(XCharacter::SegmentIntersectionPoint({0, 0}, {2, 2}, {0, 2}, {2, -2}, at));
  EXPECT_EQ(at, Vector2(1, 1));
  EXPECT_FALSE(XCharacter::SegmentIntersectionPoint({0, 0}, {1, 0}, {0, 1}, {1, 0}, at)) << "parallel";
  // The second runs from (3, 0) to (3, 3), and the first would reach it only at three times its
  // own length.
  EXPECT_FALSE(XCharacter::SegmentIntersectionPoint({0, 0}, {1, 1}, {3, 0}, {0, 3}, at)) << "beyond the first";
  // Alpha is passed through as it is; only the colour is converted, where 0.5 becomes about 0.214.
  EXPECT_EQ(XCharacter::LitGammaToLinearSpace(Color(1.f, 0.5f, 0.f, 0.5f), 1.f).w, 0.5f);
  EXPECT_NEAR(XCharacter::LitGammaToLinearSpace(Color(1.f, 0.5f, 0.f, 0.5f), 1.f).y, 0.214f, 0.001f);
  EXPECT_EQ(XCharacter::LitGammaToLinearSpace(Ref<Light>()), Vector4());
}

}  // namespace
