/*
 * Draws graphics with the UI shaders on an offscreen canvas and compares single pixels with
 * expected colours, some written out and some worked out by the same weighing and blending. The
 * fixture's helpers turn short colour lists into textures and sprites and make a material for a
 * named shader; `Picture` and `Texture` put them on the canvas together. Whatever a test looks at
 * has to be in place before `RunFrames`, since `Pixel` reads what was drawn. Positions count from
 * the bottom left.
 */
#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/graphics/shadow.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/texture/render_texture.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

const Color kBackdrop{0.5f, 0.5f, 0.5f};
// The weights add up to 0.998, so with them even white stays under the cap in `Weigh`; yellow
// gives 0.22 + 0.707 = 0.927.
const Vector3 kGreyWeights{0.22f, 0.707f, 0.071f};

struct Spot {
  int x, y;
};

Color Grey(float value) { return {value, value, value}; }
float Weigh(const Color& color, const Vector3& weights) {
  return std::min(color.r * weights.x + color.g * weights.y + color.b * weights.z, 1.f);
}

/// The UI shaders side by side on a grey backdrop, each with what its graphics widgets give it.
struct UiShaders : testing::Test, TestCanvas {
  UiShaders() : TestCanvas(Options::Display::Offscreen, 640, 400) { AddBox({0, 0, 640, 400}, nullptr, kBackdrop); }
  // An error logged during a test fails it here, even when all its pixels match.
  ~UiShaders() override { EXPECT_EQ(log.Errors(), ""); }

  static Ref<Texture2D> Pixels(int width, int height, const std::vector<Color>& colors) {
    const auto texture = New<Texture2D>(width, height);
    // Without blending between neighbours, a 2 by 2 texture stretched over 100 pixels keeps one
    // pure colour up to the edge of each quarter.
    texture->set_filterMode(FilterMode::Point);
    texture->set_wrapMode(TextureWrapMode::Clamp);
    // Colours are read row by row from the bottom, so `colors` needs width * height entries; in a
    // 2 by 2 texture entry 2 lands at (0, 1).
    for (int i = 0; i < width * height; ++i) texture->SetPixel(i % width, i / width, colors[i]);
    return texture;
  }
  /// Red and green below, blue and yellow above.
  static Ref<Sprite> Quarters() {
    return New<Sprite>(*Pixels(2, 2, {Color::red, Color::green, Color::blue, Color::yellow}));
  }
  /// The right half of a two-part atlas.
  static Ref<Sprite> AtlasPart() {
    // Magenta is expected nowhere: seeing it would mean that a shader read outside the sprite's
    // part of the texture.
    return New<Sprite>(*Pixels(2, 1, {Color::magenta, Color::cyan}), Rect(1, 0, 1, 1), Vector2(0.5f, 0.5f));
  }
  static Ref<Material> Made(std::string_view shader) {
    const Ref<Shader> found = Shader::Find(shader);
    EXPECT_TRUE(found) << shader;
    return New<Material>(found);
  }
  /// As the graphic widgets set it up for a colour type.
  static Ref<Material> ColorFix(const Vector3& weights) {
    const Ref<Material> material = Made("UI/UiEft");
    material->SetFloat("_doColorFix", 1.f);
    material->SetFloat("_fixRed", weights.x);
    material->SetFloat("_fixGreen", weights.y);
    material->SetFloat("_fixBlue", weights.z);
    material->SetFloat("_conerRoundRate", 0.f);
    return material;
  }
  static Ref<Material> Rounded(std::string_view shader, float rate) {
    const Ref<Material> material = Made(shader);
    material->SetFloat("_conerRoundRate", rate);
    // The full range is given even for `AtlasPart`, whose own coordinates cover just the right
    // half of its texture.
    material->SetVector("_uvMinMax", {0.f, 0.f, 1.f, 1.f});
    return material;
  }
  // `place` is relative to the parent: {10, 10} inside a box at {330, 150} lands at (340, 160) on
  // the screen.
  Ref<Image> Picture(const Rect& place, const Ref<Sprite>& sprite, const Ref<Material>& material,
                     const Ref<Node>& parent = nullptr, const Color& color = Color::white) {
    const auto image = Add<Image>(place, parent, color);
    image->set_sprite(sprite);
    image->set_material(material);
    return image;
  }
  Ref<RawImage> Texture(const Rect& place, const Ref<Engine::Texture>& texture, const Ref<Material>& material,
                        const Ref<Node>& parent = nullptr) {
    const auto image = Add<RawImage>(place, parent);
    image->set_texture(texture);
    image->set_material(material);
    return image;
  }
  /// The middles of the four quarters of a picture, in the order of `Quarters`.
  static std::array<Spot, 4> QuarterMiddles(const Rect& place) {
    // A place of {10, 280, 100, 100} gives (35, 305), (85, 305), (35, 355) and (85, 355).
    const auto at = [&](float x, float y) {
      return Spot{static_cast<int>(place.x + place.width * x), static_cast<int>(place.y + place.height * y)};
    };
    return {at(0.25f, 0.25f), at(0.75f, 0.25f), at(0.25f, 0.75f), at(0.75f, 0.75f)};
  }
};

