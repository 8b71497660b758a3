-- A chat line of Chinese text with a link that wraps onto a second line, a texture tag and a stray "<x>", shown twice:
-- with plain blanks above and with unbreakable ones below. Beside it a sheet animation of 4 x 2 coloured cells plays
-- once, then shows its sixth cell. The script prints the lines of each link and each frame, and quits a few frames
-- after the animation ended.

local E = Engine
IU.InstMgrs()
IU.gUpdateMgr:StartUpdate()

local camera = E.Node("UICamera"):AddComponent(E.Camera)
camera.backgroundColor = E.Color(0.1, 0.1, 0.1, 1)
camera.orthographic = true
camera.cullingMask = 1 << 5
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

local line = "[世界] 旅人：<a id=sword text='[北境之剑的传说]' color=#33CCFF /> 要吗 换 "
    .. "<tex id=ui/icons/coin.png size=16 /> <x> 好"
local function chat(name, y, unbreakable)
  local node = uiNode(name, root, 4, y, 200, 84)
  local text = node:AddComponent(UI.UControl.URichText)
  text.fontSize = 16
  text.autoWordWrap = unbreakable
  text.text = line
  return text
end
local texts = {Plain = chat("Plain", 92, false), Unbreakable = chat("Unbreakable", 4, true)}

-- Four columns and two rows of 8 pixels, each cell its own colour, read from the top left.
local colours = {E.Color.red, E.Color.green, E.Color.blue, E.Color.yellow, E.Color.cyan, E.Color.magenta,
                 E.Color.white, E.Color(1, 0.5, 0, 1)}
local sheet = E.Texture2D(32, 16)
sheet.filterMode = E.FilterMode.Point
for cell = 0, 7 do
  local column, row = cell % 4, cell // 4
  for x = 0, 7 do
    for y = 0, 7 do sheet:SetPixel(column * 8 + x, (1 - row) * 8 + y, colours[cell + 1]) end
  end
end
sheet:Apply()
local A = UI.UControl.FAnimation
local ani = uiNode("Fire", root, 230, 60, 60, 60):AddComponent(A.UFAni)
ani.texture = sheet
ani.fAniData = A.FAniData.TryParseFAniDataByPngUiSkin("ui/fx/fire.4.2.80.png", E.Vector4(0, 0, 1, 1))
ani.frameIndex = 0
ani.loop = 1

local framesLeft, frames, told, shown = 20, 0, false, -2
local function step()
  frames = frames + 1
  if frames == 5 then
    for _, name in ipairs({"Plain", "Unbreakable"}) do
      local text = texts[name]
      print(string.format("%s: %d link on %d lines, %d image", name, text.linkCount, text:GetLinkBoxes(0).Count,
                          text.imageCount))
    end
    print("rich ready")
    ani:Play()
  end
  if frames >= 5 and ani.frameIndex ~= shown then
    shown = ani.frameIndex
    print("frame " .. shown)
  end
  if frames > 5 and not ani.isPlay and not told then
    told = true
    print("animation ended at frame " .. ani.frameIndex .. (ani.aniCtrl.isAniEnd and " after its pass" or ""))
    -- Nothing shows after the end until a frame is set: the last picture shows the sixth cell, magenta.
    ani.frameIndex = 5
  end
  if not told and E.Time.time < 20 then return end
  framesLeft = framesLeft - 1
  if framesLeft == 0 then E.Application.Quit(0) end
end
Updater.UpdaterManager.Instance:RegisterUpdater(step, "Rich")
