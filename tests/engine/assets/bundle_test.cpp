/*
 * Packs small source files into bundles in memory, opens them and checks what comes out: the
 * objects and their names, references between bundles, the errors logged for bad input, and how
 * loading is spread over frames. Most bundles go through the writer, which refuses bad sources by
 * throwing, while OpenUnchecked goes round it so that the loader meets the same kinds of fault and
 * has to log them. The tests that load in the background run frames until a request reports that
 * it is done. The last tests cover image decoding and the built-in resources.
 */
#include <SDL2/SDL_stdinc.h>
#include <gmock/gmock.h>

#include <thread>

#include "engine/assets/asset_bundle_manifest.h"
#include "engine/assets/internal/load_queue.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/cubemap.h"
#include "engine/render/texture/texture_2d.h"
#include "support/mix_capture.h"
#include "support/test_bundles.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The alias below runs the same fixture under a second suite name, so that the tests which wait
// for background loads can be filtered apart.
class Bundles : public testing::Test, protected TestEngine {};
using BundlesOnThreads = Bundles;

const SourceFiles kPaint = {{"art/red.png", PlainPng(255, 0, 0)}};
// The reference names a bundle and a path inside it, so it resolves only while a bundle called
// shared/paint.ab is open.
const SourceFiles kWall = {{"wall.material.json", R"({"values": {"_MainTex": "@shared/paint.ab:art/red.png"}})"}};

std::vector<std::string> NamesOf(const std::vector<Ref<EngineObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& object : objects) names.push_back(AssetBundle::NameOf(*object));
  return names;
}

/// Without the checks of the writer.
Ref<AssetBundle> OpenUnchecked(const SourceFiles& files) {
  std::map<std::string, Bytes> entries;
  for (const auto& [path, contents] : files) entries[path] = Bytes(contents.begin(), contents.end());
  // The map sorts the entries by path, so the file that a case is about, its first, has to be
  // passed separately.
  return AssetBundle::LoadFromMemory(BundleFile::Write("bad.ab", {files.front().first}, entries));
}

TEST_F(Bundles, GiveTheirObjectsMainOneFirstOrByNameAndExactType) {
  const auto bundle = OpenBundle("sounds/bell.ab", {{"a.txt", "\xEF\xBB\xBFhello"},
                                                    {"a.png", PlainPng(0, 0, 255)},
                                                    {"a.png.import.json", R"({"wrapMode": "Clamp", "mipmaps": false})"},
                                                    {"bell.wav", ToneWav(0.1f)},
                                                    {"notes.unknown", "?"}});
  const auto all = bundle->LoadAllAssets();
  // The sound leads although it is listed fourth, because it shares the bundle's name. Import
  // settings and files of an unknown kind give no object of their own.
  ASSERT_THAT(NamesOf(all), ElementsAre("bell", "a", "a"));
  EXPECT_EQ(bundle->LoadAsset<AudioClip>("bell"), all[0]);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("a")->text(), "hello");
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("a")->wrapMode(), TextureWrapMode::Clamp);
  // Two by two pixels of four bytes each; a mipmap level of one pixel would make it 20.
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("a")->byteSize(), 16);
  // A Texture2D is not handed out for its base type, as the lookup wants the exact type.
  EXPECT_FALSE(bundle->LoadAsset<Texture>("a"));
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("b"));
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(Bundles, UnloadWithOrWithoutTheirObjects) {
  for (const bool withObjects : {false, true}) {
    const auto bundle = OpenBundle("shared/paint.ab", kPaint);
    const auto texture = bundle->LoadAsset<Texture2D>("red");
    bundle->Unload(withObjects);
    EXPECT_FALSE(bundle);
    // The bundle is gone either way, but the texture goes with it only when the objects are
    // unloaded too.
    EXPECT_EQ(!texture, withObjects);
  }
}

