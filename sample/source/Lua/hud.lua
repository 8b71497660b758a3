-- What is drawn over the world: the player's card, messages, the joystick and the buttons.
local events, log, player, screens = require "events", require "log", require "player", require "screens"
local E, V = Engine, Engine.Vector2

-- The player's own state and controls: the panel "hud" of its own bundle, styled by uiCfg.json. Its buttons shrink
-- while pressed and act only when released over themselves. The keys 1 2 3, R, F and WASD do the same (player.lua).

local Click, Down, Drag, Up = UI.UiEvent.UiEvtEnum.Click, UI.UiEvent.UiEvtEnum.PointerDown,
                              UI.UiEvent.UiEvtEnum.Drag, UI.UiEvent.UiEvtEnum.PointerUp
local REACH = 53  -- how far the knob travels from the pad's middle, in canvas units
local SPEECH_SECONDS = 5

local shown  -- the panel's widgets, once it is built
local speech, speechEnds = "", 0

local function onClick(panel, path, action)
  screens.child(panel, path, UI.MUI.MButton):AddEventListener(Click, function() action() end, nil)
end

-- The other screens are made by their own scripts; a button whose screen is not there says so and does nothing else.
local function toggleScreen(name)
  if pcall(screens.isOpen, name) then return screens.toggle(name) end
  print("There is no screen", name)
end

local function wireJoystick(pad, knob)
  local function deflect(stick)
    player.stick = V.ClampMagnitude(stick, 1)
    knob.rectTransorm.anchoredPosition = player.stick * REACH
  end
  local function follow(evt)
    local area, pointer = pad.rectTransorm, evt.evtData
    local _, at = E.RectTransformUtility.ScreenPointToLocalPointInRectangle(area, pointer.position,
                                                                          pointer.pressEventCamera)
    deflect((at - area.rect.center) / REACH)
  end
  pad:AddEventListener(Down, follow, nil)
  pad:AddEventListener(Drag, follow, nil)
  pad:AddEventListener(Up, function() deflect(V.zero) end, nil)
  pad.dragComp.dragNone = true  -- the pad stays; only the knob follows
  return deflect
end

-- A control that a window covers, even in part, hides while it does, so that nothing half covered stays clickable. A
-- window's frame is its node "Frame", or the panel itself; it covers where it is, dragged or not. The controls are
-- measured again only when a window opens, closes or moves: the HUD's own controls stay where its layout put them.
local function corners(node)
  local at = E.RectTransform.Of(node):GetWorldCorners()
  return at[0], at[2]
end

local function overlap(node, frames)
  if #frames == 0 then return false end
  local low, high = corners(node)
  for _, frame in ipairs(frames) do
    if low.x < frame.high.x and frame.low.x < high.x and low.y < frame.high.y and frame.low.y < high.y then
      return true
    end
  end
  return false
end

local function sameFrames(frames, others)
  if not others or #frames ~= #others then return false end
  for i, frame in ipairs(frames) do
    local other = others[i]
    if frame.low.x ~= other.low.x or frame.low.y ~= other.low.y or frame.high.x ~= other.high.x or
       frame.high.y ~= other.high.y then
      return false
    end
  end
  return true
end

local function openFrames()
  local frames = {}
  for _, panel in ipairs(screens.windows()) do
    local low, high = corners(panel.node:FindChild("Frame") or panel.node)
    table.insert(frames, {low = low, high = high})
  end
  return frames
end

local function hideCovered()
  local frames = openFrames()
  if not sameFrames(frames, shown.frames) then
    shown.frames = frames
    for _, control in ipairs(shown.controls) do control.covered = overlap(control.node, frames) end
  end
  for _, control in ipairs(shown.controls) do
    local covered = control.covered
    if control.node.activeSelf == covered then
      control.node:SetActive(not covered)
      if covered and control.hidden then control.hidden() end
    end
  end
end

