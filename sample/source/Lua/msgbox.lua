-- The message box: a question with a yes and a no over a shaded screen, above every other layer, taking every touch
-- until it is answered.
-- While a question is open it holds the world's keys, it tells "Asking" to the scripts, and Escape (a phone's back key)
-- answers no. Otherwise Escape closes the window on top; with none open it asks whether to quit, and yes ends the game.
--
--     require("msgbox").ask("Leave the party?", function() ... end)
local screens, events = require "screens", require "events"
local log, keys = require "log", require "keys"
local Kind = UI.UiEvent.UiEvtEnum
local msgbox = {}
local question  -- {text, onYes, onNo} while one is asked

local function answer(yes)
  local asked = question
  question = nil
  keys.hold(false)
  events.post("Asking", false)
  screens.close("msgbox")
  log.debug("Answered", asked.text, yes and "yes" or "no")
  local handler = yes and asked.onYes or asked.onNo
  if handler then handler() end
end

screens.define("msgbox", {
  layer = screens.LAYER.top,
  build = function(panel)
    screens.child(panel, "Frame/Yes", UI.MUI.MButton):AddEventListener(Kind.Click, function() answer(true) end, nil)
    screens.child(panel, "Frame/No", UI.MUI.MButton):AddEventListener(Kind.Click, function() answer(false) end, nil)
  end,
  opened = function(panel) screens.child(panel, "Frame/Message", UI.MUI.MText).text = question.text end,
})

-- The question shows the moment Escape asks it: its bundle and skin load once the player first stands in the world,
-- and stay.
events.on("Arrived", function()
  screens.prepare("msgbox")
  screens.keep("ui/common/frame.png")
end)

-- Asks the question; either answer closes the box and then runs its handler, if any. A question asked while another
-- is open takes its place, and the first is left unanswered.
function msgbox.ask(text, onYes, onNo)
  question = {text = text, onYes = onYes, onNo = onNo}
  keys.hold(true)
  events.post("Asking", true)
  screens.open("msgbox")
end

function msgbox.isOpen() return question ~= nil end

local function quit()
  print("Quitting")
  Engine.Application.Quit(0)
end

SdkManager.Instance:OnAppQuit(function()
  if msgbox.isOpen() then return answer(false) end
  if screens.closeTop() then return end
  msgbox.ask("Quit the game?", quit)
end)

return msgbox
