/*
 * Plays frame animations set up by Lua scripts and checks which frames show, in what order, and
 * what is left at the end. One test drives a component whose sheet plays once; the other gives a
 * SpriteTagInfo an animated image and steps it by hand with DoUpdate, where the animation loops.
 * Both poll the running client and record what they see, so a frame shown out of turn changes the
 * recorded list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_client.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/graphic/sprite_tag_info.h"

namespace {

struct FrameAnimationFromLua : testing::Test {
  FrameAnimationFromLua() { client.Lua("IU.gUpdateMgr:StartUpdate()"); }
  // An error logged during a test fails it here, even when the values it compared were right.
  ~FrameAnimationFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

TEST_F(FrameAnimationFromLua, AScriptPlaysASheetOnceAndItEndsShowingNoFrame) {
  // The sheet name's 4, 2 and 80 must come out as 4 x 2 = 8 frames of 0.08 s; asking for more than
  // 0.079 leaves room for float rounding.
  client.Lua(R"(
    local A = UI.UControl.FAnimation
    ani = Engine.Node("Fire"):AddComponent(A.UFAni)
    ani.fAniData = A.FAniData.TryParseFAniDataByPngUiSkin("ui/fx/fire.4.2.80.png", Engine.Vector4(0, 0, 1, 1))
    ani.frameIndex = 0
    ani.loop = 1
    seen = {}
    ani:Play()
    assert(ani.isPlay and ani.aniCtrl.fAniData.frameNum == 8 and ani.curFrameData.duration > 0.079)
  )");
  // The condition records frameIndex before it tests isPlay, so the poll that sees the end also
  // adds the closing -1.
  ASSERT_TRUE(client.RunUntilLua("(function() seen[#seen + 1] = ani.frameIndex return not ani.isPlay end)()", 10.f));
  // Every frame showed in order, and the end left none.
  EXPECT_EQ(client
                .Lua(R"(
    local order, last = {}, nil
    for _, index in ipairs(seen) do
      if index ~= last then order[#order + 1] = index last = index end
    end
    return table.concat(order, " ") .. " / " .. ani.frameIndex .. " " .. tostring(ani.aniCtrl.isAniEnd)
  )")
                .As<std::string>(),
            "0 1 2 3 4 5 6 7 -1 / -1 true");
}

TEST_F(FrameAnimationFromLua, AnAnimatedEmojiPlaysThroughItsTextImagePlayer) {
  const Any image = client.Lua(R"(
    local A = UI.UControl.FAnimation
    local data = A.FAniData()
    data.id = "ui/emoji/wave.asset"
    data.spriteUrl = "ui/emoji/wave_atlas.png"
    for i = 0, 2 do
      local frame = A.FAniFrameData()
      frame.duration = 0.05
      frame.imageName = "wave_" .. i .. ".png"
      data:AddFrameData(frame)
    end
    A.FAniData.AddAniData(data)
    local image = UI.UControl.TextImageCfgData()
    image.id, image.textureUrl, image.aniName = "wave", "ui/emoji/", "wave.png"
    return image
  )");
  const Ref<SpriteTagInfo> tag = New<SpriteTagInfo>();
  tag->set_cfgData(image.As<Ref<UI::UControl::TextImageCfgData>>());
  ASSERT_NE(tag->aniCtrl, nullptr) << "the framework makes the players of animated images";
  // The text steps its images each time it redraws; the player keeps to the frames' own times.
  std::vector<std::string> names;
  ASSERT_TRUE(client.RunUntil(
      [&] {
        tag->DoUpdate();
        const Ref<UI::UIRes::SpriteData> sprite = tag->curSpriteData();
        // A frame of 0.05 s can last over several polls, so a name is added only when it changes.
        // Five names are one round of three and the first two of the next.
        if (sprite && (names.empty() || names.back() != sprite->name)) names.push_back(sprite->name);
        return names.size() >= 5;
      },
      10.f));
  // It plays for ever: after the last frame it starts again.
  EXPECT_EQ(names, (std::vector<std::string>{"wave_0", "wave_1", "wave_2", "wave_0", "wave_1"}));
}

}  // namespace
