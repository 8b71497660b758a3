-- The first run's lesson: the screen darkens but for the HUD's bag button, which alone takes touches, with a hint
-- beside it that follows it. A tap on the button ends the lesson for good (it is kept in the player's preferences).
local events, screens = require "events", require "screens"
local E = Engine
local prefs = CorePreferences.Instance

local DONE = "tutorial.done"
local TARGET = "BagButton"

local lesson  -- {panel, button, target, listener} while it runs

local function finish()
  local ended = lesson
  lesson = nil
  ended.button.onClick:RemoveListener(ended.listener)
  prefs:SetString(DONE, "1")
  prefs:Save()
  screens.close("tutorial")
  print("Tutorial done")
end

-- The HUD's bag button; until the HUD has one, the lesson's own stand-in at the same corner.
local function findTarget(panel)
  local standIn = screens.child(panel, "StandIn")
  local bag = GIU.screenMgr.uiRootMUI.node:FindInTree(TARGET)
  if not bag or not bag.activeInHierarchy then return standIn end
  standIn:SetActive(false)
  return bag
end

-- The middle of the target, where the hint points from.
local function middle(target)
  local centre = target.rect.center
  return target.node:TransformPoint(E.Vector3(centre.x, centre.y, 0))
end

local function begin(panel)
  local target = findTarget(panel)
  lesson = {panel = panel, target = E.RectTransform.Of(target), button = target:GetComponent(E.Button),
            listener = finish}
  lesson.button.onClick:AddListener(lesson.listener)
  screens.child(panel, "Mask"):GetComponent(HollowOutMask):SetTarget(lesson.target)
  print("Tutorial points at", target.name)
end

screens.define("tutorial", {layer = screens.LAYER.guide, build = begin})

-- The hint stays beside the button wherever it goes.
Updater.UpdaterManager.Instance:RegisterLateUpdater(function()
  if not lesson then return end
  screens.child(lesson.panel, "Pointer").position = middle(lesson.target)
end, "Tutorial")

events.on("PlayerAppeared", function()
  if prefs:GetString(DONE) ~= "1" and not screens.isOpen("tutorial") then screens.open("tutorial") end
end)
