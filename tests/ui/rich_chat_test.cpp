#include <gtest/gtest.h>

#include "base/text/text.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/u_rich_text.h"

namespace {

using UI::UControl::TextImageCfgData;

/// Stands in for the widget and its drawer group: after each frame it shows every image quad as a coloured box, one
/// colour for each texture folder.
struct BoxOwner : Engine::Component, IRichTextOwner {
  void AddDrawerData(const std::string& flag, const Ref<UI::UIRes::SpriteData>&,
                     const std::array<Vector2, 4>& corners) override {
    quads.push_back({flag, corners});
    ++placed;
  }
  void ClearAllDrawerData() override { quads.clear(); }
  Vector3 GetSpriteDrawerDis() override { return {}; }
  void OnURichTextLink(const Ref<Engine::PointerEventData>&, const std::string& id, const std::string&) override {
    links += id + " ";
  }

  std::vector<std::pair<std::string, std::array<Vector2, 4>>> quads;
  std::string links;
  int placed = 0;
};

/// A frame-animated emoji whose frames are not there: all it can show is where it goes and that it keeps ticking.
struct Dance : TextImageAnimation {
  void DoUpdate() override {}
  Ref<UI::UIRes::SpriteData> GetCurSpriteData() override { return nullptr; }
};

class RichChat : public testing::Test, public TestCanvas {
 protected:
  RichChat() : TestCanvas(Engine::Options::Display::Offscreen, 320, 200) {
    TextImageCfgData::ClearAllTextImageCfgDatas();
    for (const auto& [id, folder, ani] :
         {std::tuple("smile", "ui/emoji/", ""), std::tuple("dance", "ui/emoji_ani/", "dance")}) {
      const auto image = New<TextImageCfgData>();
      image->id = id, image->textureUrl = folder, image->imgName = std::string(id) + ".png", image->aniName = ani;
      image->size = 22, image->width = 1;
      TextImageCfgData::AddTextImageCfgData(image);
    }
    SpriteTagInfo::aniMaker = [](const Ref<TextImageCfgData>&) -> Ref<TextImageAnimation> { return New<Dance>(); };
    IU::gUpdateMgr = timers;
    timers->StartUpdate();
    text->set_fontSize(20);
    text->set_mRichText(owner);
  }
  ~RichChat() override {
    IU::gUpdateMgr = nullptr;
    SpriteTagInfo::aniMaker = nullptr;
    TextImageCfgData::ClearAllTextImageCfgDatas();
  }

  /// Lays the text out, then puts a box on each image and draws.
  void Show() {
    RunFrames();
    for (const Ref<Engine::Node>& box : boxes) box->DestroyNow();
    boxes.clear();
    for (const auto& [flag, corners] : owner->quads) {
      const Color color = flag == "ui/emoji/" ? Color::yellow : flag == "ui/emoji_ani/" ? Color::magenta : Color::green;
      const Rect place = Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
      boxes.push_back(AddBox({place.position() + kPlace.position(), place.size()}, nullptr, color));
    }
    RunFrames();
  }
  Vector2 ScreenOf(const Vector2& local) const { return kPlace.position() + local; }

  static constexpr Rect kPlace{10, 20, 230, 160};
  const Ref<UI::UIGUpdate::GUpdateMgr> timers = New<UI::UIGUpdate::GUpdateMgr>();
  const Ref<UI::UControl::URichText> text = Add<UI::UControl::URichText>(kPlace);
  const Ref<BoxOwner> owner = text->node().AddComponent<BoxOwner>();
  std::vector<Ref<Engine::Node>> boxes;
};

TEST_F(RichChat, AChatLineDrawsRightAndItsWrappedLinkFiresOnceOnEitherLine) {
  const std::string line =
      "[世界] 旅人：<a id=sword text='[北境之剑的传说]' color=#33CCFF /> 要吗<m id=smile /><m id=dance /> 换 "
      "<tex id=ui/icons/coin.png size=22 /> <x> 好 <m id=unknown />";
  for (const bool wrapWords : {false, true}) {
    SCOPED_TRACE(wrapWords ? "unbreakable blanks" : "plain blanks");
    text->set_autoWordWrap(wrapWords);
    text->set_text(line);
    Show();
    Shoot(wrapWords ? "rich_chat_unbreakable" : "rich_chat");

    // Each image sits on its own empty box: nothing of the font shows through it.
    ASSERT_EQ(owner->quads.size(), 3u);
    for (const auto& [flag, corners] : owner->quads) {
      const Vector2 middle = ScreenOf((corners[0] + corners[2]) * 0.5f);
      const Color expected = flag == "ui/emoji/"       ? Color::yellow
                             : flag == "ui/emoji_ani/" ? Color::magenta
                                                       : Color::green;
      const Color seen = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
      EXPECT_LT(std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) + std::abs(seen.b - expected.b), 0.03f)
          << flag;
    }
    // The stray tag and the unknown image are shown as they were typed.
    const std::string typed = Text::Replace("<x> 好 <m id=unknown />", " ", wrapWords ? "\u00A0" : " ");
    EXPECT_TRUE(text->GetOutputText().ends_with(typed)) << text->GetOutputText();

    const Ref<List<Rect>> lines = text->GetLinkBoxes(0);
    ASSERT_EQ(lines->Count(), 2);
    owner->links.clear();
    for (int i = 0; i < lines->Count(); ++i) Tap(ScreenOf((*lines)[i].center()));
    EXPECT_EQ(owner->links, "sword sword ");

    // The animated emoji is placed again on each tick, without a new layout.
    const int placed = owner->placed;
    RunSeconds(0.1f);
    timers->Update();
    EXPECT_GT(owner->placed, placed);
  }
}

}  // namespace
