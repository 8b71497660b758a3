local E, V = Engine, Engine.Vector2
local root = E.Node.Find("UINodeRoot")
local hud = {}

local function add(class, parent)
  return E.Node("Control", parent):AddComponent(class)
end

-- A health bar in the top left corner.
hud.bar = add(E.Image, root)
hud.bar.rectTransform:Place(V(0, 1), V(20, -20), V(300, 24))
hud.bar.color = E.Color.red
hud.bar.type, hud.bar.fillMethod = E.ImageType.Filled, E.FillMethod.Horizontal

-- A button in the bottom right corner.
local face = add(E.Image, root)
face.rectTransform:Place(V(1, 0), V(-40, 40), V(200, 80))
face.sprite, face.type = E.Resources.Load("UI/Rounded", E.Sprite), E.ImageType.Sliced
local caption = add(E.Label, face.node)
caption.rectTransform:Stretch()
caption.text, caption.fontSize, caption.alignment = "<color=black>攻击</color>", 32, E.TextAnchor.MiddleCenter
face.node:AddComponent(E.Button).onClick:AddListener(function() hud.bar.fillAmount = hud.bar.fillAmount - 0.25 end)

-- A joystick in the bottom left corner.
local pad = add(E.Image, root)
pad.rectTransform:Place(V(0, 0), V(40, 40), V(200, 200))
local trigger = pad.node:AddComponent(E.EventTrigger)
trigger:AddListener(E.UiEvent.Drag, function(event)
  local _, at = E.RectTransformUtility.ScreenPointToLocalPointInRectangle(pad.rectTransform, event.position,
                                                                          event.pressEventCamera)
  hud.stick = V.ClampMagnitude((at - pad.rectTransform.rect.center) / 100, 1)
end)
trigger:AddListener(E.UiEvent.PointerUp, function() hud.stick = V.zero end)

return hud
