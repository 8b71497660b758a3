-- The loading screen: the game's name over a dusk picture, what is being done and a bar that fills. It takes over
-- from the curtain that the first script drew with the engine's controls while it downloaded the game's files, and
-- it answers to the same calls, `Curtain.show(text, share)` and `Curtain.hide()`: a text or share left out stays.
local log = require "log"
local screens = require "screens"
local loading = {}
local curtain = Curtain  -- the first script's, which stays until this screen is drawn
local text, share, shown = "", 0, nil
local WORDS = {"Title", "Caption", "Bar"}  -- what lies over the picture
local bare = false  -- whether only the picture shows, behind another screen

local function refresh()
  screens.child(shown, "Caption", UI.MUI.MText).text = text
  screens.child(shown, "Bar/Fill", UI.MUI.MImage).fillAmount = share
  for _, path in ipairs(WORDS) do screens.child(shown, path):SetActive(not bare) end
end

screens.define("loading", {layer = screens.LAYER.top, build = function(panel) shown = panel end, opened = function()
  refresh()
  if curtain then
    curtain.hide()
    curtain = nil
  end
end})

function loading.show(newText, newShare)
  if newText and newText ~= text then
    log.debug("Loading says", newText, string.format("at %.2f s", Engine.Time.time))
  end
  text, share, bare = newText or text, newShare or share, false
  if not screens.isOpen("loading") then screens.open("loading") end
  if shown then refresh() end
  if curtain then curtain.show(text, share) end
end

-- Leaves only the picture, for a screen such as the login that stands on it: the name, the text and the bar would
-- show beside that screen's frame. The next `show` brings them back.
function loading.bare()
  bare = true
  if shown then refresh() end
end

function loading.hide()
  screens.close("loading")
  shown = nil
  if curtain then curtain.hide() end
end

loading.show(nil, nil)
Curtain = loading
return loading
