/*
 * Runs Lua scripts in a test client against the UI's resource manager, its configuration manager
 * and the JSON record reader, and checks what a script sees through them. Each test does its work
 * in one script, runs no frame of its own and returns its findings as a single string, which the
 * C++ side compares whole. For the configuration tests, inline JSON goes through
 * CfgRecord.ReadFile into a tree of records, then through ParseUiCfgJson into the manager, which
 * is asked by tag and id. Patches sit on class tables, so the scripts take them off again before
 * they return.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "ui/framework/core/iu.h"

namespace {

struct UiResourcesFromLua : testing::Test {
  // The body runs before the members are destroyed, so the log is still there to read. An error
  // logged on the way fails a test whose results all matched.
  ~UiResourcesFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

// No file is read: TryLoad leaves the bundle in its Loading state, and the script then completes
// it by hand with CompleteLoad(false), which is what runs the waiting callback. A url is put
// together from folder, name and extension, and one that climbs out of its folder with ".." gets
// no record at all.
TEST_F(UiResourcesFromLua, AScriptNamesLoadsAndCountsAResource) {
  // The script indexes the manager in its first steps, so a missing one ends the test here instead
  // of as a Lua error.
  ASSERT_TRUE(IU::resMgr);
  const Any result = client.Lua(R"(
    local res = IU.resMgr
    local url = ResUrl("ui/common", "btn_ok", "png")
    assert(url.resUrl == "ui/common/btn_ok.png" and not url.isEmpty)
    assert(ResUrl.Empty.resUrl == nil and ResUrl.Empty.isEmpty)
    assert(res:GetResData("ui/../../secret.png") == nil)

    local record = res:GetResData(url)
    record:AddResRefer()
    local calls = ""
    record:TryLoad(function() calls = calls .. "loaded" end, function() calls = calls .. "failed" end)
    local bundle = record.bundle
    assert(bundle.state == UI.UIRes.BundleState.Loading)
    bundle:CompleteLoad(false)
    res:Clear()
    return calls .. " " .. bundle.referCount .. " " .. tostring(bundle.isReady) .. " " .. record.resUrl
  )");
  // The callbacks append to one string, so "loaded" alone means that the first ran once and the
  // second not at all. The count of 1 is the reference that AddResRefer took; it is read after
  // res:Clear(), so it also shows that a referenced bundle outlasts the clearing.
  EXPECT_EQ(result.As<std::string>(), "loaded 1 true ui/common/btn_ok.png");
}

// The patched GetBundleParentName answers for "ui/child" and gives nil for other names,
// "ui/parent" included. The resource manager asks it while it makes the bundle, so the patch has
// to be in place before GetBundleByUrl and can go once the parent's name is read.
TEST_F(UiResourcesFromLua, AScriptReadsTheConfigurationAndItsHooksNameTheBundleParents) {
  const Any result = client.Lua(R"(
    local cfg = IU.cfgMgr
    cfg:ParseUiCfgJson(UI.UiCfg.CfgRecord.ReadFile([[{"uiCfgs":{"uiTypeOptions":{"buttonCfgs":{"buttonCfg":[
      {"cfgID":"ok","transitionNum":"2","uiStr":"ui/common/btn_down.png","width":"120"}]}}}}]]))
    local ids = cfg:GetInfoIDsByTag("buttonCfgs")
    local ok = cfg:GetCfgData("buttonCfgs", "ok")

    -- The game's layer may answer the parent of a bundle itself.
    Bridge.Patch(UI.UiCfg.UIGCfgMgr, "GetBundleParentName", function(self, name)
      if name == "ui/child" then return "ui/parent" end
    end)
    local parent = IU.resMgr:GetBundleByUrl("ui/child", "").parentBundle.name
    Bridge.Patch(UI.UiCfg.UIGCfgMgr, "GetBundleParentName", nil)
    return ids.Count .. " " .. ids[0] .. " " .. ids[1] .. " " .. ok.uiStr .. " " .. ok.transition .. " " .. parent
  )");
  // The JSON holds one button, yet two ids come back: the list begins with an entry "none", so the
  // button's own id is at index 1. The text "2" of transitionNum arrives as the transition.
  EXPECT_EQ(result.As<std::string>(), "2 none ok ui/common/btn_down.png 2 ui/parent");
}

// Records can be read through fields that the JSON lacks: a missing text gives "", a missing
// record gives one whose fields are empty, and a missing array has a Count of 0. Has is therefore
// the way to tell an absent field from an empty one. A record made in Lua joins the same tree and
// must be added before ParseUiCfgJson, which turns the tree into the manager's data.
TEST_F(UiResourcesFromLua, AScriptReadsTheRecordsByClassAndFieldAndAddsAStyleOfItsOwn) {
  const Any result = client.Lua(R"(
    local root = UI.UiCfg.CfgRecord.ReadFile([[{"uiCfgs":{"uiTypeOptions":{
      "fontCfgs":{"fontCfg":[{"cfgID":"title","fontSize":"28"}]},
      "listCfgs":{"listCfg":{"cfgID":"l","viewportCfg":{"contentCfg":{"width":"300"}}}}}}}]])
    local font = root.UiCfgs.UiTypeOptions.FontCfgs.FontCfg[0]
    assert(font.CfgID == "title" and font.FontSize == "28" and font.Width == "")
    assert(font:Has("fontSize") and not font:Has("width") and font.Keys[1] == "fontSize")
    local list = root.UiCfgs.UiTypeOptions.ListCfgs.listCfg
    assert(list.ViewportCfg.ContentCfg.Width == "300")
    assert(root.UiCfgs.UiDefaultValues.FS9GConGrid_TopLeft.OffsetLeft == "")
    assert(root.UiCfgs.EmojiCfgs.EmojiCfg.Count == 0)

    local made = UI.UiCfg.ButtonCfgNote()
    made.CfgID = "mine"
    made.TransitionNum = "2"
    made.UiStr = "ui/common/btn_mine.png"
    made.TextCfg.FontSize = "12"
    root.UiCfgs.UiTypeOptions.ButtonCfgs.ButtonCfg:Add(made)
    local cfg = IU.cfgMgr
    cfg:ParseUiCfgJson(root)
    local mine = cfg:GetCfgData("buttonCfgs", "mine")
    local ids = cfg:GetInfoIDsByTag("ListCfgs")
    return mine.uiStr .. " " .. mine.textCfg.uiCfgID .. " " .. ids[1] .. " " .. cfg:GetCfgData("fontCfgs", "title").uiCfgID
  )");
  // The new button's text style has no id of its own and takes one from its owner: "mine" gives
  // "mine-textCfg". The single list, written as an object and not an array, still comes after the
  // leading entry, at index 1, and is found under the tag "ListCfgs" with a capital.
  EXPECT_EQ(result.As<std::string>(), "ui/common/btn_mine.png mine-textCfg l title");
}

// An entry can come alone, with its own name, or after a name that stands in for the entry's empty
// one. An empty name before an entry adds nothing, nor does nil, so "ui/p" has the two children
// "ui/a" and "ui/b". The patch then records the calls that ParseUiCfgJson makes with one argument;
// it counts them with table.pack, which keeps nil arguments in the count, and passes them all on
// to the original.
TEST_F(UiResourcesFromLua, AScriptReadsBundleEntriesOneByOneAndTheFileGoesThroughTheSameStep) {
  const Any result = client.Lua(R"(
    local cfg = IU.cfgMgr
    local function entry(name, parent)
      local note = UI.UiCfg.UiBundleNote()
      note.BundleName, note.ParentName = name, parent
      return note
    end
    cfg:ParseBundleCfgsXml(entry("ui/a", "ui/p"))
    cfg:ParseBundleCfgsXml("ui/b", entry("", "ui/p"))
    cfg:ParseBundleCfgsXml("", entry("ui/e", "ui/p"))
    cfg:ParseBundleCfgsXml(nil)
    local read = cfg:GetBundleParentName("ui/a") .. " " .. cfg:GetBundleParentName("ui/b") .. " " ..
      cfg:GetBundleChildrenNames("ui/p").Count

    local seen, original = {}
    original = Bridge.Patch(UI.UiCfg.UIGCfgMgr, "ParseBundleCfgsXml", function(self, ...)
      local args = table.pack(...)
      if args.n == 1 then table.insert(seen, args[1].BundleName) end
      return original(self, ...)
    end)
    cfg:ParseUiCfgJson(UI.UiCfg.CfgRecord.ReadFile([[{"uiCfgs":{"uiBundleCfgs":{"uiBundleCfg":[
      {"bundleName":"ui/c","parentName":"ui/p"},{"bundleName":"ui/d","parentName":"ui/c"}]}}}]]))
    Bridge.Patch(UI.UiCfg.UIGCfgMgr, "ParseBundleCfgsXml", nil)
    return read .. " " .. table.concat(seen, ",") .. " " .. cfg:GetBundleParentName("ui/d") .. " " ..
      tostring(cfg:GetBundleParentName("ui/a"))
  )");
  // The first three values are taken before the whole file is parsed. The last one, asked
  // afterwards, is nil: parsing a file drops the parents that single entries had set.
  EXPECT_EQ(result.As<std::string>(), "ui/p ui/p 2 ui/c,ui/d ui/c nil");
}

// Setting a kind's data class to nil leaves its buttons readable, while a class that is not one
// for buttons makes GetCfgData answer nil. ButtonCfgData is put back before the colour "#" is
// tried. That parse raises an error, which pcall turns into false and a message, so nothing
// reaches the log that the fixture checks.
TEST_F(UiResourcesFromLua, AScriptChangesTheDataClassOfAKindAndAColourOfNoDigitsFailsTheParse) {
  const Any result = client.Lua(R"(
    local cfg = IU.cfgMgr
    local kinds = UI.UiCfg.UIGCfgMgr.EUICfg
    local function parse(normal)
      return pcall(cfg.ParseUiCfgJson, cfg, UI.UiCfg.CfgRecord.ReadFile([[{"uiCfgs":{"uiTypeOptions":{
        "buttonCfgs":{"buttonCfg":[{"cfgID":"ok","transitionNum":"1","colorState":{"normal":"]] .. normal .. [["}}]}}}}]]))
    end
    cfg:SetTagDataType(kinds.BUTTON, nil)
    assert(parse("#00FF00"))
    local kept = cfg:GetCfgData("buttonCfgs", "ok").colors.normalColor.g
    cfg:SetTagDataType(kinds.BUTTON, UI.UIRes.ResData)
    assert(parse("#00FF00"))
    local none = cfg:GetCfgData("buttonCfgs", "ok")
    cfg:SetTagDataType(kinds.BUTTON, UI.UiCfg.ButtonCfgData)
    local ok, failure = parse("#")
    return kept .. " " .. tostring(none) .. " " .. tostring(ok) .. " " .. tostring(failure:find("colour", 1, true) ~= nil)
  )");
  // Green of "#00FF00" is FF, or 255 / 255, which Lua prints as 1.0 because it is a float.
  EXPECT_EQ(result.As<std::string>(), "1.0 nil false true");
}

// The search leaves its findings in Dic instead of returning them. A finding's value is the record
// that holds the key, not the one under it, so the id read here is a button's "b2" and not
// "b2text".
TEST_F(UiResourcesFromLua, ASearchForARecordValuedKeyFindsTheRecordsThatHoldIt) {
  const Any result = client.Lua(R"(
    local root = UI.UiCfg.CfgRecord.ReadFile([[{"uiCfgs":{"uiTypeOptions":{"buttonCfgs":{"buttonCfg":[
      {"cfgID":"b1","textCfg":{"cfgID":"b1text"}},{"cfgID":"b2","textCfg":{"cfgID":"b2text"}}]}}}}]])
    local search = Common.Common.ParseJsonUtil
    search.ParstJsonObj("textCfg", root)
    local found = search.Dic
    local keys = found.Keys
    return found.Count .. " " .. keys[0] .. " " .. found:GetItem(keys[0]).CfgID
  )");
  // Both buttons go under the class name of their text styles, the later replacing the earlier, and neither style is
  // searched.
  EXPECT_EQ(result.As<std::string>(), "1 UI.UiCfg.TextCfg b2");
}

}  // namespace
