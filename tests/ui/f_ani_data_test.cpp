/*
 * Checks frame animations from their three origins: a sprite sheet whose name carries its grid, an
 * asset found by URL, and the JSON text of an asset. Lookups go through the static hooks
 * findSprite and findAsset, which the first fixture binds to maps and a later test clears so that
 * the UI managers must supply them. What is found is kept by id behind static calls, so the tests
 * use different URLs. The rest follows the data into frames, points, meshes and copies.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "base/error.h"
#include "engine/assets/text_asset.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using UI::UControl::FAnimation::FAniCtrl;
using UI::UControl::FAnimation::FAniData;
using UI::UControl::FAnimation::FAniFrameData;
using UI::UControl::FAnimation::FAniFramePointData;

/// Stands in for the UI's resources: sprites and animation assets by URL, which a test "loads".
struct Resources : Object {
  // The hooks are static, so the fixture made last is the one whose maps answer.
  Resources() {
    FAniData::findSprite = {this, &Resources::Sprite};
    FAniData::findAsset = {this, &Resources::Asset};
  }
  // A URL missing from the map reads as still loading, which is null and not an error. Asking
  // contains first keeps operator[] from adding an empty entry.
  Ref<Engine::Sprite> Sprite(const std::string& url) { return sprites.contains(url) ? sprites[url] : nullptr; }
  Ref<FAniData> Asset(const std::string& url) { return assets.contains(url) ? assets[url] : nullptr; }

  std::map<std::string, Ref<Engine::Sprite>> sprites;
  std::map<std::string, Ref<FAniData>> assets;
};

class FrameAnimations : public testing::Test, public TestEngine {
 protected:
  /// The sheet in the upper half of a texture.
  Ref<Engine::Sprite> UpperHalf() { return New<Engine::Sprite>(*texture, Rect(0, 32, 64, 32), Vector2(0.5f, 0.5f)); }

  /// Lower left and upper right texture coordinates of a frame's quad.
  static std::pair<Vector2, Vector2> UvCorners(const FAniFrameData& frame) {
    // Points run lower left, upper left, upper right, lower right, so 0 and 2 are opposite
    // corners.
    return {frame.GetPointData(0)->uv(), frame.GetPointData(2)->uv()};
  }

  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(64, 64);
  const Ref<Resources> resources = New<Resources>();
};

TEST_F(FrameAnimations, ASheetIsBuiltOverItsLoadedSpriteFromTheTopLeftAndCached) {
  // The numbers in the name are columns, rows and milliseconds a frame: 4 x 2 cells give 8 frames
  // of 0.08 s.
  const std::string skin = "ui/effects/fire.4.2.80.png";
  EXPECT_EQ(FAniData::TryGetFAniData(skin, true), nullptr) << "its sprite is still loading";
  // A failed attempt must leave no entry behind, or the sheet could not be built once its sprite
  // arrives.
  EXPECT_EQ(FAniData::GetAniData("ui/effects/fire.4.2.80.asset"), nullptr) << "and nothing was kept";

  resources->sprites[skin] = UpperHalf();
  const Ref<FAniData> fire = FAniData::TryGetFAniData(skin, true);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->id(), "ui/effects/fire.4.2.80.asset");
  EXPECT_EQ(fire->spriteUrl(), skin) << "so that its control gets the sheet's texture";
  EXPECT_EQ(fire->GetTexture(), texture);
  // Width and height are the grid's 4 and 2, not a size in pixels.
  EXPECT_EQ(std::tuple(fire->aniType(), fire->width(), fire->height(), fire->frameNum()), std::tuple(2, 4.f, 2.f, 8));
  EXPECT_FLOAT_EQ(fire->GetFrameData(3)->duration(), 0.08f);
  // The sprite covers v from 0.5 to 1, so each cell is 0.25 by 0.25. Rows count from the top,
  // which puts frame 0 at v 0.75. Frame 5 is column 5 % 4 = 1 of row 5 / 4 = 1, so it starts at
  // (0.25, 0.5).
  EXPECT_EQ(UvCorners(*fire->GetFrameData(0)), std::pair(Vector2(0, 0.75f), Vector2(0.25f, 1)));
  EXPECT_EQ(UvCorners(*fire->GetFrameData(5)), std::pair(Vector2(0.25f, 0.5f), Vector2(0.5f, 0.75f)));
  EXPECT_EQ(fire->GetFrameData(5)->GetPointData(1)->pos(), Engine::Vector3(0, 1, 0));
  // An index one past the last frame gives null instead of failing.
  EXPECT_EQ(fire->GetFrameData(8), nullptr);
  EXPECT_EQ(fire->GetFrameData(7)->aniData(), fire);
  // The second request returns the same object, not an equal one.
  EXPECT_EQ(FAniData::TryGetFAniData(skin, true), fire);
}

TEST_F(FrameAnimations, OnlyNamesOfTheGrammarWithASensibleGridAreBuilt) {
  // In turn: a number too few, no columns, no rows, a grid of 10^10 cells, a number beyond 32
  // bits, and text after the ending.
  for (const char* skin : {"x.4.2.png", "x.0.2.80.png", "x.4.0.80.png", "x.100000.100000.80.png",
                           "x.99999999999.1.80.png", "x.4.2.80.png.bak"}) {
    // The sprite is there each time, so only the name can be the reason for the refusal.
    resources->sprites[skin] = UpperHalf();
    EXPECT_EQ(FAniData::TryGetFAniData(skin, true), nullptr) << skin;
  }
  // With the sprite loaded and the name valid, the flag alone stops the build.
  resources->sprites["x.4.2.80.png"] = UpperHalf();
  EXPECT_EQ(FAniData::TryGetFAniData("x.4.2.80.png", false), nullptr) << "building was not asked for";
  EXPECT_EQ(FAniData::TryGetFAniData("", true), nullptr);
}

// The name is read once from its end, so a name of many dots costs no more than its length.
TEST(FrameAnimationSheets, TheNameGivesTheGridAfterABaseNameAndNothingElseReads) {
  const Engine::Vector4 whole(0.f, 0.f, 1.f, 1.f);
  struct Case {
    std::string skin;
    int frames;  // 0: not a sheet
  };
  // The base name may hold dots or be a single dot, but not be empty, so ".4.2.80.png" is no
  // sheet. Leading zeros are read, 007 as 7. The ending is matched by case, and only ASCII digits
  // count, so the digit eight of another script is refused.
  const Case cases[] = {
      {"fire.4.2.80.png", 8},
      {"ui/fx/a.b.3.1.5.png", 3},
      {"..1.1.1.png", 1},
      {"x.007.1.1.png", 7},
      {".4.2.80.png", 0},
      {"x.4.2.png", 0},
      {"x.4..2.80.png", 0},
      {"x.4.2.80.PNG", 0},
      {"x.4.2.80png", 0},
      {"x.4.2.8a.png", 0},
      {"x.4.2.\u0668.png", 0},
      {"x.4.2.80.png.png", 0},
      {std::string(400000, '.'), 0},
      {std::string(400000, '.') + "1.1.1.png", 1},
      {"x" + std::string(400000, '.') + ".png", 0},
  };
  const auto started = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    const Ref<FAniData> sheet = FAniData::TryParseFAniDataByPngUiSkin(c.skin, whole);
    // No sheet counts as 0 frames; the cut keeps the message short for names of 400,000
    // characters.
    EXPECT_EQ(sheet ? sheet->frameNum() : 0, c.frames) << c.skin.substr(0, 40);
  }
  // The bound is generous for one pass over the name, yet work growing with the square of 400,000
  // dots, 1.6 x 10^11 steps, would overrun it.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(FrameAnimations, AnAssetIsFoundUnderItsAssetIdAndOnlyATrailingPngIsRewritten) {
  EXPECT_EQ(FAniData::IdOf("ui/apng/run.png"), "ui/apng/run.asset");
  EXPECT_EQ(FAniData::IdOf("ui/run.png/frames"), "ui/run.png/frames");

  const Ref<FAniData> run = New<FAniData>();
  // This id does not last: data found through a URL takes the asset id of that URL, under which it
  // is then kept.
  run->set_id("authored");
  run->set_spriteUrl("ui/hero/atlas.png");
  for (int i = 0; i < 3; ++i) {
    const Ref<FAniFrameData> frame = New<FAniFrameData>();
    frame->set_frameIndex(i);
    frame->set_imageName(fmt::format("run{}.png", i));
    // The arguments are position, texture coordinates and pivot offset, two numbers each. One
    // point is enough for a frame built in code.
    frame->set_points({New<FAniFramePointData>(0, 0, 0.1f * i, 0, -8, -8)});
    run->AddFrameData(frame);
  }
  resources->assets["ui/apng/run.asset"] = run;
  // The false forbids building a sheet from the name, not finding an asset.
  EXPECT_EQ(FAniData::TryGetFAniData("ui/apng/run.png", false), run);
  EXPECT_EQ(run->id(), "ui/apng/run.asset");
  EXPECT_EQ(FAniData::GetAniData("ui/apng/run.asset"), run);
  std::string bundle, name, ext;
  // The bundle is the directory of the animation's sprite, "ui/hero" from "ui/hero/atlas.png";
  // name and extension come from the frame's own image name.
  ASSERT_TRUE(run->GetFrameData(2)->ImageResName(bundle, name, ext));
  EXPECT_EQ(std::tuple(bundle, name, ext), std::tuple("ui/hero", "run2", "png"));
  EXPECT_EQ(run->GetFrameData(2)->aniType(), 0);
  EXPECT_EQ(run->GetFrameData(1)->pointPOffs(), std::vector<Vector2>{Vector2(-8, -8)});

  const Ref<FAniData> other = New<FAniData>();
  other->set_id("ui/apng/run.asset");
  FAniData::AddAniData(other);
  EXPECT_EQ(FAniData::GetAniData("ui/apng/run.asset"), run) << "the first of an id stays";
}

TEST_F(FrameAnimations, ACopyHasItsOwnFramesAndKeepsItsPivot) {
  resources->sprites["a.2.1.50.png"] = UpperHalf();
  const Ref<FAniData> source = FAniData::TryGetFAniData("a.2.1.50.png", true);
  const Ref<FAniData> target = New<FAniData>();
  // Set before the copy, so that a copy which touched the pivot would show.
  target->set_pivot({0, 1});
  source->CopyTo(*target);
  EXPECT_EQ(target->pivot(), Vector2(0, 1));
  EXPECT_EQ(target->frameNum(), 2);
  // Each frame refers back to its animation, so a frame shared by both could name only one of them
  // as its owner.
  EXPECT_NE(target->GetFrameData(0), source->GetFrameData(0));
  EXPECT_EQ(target->GetFrameData(0)->aniData(), target);
  EXPECT_EQ(target->GetFrameData(1)->GetPointData(2)->uv(), source->GetFrameData(1)->GetPointData(2)->uv());
  EXPECT_EQ(target->spriteUrl(), "a.2.1.50.png");
}

TEST_F(FrameAnimations, AFrameOfTwoQuadsFillsTheRectangle) {
  const Ref<FAniFrameData> frame = New<FAniFrameData>();
  std::vector<Ref<FAniFramePointData>> points;
  for (int quad = 0; quad < 2; ++quad) {
    for (const auto& [x, y] : {std::pair(0.f, 0.f), std::pair(0.f, 1.f), std::pair(1.f, 1.f), std::pair(1.f, 0.f)}) {
      // Each quad is half as wide as the frame: the second runs from x 0.5 to 1, while the texture
      // coordinates of both span 0 to 1.
      points.push_back(New<FAniFramePointData>(x * 0.5f + quad * 0.5f, y, x, y, 0, 0));
    }
  }
  frame->set_points(points);
  const Ref<Engine::Node> node = New<Engine::Node>("Ani");
  const Ref<Engine::Graphic> control = node->AddComponent<Engine::Graphic>();
  control->set_color({1, 0, 0, 0.5f});
  const Ref<Engine::VertexBuilder> mesh = New<Engine::VertexBuilder>();
  // The rectangle is given as left, bottom, right, top, and the points are fractions of it. Vertex
  // 4 at (0.5, 0) lands at x 10 + 0.5 x 100 = 60, and vertex 6 at (1, 1) on the corner (110, 70).
  frame->OnPopulateMesh(*control, *mesh, {10, 20, 110, 70});
  EXPECT_EQ(mesh->indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  EXPECT_EQ(mesh->GetVertex(6).position, Engine::Vector3(110, 70, 0));
  EXPECT_EQ(mesh->GetVertex(4).position, Engine::Vector3(60, 20, 0));
  EXPECT_EQ(mesh->GetVertex(0).color, Engine::Color32(255, 0, 0, 128));
  New<FAniFrameData>()->OnPopulateMesh(*control, *mesh, {0, 0, 1, 1});
  EXPECT_EQ(mesh->vertexCount(), 8) << "a frame without points adds nothing";
}

}  // namespace

namespace {

/// Holds one animation asset, as a loaded UI bundle would.
struct AssetResources : UI::UIRes::UIResMgr {
  using UIResMgr::GetResObj;
  // Declaring this one hides the base's other functions of the same name, which is why the using
  // declaration is needed.
  Ref<Object> GetResObj(const std::string& url) override { return url == "ui/wired/run.asset" ? run : nullptr; }
  const Ref<FAniData> run = New<FAniData>();
};

TEST(FrameAnimationResources, TheUiManagersSupplySheetsAndAssets) {
  TestEngine engine;
  // With both hooks cleared, an answer below can come only from what the managers bind.
  FAniData::findSprite = nullptr;
  FAniData::findAsset = nullptr;
  const Ref<AssetResources> resources = New<AssetResources>();
  // The asset found further down belongs to this manager, so it has to be in place before the
  // lookups.
  IU::resMgr = resources;
  IU::InstMgrs();

  const std::string skin = "ui/wired/spark.2.2.40.png";
  EXPECT_EQ(FAniData::TryGetFAniData(skin, true), nullptr) << "its sprite is still loading";
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(64, 64);
  // This plays the part of the loader: the sprite goes into the record of the URL, where the next
  // lookup finds it.
  IU::resMgr->GetResData(skin)->SetResObj(New<Engine::Sprite>(*texture, Rect(0, 0, 64, 64), Vector2::zero), false);
  const Ref<FAniData> spark = FAniData::TryGetFAniData(skin, true);
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->frameNum(), 4);
  EXPECT_EQ(spark->GetTexture(), texture);

  EXPECT_EQ(FAniData::TryGetFAniData("ui/wired/run.png", false), resources->run);

  // A frame's own image is in the bundle of the animation's sprite, under the name before its last ".".
  resources->run->set_spriteUrl("ui/wired/atlas.png");
  const Ref<FAniFrameData> frame = New<FAniFrameData>();
  frame->set_imageName("run.01.png");
  resources->run->AddFrameData(frame);
  const Ref<FAniCtrl> player = New<FAniCtrl>();
  // The image asked for is that of the current frame, so the player needs its data and then an
  // index first.
  player->set_fAniData(resources->run);
  player->set_frameIndex(0);
  const Ref<UI::UIRes::ResData> image = player->GetCurSpriteData();
  ASSERT_TRUE(image);
  EXPECT_EQ(std::tuple(image->name, image->extention), std::tuple("run.01", "png"));
  EXPECT_EQ(image->bundle(), resources->run->spriteData()->bundle());
  // The frame keeps the record that its image name was resolved to.
  EXPECT_EQ(frame->spriteData(), image);
  // The manager is static and would otherwise outlast this test's engine.
  IU::resMgr = nullptr;
}

}  // namespace

namespace {

// The two frames show the two forms a frame may take, a quad of four points or a rectangle of the
// texture. No index is written down; a frame's place in the list gives it.
constexpr std::string_view kEmber = R"({"spriteUrl": "ui/wired/ember.png", "width": 48, "height": 32, "pivot": [0.5, 0],
  "aniType": 1, "frames": [
    {"duration": 0.1, "points": [[0, 0, 0, 0, -24, 0], [0, 1, 0, 1, -24, 32], [1, 1, 0.5, 1, 24, 32],
                                 [1, 0, 0.5, 0, 24, 0]]},
    {"duration": 0.25, "useUvRect": true, "uvRect": [0.5, 0, 0.5, 1], "imageName": "ember.02.png"}]})";

TEST(FrameAnimationAssets, TheJsonFormGivesFramesInOrderAndRefusesWhatItDoesNotKnow) {
  TestEngine engine;
  const Ref<FAniData> ember = FAniData::FromJson(kEmber);
  EXPECT_EQ(std::tuple(ember->spriteUrl(), ember->width(), ember->height(), ember->aniType(), ember->frameNum()),
            std::tuple("ui/wired/ember.png", 48.f, 32.f, 1, 2));
  EXPECT_EQ(ember->pivot(), Vector2(0.5f, 0.f));
  const Ref<FAniFrameData> first = ember->GetFrameData(0), second = ember->GetFrameData(1);
  EXPECT_EQ(std::tuple(first->frameIndex(), first->duration(), first->pointNum(), first->aniData()),
            std::tuple(0, 0.1f, 4, ember));
  EXPECT_EQ(std::pair(first->GetPointData(0)->uv(), first->GetPointData(2)->uv()),
            std::pair(Vector2(0, 0), Vector2(0.5f, 1)));
  EXPECT_EQ(first->GetPointData(2)->pivotOff(), Vector2(24, 32));
  EXPECT_EQ(std::tuple(second->frameIndex(), second->duration(), second->useUvRect(), second->imageName()),
            std::tuple(1, 0.25f, true, "ember.02.png"));
  EXPECT_EQ(second->uvRect(), Rect(0.5f, 0, 0.5f, 1));

  // In turn: no JSON, an unknown key beside an empty list, an empty list alone, a number written
  // as a string, a single point, which makes no quad, and a duration of 0.
  for (const std::string_view bad : {
           std::string_view("not json"),
           std::string_view(R"({"spriteUrl": "a/b.png", "width": 1, "height": 1, "frames": [], "speed": 2})"),
           std::string_view(R"({"spriteUrl": "a/b.png", "width": 1, "height": 1, "frames": []})"),
           std::string_view(R"({"spriteUrl": "a/b.png", "width": "1", "height": 1, "frames": [{"duration": 1,
             "useUvRect": true, "uvRect": [0, 0, 1, 1]}]})"),
           std::string_view(R"({"spriteUrl": "a/b.png", "width": 1, "height": 1, "frames": [{"duration": 1,
             "points": [[0, 0, 0, 0, 0, 0]]}]})"),
           std::string_view(R"({"spriteUrl": "a/b.png", "width": 1, "height": 1, "frames": [{"duration": 0,
             "useUvRect": true, "uvRect": [0, 0, 1, 1]}]})"),
       }) {
    EXPECT_THROW(FAniData::FromJson(bad), FormatError) << bad;
  }
}

TEST(FrameAnimationAssets, AnAssetRecordTurnsItsBundlesTextIntoTheAnimationAndRefusesBadTextOnce) {
  TestEngine engine;
  IU::resMgr = New<UI::UIRes::UIResMgr>();
  IU::InstMgrs();
  const Ref<UI::UIRes::ResData> record = IU::resMgr->GetResData("ui/wired/ember.asset");
  ASSERT_TRUE(record);
  // The record is given plain text and hands out the animation made from it, as the cast below
  // shows.
  record->SetResObj(New<Engine::TextAsset>(Bytes(kEmber.begin(), kEmber.end())), false);
  const Ref<FAniData> ember = Cast<FAniData>(record->GetResObj());
  ASSERT_TRUE(ember);
  EXPECT_EQ(ember->frameNum(), 2);
  // Through the animations' own way in: the skin's ".png" names the ".asset" record.
  EXPECT_EQ(FAniData::TryGetFAniData("ui/wired/ember.png", false), nullptr) << "nothing loaded it into its bundle";

  const Ref<UI::UIRes::ResData> broken = IU::resMgr->GetResData("ui/wired/broken.asset");
  const std::string_view text = R"({"frames": 3})";
  const Ref<Engine::TextAsset> bad = New<Engine::TextAsset>(Bytes(text.begin(), text.end()));
  broken->SetResObj(bad, false);
  // The same bad text is set a second time to show that it is reported once, not at each attempt.
  broken->SetResObj(bad, false);
  EXPECT_EQ(broken->GetResObj(), nullptr);
  EXPECT_EQ(engine.log.Count("ui/wired/broken.asset"), 1) << engine.log.Errors();

  // Text nested deeply enough to endanger the stack is refused before it is parsed, as the engine's own files are.
  const Ref<UI::UIRes::ResData> deep = IU::resMgr->GetResData("ui/wired/deep.asset");
  const std::string nested = R"({"spriteUrl": "a/b.png", "width": 1, "height": 1, "pivot": )" +
                             std::string(100'000, '[') + std::string(100'000, ']') + "}";
  deep->SetResObj(New<Engine::TextAsset>(Bytes(nested.begin(), nested.end())), false);
  EXPECT_EQ(deep->GetResObj(), nullptr);
  EXPECT_EQ(engine.log.Count("ui/wired/deep.asset: an animation asset: it is nested too deeply"), 1)
      << engine.log.Errors();

  // Any other object stays what it is: the atlas description shares the ending.
  const Ref<UI::UIRes::ResData> other = IU::resMgr->GetResData("ui/wired/cfg.asset");
  // A texture is no text, so the record does not try to read an animation from it in spite of its
  // ".asset" name.
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(4, 4);
  other->SetResObj(texture, false);
  EXPECT_EQ(other->GetResObj(), texture);
  IU::resMgr = nullptr;
}

}  // namespace
