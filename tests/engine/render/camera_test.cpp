/*
 * Renders small scenes and judges them by the colour at world points and by the number of draw
 * calls. Watcher, Filter and Source plug test code into a render: a callback before an object is
 * drawn, a pass over the finished picture, and extra draws handed to the view. Most tests build a
 * TestStage, change the scene or its cameras, run frames and then read the result. Callbacks
 * capture locals by reference, so they rely on the scene and those locals living through the
 * frames that run them.
 */
#include <functional>

#include "engine/render/camera/render_hooks.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/pipeline/render_view.h"
#include "support/test_stage.h"
#include "test_shaders.h"

namespace Engine {
namespace {

// Runs a callback just before its object is drawn and keeps visibility changes as a string, "+"
// for appearing and "-" for vanishing, so a test can compare the whole history at once.
struct Watcher : RendererHook {
  void OnWillRenderObject() override {
    if (willRender) willRender();
  }
  void OnBecameVisible() override { changes += "+"; }
  void OnBecameInvisible() override { changes += "-"; }

  std::function<void()> willRender;
  std::string changes;
};

// An image effect whose shader is one colour expression; the blit supplies the picture so far as
// _MainTex.
struct Filter : ImageEffect {
  explicit Filter(std::string_view color)
      : material(New<Material>(ParseTestShader(kOnePlainPass, "uniform sampler2D _MainTex;", color))) {}
  void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    Graphics::Blit(source, destination, material);
  }

  Ref<Material> material;
};

// Registers itself for as long as it exists. Declare it after whatever its callbacks use, so that
// it is removed before those go.
struct Source final : DrawSource {
  Source() { Add(*this); }
  ~Source() { Remove(*this); }
  void SubmitDraws(RenderView& view) override {
    if (draws) draws(view);
  }
  void SubmitOverlayDraws(RenderView& view) override {
    if (overlay) overlay(view);
  }

