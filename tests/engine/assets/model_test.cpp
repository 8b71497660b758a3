/*
 * Packs glTF models into asset bundles, loads them back and judges them by drawn colours, node
 * poses and log messages. A tiny handwritten model serves the exact checks, since its picture and
 * motion can be worked out on paper, and its JSON is altered number by number to test refusal. A
 * folder of sample models widens the range where it is installed. The knight tests share a fixture
 * with camera, floor, sun and model; they compare screenshots, so a frame has to run before each
 * shot.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/internal/bundle_file.h"
#include "engine/render/lighting/light.h"
#include "engine/render/texture/texture_2d.h"
#include "support/pictures.h"
#include "support/test_bundles.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string FloatBytes(const std::vector<float>& numbers) {
  return {reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(float)};
}

/// A one-sided triangle that faces +z and points to +x, with a clip that lifts it along a spline and steps its turn.
SourceFiles Pennant() {
  // The accessors below address these bytes by offset: three positions end at 36, three texture
  // coordinates at 60, two key times at 68, six spline vectors at 140 and two quaternions at 172.
  // Adding or removing a float means changing the offsets and both byteLength values too.
  const std::string buffer = FloatBytes({0, -2, 0, 3, 0, 0, 0, 2, 0}) + FloatBytes({0, 1, 1, 0.5f, 0, 0}) +
                             FloatBytes({0, 1}) + FloatBytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0}) +
                             FloatBytes({0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f});
  // Rows are listed from the bottom up, so red comes first here although blue is the top row,
  // where glTF's v is 0.
  const Bitmap redUnderBlue{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
  // The model has to stay last, because NoIndexOrLengthIsTrusted edits files.back(). Its image is
  // addressed relative to its own folder, with %20 for the blank. Both nodes are called "a/b", so
  // only the node index tells which one the clip moves.
  return {{"art/cloth image.png", std::string(Text::AsText(redUnderBlue.EncodePng()))},
          {"models/data.bin", buffer},
          {"models/pennant.gltf", R"({
    "asset": {"version": "2.0"},
    "buffers": [{"uri": "data.bin", "byteLength": 172}],
    "bufferViews": [{"buffer": 0, "byteLength": 172}],
    "accessors": [
      {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC2"},
      {"bufferView": 0, "byteOffset": 60, "componentType": 5126, "count": 2, "type": "SCALAR"},
      {"bufferView": 0, "byteOffset": 68, "componentType": 5126, "count": 6, "type": "VEC3"},
      {"bufferView": 0, "byteOffset": 140, "componentType": 5126, "count": 2, "type": "VEC4"}],
    "images": [{"uri": "../art/cloth%20image.png"}],
    "textures": [{"source": 0}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "metallicFactor": 0}}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}],
    "nodes": [{"name": "a/b"}, {"name": "a/b", "mesh": 0}],
    "animations": [{"name": "wave",
      "samplers": [{"input": 2, "output": 3, "interpolation": "CUBICSPLINE"},
                   {"input": 2, "output": 4, "interpolation": "STEP"}],
      "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                   {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}]})"}};
}

TEST(Models, LookAsTheyDoInTheirOwnSpace) {
  TestStage stage;
  const auto bundle = OpenBundle("pennant.ab", Pennant());
  const auto pennant = bundle->LoadAsset<Node>("pennant")->Clone();
  // The model has to share the bundle's texture object rather than carry a second copy of it.
  EXPECT_EQ(pennant->GetComponentInChildren<Renderer>()->sharedMaterial()->mainTexture(),
            bundle->LoadAsset<Texture2D>("cloth image"));
  // glTF is right-handed and x is mirrored on loading, so the triangle reaches from x = 0 to -3
  // here. The point at -0.5 lies inside its outline, which makes black mean a culled back and not
  // a miss beside it.
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({-0.5f, 0, 0}), Color::black)) << "its back is not drawn";

  // From the front, glTF's +x is to the viewer's right, and the image's first row is on top.
  pennant->set_eulerAngles({0, 180, 0});
  stage.RunFrames();
  // Texture v is 0.5 - y / 4, so height 1 gives 0.25, the middle of the upper texel, and height -1
  // gives 0.75, the middle of the lower. The margins ask which colour dominates, not how bright it
  // is.
  const Color top = stage.ColorAt({0.4f, 1, 0}), bottom = stage.ColorAt({0.4f, -1, 0});
  EXPECT_GT(top.b, top.r + 0.2f);
  EXPECT_GT(bottom.r, bottom.b + 0.2f);
}

TEST(Models, ClipsFollowSplinesAndSteps) {
  TestEngine engine;
  const auto pennant = OpenBundle("pennant.ab", Pennant())->LoadAsset<Node>("pennant")->Clone();
  const Node& cloth = pennant->GetChild(1);
  pennant->GetComponent<ClipPlayer>()->Play("wave");
  engine.RunSeconds(0.25f);
  // With zero tangents the spline is 3t² - 2t³, at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of
  // the way to the second key (2, 4, 0), whose x is negated by the mirroring.
  EXPECT_EQ(cloth.localPosition(), Vector3(-2, 4, 0) * 0.15625f);
  // A STEP sampler holds its first key until the time of the second, so nothing has turned yet.
  EXPECT_EQ(cloth.localRotation(), Quaternion::identity);
  engine.RunSeconds(0.75f);
  // The second key is a quarter turn about y. Mirroring x reverses it to -90 degrees, which reads
  // as 270.
  EXPECT_NEAR(cloth.localEulerAngles().y, 270, 0.01f);
}

// Swaps one number of the JSON at a time. A variant may load with assets or be refused by a
// FormatError that names the model; an empty load or another kind of exception fails the test.
TEST(Models, NoIndexOrLengthIsTrusted) {
  TestEngine engine;
  const SourceFiles good = Pennant();
  const std::string& text = good.back().second;
  for (size_t at = 1; at < text.size(); ++at) {
    // A digit straight after a blank begins a JSON number. Digits in "TEXCOORD_0" or "2.0" follow
    // other characters and are passed over.
    if (!Text::IsDigit(text[at]) || text[at - 1] != ' ') continue;
    // A negative number, one beyond the end of every list in this model, the largest signed 32-bit
    // value and the largest unsigned 64-bit value.
    for (const char* number : {"-2", "7", "2147483647", "18446744073709551615"}) {
      SourceFiles files = good;
      // The whole number is replaced, up to the comma or brace behind it. Positions are taken from
      // the unchanged text, so they hold although each copy may change its length.
      files.back().second.replace(at, text.find_first_of(",}", at) - at, number);
      try {
        EXPECT_FALSE(OpenBundle("pennant.ab", files)->LoadAllAssets().empty());
      } catch (const FormatError& refused) {
        EXPECT_THAT(refused.what(), testing::HasSubstr("pennant.gltf"));
      }
    }
  }
}

TEST(Models, EveryFileOfAnOutsideCollectionLoadsOrFailsCleanly) {
  const fs::path collection = "/usr/share/assimp/models";
  if (!fs::exists(collection)) GTEST_SKIP() << "the package assimp-testmodels is not installed";
  TestStage stage;
  std::set<std::string> loaded, failed;
  for (const fs::path& file : fs::recursive_directory_iterator(collection)) {
    if (file.extension() != ".gltf" && file.extension() != ".glb") continue;
    // A model may refer to buffers and images beside it, so all regular files of its folder are
    // offered, while only the model is named in the list given to Write.
    std::map<std::string, Bytes> files;
    for (const fs::path& beside : fs::directory_iterator(file.parent_path())) {
      if (fs::is_regular_file(beside)) files[beside.filename()] = ReadFile(beside);
    }
    const auto bundle = AssetBundle::LoadFromMemory(BundleFile::Write("test.ab", {file.filename()}, files));
    const auto objects = bundle->LoadAllAssets();
    (objects.empty() ? failed : loaded).insert(file.lexically_relative(collection));
    // The bool compares as 0 or 1: a model that loaded leaves no such message, a refused one
    // leaves exactly one.
    EXPECT_EQ(stage.log.Count(file.filename().string() + " cannot be loaded"), objects.empty()) << file;
    // Emptied here so that the error check below sees only what playing and drawing report, and
    // the next file starts from zero.
    stage.log.Clear();

    if (!objects.empty()) {
      const auto model = Cast<Node>(objects.front())->Clone();
      if (const auto player = model->GetComponent<ClipPlayer>()) player->Play(player->states().at(0)->name());
      stage.RunFrames(2);
      EXPECT_EQ(stage.log.Errors(), "") << file;
      model->DestroyNow();
    }
    bundle->Unload(true);
  }
  fmt::print("{} loaded, {} refused\n", loaded.size(), failed.size());
  // Only these files are pinned to an outcome; others in the collection may land in either set.
  EXPECT_THAT(loaded, testing::IsSupersetOf({"glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb",
                                             "glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf",
                                             "glTF2/simple_skin/simple_skin.gltf"}));
  EXPECT_THAT(failed, testing::IsSupersetOf(
                          {"glTF2/IndexOutOfRange/IndexOutOfRange.gltf", "glTF2/RecursiveNodes/RecursiveNodes.gltf"}));
}

/// The knight on a white floor, seen from the front and lit from the viewer's left.
class KnightOnAFloor : public testing::Test {
 protected:
  // Side of the square picture in pixels. The stage and Shoot both use it, so a shot covers the
  // whole view.
  static constexpr int kSize = 384;

  void SetUp() override {
    // A skip here also skips the test's body, so no test meets the null knight.
    if (!Knight::IsPresent()) GTEST_SKIP() << Knight::kWhyAbsent;
    stage.camera->set_orthographic(false);
    stage.camera->set_fieldOfView(40);
    stage.camera->node().set_position({0, 3, 6});
    stage.camera->node().LookAt({0, 1, 0});
    stage.AddShape(PrimitiveType::Plane, stage.MakeMaterial(Color::white, "Diffuse"), {});
    // The light travels toward -x. The camera looks along -z, which puts +x, where the light comes
    // from, on the viewer's left.
    sun->node().set_forward({-1, -1.2f, -0.6f});
    sun->set_intensity(0.7f);
    knight = Knight::LoadTemplate()->Clone();
  }

  /// Also saved as <name>.png in the folder that WAYFARER_SCREENSHOTS names, if any.
  std::vector<Color32> Shoot(const std::string& name) {
    const auto shot = New<Texture2D>(kSize, kSize, TextureFormat::RGB24);
    // Reads what the last frame left behind, so a change shows only after the stage has run again.
    shot->ReadPixels({0, 0, kSize, kSize}, 0, 0);
    if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
      std::ofstream(fs::path(folder) / (name + ".png")) << Text::AsText(ImageFiles::EncodePng(*shot));
    }
    return shot->GetPixels32();
  }

  static int CountChanged(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    return Pictures::CountChanged(a, b);
  }

  Vector3 PlaceOf(std::string_view bone) { return knight->FindInTree(bone)->position(); }

  // Declared first, so it is built before the sun's node and destroyed after both references
  // below.
  TestStage stage{kSize};
  Ref<Light> sun = New<Node>("Sun")->AddComponent<Light>();
  Ref<Node> knight;
};

TEST_F(KnightOnAFloor, StandsTexturedWithAShadowThenRunsAndFadesToIdle) {
  const auto animator = knight->GetComponent<Animator>();
  stage.RunFrames();
  const auto standing = Shoot("knight_standing");
  EXPECT_GT(PlaceOf("hand.r").x, 0.2f) << "facing +z, his right hand is toward +x";
  EXPECT_GT(PlaceOf("toes.r").z, PlaceOf("foot.r").z);
  const auto isSkin = [](const Color32& pixel) { return pixel.r > pixel.b + 30 && pixel.g > pixel.b + 10; };
  // Pixel rows run from the bottom up, so the second half of the array is the upper half of the
  // picture.
  EXPECT_GT(std::ranges::count_if(std::span(standing).subspan(kSize * kSize / 2), isSkin), 500) << "his face";
  // A point at height h throws its shadow to x = -h / 1.2 and z = -h / 2. From 1.56 up the
  // knight's axis that is (-1.3, -0.78), close to the first sample; the second lies on the lit
  // side.
  EXPECT_LT(stage.ColorAt({-1.3f, 0, -0.8f}).r, stage.ColorAt({1.8f, 0, 1}).r - 0.2f) << "the shadow";

  animator->Play("Running_A");
  stage.RunFrames(6);
  const auto running = Shoot("knight_running");
  EXPECT_GT(CountChanged(standing, running), 5000);

  animator->CrossFade("Idle", 0.5f, 0.f);
  stage.RunFrames(6);
  const auto fading = Shoot("knight_fading");
  // Six frames into the fade there is still a next state; eight more complete it and Idle becomes
  // the current one.
  EXPECT_NE(animator->nextState().fullPathHash, 0);
  stage.RunFrames(8);
  EXPECT_EQ(animator->currentState().fullPathHash, Animator::StringToHash("Idle"));
  // Restarting Idle at 0 and running one frame reaches the same moment as the first shot, so the
  // two pictures can be compared.
  animator->Play("Idle", 0.f);
  stage.RunFrames();
  EXPECT_TRUE(Pictures::LookAlike(standing, Shoot("knight_idle")));
  // Taking the smaller count demands that the blend differs from both poses, not just from one.
  EXPECT_GT(std::min(CountChanged(fading, standing), CountChanged(fading, running)), 5000);
}

/// Pictures are compared with a tolerance for rounding, which must still tell a broken skeleton from a sound one.
TEST_F(KnightOnAFloor, LooksOtherwiseWithABrokenBone) {
  stage.RunFrames();
  const auto standing = Shoot("");
  // Left enabled, the animator would write its own pose over the broken bone.
  knight->GetComponent<Animator>()->set_enabled(false);
  // The scale replaces the node's own, while the turn is added to the rotation it has.
  struct Break {
    const char* bone;  ///< empty for the whole model
    Vector3 scale;
    Vector3 turn;
  };
  for (const Break& broken : {Break{"", {-1, 1, 1}, {}}, Break{"hand.r", Vector3::zero, {}},
                              Break{"upperarm.l", Vector3::one, {0, 0, 40}}, Break{"head", Vector3::one, {0, 25, 0}}}) {
    const Ref<Node> bone = *broken.bone ? knight->FindInTree(broken.bone) : knight;
    ASSERT_TRUE(bone) << broken.bone;
    Node& node = *bone;
    const Vector3 scale = node.localScale();
    const Quaternion rotation = node.localRotation();
    node.set_localScale(broken.scale);
    node.set_localRotation(rotation * Quaternion::Euler(broken.turn));
    stage.RunFrames();
    EXPECT_FALSE(Pictures::LookAlike(standing, Shoot(fmt::format("knight_broken_{}", broken.bone)))) << broken.bone;
    node.set_localScale(scale);
    node.set_localRotation(rotation);
    stage.RunFrames();
    // Shows that the break was fully undone, so the next one is judged alone, and that the
    // tolerance accepts an intact skeleton.
    EXPECT_TRUE(Pictures::LookAlike(standing, Shoot(""))) << broken.bone;
  }
}

}  // namespace
}  // namespace Engine
