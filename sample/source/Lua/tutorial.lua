-- The first run's lesson: the screen darkens but for the HUD's bag button, which alone takes touches, with a hint
-- beside it that follows it. A tap on the button ends the lesson for good (it is kept in the player's preferences).
local events, screens = require "events", require "screens"
local log = require "log"
local E = Engine
local prefs = CorePreferences.Instance

local DONE = "tutorial.done"
local TARGET = "BagButton"

local lesson  -- {panel, target, button} while it runs

local function finish()
  local ended = lesson
  lesson = nil
  ended.button.onClick:RemoveListener(finish)
  prefs:SetString(DONE, "1")
  prefs:Save()
  screens.close("tutorial")
  log.debug("Tutorial done")
end

-- The HUD's bag button, once it is shown.
local function findBag()
  local bag = GIU.screenMgr.uiRootMUI.node:FindInTree(TARGET)
  return bag and bag.activeInHierarchy and bag or nil
end

-- The middle of the target, where the hint points from.
local function middle(target)
  local centre = target.rect.center
  return target.node:TransformPoint(E.Vector3(centre.x, centre.y, 0))
end

-- The hint goes beside the button on the side of the screen's middle, so that it stays on the screen.
local function placeHint(panel, at)
  local pointer = screens.child(panel, "Pointer")
  pointer.position = at
  local from, hint = pointer.localPosition, E.RectTransform.Of(screens.child(panel, "Pointer/Hint"))
  local left, below = from.x > 0 and 1 or -1, from.y > 0 and 1 or -1
  hint.pivot = E.Vector2(left > 0 and 1 or 0, 0.5)
  hint.anchoredPosition = E.Vector2(-80 * left, -40 * below)
end

-- Points the lesson at the target: the mask's hole follows it, and a tap on it ends the lesson.
local function pointAt(target)
  if lesson.button then lesson.button.onClick:RemoveListener(finish) end
  lesson.target, lesson.button = E.RectTransform.Of(target), target:GetComponent(E.Button)
  lesson.button.onClick:AddListener(finish)
  screens.child(lesson.panel, "Mask"):GetComponent(HollowOutMask):SetTarget(lesson.target)
  log.debug("Tutorial points at", target.name)
end

-- Until the HUD shows its bag button, the lesson points at its own stand-in in the same corner.
local function begin(panel)
  lesson = {panel = panel}
  local bag = findBag()
  screens.child(panel, "StandIn"):SetActive(not bag)
  pointAt(bag or screens.child(panel, "StandIn"))
end

screens.define("tutorial", {layer = screens.LAYER.guide, build = begin})

-- The hint stays beside the button wherever it goes, and the lesson moves to the HUD's button once it shows.
Updater.UpdaterManager.Instance:RegisterLateUpdater(function()
  if not lesson then return end
  if lesson.target.node.name ~= TARGET then
    local bag = findBag()
    if bag then
      screens.child(lesson.panel, "StandIn"):SetActive(false)
      pointAt(bag)
    end
  end
  placeHint(lesson.panel, middle(lesson.target))
end, "Tutorial")

events.on("PlayerAppeared", function()
  if prefs:GetString(DONE) ~= "1" and not screens.isOpen("tutorial") then screens.open("tutorial") end
end)