  std::function<void(RenderView&)> draws, overlay;
};

Ref<Material> Showing(const Ref<Texture>& texture) {
  const Ref<Material> material = TestStage::MakeMaterial(Color::white, "Unlit/Texture");
  material->set_mainTexture(texture);
  return material;
}

Ref<Material> Glass(const Color& color) { return TestStage::MakeMaterial(color, "Effect/AlphaBlended"); }

TEST(Cameras, ConvertBetweenWorldViewportAndScreen) {
  TestEngine engine(Options::Display::None, 400, 100);
  const Ref<Camera> camera = TestStage::AddCamera();
  camera->set_orthographic(false);
  camera->set_fieldOfView(90);
  camera->set_rect({0.5f, 0, 0.5f, 1});
  camera->node().set_eulerAngles({0, 90, 0});
  // The node's scale must not reach the view matrix; otherwise the depth of 10 expected below
  // would change.
  camera->node().set_localScale(Vector3::one * 3);
  const Vector3 point(10, 5, -20);
  // The camera looks along +x from (0, 0, -10), so the point lies 10 ahead, 10 to the right and 5
  // up. The right half of the screen is 200 by 100 pixels, an aspect of 2, and at 90 degrees the
  // view at depth 10 reaches 20 sideways and 10 up. The point is thus halfway to both edges: x =
  // 200 + 200 * 0.75 = 350 and y = 100 * 0.75 = 75.
  EXPECT_LT(Vector3::Distance(camera->WorldToScreenPoint(point), {350, 75, 10}), 1e-3f);
  EXPECT_LT(Vector3::Distance(camera->ScreenToWorldPoint({350, 75, 10}), point), 1e-3f);
  const Ray ray = camera->ScreenPointToRay({350, 75, 0});
  EXPECT_LT(Vector3::Distance(ray.GetPoint(Vector3::Distance(ray.origin, point)), point), 1e-3f);
  // At distance 2 the half height is 2 and the half width 4. Corner 1 is the top left one, given
  // in the camera's own space, so the yaw of 90 degrees doesn't show in it.
  EXPECT_EQ(camera->CalculateFrustumCorners({0, 0, 1, 1}, 2)[1], Vector3(-4, 2, 2));
}

TEST(Cameras, CullByMaskLayerDistanceAndOverriddenMatrices) {
  TestStage stage;
  const auto square = stage.AddSquare(stage.MakeMaterial(Color::red));
  square->node().set_layer(9);
  const auto watcher = square->node().AddComponent<Watcher>();
  const auto isDrawn = [&] {
    stage.RunFrames();
    return RenderStats::drawCalls() == 1 && square->isVisible();
  };
  EXPECT_TRUE(isDrawn());
  stage.camera->set_cullingMask(~Layers::MaskOf(9));
  EXPECT_FALSE(isDrawn());
  stage.camera->set_cullingMask(Layers::MaskOf(9));
  std::vector<float> distances(32);
  // The square is 10 from the camera, just past the limit of 9 for its layer.
  distances[9] = 9;
  stage.camera->set_layerCullDistances(distances);
  EXPECT_FALSE(isDrawn());
  // The distance is now 1, well within the limit, but the square lies behind the camera.
  stage.camera->node().set_position({0, 0, 1});
  EXPECT_FALSE(isDrawn());
  // A negative near plane lets an orthographic camera see behind itself: the square at depth -1 is
  // past the plane at -2.
  stage.camera->set_nearClipPlane(-2);
  EXPECT_TRUE(isDrawn());
  // The override replaces the matrix derived from the node and moves the square 50 units aside,
  // out of view, until it is reset.
  stage.camera->set_worldToCameraMatrix(Matrix4x4::Translate({50, 0, 0}));
  EXPECT_FALSE(isDrawn());
  stage.camera->ResetWorldToCameraMatrix();
  EXPECT_TRUE(isDrawn());
  square->set_enabled(false);
  // Three appearances (the first frame, the near plane, the matrix reset) and three losses (the
  // mask, the matrix, disabling). The checks in between that stay unseen add nothing, since only
  // changes are reported.
  EXPECT_EQ(watcher->changes, "+-+-+-");
}

TEST(Cameras, ThoseWithATargetRenderFirstAndLaterOnesLayerOnTop) {
  TestStage stage;
  const Ref<Camera> feeder = stage.AddCamera();
  // By depth alone this camera would come last. The big square can show green in the same frame
  // only if cameras with a target go first.
  feeder->set_depth(9);
  // With nothing to draw, the texture holds just the green it was cleared to.
  feeder->set_cullingMask(0);
  feeder->set_backgroundColor(Color::green);
  feeder->set_targetTexture(New<RenderTexture>(4, 4));
  stage.AddSquare(Showing(feeder->targetTexture()), {}, 8);

  const Ref<Camera> corner = stage.AddCamera();
  corner->set_depth(1);
  corner->set_rect({0.5f, 0.5f, 0.5f, 0.5f});
  // Keeps the colours already on screen but clears depth. Without that the red square at z = 5
  // would fail against the green one at z = 0.
  corner->set_clearFlags(CameraClearFlags::Depth);
  corner->set_cullingMask(Layers::MaskOf(Layers::UI));
  stage.camera->set_cullingMask(1);
  stage.AddSquare(stage.MakeMaterial(Color::red), {0, 0, 5})->node().set_layer(Layers::UI);
  stage.RunFrames();
  // (2, 2) is the middle of the corner camera's quarter, where its red square shows. (3.5, 3.5) is
  // in the same quarter but beside the square, so the green beneath must survive.
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 2, 0}), Color::red));
  EXPECT_TRUE(LooksLike(stage.ColorAt({3.5f, 3.5f, 0}), Color::green));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-1, -1, 0}), Color::green));
}

