/*
 * Exercises drawing into off-screen targets by reading pixels back: what the temporary pool hands
 * out, what a capability override changes, and what a camera leaves in its target. Each test sets
 * up its own stage or engine before it asks for textures or cameras. Copied bytes are compared
 * exactly, while rendered colours mostly go through a tolerant match.
 */
#include "engine/render/texture/texture_2d.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

TEST(TemporaryTextures, DepthOneHasADepthBufferAndIsPooledApartFromNone) {
  TestStage stage;
  const Ref<RenderTexture> withDepth = RenderTexture::GetTemporary(32, 16, 1);
  EXPECT_EQ(withDepth->depth(), 16);
  EXPECT_EQ(withDepth->width(), 32);
  RenderTexture::ReleaseTemporary(withDepth);
  // The order of these two requests matters. The released texture is idle when depth 0 is
  // requested, so getting a different one shows that depth is part of the match. Asked the other
  // way round, it would already be lent out and the first check would prove nothing.
  EXPECT_NE(RenderTexture::GetTemporary(32, 16, 0), withDepth);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 16, 1), withDepth);

  // A camera that draws into it tests depth: the near square hides the far one whatever their order.
  const auto camera = TestStage::AddCamera();
  camera->set_targetTexture(withDepth);
  camera->set_orthographic(false);
  camera->set_clearFlags(CameraClearFlags::SolidColor);
  TestStage::AddSquare(TestStage::MakeMaterial(Color::red), {0, 0, -5}, 1.f);
  TestStage::AddSquare(TestStage::MakeMaterial(Color::green), {0, 0, 0}, 20.f);
  camera->Render();
  // (16, 8) is the middle of the 32 x 16 target, where both squares lie. (8, 2) is outside the
  // small near square, so the large far one shows.
  EXPECT_TRUE(LooksLike(withDepth->ReadPixel(16, 8), Color::red));
  EXPECT_TRUE(LooksLike(withDepth->ReadPixel(8, 2), Color::green));
}

TEST(TemporaryTextures, EmptyOrInsideOutSidesAreBroughtInsideWithAWarning) {
  TestEngine engine;
  // Each row holds the requested sides, then the sides expected: 0 and negatives become 1, and one
  // past MaxSize becomes MaxSize.
  for (const auto& [width, height, madeWidth, madeHeight] :
       {std::tuple(0, 10, 1, 10), {-5, -3, 1, 1}, {12, Texture::MaxSize + 1, 12, Texture::MaxSize}}) {
    const Ref<RenderTexture> texture = RenderTexture::GetTemporary(width, height, 1);
    EXPECT_EQ(texture->width(), madeWidth);
    EXPECT_EQ(texture->height(), madeHeight);
    // One warning per request, even for -5 x -3 where both sides are wrong. Clearing the log
    // afterwards keeps the next count separate, and lets the valid 1 x 1 request below expect an
    // empty log.
    EXPECT_EQ(engine.log.Count("A temporary render texture of"), 1) << width << " x " << height;
    engine.log.Clear();
  }
  RenderTexture::GetTemporary(1, 1);
  EXPECT_EQ(engine.log.entries().size(), 0u);
}

TEST(TemporaryTextures, ReadBackGivesTheBytesThatWereDrawn) {
  TestStage stage;
  // Colour channels larger than their alpha, as in 200 against 77, would come back changed if the
  // copy blended or multiplied by alpha.
  const std::vector<Color32> colors = {{10, 128, 200, 77}, {255, 1, 0, 255}, {3, 4, 5, 6}, {0, 0, 0, 0}};
  const auto source = New<Texture2D>(2, 2);
  source->SetPixels32(colors);
  // With point filtering and equal sizes, each target pixel takes one source texel unmixed, which
  // the exact comparison relies on.
  source->set_filterMode(FilterMode::Point);
  source->Apply();
  const Ref<RenderTexture> target = RenderTexture::GetTemporary(2, 2, 1);
  Graphics::Blit(source, target);
  EXPECT_EQ(target->ReadPixels({0, 0, 2, 2}), colors);

  // This ReadPixels takes no source; it reads from the active target, so the target has to be set
  // before the call and is unset after it.
  RenderTexture::set_active(target);
  const auto copy = New<Texture2D>(2, 2);
  copy->ReadPixels({0, 0, 2, 2}, 0, 0);
  RenderTexture::set_active(nullptr);
  EXPECT_EQ(copy->GetPixels32(), colors);
}