TEST_F(Bundles, ReferencesReachIntoOpenBundlesAndSurviveMissingOnes) {
  // The material loads even without the paint bundle; only its texture is empty, and the log tells
  // why.
  EXPECT_FALSE(OpenBundle("wall.ab", kWall)->LoadAsset<Material>("wall")->mainTexture());
  EXPECT_EQ(log.Count("no open bundle has \"@shared/paint.ab:art/red.png\""), 1);

  const auto paint = OpenBundle("shared/paint.ab", kPaint);
  const auto wall = OpenBundle("wall.ab", kWall)->LoadAsset<Material>("wall");
  EXPECT_EQ(wall->mainTexture(), paint->LoadAsset<Texture2D>("red"));
  paint->Unload(true);
  EXPECT_FALSE(wall->mainTexture());
}

TEST_F(Bundles, WhatNothingUsesIsReleasedAndLoadsAgain) {
  const auto paint = OpenBundle("shared/paint.ab", kPaint);
  auto wall = OpenBundle("wall.ab", kWall)->LoadAsset<Material>("wall");
  // The weak reference does not keep the texture in use, so until the material is dropped only the
  // material does.
  const Weak<Texture> red = wall->mainTexture();
  Resources::ReleaseUnused();
  EXPECT_EQ(paint->LoadAsset<Texture2D>("red"), red.Lock());

  wall = nullptr;
  Resources::ReleaseUnused();
  EXPECT_FALSE(red);
  // An open bundle does not keep its objects alive, but it can make a released one anew.
  EXPECT_TRUE(paint->LoadAsset<Texture2D>("red"));
}

TEST_F(Bundles, TheManifestListsEveryDependencyOnce) {
  const std::vector<PackedBundle> group = {
      {"hero", {}, {"wall.ab", "sword"}}, {"sword", {}, {"shared/paint.ab", "hero"}}, PackBundle("wall.ab", kWall)};
  const auto bundle = AssetBundle::LoadFromMemory(BundleWriter::PackManifest("scene", group).bytes);
  const auto manifest = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  // The manifest stays usable after its bundle is closed, since its objects are kept.
  bundle->Unload(false);
  EXPECT_THAT(manifest->GetAllDependencies("hero"), ElementsAre("shared/paint.ab", "wall.ab", "sword"));
  EXPECT_THAT(manifest->GetAllDependencies("unknown"), ElementsAre());
}

TEST(BundleWriter, IsDeterministicAndNamesBadSources) {
  TempFolder folder;
  folder.Write("b/two.txt", "2");
  folder.Write("one.txt", "1");
  folder.Write(".hidden/three.txt", "3");
  const Bytes fromFolder = BundleWriter("x.ab").AddFolder(folder.path()).Pack().bytes;
  // The hidden folder is skipped, and the order in which files are given does not matter.
  EXPECT_EQ(fromFolder, PackBundle("x.ab", {{"one.txt", "1"}, {"b/two.txt", "2"}}).bytes);
  // Equal bytes on each run also need the date in the file to stay the same. The view is given its
  // length because the expected bytes contain zeros.
  EXPECT_THAT(Text::AsText(fromFolder).substr(10, 4), std::string_view("\0\0\x21\0", 4)) << "a fixed date";

  const auto refuses = [](const char* text) { return testing::ThrowsMessage<FormatError>(HasSubstr(text)); };
  EXPECT_THAT([] { PackBundle("x.ab", {{"bad.png", "no image"}}); }, refuses("x.ab:bad.png"));
  // A lost file within the bundle itself is refused, whereas the wall's reference into another
  // bundle packs without that bundle at hand.
  EXPECT_THAT([] { PackBundle("x.ab", {{"a.node.json", R"({"model": "@lost.glb"})"}}); }, refuses("lost.glb"));
  EXPECT_THAT([] { PackBundle("x.ab", {{"../a.txt", ""}}); }, refuses("leads out"));
}

