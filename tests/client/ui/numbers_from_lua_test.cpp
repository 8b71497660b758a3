/*
 * Plays a frame animation, rolls a number and floats numbers over a layer, with the nodes and
 * configs built in Lua. The first test reads state straight after each call, without running
 * frames. The second plays a number in one script, runs two frames, and reads the resulting widget
 * in another script. The fixture checks the log at the end of each test.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

struct NumbersFromLua : testing::Test {
  ~NumbersFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

// The float config is given its template, frame and property before Init and Play are called, and
// is looked up by its id, 7, both when playing and in GetFNCfg.
TEST_F(NumbersFromLua, AScriptPlaysAnAnimationRollsANumberAndFloatsOne) {
  const Any result = client.Lua(R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local ani = E.Node("Ani"):AddComponent(UI.UControl.FAnimation.UFAni).node:AddComponent(UI.MUI.MFAni)
    ani.isCalcFTimeByNow = true
    local tick = ani.updateFrequence
    ani:Play()
    local playing = ani.isPlay
    ani:StopClear()
    local shown = ani.frameIndex

    local completes = 0
    local gold = E.Node("Gold"):AddComponent(UI.UControl.UDrawer).node:AddComponent(UIEditor.MUI.MScrollNumber)
    gold:AddEventListener(UI.UiEvent.UiEvtEnum.complete, function() completes = completes + 1 end)
    gold.prefix = "d"
    gold.digit = UI.MUI.MSpritesDrawer.Digit.Two
    gold.startNumber = 1205
    gold:setValue(30, true)
    local rolled = gold.content .. " " .. completes
    gold:Release()
    rolled = rolled .. " " .. gold.content .. " " .. completes

    local layer = E.Node("Floats")
    local ctrl = layer:AddComponent(UI.UICtrl.FloatNum.FNumCtrl)
    local model = E.Node("Template", layer):AddComponent(UI.MUI.MFloatCon)
    model.floatUi = E.Node("Float", model.node):AddComponent(UI.MUI.MCon)
    local cfg = UI.UICtrl.FloatNum.FNumCfg()
    cfg.id = 7
    cfg.muiTemp = model
    local frame = UI.UICtrl.FloatNum.FNumFrameCfg()
    frame.duration = 10
    local pro = UI.UICtrl.FloatNum.FNumProCfg()
    pro.cfgType = UI.UICtrl.FloatNum.FNProCfgType.alpha
    pro.value = 0.5
    frame.proCfgs:Add(pro)
    cfg.frames:Add(frame)
    ctrl.fnCfgs:Add(cfg)
    UI.UICtrl.FloatNum.FNumCtrl.Init()
    ctrl:Play(E.Vector3(3, 4, 0), 7, "12", false, true, 2)
    return table.concat({string.format("%.2f", tick), tostring(playing), shown, rolled,
                         tostring(UI.UICtrl.FloatNum.FNumCtrl.instance == ctrl), string.format("%.2f", UI.UICtrl.FloatNum.FNumCtrl.instance:CalScaleByDistance(60)),
                         tostring(ctrl:GetFNCfg(7) == cfg)}, " | ")
  )");
  // StopClear leaves the frame index at -1, which stands for no frame. After setValue(30, true)
  // the content is still 1205, with one complete event counted; Release does not drop the roll
  // halfway but puts the content at its target, 30, and brings the count to 2.
  EXPECT_EQ(result.As<std::string>(), "0.03 | true | -1 | 1205 1 30 2 | true | 0.65 | true");
}

// A number in screen mode stands at its point as given, and still takes its size from the point's distance from the
// main camera when it scales by distance.
TEST_F(NumbersFromLua, ANumberOnTheScreenScalesByItsDistanceFromTheCamera) {
  // `floats` is left global on purpose of reach: the second script runs as a separate chunk and
  // could not see a local. The camera shares x and y with the number's point and is 60 behind it,
  // so the distance is exactly 60.
  client.Lua(R"(
    local E, UI, FN = Engine, UI, UI.UICtrl.FloatNum
    IU.InstMgrs()
    IU.gUpdateMgr:StartUpdate()
    local eye = E.Node("Eye")
    eye.tag = "MainCamera"
    eye:AddComponent(E.Camera)
    eye.position = E.Vector3(3, 4, -60)
    local layer = E.Node("Floats")
    local ctrl = layer:AddComponent(FN.FNumCtrl)
    floats = E.Node("Holder", layer):AddComponent(UI.MUI.MCon)
    local model = E.Node("Template", floats.node):AddComponent(UI.MUI.MFloatCon)
    model.floatUi = E.Node("Float", model.node):AddComponent(UI.MUI.MCon)
    local cfg = FN.FNumCfg()
    cfg.id = 3
    cfg.muiTemp = model
    cfg.offPos = E.Vector2(0, 20)
    local frame = FN.FNumFrameCfg()
    frame.duration = 10
    cfg.frames:Add(frame)
    ctrl.fnCfgs:Add(cfg)
    FN.FNumCtrl.Init()
    ctrl:Play(E.Vector3(3, 4, 0), 3, "9", true, true, 1)
  )");
  client.RunFrames(2);
  // Child 0 of the holder is the template, so child 1 is the number that was played. Its position
  // is the given point plus offPos, (3 + 0, 4 + 20), with no projection through the camera. The
  // scale 0.65 is what CalScaleByDistance(60) gives in the test above.
  EXPECT_EQ(client
                .Lua(R"(
    local shown = floats.node:GetChild(1):GetComponent(UI.MUI.MFloatCon)
    return shown.anchoredPosition.x .. " " .. shown.anchoredPosition.y .. " " .. string.format("%.2f", shown.scaleXYZ)
  )")
                .As<std::string>(),
            "3.0 24.0 0.65");
}

}  // namespace
