/*
 * Puts asset loading and drawing into awkward situations: references to bundles that open later,
 * templates nested too deep, and callbacks that free or switch objects in the middle of the work.
 * The bundles are built in memory from short JSON texts, then loaded by name. Results are read
 * from the returned references, the log and the drawn colour.
 */
#include <gmock/gmock.h>

#include "engine/render/camera/render_hooks.h"
#include "engine/render/material/shader.h"
#include "support/test_bundles.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

// Looks the material up afresh on each call, which lets a test ask before and after another bundle
// opens.
Ref<Material> MaterialOf(const Ref<AssetBundle>& bundle, std::string_view name) {
  return Cast<Material>(bundle->LoadAsset(name, TypeOf<Material>()));
}

TEST(BundleReferences, AreResolvedOnceTheirBundleIsOpen) {
  const TestEngine engine;
  const auto user = OpenBundle(
      "user", {{"paint.material.json", R"({"shader": "Standard", "values": {"_MainTex": "@art:red.png"}})"}});
  // The bundle "art" is not open yet, so the reference cannot lead to red.png. That early miss
  // must not be kept: the same question after opening has to give the real texture.
  const Ref<Texture> before = MaterialOf(user, "paint")->mainTexture();
  const auto art = OpenBundle("art", {{"red.png", PlainPng(255, 0, 0)}});
  const Ref<Texture> after = MaterialOf(user, "paint")->mainTexture();
  EXPECT_TRUE(after != before && after->name() == "red");
  EXPECT_THAT(Asset::FindAll(TypeOf<Texture>()), testing::Contains(after));
}

// The material is matched by the name inside the shader's "names", not by the file name
// own.shader.
TEST(BundleReferences, FindTheBundlesOwnShaderByName) {
  const TestEngine engine;
  const auto bundle =
      OpenBundle("own", {{"rock.material.json", R"({"shader": "Game/Own"})"},
                         {"own.shader", R"({"names": ["Game/Own"], "passes": [{"source": "unlit.glsl"}]})"}});
  EXPECT_EQ(MaterialOf(bundle, "rock")->shader()->name(), "Game/Own");
}

TEST(BundleLimits, RefuseTemplatesThatDoubleTheirDepth) {
  const TestEngine engine;
  SourceFiles files{{"f0.node.json", R"({"children": [{"name": "tip"}]})"}};
  // Each file places its predecessor and hangs another copy under that one's "tip". The outer tip
  // is renamed "x", leaving one "tip" for the next file to find. Its depth goes 1, 3, 7 and so on,
  // d to 2d + 1, and would reach 131071 at f16.
  for (int k = 1; k <= 16; ++k) {
    files.emplace_back(fmt::format("f{}.node.json", k), fmt::format(R"({{"model": "@f{0}.node.json",
                           "nodes": {{"tip": {{"name": "x", "children": [{{"model": "@f{0}.node.json"}}]}}}}}})",
                                                                    k - 1));
  }
  EXPECT_FALSE(OpenBundle("deep", files)->LoadAsset("f16", TypeOf<Node>()));
  EXPECT_GT(engine.log.Count("more than 256 deep"), 0);
}

TEST(LogReceivers, MayFreeWhatIsBeingLoadedOrDrawn) {
  TestStage stage;
  const auto bundle = OpenBundle("bad", {{"broken.node.json", R"({"components": [{"class": "Nope"}]})"}});
  const Ref<Mesh> mesh = stage.AddSquare(stage.MakeMaterial(Color::red), {})->node().GetComponent<MeshFilter>()->mesh();
  int heard = 0;
  // The first message arrives while the bundle is loading and unloads it; the next one destroys
  // the mesh. The loader and the renderer must cope with losing what they are working on.
  const Delegate<void(const std::string&, const std::string&, LogType)> freeAll = [&](auto&, auto&, LogType) {
    ++heard == 1 ? bundle->Unload(true) : mesh->DestroyNow();
  };
  Log::received().AddListener(freeAll);
  EXPECT_FALSE(bundle->LoadAsset("broken", TypeOf<Node>()));
  // Index 99 is far beyond the square's vertices, which provokes the second message.
  mesh->set_triangles({0, 1, 99});
  stage.RunFrames(2);
  // The delegate captures locals by reference, so it must be gone before they are.
  Log::received().RemoveListener(freeAll);
  EXPECT_TRUE(heard == 2 && !mesh);
  stage.log.Clear();
}

TEST(CameraHooks, RunBeforeCullingAndAfterPainting) {
  // The square is enabled only between the two hooks. If OnPreCull came after culling, the square
  // would be missing from the picture; if OnPostRender did not come, it would still be enabled
  // after the frame.
  struct Hook : CameraHook {
    void OnPreCull() override { square->set_enabled(true); }
    void OnPostRender() override { square->set_enabled(false); }
    Ref<Renderer> square;
  };
  TestStage stage;
  const auto hook = stage.camera->node().AddComponent<Hook>();
  hook->square = stage.AddSquare(stage.MakeMaterial(Color::red), {});
  hook->square->set_enabled(false);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({}), Color::red));
  EXPECT_FALSE(hook->square->enabled());
}

}  // namespace
}  // namespace Engine