TEST(DeviceCapabilities, AreReadAtOpenAndOverriddenAnswersStandUntilReset) {
  TestStage stage;
  // Held by value, so the device's real answers are still here to compare with after the override
  // and the reset.
  const DeviceCapabilities device = Graphics::capabilities();
  EXPECT_EQ(device.deviceType, GraphicsDeviceType::OpenGLES3);
  EXPECT_GE(device.shaderLevel, 35);
  EXPECT_TRUE(device.Supports(RenderTextureFormat::Depth));

  DeviceCapabilities weaker = device;
  weaker.deviceType = GraphicsDeviceType::OpenGLES2;
  weaker.shaderLevel = 20;
  weaker.SetSupport(RenderTextureFormat::RHalf, false);
  Graphics::OverrideCapabilities(weaker);
  EXPECT_EQ(Graphics::deviceType(), GraphicsDeviceType::OpenGLES2);
  EXPECT_EQ(Graphics::shaderLevel(), 20);
  EXPECT_FALSE(RenderTexture::IsSupported(RenderTextureFormat::RHalf));
  EXPECT_FALSE(New<RenderTexture>(4, 4, 0, RenderTextureFormat::RHalf)->Create());
  // Only RHalf was switched off, so the answer for another format must still agree with the
  // device.
  EXPECT_EQ(RenderTexture::IsSupported(RenderTextureFormat::ARGB32), device.Supports(RenderTextureFormat::ARGB32));

  Graphics::ResetCapabilities();
  EXPECT_EQ(Graphics::shaderLevel(), device.shaderLevel);
  EXPECT_EQ(RenderTexture::IsSupported(RenderTextureFormat::RHalf), device.Supports(RenderTextureFormat::RHalf));
}

TEST(CameraTargets, ClearFlagsDecideWhatIsKeptAndTheBackgroundKeepsItsAlpha) {
  TestStage stage;
  const Color before(0.f, 1.f, 0.f, 1.f);
  const Color background(0.2f, 0.4f, 0.6f, 0.5f);
  using enum CameraClearFlags;
  // The scene is given no skybox here, so the Skybox case is expected to fall back to the
  // background colour. Depth and Nothing must leave the earlier green in place.
  for (const auto& [flags, expected] :
       {std::pair(Skybox, background), {SolidColor, background}, {Depth, before}, {Nothing, before}}) {
    const auto target = New<RenderTexture>(4, 4, 16);
    // With no source texture, the material alone fills the target, giving the camera known
    // contents to keep or clear.
    Graphics::Blit(nullptr, target, TestStage::MakeMaterial(before));
    const auto camera = TestStage::AddCamera();
    camera->set_targetTexture(target);
    camera->set_clearFlags(flags);
    camera->set_backgroundColor(background);
    camera->Render();
    const Color seen = target->ReadPixel(2, 2);
    EXPECT_TRUE(LooksLike(seen, expected)) << EnumName(flags);
    // Alpha is compared separately: 0.5 for the background against 1 for the old contents. The
    // margin allows for rounding, as eight bits cannot hold 0.5 exactly.
    EXPECT_NEAR(seen.a, expected.a, 0.01f) << EnumName(flags);
    // Destroyed at once so that cameras from earlier rounds do not pile up in the stage.
    camera->node().DestroyNow();
  }
}

TEST(CameraTargets, ACameraUnderAScaledCanvasSeesAsAnUnscaledOneWould) {
  TestStage stage;
  TestStage::AddSquare(TestStage::MakeMaterial(Color::red), {1, 1, 0}, 2.f);
  const auto canvas = New<Node>("Canvas");
  // The scale is uneven and negative in z, so if it leaked into the view matrix it would both
  // stretch and mirror the picture.
  canvas->set_localScale({0.01f, 0.02f, -0.5f});
  canvas->set_position({3, 0, 0});
  const auto scaled = TestStage::AddCamera();
  // Passing true keeps the camera's world position despite the canvas being moved and scaled, as
  // the position check below confirms.
  scaled->node().SetParent(canvas, true);
  const auto plain = TestStage::AddCamera();
  EXPECT_EQ(scaled->node().position(), plain->node().position());
  EXPECT_EQ(scaled->worldToCameraMatrix(), plain->worldToCameraMatrix());

  for (const auto& camera : {scaled, plain}) {
    camera->set_targetTexture(New<RenderTexture>(8, 8, 16));
    camera->Render();
  }
  EXPECT_EQ(scaled->targetTexture()->ReadPixels({0, 0, 8, 8}), plain->targetTexture()->ReadPixels({0, 0, 8, 8}));
  // The square sits off centre, towards +x and +y, so it covers (5, 5) but not (1, 1). A flipped
  // view would swap the two.
  EXPECT_TRUE(LooksLike(scaled->targetTexture()->ReadPixel(5, 5), Color::red));
  EXPECT_TRUE(LooksLike(scaled->targetTexture()->ReadPixel(1, 1), Color::black));
}

}  // namespace
}  // namespace Engine
