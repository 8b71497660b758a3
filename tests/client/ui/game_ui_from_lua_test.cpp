/*
 * Runs Lua scripts against the game's UI managers in a test client and compares what they return
 * with the expected figures. Bundles are packed in memory, written to the client's data folder and
 * then loaded by the script, so they must be written before the script asks for them. The managers
 * are shared by the whole process, which is why loaded bundles are cleared when a test is done
 * with them.
 */
#include <gtest/gtest.h>

#include "resource/package/game_entry_utils.h"
#include "support/test_bundles.h"
#include "support/test_client.h"
#include "ui/framework/core/res/ui_res_bundle.h"
#include "ui/game/giu.h"
#include "ui/game/ui_game_res_mgr.h"

namespace {

struct GameUiFromLua : testing::Test {
  /// The UI's managers outlive this client in the process: the bundles that the tests loaded into them go, so that a
  /// later client that never loaded one waits for it.
  ~GameUiFromLua() override {
    // This body runs before `client` is destroyed, so the log can still be read and the bundles
    // are cleared while their client lives.
    EXPECT_EQ(client.log.Errors(), "");
    ForgetUiBundles();
  }

  // Static, so that the test without this fixture can call it too. Each bundle is cleared before
  // the collection drops its entries.
  static void ForgetUiBundles() {
    const auto bundles = GIU::resMgr->bundles();
    for (const auto& [name, bundle] : bundles->items()) bundle->Clear();
    bundles->Clear();
  }

  void Put(const Engine::PackedBundle& bundle) { client.data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes)); }

  TestClient client;
};

