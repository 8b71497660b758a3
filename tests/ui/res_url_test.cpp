/*
 * Covers the records that address and describe a UI resource. An address joins folder, name and
 * extension into a cached url, a sprite record works out its coordinates from the sprite it holds,
 * and a bundle configuration lists and searches sprites by name. For the first two, most checks
 * read a value, change what it came from and read again, which shows that the stored result is
 * renewed.
 */
#include "ui/framework/core/res/res_url.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_engine.h"
#include "ui/framework/core/res/bundle_cfg.h"
#include "ui/framework/core/res/res_data.h"

namespace {

using namespace UI::UIRes;

TEST(ResUrl, TheJoinedUrlFollowsEveryChange) {
  ResUrl url("ui/common", "btn_ok", "png");
  EXPECT_EQ(*url.resUrl(), "ui/common/btn_ok.png");
  // The url has just been read and is cached, so the setter has to drop it or the old ".png" would
  // come back.
  url.set_resExt("jpg");
  EXPECT_EQ(*url.resUrl(), "ui/common/btn_ok.jpg");
  url.set_bundleUrl("ui/main");
  url.set_resName("close");
  EXPECT_EQ(url.ToString(), "ui/main/close.jpg");

  // A copy keeps its own cache.
  ResUrl copy = url;
  copy.set_resName("open");
  EXPECT_EQ(*url.resUrl(), "ui/main/close.jpg");
  EXPECT_EQ(*copy.resUrl(), "ui/main/open.jpg");

  // One empty part is enough to leave the address without a url; no partly joined text is
  // returned.
  for (const ResUrl& empty : {ResUrl("", "a", "png"), ResUrl("ui", "", "png"), ResUrl("ui", "a", ""), ResUrl()}) {
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.resUrl(), std::nullopt);
  }
  // The url was valid and cached a moment ago, and emptying a part must take that away too.
  url.set_resName("");
  EXPECT_EQ(url.resUrl(), std::nullopt);
}

TEST(ResUrl, EqualWhenAllThreePartsAre) {
  const ResUrl png("ui/common", "btn_ok", "png");
  EXPECT_EQ(png, ResUrl("ui/common", "btn_ok", "png"));
  // Equal addresses must hash alike, or a hashed container would miss an entry it holds.
  EXPECT_EQ(std::hash<ResUrl>()(png), std::hash<ResUrl>()(ResUrl("ui/common", "btn_ok", "png")));
  EXPECT_FALSE(png == ResUrl("ui/common", "btn_ok", "jpg"));
  // Upper and lower case make different addresses.
  EXPECT_FALSE(png == ResUrl("ui/Common", "btn_ok", "png"));
  EXPECT_FALSE(ResUrl("ui/a", "b", "png") == ResUrl("ui", "a/b", "png")) << "the parts count, not the joined text";
  EXPECT_EQ(ResUrl::Empty(), ResUrl::Empty());
}

struct SpriteRecord : testing::Test, TestEngine {
  static Ref<Engine::Sprite> Picture(const Ref<Engine::Texture2D>& texture, const Rect& rect) {
    // The pivot is given as a fraction of the rectangle, here its centre.
    return New<Engine::Sprite>(*texture, rect, Vector2(0.5f, 0.5f));
  }
  const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(64, 64);
};

TEST_F(SpriteRecord, ItsCoordinatesAreKeptUntilItGetsAnotherSprite) {
  const auto record = New<SpriteData>();
  EXPECT_EQ(record->uvOuter(), Vector4::zero);
  EXPECT_EQ(record->rectWidth(), 0.f);

  record->SetResObj(Picture(texture, Rect(0, 0, 32, 16)), false);
  // Edges as fractions of the 64 pixel texture: 32 / 64 = 0.5 and 16 / 64 = 0.25.
  EXPECT_EQ(record->uvOuter(), Vector4(0, 0, 0.5f, 0.25f));
  // In pixels, not as a fraction: half of the 32 pixel width.
  EXPECT_EQ(record->pivotX(), 16.f);
  // The coordinates were read for the first sprite, so this must discard them. The new ones run
  // from 32 / 64 to 64 / 64.
  record->SetResObj(Picture(texture, Rect(32, 32, 32, 32)), false);
  EXPECT_EQ(record->uvOuter(), Vector4(0.5f, 0.5f, 1, 1));

  // From an atlas, the record takes the sprite of its own name.
  const auto atlas = New<Engine::SpriteAtlas>();
  const Ref<Engine::Sprite> mine = Picture(texture, Rect(0, 32, 16, 16));
  mine->set_name("mine");
  atlas->Add(*mine);
  const auto named = New<SpriteData>();
  // Set before the atlas is handed over, because the name decides which sprite is taken from it.
  named->name = "mine";
  named->SetResObj(atlas, true);
  EXPECT_EQ(named->GetResObj(), mine);
  EXPECT_EQ(named->rectHeight(), 16.f);

  // A destroyed atlas reads as none.
  atlas->DestroyNow();
  EXPECT_EQ(named->spriteAtlas(), nullptr);
}

TEST(BundleCfg, SpritesByNameAndBySearch) {
  const auto atlas = New<BundleCfg>();
  // The last sprite has no name and is left out of the lists.
  for (const char* name : {"btn_close", "Btn_Open", "icon_close_big", ""}) {
    const auto sprite = New<SpriteInfo>();
    sprite->name = name;
    atlas->sprites->Add(sprite);
  }
  using Names = std::vector<std::string>;
  EXPECT_EQ(atlas->GetListOfSpriteNames(), (Names{"btn_close", "Btn_Open", "icon_close_big"}));
  EXPECT_EQ(atlas->GetListOfSprites(""), atlas->GetListOfSpriteNames());
  EXPECT_EQ(atlas->GetListOfSprites("btn_open"), (Names{"Btn_Open"}));
  // The search is split at blanks and ignores case. Each word must occur, in whatever order, so
  // "icon_close_big" drops out for want of "btn"; the doubled blank does no harm.
  EXPECT_EQ(atlas->GetListOfSprites("CLOSE  btn"), (Names{"btn_close"}));
  EXPECT_EQ(atlas->GetListOfSprites("close"), (Names{"btn_close", "icon_close_big"}));
  EXPECT_EQ(atlas->GetSpriteInfoByName("Btn_Open")->name, "Btn_Open");
  // Looking up a single sprite, unlike searching, does respect case.
  EXPECT_EQ(atlas->GetSpriteInfoByName("btn_open"), nullptr);

  atlas->atlasName = "common";
  atlas->atlasPadding = 2;
  atlas->alphaTextureName = "alpha";
  const Ref<BundleCfg> copy = atlas->Clone();
  EXPECT_EQ(copy->atlasPadding, 2);
  EXPECT_EQ(copy->alphaTextureName, "") << "only the packing settings are copied";
  // The copy starts with an empty sprite list of its own.
  EXPECT_EQ(copy->sprites->Count(), 0);
  EXPECT_EQ(copy->childrenNames, atlas->childrenNames);

  // Puts the first sprite in a second time; building the dictionary refuses the repeated name.
  atlas->sprites->Add((*atlas->sprites)[0]);
  EXPECT_THROW(atlas->InitDic(), FormatError);
}

}  // namespace
