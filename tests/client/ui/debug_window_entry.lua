-- Opens the debug window over the game's UI, the way a game's scripts do, and feeds it: a ping, download counters and
-- two script errors. With "ConfigPanel=1" it types the access code instead and replaces a file from each address of
-- "CONFIG_ADDRESSES" (separated by spaces), one after the other, and prints the panel's result log. With "KeyFeed=1"
-- it connects the key feed to a host on this machine and prints each key event it hears.
local E = Engine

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

local frames = 0
local function quitAfter(count)
  frames = frames + 1
  if frames >= count then E.Application.Quit(0) end
end

-- A script error as the game's error handler passes it to the log tab.
local function fail(message)
  local view = DebugUI.DebugView.Instance.logView
  xpcall(function() error(message) end, function(problem)
    view:AddLogData(problem, debug.traceback(), E.LogType.Error)
  end)
end

if GlobalConfig.GetValue("KeyFeed") == "1" then
  local heard, notify = 0, __LogicalMessageToLuaNotify
  __LogicalMessageToLuaNotify = function(name, value)
    if name == "KeyboardEvent" then
      heard = heard + 1
      print(string.format("key event %d: kind %d key %d", heard, value.type, value.keyValue))
    end
    if notify then notify(name, value) end
  end
  KeyboardTest.Instance:startGmTest("127.0.0.1")
  local wanted = tonumber(GlobalConfig.GetValue("KEY_EVENTS"))
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    if heard >= wanted then quitAfter(3) end
    if E.Time.realtimeSinceStartup > 60 then E.Application.Quit(1) end
  end, "DebugWindowEntry")
  return
end

if GlobalConfig.GetValue("ConfigPanel") ~= "1" then
  DebugUI.DebugView.Instance:Init():Show():Expand()
  Download.DownloadGlobal.DownloadRequestSize = 3670016
  Download.DownloadGlobal.DownloadActualSize = 65536
  LogicalMessageNotify.Instance:Notify("RecvPing", 48.6)
  fail("first: the quest table has no entry 12")
  fail("second: attempt to index a nil value (field 'boar')")
  Updater.UpdaterManager.Instance:RegisterUpdater(function() quitAfter(40) end, "DebugWindowEntry")
  return
end

-- A mistake below ends the run at once, rather than leaving it to the time limit.
local function check(value, problem)
  if value then return value end
  print(problem)
  E.Application.Quit(1)
end

LogRecordViewer.Instance.isShowRecordPanel = true
print("access code opens the panel: " .. tostring(LogRecordViewer.Instance:TryAccessCode(GlobalConfig.GetValue("CODE"))))
local node = check(E.Node.Find("ModifyGameConfig"), "no configuration panel")
local panel = node:GetComponent(ModifyGameConfig)
local addresses = {}
for address in GlobalConfig.GetValue("CONFIG_ADDRESSES"):gmatch("%S+") do table.insert(addresses, address) end

local next, lines = 1, 0
local function countLines() return select(2, panel.resultText:gsub("\n", "")) end
Updater.UpdaterManager.Instance:RegisterUpdater(function()
  if next <= #addresses and countLines() >= lines then
    panel.inputDownLoad = addresses[next]
    next, lines = next + 1, countLines() + 3  -- the request takes two lines, and the outcome one
    panel:ChangeBtn()
  elseif next > #addresses and countLines() >= lines then
    if frames == 0 then print(panel.resultText) end
    quitAfter(5)
  end
  if E.Time.time > 60 then
    print("timed out: " .. panel.resultText)
    E.Application.Quit(1)
  end
end, "DebugWindowEntry")