local function build(panel)
  for skill = 1, 3 do onClick(panel, "Skill" .. skill, function() player.cast(skill) end) end
  onClick(panel, "Ride", function() player.toggleTravel(1) end)
  onClick(panel, "Fly", function() player.toggleTravel(2) end)
  -- The tutorial points at "Menu/BagButton".
  for screen, button in pairs{bag = "BagButton", chat = "ChatButton", notice = "NoticeButton",
                              settings = "SettingsButton"} do
    onClick(panel, "Menu/" .. button, function() toggleScreen(screen) end)
  end
  local centre = wireJoystick(screens.child(panel, "Joystick", UI.MUI.MImage),
                              screens.child(panel, "Joystick/Knob", UI.MUI.MImage))

  shown = {name = screens.child(panel, "Card/Name", UI.MUI.MText),
           health = screens.child(panel, "Card/Health/Fill", UI.MUI.MImage),
           speech = screens.child(panel, "Speech"),
           speechText = screens.child(panel, "Speech/Text", UI.MUI.MText),
           cooldowns = {}}
  for skill = 1, 3 do shown.cooldowns[skill] = screens.child(panel, "Skill" .. skill .. "/Cooldown", UI.MUI.MImage) end
  shown.buttons = {}
  for _, path in ipairs{"Skill1", "Skill2", "Skill3", "Ride", "Fly"} do
    shown.buttons[path] = screens.child(panel, path, UI.MUI.MButton)
  end
  shown.travelShades = {screens.child(panel, "Ride/Shade"), screens.child(panel, "Fly/Shade")}
  -- A joystick hidden while a finger holds it hears no release, so hiding it lets go of it.
  shown.controls = {{node = screens.child(panel, "Joystick"), hidden = function() centre(V.zero) end}}
  for _, path in ipairs{"Skill1", "Skill2", "Skill3", "Ride", "Fly", "Menu/BagButton", "Menu/ChatButton",
                        "Menu/NoticeButton", "Menu/SettingsButton"} do
    table.insert(shown.controls, {node = screens.child(panel, path)})
  end
  -- The names over heads and the damage figures are drawn under the HUD, and would show through the joystick's ring: at
  -- night the elder's yellow name lay in it. They keep out of every control and the card while these show.
  local heads, figures = HeadInfoManager.Instance, UI.UICtrl.FloatNum.FNumCtrl
  local function keepOut(node)
    heads:KeepPlatesOutOf(node)
    figures.KeepOutOf(node)
  end
  keepOut(screens.child(panel, "Card"))
  for _, control in ipairs(shown.controls) do keepOut(control.node) end
end

screens.define("hud", {layer = screens.LAYER.hud, build = build})
screens.open("hud")

events.on("net.Say", function(text) speech, speechEnds = text, E.Time.time + SPEECH_SECONDS end)

-- The fallen player leaves the world until the server brings it back, so the frame's update no longer reads its health
-- and cooldowns: the bar empties, and the skills, Ride and Fly, which nothing can use meanwhile, are shaded whole and
-- take no click (R, F and the digits do nothing either). The spoken line says what happened, and says it again once
-- another line has had its time.
local FALLEN = "You have fallen. You will be brought back at the start."
local fallen = false

local function enableActions(enabled)
  for _, path in ipairs{"Skill1", "Skill2", "Skill3", "Ride", "Fly"} do
    shown.buttons[path].selectInteractable = enabled
  end
  for _, shade in ipairs(shown.cooldowns) do shade.fillAmount = enabled and 0 or 1 end
  for _, shade in ipairs(shown.travelShades) do shade:SetActive(not enabled) end
end

events.on("PlayerFell", function()
  log.debug("Fallen", string.format("at %.2f s", E.Time.time))
  fallen = true
  speech, speechEnds = FALLEN, math.huge
  if not shown then return end
  shown.health.fillAmount = 0
  enableActions(false)
end)
events.on("PlayerAppeared", function()
  if not fallen then return end
  log.debug("Back", string.format("at %.2f s", E.Time.time))
  fallen = false
  if speech == FALLEN then speechEnds = 0 end
  if shown then enableActions(true) end
end)
-- A story's bubbles end with it, also when it is skipped before their time is up.
events.on("StoryStop", function() speechEnds = 0 end)

Curtain.show("Connecting", 0)

CoreGlobal.RegisterLateUpdate(function()
  if not shown then return end
  hideCovered()
  if fallen and E.Time.time >= speechEnds then speech, speechEnds = FALLEN, math.huge end
  shown.speech:SetActive(E.Time.time < speechEnds)
  if shown.speechText.text ~= speech then shown.speechText.text = speech end

  local me = player.thing()
  if not me then return end
  shown.name.text, shown.health.fillAmount = me.name, me.health / 100
  for skill, shade in ipairs(shown.cooldowns) do shade.fillAmount = player.cooldown(skill) end
end, "hud")
