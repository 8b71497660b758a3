/*
 * Registers an emoji and writes rich text from Lua, then checks the markup, links and images that
 * the text control makes of it.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace {

struct RichTextFromLua : testing::Test {
  ~RichTextFromLua() override {
    EXPECT_EQ(client.log.Errors(), "");
    // The registry of text images is static and would carry the script's emoji into the next test.
    // It is emptied while the client is still alive.
    UI::UControl::TextImageCfgData::ClearAllTextImageCfgDatas();
  }
  TestClient client;
};

// The global word wrap is read when the component is made, so it is switched on just around
// AddComponent. GetTextLen leaves out blanks, tabs and line breaks, which makes 2 of the sample.
TEST_F(RichTextFromLua, AScriptRegistersAnEmojiAndWritesALinkAndAnImage) {
  const Any result = client.Lua(R"(
    local Images = UI.UControl.TextImageCfgData
    local smile = Images()
    smile.id, smile.textureUrl, smile.imgName, smile.size, smile.width = "smile", "ui/emoji/", "smile.png", 24, 1
    Images.AddTextImageCfgData(smile)
    assert(Images.GetTextImageCfgData("smile") == smile and not smile.isAnimation)

    UI.UControl.UText.globalAutoWordWrap = true
    local text = Engine.Node("Chat"):AddComponent(UI.UControl.URichText)
    UI.UControl.UText.globalAutoWordWrap = false
    assert(text.autoWordWrap)
    text.text = "看<a id=7 text='商店' /><m id=smile /><br/>好"
    text:ReplaceBRFlag()
    assert(text:GetTextLen(" 看\t好\r\n") == 2)
    return text:GetOutputText() .. "|" .. text.linkCount .. " " .. text:GetLinkId(0) .. " " .. text.imageCount
  )");
  EXPECT_EQ(result.As<std::string>(), "看<color=#0000FF>商店</color><quad size=24 width=1 />\r\n好|1 7 1");
}

}  // namespace
