-- The game's UI as an entry script builds it: the configuration from the first UI bundle, the screen with four panel
-- layers, a panel cloned into layer 2 and a marker in the overhead canvas. Then it shows two icons and closes them:
-- it reports when the release timer has freed the one bundle and kept the never-release one, and when the freed one
-- loads again, and quits a few frames later.
local E = Engine

local heard = 0
local notify = __LogicalMessageToLuaNotify
__LogicalMessageToLuaNotify = function(name, value)
  if name == "UiScreenSizeChange" then heard = heard + 1 end
  if notify then notify(name, value) end
end

GIU.uiMgr:Init()
GameEntry.Base.GameEntryUtils.LoadABToUI("ui/firstbundle/firstbundle1")
GIU.uiMgr:ParseUiCfg()
local screen = GIU.screenMgr
screen:Init()
GIU.gUpdateMgr:StartUpdate()
GIU.resMgr:Init()

local panels = GIU.panelCtrl
panels.layerMaxNum = 4
panels:Init()
for i = 0, 3 do
  panels:SetLayerTf(i, panels:CreateUILayer("Layer" .. i, screen.mainUICon, i * 100))
end
local bag = panels:TryLoadPanel(GIU.resMgr:TryLoadPanelPrefab("ui/bag", "bag"), 2)
panels:TryLoadFloatOrHeadInfoPanel(GIU.resMgr:TryLoadPanelPrefab("ui/bag", "marker"))
print(string.format("screen %dx%d scale %.2f heard %d margins %.0f %.0f layer %d", GIU.screenWidth,
                    GIU.screenHeight, screen.screenScale, heard, screen.uiMargrinLeft, screen.uiMargrinRight,
                    bag.layerNum))

local sword = IU.resMgr:GetResData("ui/icons/sword.png")
local frame = IU.resMgr:GetResData("ui/main/frame.png")
for _, record in ipairs({sword, frame}) do
  record:AddResRefer()
  record:TryLoad(nil, function() print("an icon failed to load") end)
end

local phase, closedAt, framesLeft = "loading", 0, 5
local function step()
  if phase == "loading" and sword.isReady and frame.isReady then
    print("icons shown")
    sword:RemoveResRefer()
    frame:RemoveResRefer()
    closedAt, phase = E.Time.time, "closed"
  elseif phase == "closed" and sword.bundle.state == UI.UIRes.BundleState.Empty then
    print(string.format("sword freed after %.1f s, frame kept %s", E.Time.time - closedAt, tostring(frame.isReady)))
    phase = "reloading"
    sword:TryLoad(function() print("sword loaded again") phase = "done" end, nil)
  elseif phase == "done" then
    framesLeft = framesLeft - 1
    if framesLeft == 0 then E.Application.Quit(0) end
  end
  if E.Time.time > 40 then
    print("timed out in " .. phase)
    E.Application.Quit(1)
  end
end
Updater.UpdaterManager.Instance:RegisterUpdater(step, "GameUiEntry")