TEST_F(UiShaders, Gallery) {
  const Color quarters[] = {Color::red, Color::green, Color::blue, Color::yellow};

  // Grey, highlight and a fix of one's own, then the grey of "UI/Default" with its keyword.
  const Rect grey{10, 280, 100, 100}, highlight{120, 280, 100, 100}, blueOnly{230, 280, 100, 100},
      greyMask{340, 280, 100, 100};
  const Ref<Material> unknown = ColorFix(kGreyWeights);
  // Setting a property the shader lacks must neither log an error, which the fixture's destructor
  // would catch, nor change the grey.
  unknown->SetFloat("_NoSuchProperty", 3.f);
  Picture(grey, Quarters(), unknown);
  // The tint of 0.4 keeps the sums below 1, so one channel and two can be told apart: red comes
  // out as 0.4 and yellow as 0.8.
  Picture(highlight, Quarters(), ColorFix(Vector3::one), nullptr, Grey(0.4f));
  Picture(blueOnly, Quarters(), ColorFix({0.f, 0.f, 1.f}));
  const Ref<Material> masked = Made("UI/Default");
  masked->EnableKeyword("_GRAYMASK");
  Picture(greyMask, Quarters(), masked);

  // Corners rounded by the rectangle, not by the atlas: a circle, then a wide box whose radius follows its height.
  const Rect circle{450, 280, 100, 100}, wide{10, 170, 160, 80};
  Picture(circle, AtlasPart(), Rounded("UI/UiEft", 1.f));
  Picture(wide, AtlasPart(), Rounded("UI/Default", 0.3f));

  // A round mask of that shader in the stencil buffer clips a grey picture larger than itself.
  const Rect maskPlace{190, 150, 120, 120};
  const Ref<Node> mask = &Picture(maskPlace, AtlasPart(), Rounded("UI/UiEft", 1.f))->node();
  // The mask's own cyan stays hidden; only its round shape counts.
  mask->AddComponent<Mask>()->showMaskGraphic = false;
  // Spans (150, 110) to (350, 310), so its quarters meet at (250, 210), the middle of the mask,
  // and each shows inside the circle.
  Picture({-40, -40, 200, 200}, Quarters(), ColorFix(kGreyWeights), mask);

  // A faded group fades them all; a render texture's colours are already weighed by their alpha.
  const Ref<Node> faded = AddBox({330, 150, 300, 120}, nullptr, Color::clear);
  faded->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  const Rect fadedGrey{10, 10, 100, 100}, fadedTexture{220, 20, 70, 70}, texture{560, 280, 70, 70};
  Picture(fadedGrey, Quarters(), ColorFix(kGreyWeights), faded);
  // Red is already halved, so it is added as it is: 0.5 + 0.5 * 0.5 = 0.75. Under the half faded
  // group both colour and alpha halve again: 0.25 + 0.75 * 0.5 = 0.625.
  const Ref<Texture2D> rendered = Pixels(1, 1, {Color(0.5f, 0.f, 0.f, 0.5f)});
  Texture(texture, rendered, Made("UI/Default_RTT"));
  Texture(fadedTexture, rendered, Made("UI/Default_RTT"), faded);
  const Rect roundTexture{130, 20, 80, 80};
  Texture(roundTexture, rendered, Rounded("UI/Default_RTT", 1.f), faded);

  // A scratch card over an atlas part: the record spans the card, and its left half is scratched to red.
  const Rect card{10, 20, 160, 100};
  const Ref<Material> scratch = Made("UI/ScrachTicket");
  scratch->SetTexture("_MaskTex", Pixels(2, 1, {Color::red, Color::black}));
  scratch->SetFloat("_conerRoundRate", 0.f);
  Picture(card, AtlasPart(), scratch);

  RunFrames();
  Shoot("ui_shaders");

  for (int i = 0; i < 4; ++i) {
    const Color color = quarters[i];
    SCOPED_TRACE(i);
    const auto look = [&](const Rect& place, const Color& expected) {
      const Spot at = QuarterMiddles(place)[i];
      EXPECT_TRUE(LooksLike(Pixel(at.x, at.y), expected)) << at.x << ", " << at.y;
    };
    look(grey, Grey(Weigh(color, kGreyWeights)));
    look(highlight, Grey(std::min(0.4f * (color.r + color.g + color.b), 1.f)));
    look(blueOnly, Grey(color.b));
    look(greyMask, Grey(Weigh(color, kGreyWeights)));
    // The sampled points lie about 21 pixels from the mask's centre, well within its radius of 60.
    look({maskPlace.x + 30, maskPlace.y + 30, 60, 60}, Grey(Weigh(color, kGreyWeights)));
    const Rect fadedGreyOnScreen{340, 160, 100, 100};
    look(fadedGreyOnScreen, Color::Lerp(kBackdrop, Grey(Weigh(color, kGreyWeights)), 0.5f));
  }

  // Probes sit just inside or outside each shape's edge. A radius is the rate times half the
  // height: 0.3 * 80 / 2 = 12 for the wide box. Its corner arc is centred on (22, 182), so (12,
  // 172), about 14 away, is backdrop, while (24, 172) and (12, 184) are past the arc on the
  // straight edges. In the round mask (255, 266) is about 56 from the centre, inside the radius of
  // 60, and (193, 153) about 81, outside.
  const struct {
    int x, y;
    Color color;
  } expected[] = {
      {500, 330, Color::cyan},
      {452, 330, Color::cyan},
      {452, 282, kBackdrop},  // circle
      {452, 377, kBackdrop},
      {547, 282, kBackdrop},
      {12, 172, kBackdrop},
      {24, 172, Color::cyan},
      {12, 184, Color::cyan},  // wide box, radius 12
      {168, 248, kBackdrop},
      {90, 172, Color::cyan},
      {193, 153, kBackdrop},
      {185, 210, kBackdrop},
      {250, 275, kBackdrop},  // round mask
      {255, 266, Grey(Weigh(Color::yellow, kGreyWeights))},
      {595, 315, {0.75f, 0.25f, 0.25f}},     // render texture
      {585, 205, {0.625f, 0.375f, 0.375f}},  // ...faded
      {500, 210, {0.625f, 0.375f, 0.375f}},
      {462, 172, kBackdrop},  // ...rounded
      {50, 70, kBackdrop},
      {130, 70, Color::cyan},  // scratch card
  };
  for (const auto& [x, y, color] : expected) EXPECT_TRUE(LooksLike(Pixel(x, y), color)) << x << ", " << y;
}

