-- The developers' gallery, opened by the game argument "screens$gallery": three windows that overlap on the window
-- layer, bottom, middle and top. Each covers the one below and takes its clicks; the top one drags by its dark strip
-- alone and hides when its body is clicked, after which the same spot reaches the middle one. The log tells each
-- click as "Gallery hit", with the window's name and where its centre stands. On the right a fourth window holds
-- pictures and text, and a flame whose sheet animation plays two passes when the top window hides ("Gallery fire").
local screens, task = require "screens", require "~task"
local E, Kind = Engine, UI.UIEvent.UiEvtEnum
local arguments = Engine.Application.arguments

local fire  -- the sheet animation, which plays its two passes once the top window hides
local WINDOWS = {"gallery-images", "gallery", "gallery-middle", "gallery-top"}  -- bottom first

local function centre(panel)
  local position = E.RectTransform.Of(panel.node).anchoredPosition
  return string.format("%.0f %.0f", position.x, position.y)
end

local function hears(name, onClick)
  return function(panel)
    screens.child(panel, "Back", UI.MImage):AddEventListener(Kind.Click, function()
      print("Gallery hit", name, centre(panel))
      if onClick then onClick(panel) end
    end, nil)
  end
end

-- The bottom window's sparks fly out over it and on under the middle one: their container lifts them just above the
-- window they belong to.
screens.define("gallery", {build = function(panel)
  hears("gallery")(panel)
  screens.child(panel, "Sparks", UI.MParticleCon):OnChildrenChange()
end})
-- Beside them, pictures drawn in the ways a skin can be: sliced, tiled, filled round, and inside a mask a grey icon
-- and a rounded one; then wrapped, outlined text and the flame, which shows nothing until it plays and after it ends.
screens.define("gallery-images", {build = function(panel)
  screens.child(panel, "Mask/Grey", UI.MImage):SetGraphicGray()
  screens.child(panel, "Mask/Round", UI.MImage):SetGraphicRoundConer(0.5)
  fire = screens.child(panel, "Fire", UI.MFAni)
  fire:AddEventListener(Kind.ValueChange, function() print("Gallery fire", "pass") end, nil)
  fire:AddEventListener(Kind.complete, function() print("Gallery fire", "complete") end, nil)
  fire.frameIndex = -1
end})
screens.define("gallery-middle", {build = hears("gallery-middle")})
screens.define("gallery-top", {build = hears("gallery-top", function(panel)
  panel.visible = false
  print("Gallery hid", "gallery-top")
  if fire then fire:Play(2) end
end)})

local function wanted()
  for i = 0, arguments.Count - 1 do
    if arguments[i] == "screens$gallery" then return true end
  end
  return false
end

-- One after the other, so that each arrives above the one before whatever order their bundles come in.
if wanted() then
  task.start(function()
    for _, name in ipairs(WINDOWS) do screens.open(name) end
  end)
end
