-- Models and a video inside panels, as a game's screens show them. With "UiScene" set to "models": a turning boar in a
-- model view on a clear background, and a walking hero lit by its own light in a second view, placed where the world
-- camera looks but on the UI's model layer; with "video": a looping video with its sound. The game reports what the
-- widgets did and quits a few frames after it has seen enough.
local E, V2, V3 = Engine, Engine.Vector2, Engine.Vector3
local scene = tostring(GlobalConfig.GetValue("UiScene"))
local UI_LAYER, MODEL_LAYER = 5, E.Layers.Find("UIScene")

-- The world: a grey block in front of a camera that sees every layer but the UI's.
local world = E.Node("WorldCamera")
world.tag = "MainCamera"
world.position = V3(0, 1, -6)
local worldCamera = world:AddComponent(E.Camera)
worldCamera.clearFlags = E.CameraClearFlags.SolidColor
worldCamera.backgroundColor = E.Color(0.1, 0.15, 0.3, 1)
worldCamera.cullingMask = ~((1 << UI_LAYER) | (1 << MODEL_LAYER) | (1 << E.Layers.Find("UIHide")))
local block = E.Node("Block")
block:AddComponent(E.MeshFilter).mesh = E.Primitives.CreateMesh(E.PrimitiveType.Cube)
block:AddComponent(E.MeshRenderer).material = E.Material(E.Shader.Find("Unlit/Color"))
block:GetComponent(E.MeshRenderer).material.color = E.Color(0.6, 0.6, 0.6, 1)

-- The UI, drawn over the world.
local uiCamera = E.Node("UICamera"):AddComponent(E.Camera)
uiCamera.orthographic, uiCamera.depth = true, 10
uiCamera.clearFlags = E.CameraClearFlags.Depth
uiCamera.cullingMask = 1 << UI_LAYER

local function uiNode(name, parent, x, y, width, height)
  local node = E.Node(name)
  node.layer = UI_LAYER
  if parent then node:SetParent(parent, false) end
  E.RectTransform.Of(node):Place(V2.zero, V2(x, y), V2(width, height))
  return node
end

local root = uiNode("UINodeRoot", nil, 0, 0, 640, 360)
root:AddComponent(E.Canvas).worldCamera = uiCamera
root:AddComponent(UI.MUI.MCanvas)

-- A camera widget that draws the UI's model layer on a clear background. It stands outside the canvas, whose scale
-- would shrink the models put under it.
local function renderCamera(name, at)
  local node = E.Node(name)
  node.position = at
  node:AddComponent(E.Camera)
  local widget = node:AddComponent(UI.MUI.MCamera)
  widget.clearFlagsNum = 2
  widget.backgroundRGB = E.Color(1, 1, 1, 1)
  widget.backgroundAlpha = 0  -- the panel shows through
  widget.cullingMask = 1 << MODEL_LAYER
  widget.fieldOfView = 40
  return widget
end

-- A coloured panel with a widget on a raw image over it; a model view is given its render camera.
local function view(name, x, color, class, camera)
  local panel = uiNode(name, root, x, 190, 200, 160)
  panel:AddComponent(E.Image).color = color
  local picture = uiNode(name .. "Picture", panel, 10, 10, 180.5, 140)
  picture:AddComponent(E.RawImage)
  local widget = picture:AddComponent(class)
  if camera then
    widget.mRenderCamera = camera
    widget:TryRefreshRenderTexture()
  end
  return widget
end

local models, frames, left = UIAnimationObjMgr.Instance, 0, nil
local function quitSoon(count) left = left or count end

local function step() end

if scene == "models" then
  -- What the game's start-up does before its first model.
  MonoDispatch.LogicMonoManager.Instance:Init()
  ResLoadManifest.RegisterManifestByPath("scene/", "manifest")
  models.CreateImmd = true

  -- The boar turns in the first view.
  local turning = view("Turning", 10, E.Color(0.2, 0.6, 0.55, 1), UI.MUI.MModelCon,
                       renderCamera("BoarCamera", V3(-50, 0, 0)))
  print(string.format("model view texture %dx%d shared %s", turning.renderTexture.width, turning.renderTexture.height,
                      tostring(turning.mRenderCamera.targetTexture == turning.renderTexture)))
  turning.modelPos = V3(0, -0.6, 5)
  local boar = models:CreateObjectByPath("boar", function(parem, obj)
    print("attached " .. parem)
    turning:SetModel(obj.RenderGameObject)
  end, "boar")

  -- The hero walks in the second, under a camera that stands beside the world camera, lit by its own light.
  local walking = view("Walking", 220, E.Color(0.55, 0.35, 0.6, 1), UI.MUI.MModelCon,
                       renderCamera("HeroCamera", V3(3, 1, -6)))
  local hero = models:CreateObjectByPath("hero", function(parem, obj)
    print("attached " .. parem)
    obj:SetRenderObjParent(walking.mRenderCamera.node)
    obj:PlayAnimation("move", 0, E.WrapMode.Loop, true)
  end, "hero")
  hero:SetPosition(V3(0, -1, 4))
  local light = hero.UIModelLight:AddComponent(E.Light)
  light.color, light.intensity, light.cullingMask = E.Color(1, 0.85, 0.6, 1), 1.2, 1 << MODEL_LAYER
  hero.UIModelLight.eulerAngles = V3(40, 150, 0)

  -- How long both are shown before the game quits.
  local startHand, shownFrames = nil, tonumber(GlobalConfig.GetValue("UiFrames")) or 45
  step = function()
    frames = frames + 1
    -- A turn of 4 degrees a frame from when both are shown, so that each run shows the same pose.
    turning.modelRotation = E.Quaternion.Euler(0, 180 + (frames - (startHand or frames)) * 4, 0)
    local body = hero.RenderGameObject
    if boar.Visible and hero.Visible and not startHand then
      startHand = frames
      print(string.format("hero at %s seen by the world camera %s", tostring(body.position),
                          tostring((worldCamera.cullingMask & (1 << body:GetComponentInChildren(E.Renderer).node.layer)) ~= 0)))
    end
    if startHand and frames - startHand == shownFrames then
      print("hero playing " .. tostring(hero.AnimName))
      quitSoon(3)
    end
  end
elseif scene == "video" then
  local video = view("Video", 120, E.Color(0.3, 0.3, 0.3, 1), UI.MUI.MVideoPlayer, nil)
  -- The components come before the widget in a template; here they are added after, and taken up by a second wake.
  local player = video.node:AddComponent(E.VideoPlayer)
  local sound = video.node:AddComponent(E.AudioSource)
  player.playOnAwake, sound.playOnAwake = false, false
  video:TryAwakeUI()
  video:TryRefreshRenderTexture()
  local loops = 0
  video:AddEventListener(UI.UiEvent.UiEvtEnum.ItemIndexChange, function() print("video prepared") end, nil)
  video:AddEventListener(UI.UiEvent.UiEvtEnum.ValueChange, function()
    loops = loops + 1
    print(string.format("video loop %d, sound playing %s", loops, tostring(sound.isPlaying)))
  end, nil)
  video.uiSkin = "ui/videos/clip.mp4"
  print(string.format("video skin %s url %s", tostring(video.loadState), video.videoUrl))
  video.dideoIsLoopingStr = "true"
  video.aspectRatioNum = 5
  video:Play()
  step = function()
    if loops >= 2 then quitSoon(20) end
    if E.Time.time > 30 then quitSoon(1) end
  end
end

Updater.UpdaterManager.Instance:RegisterUpdater(function()
  step()
  if left then
    left = left - 1
    if left == 0 then E.Application.Quit(0) end
  end
end, "Models")
