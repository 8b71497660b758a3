/*
 * Drives the UI's drawing classes from Lua: the drawer and its pooled records, the image and
 * effect controls, and a scratch card. The first two tests set properties and read them back as
 * one string, without running a frame. The third uses an offscreen display, runs frames and stamps
 * the card, then looks at the callback and the log.
 */
#include <gtest/gtest.h>

#include "core/debug_build.h"
#include "support/test_client.h"

namespace {

struct UiGraphicsFromLua : testing::Test {
  ~UiGraphicsFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

TEST_F(UiGraphicsFromLua, AScriptDrivesTheDrawerAndItsPooledRecords) {
  // `corners` and `uvs` are taken before their records go back to the pool, while item.pt4Pos is
  // read after it. The 2.0 and 1.0 show that figures read earlier are kept; the 0.0 shows that the
  // record itself was reset.
  const Any result = client.Lua(R"(
    local U, V = UI.UControl, Engine.Vector2
    local record = U.DrawerData.GetItem()
    local sprite = UI.UIRes.SpriteData()
    assert(record:SetData(sprite, V(0, 0), V(0, 2), V(3, 2), V(3, 0)) == record)
    local corners = record.pt4Pos
    assert(record.spriteData == sprite)
    U.DrawerData.RecoverItem(record)
    assert(record.spriteData == nil and U.DrawerData.m_MaxCount == 1000)

    local drawer = Engine.Node("Drawer"):AddComponent(U.UDrawer)
    drawer.itemNumWhenClear = 1
    drawer:GetNextItem():SetUV(Engine.Vector4(0.1, 0.2, 0.3, 0.4))
    local item = drawer:GetNextItem()
    item:SetData(Engine.Vector4(0, 0, 1, 1), V(1, 1), V(1, 2), V(2, 2), V(2, 1))
    local uvs = item.uvInAtlas
    local count = drawer.itemNum
    drawer:ClearData()
    return table.concat({tostring(corners[2].y), tostring(uvs[3].x), tostring(item.pt4Pos[3].x), count,
                         drawer.itemNum, drawer.itemNumWhenClear}, " ")
  )");
  // The second item went back to the pool with the clear, reset.
  EXPECT_EQ(result.As<std::string>(), "2.0 1.0 0.0 2 0 1");
}

TEST_F(UiGraphicsFromLua, AScriptSetsTheControlsImagesAndEffects) {
  const Any result = client.Lua(R"(
    local U, E = UI.UControl, Engine
    local node = E.Node("Controls")
    local button = E.Node("Button", node):AddComponent(U.UButton)
    local toggle = E.Node("Toggle", node):AddComponent(U.UToggle)
    toggle:TryInternalToggle()
    assert(button.umState == UI.MUI.MSelectable.MSelectionState.Normal and UI.MUI.MSelectable.MSelectionState.Disabled == 3)
    for _, class in ipairs({U.UGraphicCon, U.UPanel, U.URawImage}) do assert(E.Node("Area", node):AddComponent(class)) end

    local image = E.Node("Image", node):AddComponent(U.UImage)
    image.maxFill = true
    local size = image:GetDrawingDimensions(true)

    local shadow = E.Node("Shadow", node):AddComponent(U.MShadow)
    shadow.effectAlpha = 0.5
    shadow.effectRGBStr = "#00FF00"
    shadow.effectDisX = 4
    shadow.useGraphicAlphaStr = "1"
    local outline = E.Node("Outline", node):AddComponent(U.MOutline)
    outline.effectRGBInt = 0x123456
    outline.useGraphicAlphaStr = "no"

    local card = node:AddComponent(UI.UiEffect.MScratchEffect)
    local told
    card:SetData(function(done) told = done end)
    card.FillRate = 0.25
    card.MaskTexture = E.Node("Cover", node):AddComponent(U.URawImage)
    return table.concat({tostring(toggle.isOn), tostring(image.maxFill), size.z, shadow.effectRGBStr,
                         shadow.effectAlpha, shadow.effectDisX, tostring(shadow.useGraphicAlphaStr),
                         outline.effectRGBStr, tostring(outline.useGraphicAlphaStr), U.MOutline.CompCfgTag,
                         card.FillRate, tostring(card.MaskTexture ~= nil), tostring(card.isScratching)}, " ")
  )");
  // Colours read back as hex with the alpha in the last byte and no leading zeros: #00FF00 at
  // alpha 0.5 is 0x00FF0080, shown as 0xFF0080, since 0.5 x 255 rounds to 128, or 80 in hex. The
  // outline shows the same 80 though the script never sets its alpha. useGraphicAlphaStr turns "1"
  // into true, while "no" reads back as nil.
  EXPECT_EQ(result.As<std::string>(), "true true 50.0 0xFF0080 0.5 4.0 true 0x12345680 nil MOutline 0.25 true false");
}

TEST(ScratchCardFromLua, StampsLeaveTheLogQuiet) {
  TestClient client(Engine::Options::Display::Offscreen);
  // FillRate is tiny so that a few stamps are enough to finish the card: one 32x32 brush covers
  // about a tenth of the 100x100 cover, far more than 0.001.
  client.Lua(R"(
    GIU.uiMgr:Init()  -- the UI's log lines reach the program's log from here on
    local E = Engine
    local function image(name, texture, size)
      local raw = E.Node(name):AddComponent(E.RawImage)
      raw.texture = texture
      raw.rectTransform.sizeDelta = E.Vector2(size, size)
      return raw
    end
    local cover = image("Cover", E.Texture2D.grayTexture, 100)
    card = cover.node:AddComponent(UI.UiEffect.MScratchEffect)
    card.MaskTexture = cover
    card.brushTexture = image("Brush", E.Texture2D.whiteTexture, 32)
    card.blankTexture = image("Blank", E.Texture2D.blackTexture, 1)
    card.FillRate = 0.001
    card:SetData(function(done) scratched = done end)
  )");
  client.RunFrames(2);
  // x takes the values -20, -10, 0, 10 and 20. These five calls are the 5 in the log count below,
  // so a change of range or step changes that number too.
  client.Lua("for x = -20, 20, 10 do card:OnMouseMove(Engine.Vector2(x, 0)) end");
  EXPECT_TRUE(client.Lua("return scratched").As<bool>()) << "the stamps reached the card";
  // Developers' builds trace each stamp; a player's build says nothing of them.
  EXPECT_EQ(client.log.Count("OnMouseMove:"), kIsDebugBuild ? 5 : 0);
  // Checked last, so that errors logged while the card was being stamped count as well.
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