TEST(Cameras, AMirrorRendersFromInsideAnotherCamerasRender) {
  TestStage stage;
  const auto reflection = New<RenderTexture>(32, 32, 16);
  const auto mirror = stage.AddSquare(Showing(reflection), {0, -2, 0}, 4);
  mirror->node().set_layer(Layers::Water);
  stage.AddSquare(stage.MakeMaterial(Color::red), {-2, 2, 0});
  const Ref<Camera> inner = stage.AddCamera();
  inner->set_enabled(false);

  // Runs while the stage's camera is rendering, just before the mirror is drawn, so the reflection
  // is ready when the mirror samples it.
  mirror->node().AddComponent<Watcher>()->willRender = [&] {
    inner->CopyFrom(*Camera::current());
    // Leaves out the mirror's own layer. Otherwise the inner render would meet the mirror and run
    // this callback again.
    inner->set_cullingMask(~Layers::MaskOf(Layers::Water));
    inner->set_backgroundColor(Color::blue);
    inner->set_targetTexture(reflection);
    // Negating y turns the world upside down, which also reverses the winding of triangles.
    // Culling is therefore inverted for the inner render and put back afterwards for the outer
    // one.
    inner->set_worldToCameraMatrix(Camera::current()->worldToCameraMatrix() * Matrix4x4::Scale({1, -1, 1}));
    Graphics::set_invertCulling(!Graphics::invertCulling());
    inner->Render();
    Graphics::set_invertCulling(!Graphics::invertCulling());
    EXPECT_EQ(Camera::current(), stage.camera);
    // A camera that is already rendering refuses to start again and logs it, which the count of 1
    // below checks.
    stage.camera->Render();
  };
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 2, 0}), Color::red));
  // Flipped, the red square at (-2, 2) appears at (-2, -2) in the reflection. The mirror shows
  // that picture at half size around (0, -2), which puts it at (-1, -3). The point (-1, -1) shows
  // the flipped (-2, 2), where there is only the blue background.
  EXPECT_TRUE(LooksLike(stage.ColorAt({-1, -3, 0}), Color::red));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-1, -1, 0}), Color::blue));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 2, 0}), Color::black));
  EXPECT_EQ(stage.log.Count("inside its own render"), 1);
  stage.log.Clear();
}

TEST(Cameras, HooksMayDestroyWhatIsBeingRendered) {
  TestStage stage;
  const auto first = stage.AddSquare(stage.MakeMaterial(Color::red), {-2, 0, 0});
  const auto second = stage.AddSquare(stage.MakeMaterial(Color::red));
  const auto third = stage.AddSquare(stage.MakeMaterial(Color::green), {2, 0, 0});
  first->node().AddComponent<Watcher>()->willRender = [&] {
    second->node().DestroyNow();
    // This destroys the node that holds the Watcher itself, while its callback is still running.
    first->node().DestroyNow();
  };
  stage.RunFrames();
  // Only the third square is left to draw.
  EXPECT_EQ(RenderStats::drawCalls(), 1);
  // Losing the camera in the middle of its render drops the remaining draw too.
  third->node().AddComponent<Watcher>()->willRender = [&] { stage.camera->node().DestroyNow(); };
  stage.RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 0);
}

TEST(Cameras, AHookMayDestroyARendererThatWasCulledBeforeIt) {
  TestStage stage;
  const auto first = stage.AddSquare(stage.MakeMaterial(Color::red), {-2, 0, 0});
  const auto second = stage.AddSquare(stage.MakeMaterial(Color::green), {2, 0, 0});
  stage.RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 2);
  // Both showed already: only the hook that comes with the second stands in the way of drawing them as they are met.
  second->node().AddComponent<Watcher>()->willRender = [&] { first->node().DestroyNow(); };
  stage.RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 1);
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 0, 0}), Color::black));
}

TEST(Cameras, AReplacementShaderMatchesTagsAndKeepsTheMaterialsValues) {
  TestStage stage;
  const Ref<Material> tagged = Glass(Color::red);
  tagged->set_color(Color::green);
  tagged->SetOverrideTag("RenderType", "Opaque");
  stage.AddSquare(stage.MakeMaterial(Color::red), {-3, 0, 0});
  stage.AddSquare(tagged);
  stage.AddSquare(Glass(Color::red), {3, 0, 0});
  // The shader writes _Color.brga, which turns red into green and green into blue, so the result
  // tells both which shader ran and whose colour it used. The middle square matches through its
  // override tag; the right one has no matching tag and isn't drawn.
  stage.camera->RenderWithShader(
      ParseTestShader(R"({"names": ["Test"], "tags": {"RenderType": "Opaque"}, "passes": [{"source": "plain.glsl"}]})",
                      "uniform vec4 _Color;", "_Color.brga"),
      "RenderType");
  EXPECT_TRUE(LooksLike(stage.ColorAt({-3, 0, 0}), Color::green));
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::blue));
  EXPECT_TRUE(LooksLike(stage.ColorAt({3, 0, 0}), Color::black));
}

