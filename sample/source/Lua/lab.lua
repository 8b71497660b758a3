-- The developers' behaviour lab, opened by the game argument "screens$lab": small windows that show, by real input,
-- how the widgets behave. Each behaviour tells its steps in the log, in lines that begin with "Lab".
--   lab        events that bubble and stop, a button that shrinks while pressed, tabs with a veto, two text fields
--   lab-card   a scratch card over a picture of four coloured quarters
--   lab-slide  slides, fades and bounces when clicked; F5 closes it, whatever still plays, and F6 opens it again
--   lab-menu   a menu and a ring of slots, which F7 makes larger
--   lab-low, lab-high   two windows that overlap; a click on the lower one brings it to the top
-- and, with no window of their own: calls of the platform's SDK, whose reply comes on a later frame ("Lab sdk"); the
-- back key (Escape), which here tells its call and asks nothing, also while F8 holds the game's time still ("Lab
-- quit"); and a cyan square that F10 sets on a canvas of half the screen's pixels, which keeps clear of the notch
-- ("Lab notch"), and which F9 turns to the other landscape side.
-- On every change of the screen size it tells the screen's size and the root canvas's width in points. A magenta
-- strip on the overhead canvas marks the screen's left edge, which the margins that inset the windows leave alone.
local screens, task, events = require "screens", require "~task", require "events"
local E, Kind, T = Engine, UI.UiEvent.UiEvtEnum, UI.UICtrl.Tween
local arguments = require "arguments"

local KINDS = {[Kind.Click] = "Click", [Kind.Double] = "Double", [Kind.LongPress] = "LongPress"}
local FOCUS = {[Kind.GetFocused] = "got", [Kind.LossFocused] = "lost"}

local function tell(...) print("Lab", ...) end

-- Events: the pad's clicks, double clicks and long presses reach the box around it, which stops them, so that the
-- frame around both hears only what starts on itself or on widgets outside the box. The text fields' focus reaches
-- the frame too, but for the password field's, which stops there.
local function hearEvents(panel)
  local frame = screens.child(panel, "Frame", UI.MUI.MImage)
  local box = screens.child(panel, "Frame/Box", UI.MUI.MImage)
  local pad = screens.child(panel, "Frame/Box/Pad", UI.MUI.MImage)
  for kind, name in pairs(KINDS) do
    pad:AddEventListener(kind, function(evt) tell("event", name, "Pad", evt.sourceEvtUI.node.name) end, nil)
    box:AddEventListener(kind, function(evt)
      tell("event", name, "Box", evt.sourceEvtUI.node.name)
      evt:StopEvent()
    end, nil)
    frame:AddEventListener(kind, function(evt) tell("event", name, "Frame", evt.sourceEvtUI.node.name) end, nil)
  end
  for kind, change in pairs(FOCUS) do
    frame:AddEventListener(kind, function(evt) tell("event", "focus", change, "Frame", evt.sourceEvtUI.node.name) end,
                           nil)
  end
end

-- The button tells, while it is held, its scale and which of its two state marks shows; it tells its clicks.
local function hearButton(panel)
  local button = screens.child(panel, "Frame/Press", UI.MUI.MButton)
  local up = screens.child(panel, "Frame/Press/Up", UI.MUI.MImage)
  local down = screens.child(panel, "Frame/Press/Down", UI.MUI.MImage)
  local function marks() return up.visible and "up" or down.visible and "down" or "none" end
  button:AddEventListener(Kind.PointerDown, function()
    tell("button", "down", string.format("%.2f", button.node.localScale.x), marks())
  end, nil)
  button:AddEventListener(Kind.Click, function() tell("button", "click", marks()) end, nil)
end

