/*
 * Runs Lua scripts inside a TestClient to reach UI helpers through the same globals a game script
 * uses, such as `UI`, `IU`, `Engine` and `Bridge`. The first script collects the names of its
 * failed checks in a table and returns them joined, so one run reports several broken checks at
 * once. The second wraps two framework methods with Bridge.Patch, calls them, and takes the
 * wrappers off again by patching in nil. Each test then compares the returned string and asks the
 * client's log for errors.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

// The signed colour follows from the text form: 0xFF0000FF is 4278190335, and less 2^32 that is
// -16776961. The corner check adds the offsets to the centre, 10 + 2 and 10 + 1. In the animation
// names just the last extension goes, so "run.01.png" gives "run.01" and "ui/fire.4.2.80.png"
// keeps its numbers when it becomes an ".asset" id.
TEST(UiHelpersFromLua, ColoursFlagsMaterialsSearchesAndFrameAnimations) {
  TestClient client;
  const std::string failures = client
                                   .Lua(R"(
    local U, E, failures = UI.UIUtil, Engine, {}
    local function check(ok, what) if not ok then failures[#failures + 1] = what end end
    check(U.ColorToStr(E.Color.red) == "0xFF0000FF", "colour text")
    check(U.ColorToInt(E.Color.red) == -16776961, "colour number wraps to signed")
    check(math.abs(U.NewColor("#FF8000").g - 128 / 255) < 1e-6, "colour from text")
    check(U.NewColor(0xFF8000).r == 1, "colour from a number")
    check(U.NewColor(nil) == E.Color.white, "nil colour text is white")
    check(U.ConvertBoolToStr(false) == nil and U.ConvertBoolToStr(true) == "true", "flag texts")
    check(U.CalEffectiveValue(2.345, 2) == U.CalEffectiveValue(2.35, 2), "rounding")

    local zero = E.Vector2.zero
    local corners = U.CalPosArray(E.Vector2(10, 10), E.Vector2(2, 1), 4, 2, 0, {zero, zero, zero, zero})
    check(corners[2] == E.Vector2(12, 11), "corners")

    local root = E.Node("Root")
    local deep = E.Node("Leaf", E.Node("Branch", root))
    check(IU.uiUtil:FindTfChild(root, "Leaf", true) == deep, "deep search")
    local panel, leaf = root:AddComponent(UI.MUI.MUIBase), deep:AddComponent(UI.MUI.MUIBase)
    check(IU.uiUtil:FindChild(panel, "Leaf", true) == leaf, "widget search")
    local copy = IU.uiUtil:TryCLone(leaf, panel, "LeafCopy")
    check(copy ~= nil and copy ~= leaf and IU.uiUtil:TryCLone(leaf, root, "LeafCopy") == copy, "widget clones")

    local mats = IU.matCtrl
    local shared = mats:GetStaticMaterial(mats.ShaderName_Mask)
    check(shared ~= nil and mats:GetStaticMaterial("UI/Default") == shared, "static material")
    check(mats:AddMaterial(mats.MaterialCommonFlag, 1, nil) == nil, "no material from nothing")
    check(UI.StateBlock.emptyStateBlock.normalState == nil, "empty state block")

    local FA = UI.UControl.FAnimation
    local ani, frame = FA.FAniData(), FA.FAniFrameData()
    frame.duration = 0.1
    frame.points = {FA.FAniFramePointData(0, 0, 0.5, 0.25, 0, 0)}
    ani:AddFrameData(frame)
    check(ani.frameNum == 1 and ani:GetFrameData(0).aniData == ani, "frames")
    ani.spriteUrl, frame.imageName = "ui/fx/atlas.png", "run.01.png"
    check(ani.spriteData.name == "atlas" and frame.spriteData.name == "run.01", "animation resources")
    check(ani:GetFrameData(0):GetPointData(0).uv == E.Vector2(0.5, 0.25), "frame points")
    check(FA.FAniData.IdOf("ui/fire.4.2.80.png") == "ui/fire.4.2.80.asset", "animation ids")
    check(FA.FAniData.TryGetFAniData("ui/fire.4.2.80.png", true) == nil, "no sheet without its sprite")

    local spin = E.Node("Prop"):AddComponent(FFTweenRotationRound)
    spin.style, spin.speed = FFTweenStyle.Forever, E.Vector3(0, 90, 0)
    check(spin.lifeTime == 1 and spin.canUpdate == false, "scene tweens")
    return table.concat(failures, ", ")
  )")
                                   .As<std::string>();
  EXPECT_EQ(failures, "");
  // The script leaves one log entry about a missing shader. It has to be counted before Clear(),
  // and cleared before Errors() is read, so that the last check sees nothing but unexpected
  // errors.
  EXPECT_EQ(client.log.Count("needs a shader"), 1);
  client.log.Clear();
  EXPECT_EQ(client.log.Errors(), "");
}

TEST(UiHelpersFromLua, AScriptPatchesTheFrameworksControlsAndRecords) {
  TestClient client;
  // `original` and `stop` are declared before the Patch call that fills them, because each wrapper
  // calls back through that variable; declared in the same statement, the name inside the function
  // would mean a global.
  const Any result = client.Lua(R"(
    local D, made, original = UI.UControl.DrawerData, 0
    original = Bridge.Patch(D, "GetItem", function()
      made = made + 1
      return original()
    end)
    local item = D.GetItem()
    Bridge.Patch(D, "GetItem", nil)
    D.GetItem()
    local stopped, stop = 0
    stop = Bridge.Patch(UI.UiEvent.UiEvtDataBase, "StopEvent", function(self)
      stopped = stopped + 1
      stop(self)
    end)
    local record = UI.UiEvent.UiEvtDataBase()
    record:StopEvent()
    Bridge.Patch(UI.UiEvent.UiEvtDataBase, "StopEvent", nil)
    return made .. " " .. tostring(item ~= nil) .. " " .. stopped .. " " .. tostring(record.isStoped)
  )");
  // GetItem runs twice but is counted once, as the second call comes after its patch is removed.
  // The final true shows that the wrapper reached the real StopEvent, which set isStoped.
  EXPECT_EQ(result.As<std::string>(), "1 true 1 true");
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