TEST_F(Bundles, AMalformedFileIsALoggedErrorAndAFailedLoad) {
  std::string vastPng = PlainPng(1, 2, 3);
  // Bytes 16 to 23 of a PNG hold its width and height, high byte first, so hex 2000 makes each
  // 8192. The pixel data stays tiny, and the image has to be turned down for the size it claims.
  vastPng.replace(16, 8, std::string("\0\0\x20\0\0\0\x20\0", 8));
  // The file really exists and has the four bytes that the model asks for, so the two models below
  // can fail only because of where their paths point.
  data.Write("secret.bin", "1234");
  const auto modelOf = [](const std::string& uri) {
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": ")" + uri + "\"}]}";
  };
  const std::pair<SourceFiles, std::string> cases[] = {
      {{{"cut.png", PlainPng(1, 2, 3, 64).substr(0, 60)}}, "damaged"},
      {{{"vast.png", vastPng}}, "8192 x 8192"},
      {{{"cut.jpg", "\xff\xd8\xff\xe0"}}, "cut short"},
      {{{"noise.ogg", "OggS noise"}}, ""},
      {{{"cut.glb", "glTF\2"}}, ""},
      {{{"up.gltf", modelOf("../secret.bin")}}, "leads out"},
      {{{"absolute.gltf", modelOf(data / "secret.bin")}}, "not found"},
      {{{"cut.shader", "{"}}, ""},
      {{{"cut.material.json", "{\"shader\":"}}, "parse error"},
      {{{"deep.node.json", std::string(100'000, '[')}}, "nested too deeply"},
      {{{"typo.node.json", R"({"postion": [1, 2, 3]})"}}, "\"postion\""},
      {{{"class.node.json", R"({"components": [{"class": "Texture2D"}]})"}}, "not a component"},
      {{{"field.node.json", R"({"components": [{"class": "Light", "glow": 1}]})"}}, "no field \"glow\""},
      {{{"kind.node.json", R"({"components": [{"class": "Light", "intensity": "high"}]})"}}, "intensity"},
      {{{"a.node.json", R"({"model": "@b.node.json"})"}, {"b.node.json", R"({"model": "@a.node.json"})"}}, "circle"},
      {{{"exit.controller.json", R"({"states": [{"name": "a", "next": "b"}]})"}}, "unknown state"},
  };
  for (const auto& [files, reason] : cases) {
    // Without this, an error from an earlier case could satisfy the check of a later one.
    log.Clear();
    const auto bundle = OpenUnchecked(files);
    EXPECT_THAT(bundle->LoadAllAssets(), ElementsAre());
    EXPECT_THAT(log.Errors(), AllOf(HasSubstr("bad.ab:" + files.front().first), HasSubstr(reason)));
    bundle->Unload(true);
  }
}

TEST_F(Bundles, DamageToAnyByteNeverGivesWrongData) {
  const std::string text(300, 'x');
  const Bytes whole = PackBundle("a.ab", {{"a.txt", text}}).bytes;
  // Each round tries two kinds of damage: the file cut to its first i bytes, which must never
  // open, and the whole file with byte i changed. Flipping seven bits always gives a different
  // byte. The changed file may fail to open, fail to load or still give the right text, but never
  // another text.
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_FALSE(AssetBundle::LoadFromMemory(Bytes(whole.begin(), whole.begin() + i)));
    Bytes damaged = whole;
    damaged[i] ^= 0x7f;
    const auto bundle = AssetBundle::LoadFromMemory(damaged);
    const auto asset = bundle ? bundle->LoadAsset<TextAsset>("a") : nullptr;
    EXPECT_TRUE(!asset || asset->text() == text) << "byte " << i;
  }
}

TEST_F(BundlesOnThreads, OpenAndLoadByPolling) {
  const auto missing = AssetBundle::LoadFromFileAsync(data / "missing.ab");
  const auto paint = AssetBundle::LoadFromMemoryAsync(PackBundle("shared/paint.ab", kPaint).bytes);
  // The file on disk is called w, while the bundle inside it is wall.ab.
  const auto wall = AssetBundle::LoadFromFileAsync(data.Write("w", Text::AsText(PackBundle("wall.ab", kWall).bytes)));
  ASSERT_TRUE(RunUntil([&] { return missing->isDone() && paint->isDone() && wall->isDone(); }));
  EXPECT_FALSE(missing->bundle());
  EXPECT_THAT(log.Errors(), HasSubstr("missing.ab"));
  ASSERT_TRUE(paint->bundle());

  const auto load = wall->bundle()->LoadAllAssetsAsync();
  // Even with the bundle open, the request is not done at once, so callers have to wait for it.
  EXPECT_FALSE(load->isDone());
  ASSERT_TRUE(RunUntil([&] { return load->isDone(); }));
  EXPECT_EQ(Cast<Material>(load->mainAsset())->mainTexture(), paint->bundle()->LoadAsset<Texture2D>("red"));
}

TEST_F(BundlesOnThreads, LoadsCanBeOvertakenOrCutShort) {
  SourceFiles files;
  for (const char* path : {"a.png", "b.png", "c.png"}) files.emplace_back(path, PlainPng(9, 9, 9, 1024));
  const Bytes packed = PackBundle("big.ab", files).bytes;

  const auto bundle = AssetBundle::LoadFromMemory(packed);
  const auto load = bundle->LoadAllAssetsAsync();
  // A direct load overtakes the request that is under way, and the request then has to return the
  // same object, not a second texture.
  const auto early = bundle->LoadAsset<Texture2D>("b");
  ASSERT_TRUE(RunUntil([&] { return load->isDone(); }));
  EXPECT_EQ(load->allAssets().at(1), early);

  const auto unloaded = AssetBundle::LoadFromMemory(packed);
  const auto failed = unloaded->LoadAllAssetsAsync();
  // A request whose bundle is unloaded still reports that it is done, with no asset, so whoever
  // polls it does not wait forever.
  unloaded->Unload(true);
  ASSERT_TRUE(RunUntil([&] { return failed->isDone(); }));
  EXPECT_FALSE(failed->mainAsset());

  AssetBundle::LoadFromMemory(packed)->LoadAllAssetsAsync();  // still under way at shutdown
}

/// A frame at the usual rate uploads one large texture. Where frames are slow, as a software renderer makes them, a
/// share of each is spent on loading, and more comes in one frame.
TEST_F(BundlesOnThreads, AFrameUploadsOneLargeTextureAndASlowFrameMore) {
  const std::string png = PlainPng(9, 9, 9, 1024);
  const auto framesFor = [&](double frameSeconds) {
    const auto store = AssetStore::Open(
        BundleFile::Read(PackBundle("big.ab", {{"a.png", png}, {"b.png", png}, {"c.png", png}}).bytes));
    for (const std::string& path : store->paths()) {
      // Prepare gives null until the data is ready. Waiting for all three files first leaves only
      // the uploads to be counted below.
      EXPECT_TRUE(RunUntil([&] { return store->Prepare(path) != nullptr; }));
    }
    Preload preload(store, store->paths());
    // Starts at 1 because the call that finishes returns true and skips the increment: with one
    // texture a frame, Advance gives false, false, true, which makes 3.
    int frames = 1;
    for (FrameBudget budget(frameSeconds); !preload.Advance(budget); budget = FrameBudget(frameSeconds)) ++frames;
    return frames;
  };
  EXPECT_GE(framesFor(1. / 60), 3);
  EXPECT_LT(framesFor(0.25), 3);
}

TEST(BundleLooks, AShaderAMaterialAndAnImageDrawTheRightWayUp) {
  TestStage stage;
  // The first row is the lower one, so red has to appear at y -0.5 and blue at 0.5.
  const Bitmap redUnderBlue{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
  const std::string png(Text::AsText(redUnderBlue.EncodePng()));
  const auto bundle = OpenBundle(
      "flag.ab",
      {{"flag.png", png},
       {"flag.png.import.json", R"({"filterMode": "Point"})"},
       {"own.shader", R"({"base": "unlit_texture.shader", "names": ["Game/Own"]})"},
       {"dot.png", PlainPng(1, 1, 1)},
       {"sky.cubemap.json", R"({"faces": ["dot.png", "dot.png", "dot.png", "dot.png", "dot.png", "dot.png"]})"},
       {"flag.material.json", R"({"shader": "@own.shader", "queue": 2100, "tags": {"RenderType": "Flag"},
                                  "values": {"_Color": "#ffff80", "_MainTex": {"texture": "@flag.png"}}})"}});
  // Both flag.png and flag.material.json carry the bundle's name, and the material has to come
  // first.
  const auto material = Cast<Material>(bundle->LoadAllAssets().at(0));
  EXPECT_EQ(material->shader(), Shader::Find("Game/Own"));
  EXPECT_EQ(material->renderQueue(), 2100);
  EXPECT_EQ(material->GetTag("RenderType"), "Flag");
  EXPECT_EQ(bundle->LoadAsset<Cubemap>("sky")->width(), 2);

  stage.AddSquare(material);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, -0.5f, 0}), Color::red));
  // The tint #ffff80 halves blue and leaves red as it is.
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0.5f, 0}), {0, 0, 0.5f}));
  // Encoding the loaded texture gives the source bytes again, so its rows are not left upside down
  // by the upload.
  EXPECT_EQ(Text::AsText(ImageFiles::EncodePng(*bundle->LoadAsset<Texture2D>("flag"))), png);
}

