-- The platform bridges as a game's scripts use them: an SDK request whose reply is printed with the frames it took,
-- the back key's quit callback counted with time stopped, and a bar kept clear of the notch. The game arguments give
-- the desktop its notch and orientation; the script prints the bar's place and quits.
local E = Engine
local sdk = SdkManager.Instance
local asked = E.Time.frameCount
local request = '{"requestId":"Pay-7","item":"剑 \\u00e9","n":[1,2]}'

sdk:OnSdkMessage(function(reply)
  print(string.format("reply after %d frames: %s", E.Time.frameCount - asked, reply))
end)
local quits = 0
sdk:OnAppQuit(function() quits = quits + 1 end)
print("local " .. GlobalConfig.GetValue("IsLocal") .. " answer '" .. sdk:LuaCallStringBySdk("GetMac", "") .. "'")
sdk:LuaCallSDkFunc("Pay", request)
E.Time.timeScale = 0

local camera = E.Node("UICamera"):AddComponent(E.Camera)
camera.backgroundColor = E.Color(0.1, 0.1, 0.1, 1)
camera.orthographic = true
camera.cullingMask = 1 << 5

local function uiNode(name, parent, width, height)
  local node = E.Node(name)
  node.layer = 5
  if parent then node:SetParent(parent, false) end
  E.RectTransform.Of(node):Place(E.Vector2(0.5, 0.5), E.Vector2.zero, E.Vector2(width, height))
  return node
end

-- A white line marks the middle; the red bar starts on it and moves by the notch.
local root = uiNode("NotchCanvas", nil, 1200, 540)
root:AddComponent(E.Canvas).worldCamera = camera
root:AddComponent(E.CanvasScaler).referenceResolution = E.Vector2(1200, 540)  -- two pixels a unit
uiNode("Middle", root, 4, 540):AddComponent(E.Image).color = E.Color(1, 1, 1, 1)
local bar = uiNode("Bar", root, 20, 300)
bar:AddComponent(E.Image).color = E.Color(1, 0, 0, 1)
local rect = E.RectTransform.Of(bar)
bar:AddComponent(tarvek.NotchSizeMono)

local frames = 0
sdk:ResgisterUpdate(function()
  frames = frames + 1
  if frames == 240 then
    print(string.format("bar at %.1f quits %d in a root %.0f wide", rect.anchoredPosition.x, quits,
                        E.RectTransform.Of(root).rect.width))
    E.Application.Quit(0)
  end
end)