-- Tabs: one is on at a time, and the group refuses C.
local function hearTabs(panel)
  local group = screens.child(panel, "Frame/Tabs", UI.MUI.MToggleGroup)
  for _, key in ipairs({"A", "B", "C"}) do
    local tab = screens.child(panel, "Frame/Tabs/" .. key, UI.MUI.MToggle)
    tab.flagInGroup = key
    tab.group = group
  end
  group:SetCheckFunc(function(_, toggle) return toggle.flagInGroup ~= "C" end, nil)
  group:AddEventListener(Kind.ItemIndexChange, function()
    local on = {}
    for _, key in ipairs({"A", "B", "C"}) do
      if group:GetToggleByFlag(key).isOn then on[#on + 1] = key end
    end
    tell("tabs", group.ActiveToggleFlag, table.concat(on, ","))
  end, nil)
  group:SetActiveToggleFlag("A")
end

-- Text fields: what is typed, what the password field shows, and each gain and loss of the keyboard.
local function hearFields(panel)
  local secret = screens.child(panel, "Frame/Secret", UI.MUI.MInputField)
  secret.contentTypeNum = E.ContentType.Password
  for _, name in ipairs({"Name", "Secret"}) do
    local field = screens.child(panel, "Frame/" .. name, UI.MUI.MInputField)
    field:AddEventListener(Kind.ValueChange, function()
      tell("typed", name, field.text, field.mText.text)
    end, nil)
    for kind, change in pairs(FOCUS) do
      field:AddEventListener(kind, function(evt)
        tell("focus", name, change)
        if field == secret then evt:StopEvent() end
      end, nil)
    end
  end
end

screens.define("lab", {build = function(panel)
  hearEvents(panel)
  hearButton(panel)
  hearTabs(panel)
  hearFields(panel)
end})

screens.define("lab-card", {build = function(panel)
  local card = screens.child(panel, "Cover", UI.UiEffect.MScratchEffect)
  card:SetData(function(done)
    tell("card", "complete", tostring(done), string.format("%.2f", card.scratchedFraction))
  end)
end})

-- Slide, fade and bounce, one after the other, each with its own ease. Closing the window does not stop them: the
-- tweens run on over a window that is gone and end as usual.
local run = 0

local function step(node, name, ease, property, from, to)
  local tween = IU.tweenMgr:CreateTween(0.6, 0, function(_, which) tell("tween", which, "end") end,
                                        name .. " " .. run)
  property:Init(node, name, to)
  property:SetOriginalValue(from)
  local target = IU.tweenMgr:CreateTwObjData(T.TweenObjData, node, ease, nil)
  target:AddTweenProData(property)
  return tween:AddObjData(target)
end

local function play(panel)
  run = run + 1
  local make, node, at = T.TwProDataCtrl, panel.node, E.RectTransform.Of(panel.node).anchoredPosition
  IU.tweenMgr:Line()
    :AddTweenLite(step(node, "slide", T.EEaseType.easeOutQuad, make.CreateAnchoredPositionTwData(),
                       E.Vector2(at.x - 200, at.y), at))
    :AddTweenLite(step(node, "fade", T.EEaseType.easeInOutSine, make.CreateAlphaTwData(), 0.2, 1))
    :AddTweenLite(step(node, "bounce", T.EEaseType.easeOutBounce, make.CreateScaleXYZTwData(), 0.5, 1))
    :Start()
  tell("tween", "start", run)
end

screens.define("lab-slide", {build = function(panel)
  screens.child(panel, "Back", UI.MUI.MImage):AddEventListener(Kind.Click, function() play(panel) end, nil)
end})

local grow  -- makes the menu and the ring larger

screens.define("lab-menu", {build = function(panel)
  local menu = screens.child(panel, "Menu", UI.MUI.MMenu)
  local ring = screens.child(panel, "Ring", UI.MUI.MSlotsGroup)
  local function report()
    local size, first = E.RectTransform.Of(menu.node).sizeDelta, ring:GetSlot(1).anchoredPosition
    tell("menu", menu.itemNum, menu.visibleItemNum, string.format("%.0fx%.0f", size.x, size.y))
    tell("slots", ring.visibleSlotCount, string.format("%.0f,%.0f", first.x, first.y))
  end
  menu.itemNum = 2
  ring:RefreshSlotCount()
  report()
  grow = function()
    menu.itemNum = 7
    ring.slotCount = 6
    report()
  end
end})

-- The lower window comes to the top when it is clicked; from then on it covers the other and takes its clicks.
local function hearOrder(name)
  return function(panel)
    screens.child(panel, "Back", UI.MUI.MImage):AddEventListener(Kind.Click, function()
      tell("order", "hit", name)
      if name == "lab-low" then GIU.panelCtrl:SetPanelTop(panel) end
    end, nil)
  end
end
screens.define("lab-low", {build = hearOrder("lab-low")})
screens.define("lab-high", {build = hearOrder("lab-high")})

local WINDOWS = {"lab", "lab-card", "lab-slide", "lab-menu", "lab-low", "lab-high"}  -- bottom first

-- The SDK's replies, as they come, and whether they came on a later frame than the call. The sample runs in local
-- mode, where a call reaches no SDK: the first request is never answered. The second goes out with local mode off
-- for a moment.
local function callTheSdk()
  local sdk = SdkManager.Instance
  local calledAt = E.Time.frameCount
  sdk:OnSdkMessage(function(reply)
    tell("sdk", "reply", reply, E.Time.frameCount > calledAt and "later" or "at once")
  end)
  sdk:LuaCallSDkFunc("Login", '{"requestId":"lab-local"}')
  local wasLocal = GlobalConfig.GetValue("IsLocal")
  GlobalConfig.SetValue("IsLocal", "0")
  sdk:LuaCallSDkFunc("Login", '{"requestId":"lab-1","name":"旅人"}')
  GlobalConfig.SetValue("IsLocal", wasLocal)
  tell("sdk", "called")
end

-- Each call of the back key's callback, with the time scale it came at.
local function hearTheBackKey()
  local calls = 0
  SdkManager.Instance:OnAppQuit(function()
    calls = calls + 1
    tell("quit", calls, string.format("%.0f", E.Time.timeScale))
  end)
end

-- A square on a canvas of its own, scaled to half the screen's width from 512 points: 2 pixels a point on the last
-- screen, 1024 wide. The notch pushes it away from the notch's side by the notch's share of the canvas: 80 pixels of
-- 1024 are 40 points. It tells each place it moves to.
local function keepClearOfTheNotch()
  local root = E.Node("LabNotch")
  root.layer = E.Layers.Find("UI")
  local canvas = root:AddComponent(E.Canvas)
  canvas.sortingOrder = 30000
  local scaler = root:AddComponent(E.CanvasScaler)
  scaler.referenceResolution, scaler.matchWidthOrHeight = E.Vector2(512, 384), 0
  local square = E.Node("Square", root):AddComponent(E.Image)
  square.node.layer = root.layer
  square.rectTransform:Place(E.Vector2(0.5, 0), E.Vector2(0, 10), E.Vector2(40, 40))
  square.rectTransform.pivot = E.Vector2(0.5, 0)
  square.color, square.raycastTarget = E.Color(0, 0.9, 0.9, 1), false
  square.node:AddComponent(tarvek.NotchSizeMono)
  local told = "0"  -- where it is made
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    local x = string.format("%.0f", square.rectTransform.anchoredPosition.x)
    if x ~= told then
      told = x
      tell("notch", x)
    end
  end, "LabNotch")