TEST(Cameras, ImageEffectsRunInComponentOrder) {
  TestStage stage;
  stage.AddSquare(stage.MakeMaterial(Color::red), {0, 2, 0});
  // The order shows in the result: red becomes green and then gains 0.5 red, giving (0.5, 1, 0).
  // The other way round, the red would be added before the swizzle and be lost in green. The
  // disabled effect between them would have turned everything white.
  stage.camera->node().AddComponent<Filter>("texture(_MainTex, v_uv).brga");
  stage.camera->node().AddComponent<Filter>("vec4(1)")->set_enabled(false);
  stage.camera->node().AddComponent<Filter>("texture(_MainTex, v_uv) + vec4(0.5, 0, 0, 0)");
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 2, 0}), {0.5f, 1, 0}));
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, -2, 0}), {0.5f, 0, 0}));
}

TEST(Sorting, TransparentDrawsGoByLayerOrderQueueAndThenDistance) {
  TestStage stage;
  const auto near = stage.AddSquare(Glass(Color::red), {0, 0, -1});
  const auto far = stage.AddSquare(Glass(Color::green), {0, 0, 1});
  const auto onTop = [&] {
    stage.RunFrames();
    return stage.ColorAt({});
  };
  // Both squares are opaque in alpha, so whichever is drawn last covers the other. Each step below
  // changes a key that outranks the one before: distance, then queue, then sorting order, then
  // sorting layer. A lower value is drawn earlier and ends up beneath.
  EXPECT_EQ(onTop(), Color::red);
  far->sharedMaterial()->set_renderQueue(3001);
  EXPECT_EQ(onTop(), Color::green);
  far->set_sortingOrder(-1);
  EXPECT_EQ(onTop(), Color::red);
  near->set_sortingLayerID(-1);
  EXPECT_EQ(onTop(), Color::green);
}

TEST(DrawSources, MaskClipProjectAndOverlay) {
  TestStage stage;
  const Ref<Mesh> quad = Primitives::CreateMesh(PrimitiveType::Quad);
  const Ref<Material> red = Glass(Color::red);
  const Ref<Material> blue = stage.MakeMaterial(Color::blue, "Effect/Additive");
  stage.AddSquare(stage.MakeMaterial(Color::green), {-3, 3, 0});
  stage.AddSquare(stage.MakeMaterial(Color::green), {3, 3, 0});
  Source source;
  source.draws = [&](RenderView& view) {
    // Writes no colour, only a 1 into the stencil over a 4 by 4 area. The next draw is larger but
    // passes only where that 1 stands.
    view.Submit({.mesh = quad.get(),
                 .material = red.get(),
                 .matrix = Matrix4x4::Scale({4, 4, 1}),
                 .writeColor = false,
                 .stencil = {CompareFunction::Always, StencilOp::Replace, 1}});
    view.Submit({.mesh = quad.get(),
                 .material = red.get(),
                 .matrix = Matrix4x4::Scale({8, 8, 1}),
                 .stencil = {CompareFunction::Equal, StencilOp::Keep, 1},
                 .clip = Rect(0, -1, 1, 2)});
    // The projector's box covers x and y from 2 to 4, so it adds blue to the right green square,
    // giving cyan, and misses the left one.
    view.Project(Frustum(Matrix4x4::Ortho(2, 4, 2, 4, -1, 1)), Layers::EveryMask, *blue, nullptr);
  };
  source.overlay = [&](RenderView& view) {
    // The overlay quad spans 0 to 16 on both axes from the lower left corner of the screen, so it
    // covers (-3, -3).
    view.Submit({.mesh = quad.get(), .material = blue.get(), .matrix = Matrix4x4::TRS({8, 8, 0}, {}, {16, 16, 1})});
  };
  stage.RunFrames();
  // (-1, 0) is inside the stencil area but left of the clip's edge at 0; (3, 0) is outside the
  // stencil area.
  const std::pair<Vector3, Color> expected[] = {{{1, 0, 0}, Color::red},   {{-1, 0, 0}, Color::black},
                                                {{3, 0, 0}, Color::black}, {{-3, 3, 0}, Color::green},
                                                {{3, 3, 0}, Color::cyan},  {{-3, -3, 0}, Color::blue}};
  for (const auto& [point, color] : expected)
    EXPECT_TRUE(LooksLike(stage.ColorAt(point), color)) << point.x << ", " << point.y;
}

