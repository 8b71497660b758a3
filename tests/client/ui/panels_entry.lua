-- Three panels on one layer, made top first so that only their sort orders stack them. A tap on the top panel's
-- square hides that panel; a tap on the same spot then reaches the panel below. With "PanelsTaps" set the game waits
-- for two taps, else it quits a few frames after it has drawn.

local E, Kind = Engine, UI.UiEvent.UiEvtEnum
local hits = 0
IU.InstMgrs()

local camera = E.Node("UICamera"):AddComponent(E.Camera)
camera.backgroundColor = E.Color(0.1, 0.1, 0.1, 1)
camera.orthographic = true
camera.cullingMask = 1 << 5  -- the UI layer alone: hidden widgets move to another
camera.node:AddComponent(E.EventSystem)

local function uiNode(name, parent, x, y, width, height)
  local node = E.Node(name)
  node.layer = 5
  if parent then node:SetParent(parent, false) end
  E.RectTransform.Of(node):Place(E.Vector2.zero, E.Vector2(x, y), E.Vector2(width, height))
  return node
end

local root = uiNode("UINodeRoot", nil, 0, 0, 320, 180)
root:AddComponent(E.Canvas).worldCamera = camera
root:AddComponent(E.GraphicRaycaster)
root:AddComponent(UI.MUI.MCanvas)
local layer = uiNode("Layer", root, 0, 0, 320, 180):AddComponent(UI.MUI.MLayer)
layer.localSortOrder = 100

local function panel(name, order, x, y, color)
  local window = uiNode(name, layer.node, 0, 0, 320, 180):AddComponent(UI.MUI.MPanel)
  window.localSortOrder = order
  local square = uiNode(name .. "Square", window.node, x, y, 120, 90)
  square:AddComponent(E.Image).color = color
  local image = square:AddComponent(UI.MUI.MImage)
  image:AddEventListener(Kind.Click, function()
    print("hit " .. name .. " at order " .. window.sortOrder)
    hits = hits + 1
    if name == "Top" then window.visible = false end
  end, nil)
  return window
end

panel("Top", 4, 150, 70, E.Color(0, 0, 1, 1))
panel("Middle", 2, 100, 40, E.Color(0, 1, 0, 1))
panel("Bottom", 0, 50, 10, E.Color(1, 0, 0, 1))
print("panels ready")

local waitForTaps, framesLeft = tostring(GlobalConfig.GetValue("PanelsTaps")) == "1", 10
local function step()
  if waitForTaps and hits < 2 and E.Time.time < 20 then return end
  framesLeft = framesLeft - 1
  if framesLeft == 0 then E.Application.Quit(0) end
end
Updater.UpdaterManager.Instance:RegisterUpdater(step, "Panels")