end

local function keys()
  if E.Input.GetKeyDown(E.KeyCode.F8) then
    E.Time.timeScale = E.Time.timeScale == 0 and 1 or 0
  elseif E.Input.GetKeyDown(E.KeyCode.F9) then
    E.Screen.orientation = E.ScreenOrientation.LandscapeRight
  elseif E.Input.GetKeyDown(E.KeyCode.F10) then
    keepClearOfTheNotch()
  end
  if E.Input.GetKeyDown(E.KeyCode.F5) and screens.isOpen("lab-slide") then
    screens.close("lab-slide")
  elseif E.Input.GetKeyDown(E.KeyCode.F6) and not screens.isOpen("lab-slide") then
    screens.open("lab-slide")
  elseif E.Input.GetKeyDown(E.KeyCode.F7) and grow then
    grow()
  end
end

-- The overhead canvas covers the whole screen, margins and all.
local function markTheEdge()
  local strip = E.Node("LabEdge", GIU.screenMgr.uiSceneRoot.node):AddComponent(E.Image)
  strip.node.layer = E.Layers.Find("UI")
  strip.rectTransform:Place(E.Vector2(0, 0.5), E.Vector2(0, 0), E.Vector2(20, 300))
  strip.color, strip.raycastTarget = E.Color(1, 0, 1, 1), false
end

if arguments.has("screens$lab") then
  markTheEdge()
  events.on("UiScreenSizeChange", function()
    tell("size", E.Screen.width, E.Screen.height, string.format("%.0f", GIU.screenMgr.uiWidth))
  end)
  Updater.UpdaterManager.Instance:RegisterUpdater(keys, "Lab")
  callTheSdk()
  hearTheBackKey()
  -- One after the other, so that each arrives above the one before whatever order their bundles come in.
  task.start(function()
    for _, name in ipairs(WINDOWS) do screens.open(name) end
  end)
end
