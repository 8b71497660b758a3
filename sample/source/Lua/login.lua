-- The login screen: the player types a name, in any script, and presses Play or Enter. The field has the keyboard
-- from the start, with the suggested name selected, so typing replaces it.
local screens = require "screens"
local E, Kind = Engine, UI.UiEvent.UiEvtEnum
local login = {}
local suggested, answer, shown = "", nil, nil

local function nameIn(panel)
  return (screens.child(panel, "Frame/Name", UI.MUI.MInputField).text:gsub("^%s+", ""):gsub("%s+$", ""))
end

local function submit(panel)
  local name = nameIn(panel)
  if name == "" or not answer then return end
  local take = answer
  answer, shown = nil, nil
  screens.close("login")
  take(name)
end

screens.define("login", {layer = screens.LAYER.top, build = function(panel)
  local field = screens.child(panel, "Frame/Name", UI.MUI.MInputField)
  local play = screens.child(panel, "Frame/Play", UI.MUI.MButton)
  field.text = suggested
  -- Play waits for a name.
  field:AddEventListener(Kind.ValueChange, function() play.selectInteractable = nameIn(panel) ~= "" end, nil)
  play:AddEventListener(Kind.Click, function() submit(panel) end, nil)
  shown = panel
end, opened = function(panel)
  screens.child(panel, "Frame/Name", E.InputField):ActivateInputField()
end})

CoreGlobal.RegisterUpdate(function()
  if shown and E.Input.GetKeyDown(E.KeyCode.Return) then submit(shown) end
end, "login")

-- Shows the screen with `name` suggested, and gives the chosen name to `onName` once.
function login.ask(name, onName)
  suggested, answer = name, onName
  screens.open("login")
end

return login
