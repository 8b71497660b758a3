#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

struct NumbersFromLua : testing::Test {
  ~NumbersFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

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
  EXPECT_EQ(result.As<std::string>(), "0.03 | true | -1 | 1205 1 30 2 | true | 0.65 | true");
}

}  // namespace
