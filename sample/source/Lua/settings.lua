-- The settings window: on the "Game" tab the pace of the day and the names over heads, on the "Sound" tab a mute
-- switch and the volume. A change takes effect at once and is kept in the player's preferences for the next start,
-- which applies them before anything is shown. O opens and closes the window. Low quality is kept in the preferences
-- alone.
local events, screens, keys = require "events", require "screens", require "keys"
local E, Kind = Engine, UI.UiEvent.UiEvtEnum
local prefs = CorePreferences.Instance

-- How much faster the day and night go round when sped up.
local FAST_DAY = 30

-- The day's pace belongs to the environment's script; without it the switch is only kept.
local hasDaylight, daylight = pcall(require, "daylight")
local log = require "log"
local function setDaySpeed(factor)
  if hasDaylight then daylight.setSpeed(factor) end
end

-- The overhead names, bars and sparks are drawn on one panel, which hides them all.
local function showNames(on)
  local drawer = HeadInfoManager.Instance.drawer
  local panel = drawer and drawer.mParentPanel
  if panel then panel.visible = on end
end

-- Low quality: the water reflects at an eighth of the screen's size and has no ripples. The ocean of each scene
-- starts at high quality, so the choice is laid over every scene as it comes into view.
local lowQuality = false
local function applyQuality()
  if not lowQuality then return end
  TOcean.TideReflection.clearQuality = TOcean.TideClearQuality.low
  local ripples = WaterWaveRenderer.instance
  if ripples then ripples.enabled = false end
end
events.on("LoadingHide", applyQuality)
events.on("SceneSwitchEnd", applyQuality)

-- Each setting by the name that its preference is kept under: its value when never set, and how it takes effect.
local SETTINGS = {
  fastDay = {default = false, apply = function(on) setDaySpeed(on and FAST_DAY or 1) end},
  names = {default = true, apply = showNames},
  mute = {default = false, apply = function(on) Sound.SoundController.Instance.MuteAllSound = on end},
  volume = {default = 1, apply = function(share) E.AudioListener.volume = share end},
  -- Kept in the preferences only, with no switch in the window.
  lowQuality = {default = false, apply = function(on) lowQuality = on; applyQuality() end},
}

local function prefKey(name) return "settings." .. name end

-- As the preferences keep it: a switch as 1 or 0, a share with two decimals.
local function asText(value)
  if type(value) == "boolean" then return value and "1" or "0" end
  return string.format("%.2f", value)
end

local function read(name)
  local text, default = prefs:GetString(prefKey(name)), SETTINGS[name].default
  if text == "" then return default end
  if type(default) == "boolean" then return text == "1" end
  return math.max(0, math.min(1, tonumber(text) or default))
end

-- A change is stored at once; the file is written, and the log told, when the window closes (and at quit).
local changed = {}

local function write(name, value)
  SETTINGS[name].apply(value)
  prefs:SetString(prefKey(name), asText(value))
  changed[name] = value
end

local function save()
  for name, value in pairs(changed) do log.debug("Setting", name, asText(value)) end
  if next(changed) then prefs:Save() end
  changed = {}
end

for name, setting in pairs(SETTINGS) do setting.apply(read(name)) end
log.debug("Sound", string.format("%.2f", E.AudioListener.volume),
          Sound.SoundController.Instance.MuteAllSound and "muted" or "on")

-- The window

local PAGES = {Game = "GamePage", Sound = "SoundPage"}
local SWITCHES = {fastDay = "GamePage/FastDay", names = "GamePage/Names", mute = "SoundPage/Mute"}

local function showPage(panel, tab)
  for name, page in pairs(PAGES) do screens.child(panel, "Frame/" .. page):SetActive(name == tab) end
end

local function volumeText(share) return string.format("%d %%", math.floor(share * 100 + 0.5)) end

-- A launcher may hold the window on one page with the game argument "settings$only=NAME", as a build for a shop's
-- demonstration does with "Game": the other tab then refuses its clicks.
local onlyTab = require("arguments").match("^settings%$only=(.+)$")
if not PAGES[onlyTab or ""] then onlyTab = nil end

-- A new window shows from the frame after it is made, so the toggles take their first state there without their fade:
-- the tab that is on would otherwise show half lit in the window's first frames.
local function atOnce(toggle, set)
  local transition = toggle.toggleTransitionNum
  toggle.toggleTransitionNum = 0
  set()
  toggle.toggleTransitionNum = transition
end

local function buildTabs(panel)
  local group = screens.child(panel, "Frame/Tabs", UI.MUI.MToggleGroup)
  for name in pairs(PAGES) do
    local tab = screens.child(panel, "Frame/Tabs/" .. name, UI.MUI.MToggle)
    tab.flagInGroup = name
    tab.group = group
  end
  -- The tab that is on refuses a click, so that one page always shows.
  group:AddEventListener(Kind.ItemIndexChange, function()
    local tab = group.ActiveToggleFlag
    log.debug("Settings tab", tab or "none")
    if tab then showPage(panel, tab) end
  end, nil)
  group:SetCheckFunc(function(_, tab)
    if not onlyTab or tab.flagInGroup == onlyTab then return true end
    log.debug("Settings tab refused", tab.flagInGroup)
    return false
  end, nil)
  local first = onlyTab or "Game"
  atOnce(screens.child(panel, "Frame/Tabs/" .. first, UI.MUI.MToggle), function() group:SetActiveToggleFlag(first) end)
  showPage(panel, first)
end

local function buildSwitches(panel)
  for name, path in pairs(SWITCHES) do
    local switch = screens.child(panel, "Frame/" .. path, UI.MUI.MToggle)
    atOnce(switch, function() switch.isOn = read(name) end)
    switch:AddEventListener(Kind.ValueChange, function() write(name, switch.isOn) end, nil)
  end
end

local function buildVolume(panel)
  local slider = screens.child(panel, "Frame/SoundPage/Volume", UI.MUI.MSlider)
  local shown = screens.child(panel, "Frame/SoundPage/VolumeValue", UI.MUI.MText)
  slider.value = read("volume")
  shown.text = volumeText(slider.value)
  slider:AddEventListener(Kind.ValueChange, function()
    shown.text = volumeText(slider.value)
    write("volume", slider.value)
  end, nil)
end

local function close() screens.close("settings") end

screens.define("settings", {closed = save, build = function(panel)
  screens.child(panel, "Frame/Close", UI.MUI.MButton):AddEventListener(Kind.Click, close, nil)
  buildTabs(panel)
  buildSwitches(panel)
  buildVolume(panel)
end})

keys.bind("o", function() screens.toggle("settings") end)

-- The window and its skins load once the player first stands in the world, behind the lesson, and stay: loaded only
-- as O asks for it, it waited to be whole with nothing on screen, and an O pressed again meanwhile closed it unseen.
local SKINS = {
  "ui/common/box.png", "ui/common/check.png", "ui/common/frame.png", "ui/common/knob.png", "ui/settings/fill.png",
  "ui/settings/tab.png", "ui/settings/tab_on.png", "ui/settings/track.png",
}
events.on("Arrived", function()
  screens.prepare("settings")
  for _, skin in ipairs(SKINS) do screens.keep(skin) end
end)
