/*
 * Checks how shaders are parsed, compiled and chosen by keyword and level of detail, and how
 * materials find their values, get cloned and blend. Tests that need colours build a TestStage,
 * put squares with small test shaders on it, run frames and read pixels back; tests of plain
 * values get by with TestEngine. ParseTestShader makes a shader called "Test" from a description,
 * some declarations and a colour expression. Keywords and values set on Shader are global and
 * reach all materials, so their order against material and block settings matters in several
 * tests.
 */
#include <thread>

#include "base/error.h"
#include "engine/render/internal/shader_definition.h"
#include "engine/render/internal/shader_parser.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_stage.h"
#include "test_shaders.h"

namespace Engine {
namespace {

TEST(Shaders, EveryBuiltInPassCompilesWithEachSwitch) {
  TestStage stage;
  const auto shaders = ParseBuiltInShaders();
  // An empty or short list would let the loops below pass without testing much, so the test stops
  // here instead.
  ASSERT_GE(shaders.size(), 10u);
  for (const auto& shader : shaders) {
    for (const ShaderPass& pass : shader->tiers.front().passes) {
      // Shifting the first keyword bit by the number of keywords and subtracting one sets all bits
      // below, for two keywords both of theirs and the ones for instancing and skinning. The two
      // drawing modes are then tried one at a time, along with the bare variant.
      const uint32_t everything = (kFirstKeywordVariant << pass.keywords.size()) - 1;
      for (const uint32_t bits : {0u, everything & ~kInstancedVariant, everything & ~kSkinnedVariant}) {
        EXPECT_TRUE(pass.Variant(bits, shader->names.front()));
      }
    }
  }
}

TEST(Shaders, MalformedFilesAreRefused) {
  TestEngine engine;
  // A parser that calls itself for each bracket could run out of stack on 100000 of them, so the
  // depth has to be refused with the same error as other bad input.
  const std::string deep = R"({"names": ["A"], "passes": )" + std::string(100000, '[');
  for (const std::string_view json : std::initializer_list<std::string_view>{
           "", "[]", R"({"names": [], "passes": []})", R"({"names": ["A"]})", R"({"names": ["A"], "passes": [3]})",
           R"({"base": "self"})", R"({"names": ["A"], "passes": [{"source": "../shaders/unlit.glsl"}]})",
           R"({"names": ["A"], "passes": [{"source": "unlit.glsl", "cull": "Sideways"}]})", deep}) {
    // The name "self" reads back the same text, so the description that has itself as its base
    // would load forever unless the loop is noticed. Any other name counts as a file that does not
    // exist.
    const auto readFile = [&](const std::string& name) {
      return name == "self" ? std::optional<std::string>(json) : std::nullopt;
    };
    EXPECT_THROW(Shader::Parse(json, readFile), FormatError) << json.substr(0, 80);
  }
  // Several of the texts name the shader "A" before they go wrong, and none of them may leave a
  // half-built shader behind to be found.
  EXPECT_FALSE(Shader::Find("A"));
}

TEST(Shaders, OneThatDoesNotCompileIsLoggedOnceAndDrawsMagenta) {
  TestStage stage;
  const Ref<Shader> broken = ParseTestShader(kOnePlainPass, "", "nonsense");
  EXPECT_EQ(Shader::Find("Test"), broken);
  stage.AddSquare(New<Material>(broken), {-2, 0, 0});
  stage.AddSquare(New<Material>(Ref<Shader>()), {2, 0, 0});
  // Two frames draw the broken shader twice, so the count of one message below shows that the
  // failure is remembered and not reported again in each frame. A material with no shader at all
  // gets the same magenta.
  stage.RunFrames(2);
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 0, 0}), Color::magenta));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::magenta));
  EXPECT_FALSE(broken->isSupported());
  EXPECT_EQ(stage.log.Count("'Test' does not compile"), 1);
  stage.log.Clear();
}

