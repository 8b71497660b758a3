-- A few controls from the engine's own. Positions are {anchor x, anchor y, x, y, width, height}.
local E, V = Engine, Engine.Vector2
local ui = {root = E.Node.Find("UINodeRoot")}

local function add(class, parent, place)
  local control = E.Node("Control", parent):AddComponent(class)
  control.raycastTarget = false
  if place then
    control.rectTransform:Place(V(place[1], place[2]), V(place[3], place[4]), V(place[5], place[6]))
  else
    control.rectTransform:Stretch()
  end
  return control
end

function ui.panel(parent, color, place)
  local image = add(E.Image, parent, place)
  image.sprite, image.type, image.color = E.Resources.Load("UI/Rounded", E.Sprite), E.ImageType.Sliced, color
  return image
end

function ui.label(parent, text, size, place)
  local label = add(E.Label, parent, place)
  label.text, label.fontSize, label.alignment, label.color = text, size, E.TextAnchor.MiddleCenter, E.Color.white
  label.node:AddComponent(E.Shadow)
  return label
end

-- Gives the filling, whose fillAmount goes from 0 to 1.
function ui.bar(parent, color, place)
  local back = add(E.Image, parent, place)
  back.color = E.Color(0, 0, 0, 0.45)
  local filling = add(E.Image, back.node)
  filling.color, filling.type, filling.fillMethod = color, E.ImageType.Filled, E.FillMethod.Horizontal
  return filling
end

function ui.button(parent, text, color, place, onClick)
  local face = ui.panel(parent, color, place)
  face.raycastTarget = true
  face.node:AddComponent(E.Button).onClick:AddListener(onClick)
  ui.label(face.node, text, 22)
  return face
end

-- Covers the screen, above whatever exists so far. Gives show(text, share) and hide().
function ui.curtain()
  local cloth = add(E.Image, ui.root)
  cloth.color, cloth.raycastTarget = E.Color(0.09, 0.14, 0.22, 1), true
  ui.label(cloth.node, "<b>Wayfarer</b>", 84, {0.5, 0.5, 0, 90, 800, 130})
  local caption = ui.label(cloth.node, "", 26, {0.5, 0.5, 0, -40, 1100, 50})
  local bar = ui.bar(cloth.node, E.Color(0.95, 0.75, 0.35, 1), {0.5, 0.5, 0, -90, 640, 12})

  local curtain = {}
  function curtain.show(text, share)
    cloth.node:SetActive(true)
    cloth.node.siblingIndex = ui.root.childCount
    caption.text, bar.fillAmount = text or caption.text, share or bar.fillAmount
  end
  function curtain.hide() cloth.node:SetActive(false) end
  return curtain
end

return ui
