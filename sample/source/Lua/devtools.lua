-- The developers' debug window, opened and closed again by F1: frame rate, ping and downloads, over the log and
-- profiler tabs. It is built hidden at once, so that it hears the log-in's answer time, the ping, which comes before
-- anybody opens it. It joins the UI root, beside the game's panel layers.
local ui, screens = require "~ui", require "screens"
local log = require "log"
local arguments = require "arguments"
local events, turning = require "events", require "turning"

-- A small window that the game argument "screens$hello" opens, to try the screens: its button closes it.
screens.define("hello", {build = function(panel)
  screens.child(panel, "Frame/Ok", UI.MUI.MButton):AddEventListener(UI.UiEvent.UiEvtEnum.Click, function()
    screens.close("hello")
  end, nil)
end})
if arguments.has("screens$hello") then screens.open("hello") end

local view = DebugUI.DebugView.Instance:Init()
local window = view.PanelMain
if window and not window.parent then window:SetParent(ui.root, false) end
-- The window lies from its top left corner, where the player's card is. Moved right and down, it stands clear of the
-- HUD: under the card and the spoken line, right of the joystick and left of the buttons.
if window then Engine.RectTransform.Of(window).anchoredPosition = Engine.Vector2(210, -170) end
local shown = false

LocalPlayerInput.AddKeyEvent(Engine.KeyCode.F1, function()
  shown = not shown
  if shown then
    view:Show():Expand()
  else
    view:Hide()
  end
  log.debug("Debug window", shown)
end)

-- The profiler tab's Lua pages call these four globals.

-- The memory page: the scripts' heap, then the loaded modules that hold the most entries.
function __get_lua_snapshot(count)
  local modules = {}
  for name, module in pairs(package.loaded) do
    if type(module) == "table" then
      local entries = 0
      for _ in pairs(module) do entries = entries + 1 end
      modules[#modules + 1] = {name = tostring(name), entries = entries}
    end
  end
  table.sort(modules, function(a, b)
    if a.entries ~= b.entries then return a.entries > b.entries end
    return a.name < b.name
  end)
  local lines = {string.format("Lua heap: %.1f KiB", collectgarbage("count"))}
  for i = 1, math.min(count, #modules) do
    lines[#lines + 1] = string.format("%d. %s: %d entries", i, modules[i].name, modules[i].entries)
  end
  return table.concat(lines, "\n")
end

-- The run-time page: while a measurement runs, a hook counts the calls of each Lua function.
local calls = {}
local started

function __start_report_lua()
  calls = {}
  started = os.time()
  debug.sethook(function()
    local info = debug.getinfo(2, "S")
    if info and info.what == "Lua" then
      local where = info.short_src .. ":" .. info.linedefined
      calls[where] = (calls[where] or 0) + 1
    end
  end, "c")
end

function __stop_report_lua()
  debug.sethook()
  started = nil
end

function __get_report_lua(count)
  local functions = {}
  for where, n in pairs(calls) do functions[#functions + 1] = {where = where, calls = n} end
  table.sort(functions, function(a, b)
    if a.calls ~= b.calls then return a.calls > b.calls end
    return a.where < b.where
  end)
  local lines = {string.format("Lua calls over %d s", started and os.time() - started or 0)}
  for i = 1, math.min(count, #functions) do
    lines[#lines + 1] = string.format("%d. %s: %d calls", i, functions[i].where, functions[i].calls)
  end
  return table.concat(lines, "\n")
end

-- With the game argument "watch$NAME", the scene's node of that name is watched each time a scene has loaded, as it
-- turns about its up axis and swells by itself ("Watched NAME"): the meadow's beacon does so from its stored tweens.
local watched = arguments.match("^watch%$(.+)$")
if watched then
  events.on("LoadingHide", function()
    local node = Engine.Node.Find(watched)
    if node then turning.watch(node, "y", "Watched " .. watched) end
  end)
end