// The shadow's circle is centred on (100, 90), 20 right of and below the graphic's. At (140, 90)
// only the shadow reaches; (146, 44) is inside the shadow's square but 65 from its centre, beyond
// the radius of 50, so a copy with square corners would show black there.
TEST_F(UiShaders, ACopyBehindRoundsLikeItsGraphic) {
  const Ref<Image> image = Picture({30, 60, 100, 100}, AtlasPart(), Rounded("UI/UiEft", 1.f));
  const Ref<Shadow> shadow = image->node().AddComponent<Shadow>();
  shadow->set_effectColor(Color::black);
  shadow->set_effectDistance({20.f, -20.f});
  RunFrames();
  EXPECT_TRUE(LooksLike(Pixel(80, 110), Color::cyan));
  EXPECT_TRUE(LooksLike(Pixel(140, 90), Color::black));
  EXPECT_TRUE(LooksLike(Pixel(146, 44), kBackdrop));
}

TEST_F(UiShaders, ARenderTextureShowsWhatItsCameraSaw) {
  const auto feeder = New<Node>("Feeder")->AddComponent<Camera>();
  feeder->node().set_position({0.f, 0.f, -10.f});
  feeder->set_orthographic(true);
  // A clear background leaves the square's half transparent red as the only thing in the texture,
  // so the result matches the hand-made one in `Gallery`: 0.75, 0.25, 0.25 over the grey.
  feeder->set_backgroundColor(Color::clear);
  feeder->set_cullingMask(Layers::MaskOf(Layers::Default));
  feeder->set_targetTexture(New<RenderTexture>(16, 16));
  const auto square = New<Node>("Square");
  // Scaled up so that the square fills the camera's view and the probed middle is far from its
  // edges.
  square->set_localScale(Vector3::one * 50.f);
  square->AddComponent<MeshFilter>()->set_sharedMesh(Primitives::CreateMesh(PrimitiveType::Quad));
  const Ref<Material> halfRed = Made("UI/Default");
  halfRed->set_color({1.f, 0.f, 0.f, 0.5f});
  square->AddComponent<MeshRenderer>()->set_sharedMaterial(halfRed);

  Texture({100, 100, 100, 100}, feeder->targetTexture(), Made("UI/Default_RTT"));
  RunFrames();
  EXPECT_TRUE(LooksLike(Pixel(150, 150), {0.75f, 0.25f, 0.25f}));
}

}  // namespace
}  // namespace Engine