TEST_F(Bundles, APhotoDecodesFromBytes) {
  const std::string photo = ReadWholeFile("/usr/share/assimp/models/OBJ/SpiderTex.jpg");
  if (photo.empty()) GTEST_SKIP() << "the package assimp-testmodels is not installed";
  const auto texture = ImageFiles::Decode(Bytes(photo.begin(), photo.end()));
  EXPECT_EQ(texture->width(), 249);
  EXPECT_EQ(texture->height(), 250);
  EXPECT_EQ(texture->GetPixel(100, 100).a, 1);

  // Here a cut image gives null and a logged error, where Bitmap::Decode below throws.
  EXPECT_FALSE(ImageFiles::Decode(Bytes(photo.begin(), photo.begin() + 100)));
  EXPECT_THAT(log.Errors(), HasSubstr("100 bytes cannot be decoded"));
}

TEST(ImageFiles, APictureThatFailsOnAWorkerLeavesNoErrorStateBehind) {
  const std::string cut = PlainPng(255, 0, 0).substr(0, 40);      // the header, and part of the pixels
  EXPECT_THROW(Bitmap::Decode(Text::AsBytes(cut)), FormatError);  // the codecs start, and this thread keeps its error
  // Counted only after this thread's own failure, so that what SDL allocates once for the codecs
  // and for this thread is already included. Memory left behind by any of the three workers would
  // then raise the number.
  const int before = SDL_GetNumAllocations();
  for (int worker = 0; worker < 3; ++worker) {
    std::thread([&] { EXPECT_THROW(Bitmap::Decode(Text::AsBytes(cut)), FormatError); }).join();
  }
  EXPECT_EQ(SDL_GetNumAllocations(), before) << "what SDL keeps for a thread outlives a thread that is not its own";
}

TEST_F(Bundles, BuiltInResourcesLoadByNameAndType) {
  auto noise = Resources::Load<Texture>("Sources/Dissvloe");
  ASSERT_TRUE(noise);
  EXPECT_EQ(Resources::Load("Sources/Dissvloe"), noise);
  EXPECT_FALSE(Resources::Load<Material>("Sources/Dissvloe"));
  // A name has to match in full, and neither this nor a wrong type logs an error.
  EXPECT_FALSE(Resources::Load("Sources/Diss"));
  EXPECT_FALSE(Resources::Load("../content/Sources/Dissvloe"));

  const Weak<Texture> watched = noise;
  // The exchange empties the variable, and the temporary that holds the texture ends with the
  // statement, so no Ref is left when the weak one is tested.
  Resources::Unload(*std::exchange(noise, nullptr));
  EXPECT_FALSE(watched);
  EXPECT_EQ(log.Errors(), "");
}

}  // namespace
}  // namespace Engine
