-- Every toggle, slider, scrollbar and scroll view state on one screen, with the long list on the right.
local E, V = Engine, Engine.Vector2
local root = E.Node.Find("UINodeRoot")
local gallery = {clicks = 0, changes = 0}

local light, dark, green = E.Color(0.85, 0.85, 0.85, 1), E.Color(0.25, 0.25, 0.3, 1), E.Color(0.2, 0.7, 0.3, 1)
local blue = E.Color(0.25, 0.45, 0.9, 1)

local function box(parent, color, anchor, at, size)
  local image = E.Node("Box", parent):AddComponent(E.Image)
  image.rectTransform:Place(anchor, at, size)
  image.color = color
  return image
end

local function area(parent, name, margin)
  local rect = E.RectTransform.Of(E.Node(name, parent))
  rect:Stretch(margin)
  return rect
end

local function text(parent, words, anchor, at, size, color)
  local label = E.Node("Label", parent):AddComponent(E.Label)
  label.rectTransform:Place(anchor, at, size)
  label.text, label.fontSize, label.alignment = words, 24, E.TextAnchor.MiddleLeft
  label.color, label.raycastTarget = color or E.Color.white, false
  return label
end

local function toggle(words, at, on)
  local back = box(root, light, V(0, 1), at, V(36, 36))
  local check = box(back.node, green, V(0.5, 0.5), V(0, 0), V(24, 24))
  check.rectTransform.pivot = V(0.5, 0.5)
  check.raycastTarget = false
  local control = back.node:AddComponent(E.Toggle)
  control.checkGraphic, control.isOn = check, on
  text(back.node, words, V(0, 0.5), V(48, 0), V(220, 36))
  return control
end

-- A bar along the direction, with a fill and a handle that stands out across it.
local function slider(at, size, direction, value)
  local back = box(root, dark, V(0, 1), at, size)
  local control = back.node:AddComponent(E.Slider)
  local across = (direction == E.SlideDirection.LeftToRight or direction == E.SlideDirection.RightToLeft)
  local fill = box(area(back.node, "Fill Area", 3).node, blue, V(0, 0), V(0, 0), V(0, 0))
  local handle = box(area(back.node, "Handle Slide Area", 0).node, E.Color.white, V(0, 0), V(0, 0), V(0, 0))
  handle.rectTransform.pivot = V(0.5, 0.5)
  handle.rectTransform.sizeDelta = across and V(20, 12) or V(12, 20)
  control.direction, control.fill, control.handle, control.value = direction, fill.rectTransform,
    handle.rectTransform, value
  return control
end

local function scrollbar(parent, anchor, at, size, direction, share, value)
  local back = box(parent, dark, anchor, at, size)
  local control = back.node:AddComponent(E.Scrollbar)
  local handle = box(area(back.node, "Sliding Area", 3).node, light, V(0, 0), V(0, 0), V(0, 0))
  control.direction, control.handle, control.size, control.value = direction, handle.rectTransform, share, value
  return control
end

-- Toggles: off, on, disabled, and a group of three.
text(root, "Toggle", V(0, 1), V(40, -20), V(300, 30))
gallery.off = toggle("Off", V(40, -60), false)
gallery.on = toggle("On", V(40, -110), true)
gallery.disabled = toggle("Disabled", V(40, -160), true)
gallery.disabled.interactable = false
text(root, "Group", V(0, 1), V(40, -220), V(300, 30))
gallery.group = E.Node("Group", root):AddComponent(E.ToggleGroup)
gallery.members = {}
for i, name in ipairs({"A", "B", "C"}) do
  local member = toggle(name, V(40 + (i - 1) * 100, -260), i == 1)
  member.group = gallery.group
  gallery.members[name] = member
end

-- Sliders in all four directions, one disabled, and one for the pointer to drag.
text(root, "Slider", V(0, 1), V(380, -20), V(300, 30))
gallery.dragged = slider(V(380, -60), V(400, 24), E.SlideDirection.LeftToRight, 0)
slider(V(380, -110), V(400, 24), E.SlideDirection.RightToLeft, 0.3)
gallery.stopped = slider(V(380, -160), V(400, 24), E.SlideDirection.LeftToRight, 0.6)
gallery.stopped.interactable = false
slider(V(380, -210), V(24, 200), E.SlideDirection.BottomToTop, 0.7)
slider(V(440, -210), V(24, 200), E.SlideDirection.TopToBottom, 0.7)
local whole = slider(V(500, -210), V(24, 200), E.SlideDirection.BottomToTop, 0)
-- One at a time: the range must be there before the value.
whole.maxValue = 4
whole.wholeNumbers = true
whole.value = 3
gallery.dragged.onValueChanged:AddListener(function(value) gallery.value = value end)

-- Scrollbars: a quarter in view at the middle, stepped, reversed, disabled.
text(root, "Scrollbar", V(0, 1), V(380, -440), V(300, 30))
scrollbar(root, V(0, 1), V(380, -480), V(400, 24), E.SlideDirection.LeftToRight, 0.25, 0.5)
local stepped = scrollbar(root, V(0, 1), V(380, -520), V(400, 24), E.SlideDirection.LeftToRight, 0.2, 0)
stepped.numberOfSteps = 5
stepped.value = 0.8
scrollbar(root, V(0, 1), V(380, -560), V(400, 24), E.SlideDirection.RightToLeft, 0.5, 0)
scrollbar(root, V(0, 1), V(380, -600), V(400, 24), E.SlideDirection.LeftToRight, 0.4, 1).interactable = false
scrollbar(root, V(0, 1), V(600, -210), V(24, 200), E.SlideDirection.TopToBottom, 0.3, 0.2)

-- A list of a thousand rows, each with a button, clipped by a mask, with a scrollbar that hides when not needed.
local frame = box(root, dark, V(1, 1), V(-40, -60), V(420, 630))
local view = frame.node:AddComponent(E.ScrollRect)
local viewport = box(frame.node, E.Color.white, V(0, 0), V(0, 0), V(420, 630))
viewport.node:AddComponent(E.Mask).showMaskGraphic = false
local content = E.RectTransform.Of(E.Node("Content", viewport.node))
content.anchorMin, content.anchorMax, content.pivot = V(0, 1), V(1, 1), V(0.5, 1)
content.sizeDelta, content.anchoredPosition = V(0, 1000 * 40), V.zero
for i = 0, 999 do
  local row = box(content.node, i % 2 == 0 and light or E.Color(0.75, 0.78, 0.85, 1), V(0, 1), V(0, -i * 40),
                  V(396, 38))
  text(row.node, "Row " .. i, V(0, 0.5), V(12, 0), V(200, 34), E.Color.black)
  local open = box(row.node, blue, V(1, 0.5), V(-8, 0), V(90, 30))
  text(open.node, "Open", V(0, 0.5), V(18, 0), V(70, 30))
  open.node:AddComponent(E.Button).onClick:AddListener(function() gallery.clicks = gallery.clicks + 1 end)
  if i == 0 or i == 10 then gallery["button" .. i] = open end
end
local bar = scrollbar(frame.node, V(1, 0), V(0, 0), V(20, 630), E.SlideDirection.BottomToTop, 1, 1)
view.horizontal, view.content, view.viewport, view.verticalScrollbar = false, content, viewport.rectTransform, bar
view.verticalScrollbarVisibility, view.verticalScrollbarSpacing = E.ScrollbarVisibility.AutoHideAndExpandViewport, 4
view.onValueChanged:AddListener(function(at)
  gallery.changes, gallery.at = gallery.changes + 1, at
end)
gallery.view, gallery.bar = view, bar

return gallery