TEST(Shaders, KeywordsAndDetailChooseTheVariantWhichCompilesOnce) {
  TestStage stage;
  // The first tier needs detail 300 and knows two keywords, and the second needs 100 and has BLUE
  // built in. The declarations give 0 to each name that is not defined, so the drawn colour spells
  // out which tier and keywords were used.
  const Ref<Shader> shader = ParseTestShader(R"({"names": ["Test"], "subShaders": [
      {"lod": 300, "passes": [{"source": "plain.glsl", "keywords": ["RED", "GREEN"]}]},
      {"lod": 100, "passes": [{"source": "plain.glsl", "defines": ["BLUE"]}]}]})",
                                             "#ifndef RED\n#define RED 0\n#endif\n#ifndef GREEN\n#define GREEN "
                                             "0\n#endif\n#ifndef BLUE\n#define BLUE 0\n#endif",
                                             "vec4(RED, GREEN, BLUE, 1)");
  const auto material = New<Material>(shader);
  stage.AddSquare(material);
  const auto draw = [&] {
    stage.RunFrames();
    return stage.ColorAt({});
  };
  material->EnableKeyword("RED");
  EXPECT_TRUE(LooksLike(draw(), Color::red));
  // The material's own keyword and the global one add up, so red and green together give (1, 1,
  // 0).
  Shader::EnableKeyword("GREEN");
  EXPECT_TRUE(LooksLike(draw(), {1, 1, 0}));
  // A limit of 200 rules out the tier of 300 and leaves the one of 100, which ignores both
  // keywords and shows blue.
  shader->set_maximumLOD(200);
  EXPECT_TRUE(LooksLike(draw(), Color::blue));

  const int compiled = RenderStats::shaderCompilations();
  // The limit of -1 lifts the restriction. Red alone was compiled for the first draw, so going
  // back to it must not raise the counter.
  shader->set_maximumLOD(-1);
  Shader::DisableKeyword("GREEN");
  EXPECT_TRUE(LooksLike(draw(), Color::red));
  EXPECT_EQ(RenderStats::shaderCompilations(), compiled);
}

// Each step sets the value one level higher and expects it to win: white from the shader's
// default, red from the global, green from the material and blue from the block.
TEST(Materials, UniformsComeFromBlockThenMaterialThenGlobalThenDefault) {
  TestStage stage;
  const auto material = New<Material>(ParseTestShader(
      R"({"names": ["Test"], "properties": {"Paint": [1, 1, 1, 1]}, "passes": [{"source": "plain.glsl"}]})",
      "uniform vec4 Paint;", "Paint"));
  const auto renderer = stage.AddSquare(material, {-2, 0, 0});
  stage.AddSquare(material, {2, 0, 0});
  const auto draw = [&] {
    stage.RunFrames();
    return stage.ColorAt({-2, 0, 0});
  };
  EXPECT_TRUE(LooksLike(draw(), Color::white));
  Shader::SetGlobalColor("Paint", Color::red);
  EXPECT_TRUE(LooksLike(draw(), Color::red));
  material->SetColor("Paint", Color::green);
  EXPECT_TRUE(LooksLike(draw(), Color::green));

  const auto block = New<MaterialPropertyBlock>();
  block->SetColor("Paint", Color::blue);
  renderer->SetPropertyBlock(block, 0);
  // The renderer took over the block's values when it was set, so emptying the block afterwards
  // changes nothing on screen. The second square has the same material but no block and stays
  // green.
  block->Clear();
  EXPECT_TRUE(LooksLike(draw(), Color::blue));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::green));
  // The emptied block is filled from the renderer again, which shows that the values can be read
  // back. A null block then removes them, and the material's green returns.
  renderer->GetPropertyBlock(*block, 0);
  EXPECT_EQ(block->GetColor("Paint"), Color::blue);
  renderer->SetPropertyBlock(nullptr, 0);
  EXPECT_TRUE(LooksLike(draw(), Color::green));
}

// For textures a declared property keeps its own default over a global one, unlike the colour in
// the test above. The first shader declares _MainTex and stays white, and the second merely has a
// uniform of that name and turns grey.
TEST(Materials, AGlobalTextureReachesOnlyShadersThatDoNotDeclareIt) {
  TestStage stage;
  stage.AddSquare(stage.MakeMaterial(Color::white, "Unlit/Texture"), {-2, 0, 0});
  stage.AddSquare(
      New<Material>(ParseTestShader(kOnePlainPass, "uniform sampler2D _MainTex;", "texture(_MainTex, v_uv)")),
      {2, 0, 0});
  Shader::SetGlobalTexture("_MainTex", Texture2D::grayTexture());
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2, 0, 0}), Color::white));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::gray));
}

TEST(Materials, KeepTheirValuesAcrossShaders) {
  TestEngine engine;
  const auto material = New<Material>(Shader::Find("KyvShader/Character/Monster"));
  EXPECT_EQ(material->GetFloat("_RimLight_power"), 2);
  EXPECT_EQ(material->GetFloat("_Unknown"), 0);
  // A value can be stored under a name the shader does not know. It reads back and survives a
  // change of shader, while HasProperty goes by the shader and still says no.
  material->SetFloat("_Unknown", 3);
  material->SetTextureOffset("_CoverMap", {0.5f, 0});
  EXPECT_FALSE(material->HasProperty("_Unknown"));

  const auto copy = New<Material>(material);
  copy->set_shader(Shader::Find("AlphaBlend/" + material->shader()->name()));
  EXPECT_EQ(copy->GetFloat("_Unknown"), 3);
  EXPECT_EQ(copy->GetTextureScale("_CoverMap"), Vector2::one);
  // The offset was set without any texture and moves along with the copy, and the scale stays at
  // one. The queue follows the shader instead, so the copy gets 3000 while the original keeps
  // 2000.
  EXPECT_EQ(copy->GetTextureOffset("_CoverMap"), Vector2(0.5f, 0));
  EXPECT_EQ(copy->renderQueue(), 3000);
  EXPECT_EQ(material->renderQueue(), 2000);
}

