-- Builds the game's screen as the entry scripts do, and opens a bag panel in layer 2 and a marker in the overhead
-- canvas. Gives a table of what it saw.
local seen = {heard = 0}
local notify = __LogicalMessageToLuaNotify
__LogicalMessageToLuaNotify = function(name, value)
  if name == "UiScreenSizeChange" then seen.heard = seen.heard + 1 end
  if notify then notify(name, value) end
end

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

seen.bag = panels:TryLoadPanel(GIU.resMgr:TryLoadPanelPrefab("ui/bag", "bag"), 2)
panels:AddPanel(seen.bag)
seen.marker = panels:TryLoadFloatOrHeadInfoPanel(GIU.resMgr:TryLoadPanelPrefab("ui/bag", "marker"))
seen.scale = screen.screenScale
return seen
