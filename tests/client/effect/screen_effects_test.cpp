/*
 * Renders a two-coloured scene offscreen, switches camera filters on from Lua and judges them by
 * single pixels read back from the screen. The grey fade, the blur and the brightening are tested
 * alone or chained, and also with a missing shader. A frame has to run between a change and a
 * read, since the pixels come from the last rendered frame.
 */
#include <cstdlib>

#include "base/scope_exit.h"
#include "effect/screen/kyv_screen_blur.h"
#include "effect/screen/kyv_ui_bhd.h"
#include "effect/screen/post_gray_effect.h"
#include "effect_test.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/time.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

// Null when the variable is not set, in which case Shoot writes nothing.
const char* ShotFolder() { return std::getenv("WAYFARER_SCREENSHOTS"); }

/// The main camera sees red over blue, split across the middle of the screen.
class ScreenEffects : public EffectTest {
 protected:
  ScreenEffects() : EffectTest(Options::Display::Offscreen) {
    Look(At(0.f, 3.f, -6.f), At(0.f, 3.f, 0.f));
    // The panels are 2.2 high, so red covers y from 3.0 to 5.2 and blue from 0.8 to 3.0. They meet
    // at the camera's own height, which puts the split on the middle row.
    AddPanel(Color::red, 3.f + 1.1f);
    AddPanel(Color::blue, 3.f - 1.1f);
  }

  static void AddPanel(const Color& color, float y) {
    const auto node = New<Node>("Panel");
    node->set_position(At(0.f, y, 0.f));
    node->set_localScale({8.f, 2.2f, 1.f});
    node->AddComponent<MeshFilter>()->set_sharedMesh(Primitives::CreateMesh(PrimitiveType::Quad));
    const auto material = New<Material>(Shader::Find("Unlit/Color"));
    material->SetColor("_Color", color);
    node->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
  }

  // Rows count from the bottom, so 48 lies in the red half and 16 in the blue.
  static Color Top() { return Graphics::screen().ReadPixel(32, 48); }
  static Color Bottom() { return Graphics::screen().ReadPixel(32, 16); }
  /// Just above the split.
  static Color Edge() { return Graphics::screen().ReadPixel(32, 33); }
  static void Shoot(const char* name) {
    if (ShotFolder()) Graphics::SaveScreenshot(fmt::format("{}/{}.png", ShotFolder(), name));
  }
  // Reads the Lua global gray, which a test must have set first.
  float Strength() { return Lua("return gray.strength").As<float>(); }
};

TEST_F(ScreenEffects, FadeToGreyAndBackFromLua) {
  RunFrames(1);
  EXPECT_TRUE(LooksLike(Top(), Color::red));
  Lua("gray = PostGrayEffect.Instance gray:Applay(1, true) assert(gray == PostGrayEffect.Instance)");
  RunSeconds(0.5f);
  EXPECT_NEAR(Strength(), 0.5f, 0.05f);
  Shoot("grey_half");
  RunSeconds(0.6f);
  EXPECT_EQ(Strength(), 1.f);
  // Full red turns into its luminance weight, 0.299 in each channel. For blue the test only asks
  // that all three channels are equal.
  EXPECT_TRUE(LooksLike(Top(), Color(0.299f, 0.299f, 0.299f), 0.03f));
  const Color bottom = Bottom();
  EXPECT_TRUE(LooksLike(bottom, Color(bottom.r, bottom.r, bottom.r))) << "grey";
  Shoot("grey_full");

  Lua("gray:Applay(1, false)");
  RunSeconds(0.5f);
  EXPECT_NEAR(Strength(), 0.5f, 0.05f);
  RunSeconds(0.6f);
  EXPECT_FALSE(Lua("return gray.enabled").As<bool>());
  RunFrames(1);
  EXPECT_TRUE(LooksLike(Top(), Color::red));

  // A fade of no length is over at once, with no 0 / 0 in between, even in a frame that takes no time.
  Engine::Time::set_timeScale(0.f);
  // The time scale is static and would outlast this test, so it is restored on every way out.
  const ScopeExit resume([] { Engine::Time::set_timeScale(1.f); });
  Lua("gray:Applay(0, true)");
  RunFrames(1);
  EXPECT_EQ(Strength(), 1.f);
}

// Reads the row just above the split, where a blur mixes in some blue but red must still lead. An
// image flipped by the filter would swap the two and fail.
TEST_F(ScreenEffects, BlurAndSharpenFromLuaStayingUpright) {
  RunFrames(1);
  EXPECT_TRUE(LooksLike(Edge(), Color::red));
  Lua("blur = KyvScreenBlur.AddBlurToCamera(Engine.Camera.main) blur.DownSampleNum = 2");
  RunFrames(1);
  Shoot("blurred");
  const Color edge = Edge();
  EXPECT_GT(edge.b, 0.1f) << "blue bleeds over the split";
  EXPECT_GT(edge.r, edge.b) << "and red stays on top";
  EXPECT_GT(Top().r, 0.9f);
  EXPECT_GT(Bottom().b, 0.9f);

  // Out of range shifts are kept where the image stays at least a pixel a side.
  for (const char* shift : {"40", "-3"}) {
    Lua(std::string("blur.DownSampleNum = ") + shift);
    RunFrames(1);
    EXPECT_GT(Bottom().b, 0.4f) << shift;
  }

  // The second removal finds no blur left on the camera and must do no harm.
  Lua("KyvScreenBlur.RemoveBlur(Engine.Camera.main) KyvScreenBlur.RemoveBlur(Engine.Camera.main)");
  RunFrames(2);
  EXPECT_TRUE(LooksLike(Edge(), Color::red));
}

// Order shows in the number: doubled red is clamped to 1 and greyed to 0.299, whereas greying
// first and doubling afterwards would give 0.598.
TEST_F(ScreenEffects, ChainedFiltersRunInTheirOrder) {
  // Brightened, then greyed: the grey of a doubled red, clamped to full red first.
  Lua(R"(
    local camera = Engine.Camera.main.node
    camera:AddComponent(Kyv_UIBHD).bhd = 2
    gray = PostGrayEffect.Instance
    gray:Applay(0, true))");
  RunFrames(1);
  Shoot("chained");
  EXPECT_TRUE(LooksLike(Top(), Color(0.299f, 0.299f, 0.299f), 0.03f));
  Lua("Engine.Camera.main.node:GetComponent(Kyv_UIBHD).enabled = false gray.enabled = false");
  RunFrames(1);
  EXPECT_TRUE(LooksLike(Top(), Color::red));
}

TEST_F(ScreenEffects, MissingShadersSwitchTheBlurOffAndPassTheImage) {
  Lua(R"(
    blur = KyvScreenBlur.AddBlurToCamera(Engine.Camera.main)
    blur.fastBlurShader = nil)");
  RunFrames(1);
  EXPECT_TRUE(LooksLike(Edge(), Color::red));
  const Ref<Camera> main = Camera::main();
  const Ref<KyvScreenBlur> blur = main->node().GetComponent<KyvScreenBlur>();
  EXPECT_EQ(blur->CheckShaderAndCreateMaterial(nullptr, nullptr), nullptr);
  EXPECT_FALSE(blur->enabled());
  // One message in total, after both the rendered frame and the direct call.
  EXPECT_EQ(log.Count("Missing shader in "), 1);
}

}  // namespace