TEST(Materials, ARenderersOwnAreClonedOnce) {
  TestEngine engine;
  const Ref<Material> shared = TestStage::MakeMaterial(Color::red);
  const auto renderer = TestStage::AddSquare(shared);
  renderer->set_sharedMaterials({shared, nullptr});
  // The first call to material() clones the shared one and puts the clone into the renderer. Later
  // calls find that clone and return it, and an empty slot stays null.
  const Ref<Material> own = renderer->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(renderer->materials(), (std::vector<Ref<Material>>{own, nullptr}));
  EXPECT_EQ(renderer->sharedMaterial(), own);
  // A cloned node must not edit the first renderer's material, so asking for its material gives
  // yet another clone. Setting the shared material again also ends the ownership, and the next
  // call clones anew.
  EXPECT_NE(renderer->node().Clone()->GetComponent<Renderer>()->material(), own);
  renderer->set_sharedMaterial(shared);
  EXPECT_NE(renderer->material(), shared);
}

TEST(Materials, StandardTakesItsBlendFromItsNumbers) {
  TestStage stage;
  // The background's alpha of 0.5 differs from one minus the material's alpha, 0.75, so the two
  // blend settings below cannot be mistaken for each other.
  stage.camera->set_backgroundColor({0, 0, 1, 0.5f});
  const Ref<Material> material = stage.MakeMaterial({0, 0, 0, 0.25f}, "Standard");
  material->SetFloat("_Glossiness", 0);
  stage.AddSquare(material);
  stage.RunFrames();
  // Until the keyword is on, the material is opaque, and its alpha of 0.25 lets nothing through.
  EXPECT_EQ(stage.ColorAt({}), Color::black);

  material->EnableKeyword("_ALPHABLEND_ON");
  material->SetInt("_SrcBlend", 5);
  // The material is black, so what is left is the background's blue times the destination factor:
  // 1 - 0.25 = 0.75 in the first case and the background's alpha of 0.5 in the second.
  for (const auto& [destination, blue] : {std::pair(10, 0.75f), std::pair(7, 0.5f)}) {
    material->SetInt("_DstBlend", destination);
    stage.RunFrames();
    EXPECT_TRUE(LooksLike(stage.ColorAt({}), {0, 0, blue}));
  }
}

TEST(Materials, ACharacterDissolvesAndWritesFullAlpha) {
  TestStage stage;
  stage.camera->set_backgroundColor(Color::clear);
  const Ref<Material> material = stage.MakeMaterial({0, 1, 0, 0.3f}, "KyvShader/Character/Player");
  material->EnableKeyword("Kyv_CHARACTER_DISSOLVE");
  material->SetColor("_DissolveBorderColor", Color::red);
  stage.AddSquare(material);
  const auto draw = [&](float amount) {
    material->SetFloat("_DissolveIntensity", amount);
    stage.RunFrames();
    return stage.ColorAt({});
  };
  // The colour has an alpha of 0.3, yet the picture gets 1. As the dissolve goes on, the middle
  // first shows the red border and at 1 is cut away, so the transparent background is left.
  EXPECT_EQ(draw(0).a, 1);
  EXPECT_LT(draw(0).r, 0.1f);
  EXPECT_TRUE(LooksLike(draw(0.48f), Color::red));
  EXPECT_EQ(draw(1), Color::clear);
}

TEST(MaterialsThread, AssetsFilledOnWorkersDraw) {
  TestStage stage;
  const auto make = [](Ref<Material>& material, Ref<Mesh>& mesh, Color color) {
    const auto texture = New<Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    material = New<Material>(Shader::Find("Unlit/Texture"));
    material->SetTexture("_MainTex", texture);
    mesh = Primitives::CreateMesh(PrimitiveType::Cube);
  };
  Ref<Material> materials[2];
  Ref<Mesh> meshes[2];
  {
    // Each worker fills its own array elements, so they share no target. A jthread joins when it
    // is destroyed, so at the closing brace both are done and the main thread may read the
    // results.
    const std::jthread first([&] { make(materials[0], meshes[0], Color::red); });
    const std::jthread second([&] { make(materials[1], meshes[1], Color::blue); });
  }
  for (int i = 0; i < 2; ++i) Graphics::DrawMesh(*meshes[i], Matrix4x4::Translate({i * 2.f, 0, 0}), *materials[i]);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::red));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::blue));

  // The references move into the thread's function object and are dropped by that thread while the
  // main thread draws frames. The thread joins at the end of the test, before the stage goes,
  // because it was declared later.
  const std::jthread dropper([material = std::move(materials[0]), mesh = std::move(meshes[0])] {});
  stage.RunFrames(2);
}

}  // namespace
}  // namespace Engine
