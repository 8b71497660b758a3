-- What is drawn over the world: the player's card, messages, the joystick and the buttons.
local events, player, world, ui = require "events", require "player", require "world", require "~ui"
local skills = require "!skills"
local E, V, Color = Engine, Engine.Vector2, Engine.Color

local SHADE, GREEN = Color(0.05, 0.08, 0.14, 0.55), Color(0.4, 0.8, 0.35, 1)

-- The player's own state

local card = ui.panel(ui.root, SHADE, {0, 1, 20, -20, 260, 70})
local name = ui.label(card.node, "", 22, {0.5, 1, 0, -6, 240, 34})
local health = ui.bar(card.node, GREEN, {0.5, 0, 0, 14, 228, 12})

local speech = ui.panel(ui.root, SHADE, {0.5, 1, 110, -24, 860, 56})
local speechText, speechEnds = ui.label(speech.node, "", 22), 0
events.on("net.Say", function(text) speechText.text, speechEnds = text, E.Time.time + 5 end)

-- Buttons

local cooldowns = {}
for skill, color in ipairs{Color(0.2, 0.45, 0.8, 0.9), Color(0.85, 0.4, 0.15, 0.9), Color(0.15, 0.6, 0.45, 0.9)} do
  local place = {1, 0, -30 - 112 * (3 - skill), 30, 100, 100}
  local face = ui.button(ui.root, skills[skill].name .. "\n" .. skill, color, place, function() player.cast(skill) end)
  cooldowns[skill] = ui.panel(face.node, SHADE)
  cooldowns[skill].type, cooldowns[skill].fillMethod = E.ImageType.Filled, E.FillMethod.Radial360
end
ui.button(ui.root, "Ride  R", SHADE, {1, 0, -198, 142, 156, 50}, function() player.toggleTravel(1) end)
ui.button(ui.root, "Fly  F", SHADE, {1, 0, -30, 142, 156, 50}, function() player.toggleTravel(2) end)

-- The joystick

local pad = ui.panel(ui.root, Color(0.05, 0.08, 0.14, 0.3), {0, 0, 40, 30, 170, 170})
local knob = ui.panel(pad.node, Color(1, 1, 1, 0.7), {0.5, 0.5, 0, 0, 64, 64})
pad.raycastTarget = true

local function deflect(stick)
  player.stick = V.ClampMagnitude(stick, 1)
  knob.rectTransform.anchoredPosition = player.stick * 53
end

local function follow(event)
  local area = pad.rectTransform
  local _, at = E.RectTransformUtility.ScreenPointToLocalPointInRectangle(area, event.position, event.pressEventCamera)
  deflect((at - area.rect.center) / 53)
end

local trigger = pad.node:AddComponent(E.EventTrigger)
trigger:AddListener(E.UiEvent.PointerDown, follow)
trigger:AddListener(E.UiEvent.Drag, follow)
trigger:AddListener(E.UiEvent.PointerUp, function() deflect(V.zero) end)

Curtain.show("Connecting", 0)

CoreGlobal.RegisterLateUpdate(function()
  speech.node:SetActive(E.Time.time < speechEnds)

  local me = player.thing()
  if not me then return end
  name.text, health.fillAmount = me.name, me.health / 100
  for skill, shade in ipairs(cooldowns) do shade.fillAmount = player.cooldown(skill) end
end, "hud")