TEST_F(GameUiFromLua, TheFirstBundleBringsTheConfigurationAndTemplatesComeAtOnce) {
  // Only the left and right margins are given for "Pad", and ui/main is listed although no bundle
  // of that name is written.
  Put(PackBundle("ui/firstbundle/firstbundle1", {{"uiCfg.json", R"({"uiCfgs": {
      "deviceCfgs": {"deviceCfg": [{"deviceFlag": "Pad", "uiMargrinLeft": "60", "uiMargrinRight": "60"}]},
      "uiBundleCfgs": {"uiBundleCfg": [{"bundleName": "ui/main", "neverRelease": "1"}]}}})"}}));
  Put(PackBundle("ui/bag", {{"bag.node.json", "{}"}}));
  // The order matters: LoadABToUI brings in the bundle that holds uiCfg.json, and ParseUiCfg comes
  // after it. ui/bag is not known at first; TryLoadPanelPrefab has to load it within the call, as
  // no frame runs in between.
  const Any result = client.Lua(R"(
    GameEntry.Base.GameEntryUtils.LoadABToUI("ui/firstbundle/firstbundle1")
    local res, cfg = IU.resMgr, IU.cfgMgr
    assert(res:ContainsBundle("ui/firstbundle/firstbundle1") and not res:ContainsBundle("ui/bag"))
    cfg:ParseUiCfg()
    local l, t, r, b = cfg:GetDeviceUiMargrinLTRB("Pad")
    local never = res:IsNeverRelease(res:GetBundleByUrl("ui/main", ""))
    local bag = res:TryLoadPanelPrefab("ui/bag", "bag")
    local bundle = res:GetBundleByUrl("ui/bag", "")
    return table.concat({l, t, r, b}, " ") .. " " .. tostring(never) .. " " .. bag.name .. " " ..
           bundle:GetResCount() .. " " .. tostring(bundle.neverRelease) .. " " .. res.prefabExt
  )");
  // The margins left out of the configuration read 0.0. The 1 is the single asset of ui/bag, and
  // that bundle reads neverRelease as true although the configuration lists only ui/main.
  EXPECT_EQ(result.As<std::string>(), "60.0 0.0 60.0 0.0 true bag 1 true prefab");
}

// The count of a first bundle's uses ends with the client that loaded it: the next client in the process loads its own
// bundle of that name, and the UI, which outlives both, holds that one's assets.
TEST(GameUiAgain, AClientStartedAgainLoadsItsOwnFirstBundle) {
  // The counter is both the round and the number of templates packed for it. If the second client
  // were given the bundle left by the first, its count would be 1 instead of 2.
  for (int assets = 1; assets <= 2; ++assets) {
    SCOPED_TRACE(assets);
    TestClient client;
    Engine::PackedBundle first = PackBundle("ui/firstbundle/firstbundle1", {{"a.node.json", "{}"}});
    if (assets == 2) first = PackBundle("ui/firstbundle/firstbundle1", {{"a.node.json", "{}"}, {"b.node.json", "{}"}});
    client.data.Write("Data/" + first.name, Text::AsText(first.bytes));
    const Any count = client.Lua(R"(
      GameEntry.Base.GameEntryUtils.LoadABToUI("ui/firstbundle/firstbundle1")
      return IU.resMgr:GetBundleByUrl("ui/firstbundle/firstbundle1", ""):GetResCount()
    )");
    EXPECT_EQ(count, Any(assets));
    EXPECT_EQ(client.log.Errors(), "");
  }
  // This waits until after the loop, since clearing between the rounds would hide whatever the
  // first client left behind.
  GameUiFromLua::ForgetUiBundles();
}

TEST_F(GameUiFromLua, AMenuTemplateSetsItsItemsPerLineByTheNameScriptsRead) {
  Put(PackBundle("ui/menu", {{"menu.node.json", R"({"layer": 5, "components": [
      {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
      {"class": "UI.MUI.MMenu", "staticNum": 3}], "children": [{"name": "Item", "components": [
      {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [60, 40]},
      {"class": "UI.MUI.MListItem"}]}]})"}}));
  const Any result = client.Lua(R"(
    local menu = GIU.resMgr:TryLoadPanelPrefab("ui/menu", "menu"):Clone():GetComponent(UI.MUI.MMenu)
    menu.itemNum = 5
    return menu.staticNum .. " " .. menu.width .. "x" .. menu.height .. " " .. menu.visibleItemNum
  )");
  // With 3 items of 60x40 to a line, the width is 3 x 60 = 180. Five items need two lines, so the
  // height is 2 x 40 = 80, and visibleItemNum counts both lines in full: 6, not 5.
  EXPECT_EQ(result.As<std::string>(), "3 180.0x80.0 6");
}

TEST_F(GameUiFromLua, TheHubHoldsTheSameManagersAsTheFrameworkAndItsHelpersAnswer) {
  const Any result = client.Lua(R"(
    assert(GIU.cfgMgr == IU.cfgMgr and GIU.resMgr == IU.resMgr and GIU.tweenMgr == IU.tweenMgr)
    assert(GIU.gUpdateMgr == IU.gUpdateMgr and GIU.uiMgr == UIMgr.Instance)
    local ui = GIU.uiMgr
    assert(ui:NameToLayerMask("UI") == 1 << ui:NameToLayer("UI"))
    assert(ui:GetCurFocuseMUI() == nil)
    local target = Engine.Node("target")
    local ease = UI.UICtrl.Tween.EEaseType.linear
    local own = GIU.tweenMgr:CreateTwObjIndData(target, ease, nil)
    local plain = GIU.tweenMgr:CreateTwObjData(target, ease, nil)
    return ui:NameToLayer("NoSuchLayer") .. " " .. ui:NameToLayerMask("NoSuchLayer") .. " " ..
           tostring(GIU.tweenMgr:CreateTwObjData(nil, ease, nil)) .. " " .. tostring(own ~= nil and plain ~= nil)
  )");
  // An unknown layer is -1. Its mask is 1 shifted by that -1, taken as 31 in 32 bits, which leaves
  // only the sign bit: -2147483648. A nil target gives nil in place of tween data.
  EXPECT_EQ(result.As<std::string>(), "-1 -2147483648 nil true");
}

TEST_F(GameUiFromLua, AScriptBuildsTheScreenAndHearsOfItsSizeOnce) {
  // The global notify function is replaced only while Init runs and is put back afterwards, so
  // `heard` counts just the size messages sent during Init.
  const Any result = client.Lua(R"(
    local heard = 0
    local notify = __LogicalMessageToLuaNotify
    __LogicalMessageToLuaNotify = function(name, value)
      if name == "UiScreenSizeChange" then heard = heard + 1 end
    end
    local screen = GIU.screenMgr
    screen:Init()
    __LogicalMessageToLuaNotify = notify
    assert(screen.mainUICon ~= nil and screen.uiSceneRoot ~= nil and screen.uiRootMUI ~= nil)
    local x, y = screen:ScreenPointToUIPosXY(100, 200, nil)
    local l, t, r, b = IU.cfgMgr:GetDeviceUiMargrinLTRB("none")
    return heard .. " " .. GIU.screenWidth .. "x" .. GIU.screenHeight .. " " .. screen.screenScale .. " " ..
           type(x) .. " " .. type(y) .. " " .. (l + t + r + b)
  )");
  // The scale is 256 / 1600 = 0.16 held in a float, whose nearest value Lua prints with 14 digits.
  // No margins are configured for the device "none", so its four figures add up to 0.0.
  EXPECT_EQ(result.As<std::string>(), "1 256x256 0.15999999642372 number number 0.0");
}

TEST_F(GameUiFromLua, AScriptConvertsANoticeAndHearsADragItRegistered) {
  // RemoveDragListener stands between two EndDrag events, and the second must add nothing to
  // `heard`. The widget's blocksRaycasts is read during the drag and again at the end, to see that
  // it is restored.
  const Any result = client.Lua(R"(
    local html = HtmlToRtf.Instance
    assert(html == HtmlToRtf.Instance)
    local text = html:to_richtext('<p><font color="#ff0000" size="5">活动</font>&nbsp;<b>x</b></p>')
    local body = html:parse("<i>y</i>z")
    local items = body.content.Count .. " " .. html:to_richtext(body.content[0]) .. tostring(body.content[1]:is_content())
    assert(html:parse("<br>") == nil)

    local heard = {}
    local widget = Engine.Node("item"):AddComponent(UI.MUI.MCon)
    local drags = UIDragMgr.Instance
    drags:AddBeginDragListener(widget, function(evt, item)
      heard[#heard + 1] = "begin " .. item .. " " .. tostring(widget.blocksRaycasts)
    end, "sword")
    drags:AddEndDragListener(widget, function(evt, item) heard[#heard + 1] = "end " .. item end,
      function(item, panel, to) heard[#heard + 1] = "drop " .. item .. " " .. tostring(panel) .. " " .. tostring(to) end,
      "sword")
    local kinds = UI.UiEvent.UiEvtEnum
    widget:DispatchEvent(kinds.BeginDrag, false)
    widget:DispatchEvent(kinds.EndDrag, false)
    drags:RemoveDragListener(widget, true)
    widget:DispatchEvent(kinds.EndDrag, false)
    heard[#heard + 1] = tostring(widget.blocksRaycasts) .. " " .. drags.dragLayerIndex
    return text .. "|" .. items .. "|" .. table.concat(heard, ", ")
  )");
  // The paragraph opens with a line break, and font size 5 becomes 39. The end listener is heard
  // before the drop listener, which here gets nil for both the panel and the target.
  EXPECT_EQ(result.As<std::string>(),
            "\n<color=#ff0000><size=39>活动</size></color> <b>x</b>|2 <i>y</i>true|"
            "begin sword false, end sword, drop sword nil nil, true 3");
}

/// An overhead item's place, anchor plus offset, read as a vector or as two numbers: the same figures either way, also
/// through the method taken from the type's table as scripts that read many items keep it.
TEST_F(GameUiFromLua, AnOverheadItemGivesItsPlaceAsAVectorOrAsTwoNumbers) {
  const Any result = client.Lua(R"(
    local item = UI.DynDraw.DynTxtUiItem()
    item.Offset = Engine.Vector2(3, -0.1)
    item:SetPos(10.25, 2)
    local x, y = item:GetPosXY()
    local kept = UI.DynDraw.DynItemBase.GetPosXY
    local x2, y2 = kept(item)
    assert(x == item.Pos.x and y == item.Pos.y, "as the vector")
    assert(x2 == x and y2 == y, "through the kept method")
    return string.format("%.2f %.2f %s", x, y, y == 1.9)
  )");
  // 10.25 + 3 is exact, but 2 - 0.1 in floats only comes close to 1.9, so it prints as 1.90 while
  // the comparison with Lua's double 1.9 is false.
  EXPECT_EQ(result.As<std::string>(), "13.25 1.90 false") << "a float's figures, as the vector's";
}

}  // namespace
