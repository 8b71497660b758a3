/*
 * Builds a panel from a bundle that also holds its atlas and font, checks the sprite's measures,
 * then unloads the bundle under the living panel. A second test has a broken font and an
 * impossible sprite refused, one on packing and the other on loading.
 */
#include <gtest/gtest.h>

#include "engine/controls/text/label.h"
#include "support/test_bundles.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

TEST(ControlAssets, ATemplateUsesAnAtlasAndAFontOfItsBundle) {
  TestCanvas screen(Options::Display::None);
  const auto bundle = OpenBundle(
      "panel.ab", {{"sheet.png", PlainPng(0, 255, 0, 32)},
                   {"icons.atlas.json", R"({"texture": "@sheet.png", "sprites": {"all": {},
                       "coin": {"rect": [8, 16, 8, 16], "padding": [2, 0, 2, 0], "pixelsPerUnit": 50}}})"},
                   {"body.ttc", ReadWholeFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")},
                   {"panel.node.json", R"({"components": [{"class": "Image", "sprite": "@icons.atlas.json#coin"}],
                       "children": [{"components": [{"class": "Label", "font": "@body.ttc", "text": "金"}]}]})"}});
  const Ref<Node> panel = bundle->LoadAsset<Node>("panel")->Clone(screen.root);
  const Ref<Image> image = panel->GetComponent<Image>();
  EXPECT_EQ(image->sprite(), bundle->LoadAsset<SpriteAtlas>("icons")->GetSprite("coin"));
  // The sheet is 32 pixels wide and high, so the rect [8, 16, 8, 16] becomes a quarter and a half
  // in each pair.
  EXPECT_EQ(image->sprite()->outerUv(), Rect(0.25f, 0.5f, 0.25f, 0.5f));
  // Padding of 2 on either side widens the sprite from 8 to 12, and (6, 8) is the middle of 12 by
  // 16.
  EXPECT_EQ(image->sprite()->pivot(), Vector2(6, 8));
  image->rectTransform().Stretch();
  image->SetNativeSize();
  // At 50 pixels per unit the padded 12 by 16 comes out doubled, even though the rectangle was
  // stretched before.
  EXPECT_EQ(image->rectTransform().rect().size(), Vector2(24, 32));
  EXPECT_EQ(panel->GetComponentInChildren<Label>()->font()->name(), "body");

  screen.RunFrames();
  bundle->Unload(true);
  // A new character makes the label turn to its font after the bundle has gone; drawing must go on
  // without errors.
  panel->GetComponentInChildren<Label>()->set_text("银");
  screen.RunFrames();
  EXPECT_EQ(screen.log.Errors(), "");
}

TEST(ControlAssets, MalformedOnesAreRefused) {
  TestEngine engine;
  EXPECT_THROW(PackBundle("a.ab", {{"a.ttf", "no font"}}), FormatError);
  const auto bundle = OpenBundle(
      "a.ab", {{"a.png", PlainPng(0, 0, 0)}, {"a.png.import.json", R"({"sprite": {"rect": [1, 1, 2, 2]}})"}});
  EXPECT_FALSE(bundle->LoadAsset<Sprite>("a"));
  EXPECT_EQ(engine.log.Count("within its texture"), 1);
}

}  // namespace
}  // namespace Engine
