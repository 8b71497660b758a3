-- The game's screens: panels cloned from templates in bundles of their own, styled by uiCfg.json, on five layers.
--
-- A screen called "bag" is the template Bundles/ui/panel/bag.bundle/bag.node.json, which is the bundle
-- "ui/panel/bag". Opening a screen takes a reference on its template and loads the bundle (downloading it when it is
-- not yet on the disk); closing destroys the panel and gives the reference back, so that the resource manager frees
-- the bundle at its next round, within ten seconds. The debug log tells each step: "Screen opened", "Screen closed" and
-- "Screen freed", each with the screen's name and the game time, or for the last the time since closing.
local task = require "~task"
local log = require "log"
local E = Engine
local screens = {LAYER = {hud = 0, window = 1, popup = 2, guide = 3, top = 4}}
local panels, resources = GIU.panelCtrl, GIU.resMgr
local defined = {}  -- the screens by name, with their state
local freeing = {}  -- closed screens whose bundles are still loaded
local windows = {}  -- the open panels on the window and popup layers, in the order they opened

-- The configuration comes from the first download batch; the screen manager then makes the UI's camera and canvas.
GIU.uiMgr:Init()
GameEntry.Base.GameEntryUtils.LoadABToUI("ui/firstbundle/firstbundle1")
GIU.uiMgr:ParseUiCfg()
GIU.screenMgr:Init()
GIU.gUpdateMgr:StartUpdate()
resources:Init()

local layerCount = 0
for _ in pairs(screens.LAYER) do layerCount = layerCount + 1 end
panels.layerMaxNum = layerCount
panels:Init()
for name, index in pairs(screens.LAYER) do
  panels:SetLayerTf(index, panels:CreateUILayer(name, GIU.screenMgr.mainUICon, index * 100))
end

-- A click on an input field gives it the keyboard.
UI.MUI.MInputField.OnInputFieldClickFunc = function(evt) evt.evtUI.uInputField:ActivateInputField() end

-- While a text field has the keyboard, the client keeps typed keys from the game's shortcuts (Input.isTyping).

-- Screens

-- `spec.layer` is one of LAYER (window by default). `spec.build(panel)` runs once on each new panel, to wire its
-- listeners; `spec.opened(panel)`, if given, runs each time the screen opens, after `build` the first time.
-- `spec.closed()`, if given, runs each time the screen closes, whoever closes it.
-- `spec.failed()`, if given, hears a load that failed, in place of the error that is logged otherwise.
function screens.define(name, spec)
  assert(not defined[name], "the screen " .. name .. " is defined twice")
  defined[name] = {name = name, layer = spec.layer or screens.LAYER.window, build = spec.build, opened = spec.opened,
                   closed = spec.closed, failed = spec.failed,
                   record = resources:GetResData(string.format("ui/panel/%s/%s.node.json", name, name)),
                   waiting = {}}
end

local function screenOf(name) return assert(defined[name], "no screen is called " .. tostring(name)) end

local function holdTemplate(screen)
  if screen.holding then return end
  screen.holding, freeing[screen] = true, nil
  screen.record:AddResRefer()
end

local function releaseTemplate(screen)
  if not screen.holding then return end
  screen.holding = false
  if not screen.prepared then freeing[screen] = E.Time.time end
  screen.record:RemoveResRefer()
end

-- The screens on the window and popup layers open and close as the player asks, over the HUD and the world.
local function isWindow(screen) return screen.layer == screens.LAYER.window or screen.layer == screens.LAYER.popup end

-- A new window stays hidden until it can show whole: until none of its widgets is still loading its skin with nothing
-- in its place, and at least until the next frame, since the pictures of its rich texts are drawn in the frame after
-- they are placed. A widget whose loading skin was not loaded when it asked shows nothing meanwhile: the loading skin
-- is loaded and held here, and the widget is asked again once it is. A skin that takes longer than HIDDEN_SECONDS is
-- waited for no longer.
local HIDDEN_SECONDS = 3
local hidden = {}  -- the screens whose new panels wait, with the frame and the time they were made in

local function keepLoadingSkin(widget)
  local url = widget.loadingSkin
  if not url then return false end
  screens.keep(url)
  return resources:GetResData(url).isReady
end

-- Whether every widget of the panel shows its skin, its loading skin or, having failed, its error skin.
local function isWhole(panel)
  local widgets = panel.node:GetComponentsInChildren(UI.MUI.MUIDynLoadBase, false)
  local whole = true
  for i = 0, widgets.Count - 1 do
    local widget = widgets[i]
    if widget.isLoading and not widget.isLoadingSkinShow then
      if keepLoadingSkin(widget) then widget:RefreshSkin() end
      whole = whole and widget.isLoadingSkinShow
    end
  end
  return whole
end

local function reveal(screen)
  hidden[screen] = nil
  screen.panel.alphaVisible = true
  log.debug("Screen opened", screen.name, string.format("at %.1f s", E.Time.time))
end

local function show(screen)
  panels:SetPanelTop(screen.panel)
  if screen.opened then screen.opened(screen.panel) end
  if not hidden[screen] then log.debug("Screen opened", screen.name, string.format("at %.1f s", E.Time.time)) end
end

-- A template names its widgets' styles by `uiCfgID`; the client applies none by itself, so each new panel binds them
-- here, from uiCfg.json.
local function applyStyles(panel)
  local widgets = panel.node:GetComponentsInChildren(UI.MUI.MUIDynLoadBase, true)
  for i = 0, widgets.Count - 1 do
    if widgets[i].uiCfgID ~= "" then widgets[i]:RefreshUiCfgID() end
  end