TEST(CommandBuffers, SetGlobalsBetweenDrawsAndFillASampledDepthMap) {
  TestStage stage;
  const auto left = stage.AddSquare(nullptr, {-2, 0, 0});
  const auto right = stage.AddSquare(nullptr, {2, 0, 0});
  // The text is put in as the shader's colour expression, so it can carry a discard that depends
  // on the global Keep.
  const auto caster =
      New<Material>(ParseTestShader(kOnePlainPass, "uniform float Keep;", "vec4(1); if (Keep < 0.5) discard"));
  const auto depths = New<RenderTexture>(8, 8, 16, RenderTextureFormat::Depth);
  const auto buffer = New<CommandBuffer>();
  buffer->SetRenderTarget(depths);
  buffer->ClearRenderTarget(true, false, Color::white);
  buffer->SetViewProjectionMatrices(stage.camera->worldToCameraMatrix(), Matrix4x4::Ortho(-4, 4, -4, 4, 0, 20));
  // The value is recorded in sequence with the draws. Were it applied at once, both draws would
  // see the last value, 0, and the left square would be discarded too.
  buffer->SetGlobalFloat("Keep", 1);
  buffer->DrawRenderer(*left, *caster);
  buffer->SetGlobalFloat("Keep", 0);
  buffer->DrawRenderer(*right, *caster);
  Graphics::ExecuteCommandBuffer(*buffer);
  EXPECT_FALSE(RenderTexture::active());

  Graphics::Blit(depths, nullptr);
  // The squares are 10 away in a depth range of 0 to 20, hence 0.5. The right one was discarded,
  // so its place keeps the cleared depth of 1.
  EXPECT_NEAR(stage.ColorAt({-2, 0, 0}).r, 0.5f, 0.01f);
  EXPECT_EQ(stage.ColorAt({2, 0, 0}).r, 1);
}

// The blit is still waiting for a frame to be counted in when the first runtime ends. A count that
// outlived it would turn the 0 below into 1.
TEST(DrawCounts, TheNextRuntimeCountsOnlyItsOwnDraws) {
  {
    TestStage first;
    Graphics::Blit(New<RenderTexture>(2, 2), New<RenderTexture>(2, 2));  // between frames, so in none yet
  }
  TestStage second;
  second.RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 0);
}

TEST(Instancing, DrawsAPaddedBatchOnceForAFrameOrFromACamerasBuffer) {
  TestStage stage;
  const Ref<Mesh> blade = Primitives::CreateMesh(PrimitiveType::Quad);
  const Ref<Material> material = stage.MakeMaterial(Color::white);
  // A zero matrix shrinks its instance to a point, so the padding covers no pixels. Slots 0 and 2
  // are used to show that colours go by instance index: slot 2 must be blue, not green.
  std::vector<Matrix4x4> matrices(Graphics::MaxInstances, Matrix4x4::zero);
  matrices[0] = Matrix4x4::Translate({-2, 0, 0});
  matrices[2] = Matrix4x4::Translate({2, 0, 0});
  const auto colors = New<MaterialPropertyBlock>();
  colors->SetVectorArray("_Colors", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  const auto isDrawn = [&] {
    stage.RunFrames();
    return RenderStats::drawCalls() == 1 && stage.ColorAt({-2, 0, 0}) == Color::red &&
           stage.ColorAt({2, 0, 0}) == Color::blue;
  };
  Graphics::DrawMeshInstanced(*blade, 0, *material, matrices, colors, false);
  EXPECT_TRUE(isDrawn());
  // A draw asked of Graphics lasts for one frame, whereas the camera's buffer below is replayed
  // until it is removed.
  EXPECT_FALSE(isDrawn());

  const auto buffer = New<CommandBuffer>();
  buffer->DrawMeshInstanced(*blade, 0, *material, 0, matrices, colors);
  stage.camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, *buffer);
  EXPECT_TRUE(isDrawn());
  EXPECT_TRUE(isDrawn());
  stage.camera->RemoveCommandBuffer(CameraEvent::AfterForwardOpaque, *buffer);
  EXPECT_FALSE(isDrawn());
}

}  // namespace
}  // namespace Engine