end

-- Clones the template into the screen's layer.
local function place(screen)
  local panel = panels:TryLoadPanel(screen.record.obj, screen.layer)
  if not panel then
    E.Log.Error("the template of the screen " .. screen.name .. " has no panel at its root")
    return
  end
  panel.node.name = screen.name
  applyStyles(panel)
  panels:AddPanel(panel)
  screen.panel = panel
  if isWindow(screen) then table.insert(windows, panel) end
  if screen.build then screen.build(panel) end
  if isWindow(screen) then
    panel.alphaVisible = false
    hidden[screen] = {frame = E.Time.frameCount, at = E.Time.time}
  end
  show(screen)
end

local function wake(screen)
  local waiting = screen.waiting
  screen.waiting = {}
  for _, resume in ipairs(waiting) do resume() end
end

local function load(screen)
  if screen.loading then return end
  screen.loading = true
  screen.record:TryLoad(function()
    screen.loading = false
    if screen.wanted and not screen.panel then place(screen) end
    wake(screen)
  end, function()
    screen.loading, screen.wanted = false, false
    if screen.failed then
      screen.failed()
    else
      E.Log.Error("the screen " .. screen.name .. " could not be loaded")
    end
    releaseTemplate(screen)
    wake(screen)
  end)
end

-- Gives the panel once the screen is open. A screen whose bundle is not loaded yet opens when it arrives: inside a
-- task (a coroutine) this waits for it, elsewhere it gives none at once.
function screens.open(name)
  local screen = screenOf(name)
  screen.wanted = true
  holdTemplate(screen)
  if screen.panel then
    show(screen)
  elseif screen.record.isReady then
    place(screen)
  else
    load(screen)
    local thread, isMain = coroutine.running()
    if screen.loading and not isMain then
      table.insert(screen.waiting, function() task.resume(thread) end)
      coroutine.yield()
    end
  end
  return screen.panel
end

function screens.close(name)
  local screen = screenOf(name)
  screen.wanted = false
  if screen.panel then
    panels:RemovePanel(screen.panel)
    for i, panel in ipairs(windows) do
      if panel == screen.panel then table.remove(windows, i) break end
    end
    screen.panel.node:Destroy()
    screen.panel, hidden[screen] = nil, nil
    log.debug("Screen closed", name, string.format("at %.1f s", E.Time.time))
    if screen.closed then screen.closed() end
  end
  releaseTemplate(screen)
end

-- Closes the shown window or popup that opened last, and tells whether one was shown. A window on a layer that is
-- hidden, as a cut-scene hides them, is not there for the player, and stays as it is.
function screens.closeTop()
  for i = #windows, 1, -1 do
    local top = windows[i]
    if top.node.activeInHierarchy then
      for name, screen in pairs(defined) do
        if screen.panel == top then
          screens.close(name)
          return true
        end
      end
    end
  end
  return false
end

-- Loads the bundle of a screen that must show the moment it is asked for, ahead of its first opening, and keeps it
-- loaded from then on, also while the screen is closed.
function screens.prepare(name)
  local screen = screenOf(name)
  if screen.prepared then return end
  screen.prepared = true
  screen.record:AddResRefer()
  if not screen.record.isReady then load(screen) end
end

function screens.isDefined(name) return defined[name] ~= nil end

-- Loads the bundle of a resource that a screen needs the moment it opens, such as the picture that stands in for one
-- still loading, and holds it from then on. A widget shows a stand-in only if its bundle is ready when it asks.
local kept = {}
function screens.keep(url)
  if kept[url] then return end
  kept[url] = resources:GetResData(url)
  kept[url]:AddResRefer()
  kept[url]:TryLoad(function() end, function() E.Log.Warning("could not load " .. url) end)
end

-- The panels open on the window and popup layers: what may cover the HUD. The list is the screens' own, kept as they
-- open and close, so that a caller each frame walks only the open ones; read it, but do not change it.
function screens.windows() return windows end

-- Whether the screen is open, or opening.
function screens.isOpen(name) return screenOf(name).wanted == true end

function screens.toggle(name)
  if screens.isOpen(name) then
    screens.close(name)
  else
    return screens.open(name)
  end
end

-- The component of that class on the node at the path under the panel, e.g. child(panel, "Frame/Ok", UI.MUI.MButton);
-- an error when there is none, as that is a fault of the template or of the script.
function screens.child(panel, path, class)
  local node = panel.node:FindChild(path)
  assert(node, "no node " .. path .. " in " .. panel.node.name)
  if not class then return node end
  return assert(node:GetComponent(class), "no " .. tostring(class) .. " on " .. path .. " in " .. panel.node.name)
end

-- Tells when the bundles of closed screens are gone, and shows the new panels that are whole.
Updater.UpdaterManager.Instance:RegisterUpdater(function()
  for screen, since in pairs(hidden) do
    if E.Time.frameCount > since.frame and (isWhole(screen.panel) or E.Time.time - since.at > HIDDEN_SECONDS) then
      reveal(screen)
    end
  end
  for screen, closedAt in pairs(freeing) do
    if screen.record.state == UI.UIRes.BundleState.Empty then
      freeing[screen] = nil
      log.debug("Screen freed", screen.name, string.format("%.1f s after closing", E.Time.time - closedAt))
    end
  end
end, "Screens")

return screens
