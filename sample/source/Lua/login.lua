-- The login screen: the player types a name, in any script, and presses Play or Enter. The field has the keyboard
-- from the start, with the suggested name selected, so typing replaces it.
local screens, log, loading = require "screens", require "log", require "loading"
local keys = require "keys"
local E, Kind = Engine, UI.UiEvent.UiEvtEnum
local login = {}
local suggested, answer, shown = "", nil, nil

local function nameIn(panel)
  return (screens.child(panel, "Frame/Name", UI.MUI.MInputField).text:gsub("^%s+", ""):gsub("%s+$", ""))
end

-- Beside the name, the hero that the player is about to be, in a view of its own, lit by a sun of its own. The
-- template's preview keeps that sun at one angle to the view's camera and gives the hero a shadow map of its own, so
-- that its hair shadows its face.
local MODEL_LAYER = E.Layers.Find("UIScene")
local FACING = E.Quaternion.Euler(0, 160, 0)
local hero = {}

-- A drag across the view walks its camera around the hero, a degree for each pixel: the camera turns, and the view,
-- which keeps the hero in front of it, gives the hero back its facing in the world, so the hero is seen from another
-- side. The preview turns the sun with the camera: the light still falls from the same side of the picture.
local function sunHeading()
  local sun = hero.object.UIModelLight.forward
  return math.deg(math.atan(sun.x, sun.z))
end

local function turnsAround(view)
  local turn, fromTurn, fromSun = 0, 0, 0
  view:AddEventListener(Kind.BeginDrag, function() fromTurn, fromSun = turn, sunHeading() end, nil)
  view:AddEventListener(Kind.Drag, function(evt)
    turn = turn + evt.evtData.delta.x
    view:SetRenderCameraState(hero.eye.position, E.Vector3(0, turn, 0), E.Vector3(1, 1, 1))
    view.modelRotation = FACING
  end, nil)
  view:AddEventListener(Kind.EndDrag, function()
    local sunTurn = (sunHeading() - fromSun + 540) % 360 - 180
    log.debug("Login hero", string.format("camera turned %.0f, sun turned %.0f", turn - fromTurn, sunTurn))
  end, nil)
  view.dragComp.dragNone = true  -- the view stays where it is
end

local function showHero(panel)
  local view = screens.child(panel, "Hero/View", UI.MUI.MModelCon)
  -- The camera stands outside the canvas, whose scale would shrink the model, and far from the world.
  hero.eye = E.Node("LoginModelCamera")
  hero.eye.position = E.Vector3(-160, 0, 0)
  hero.lens = hero.eye:AddComponent(E.Camera)
  local camera = hero.eye:AddComponent(UI.MUI.MCamera)
  camera.clearFlagsNum, camera.backgroundRGB, camera.backgroundAlpha = 2, E.Color(1, 1, 1, 1), 0
  camera.cullingMask, camera.fieldOfView = 1 << MODEL_LAYER, 36
  view.mRenderCamera = camera
  view:TryRefreshRenderTexture()
  view.modelPos, view.modelRotation = E.Vector3(0, -1.05, 4.2), FACING
  turnsAround(view)
  hero.model, hero.since = nil, E.Time.frameCount
  hero.object = UIAnimationObjMgr.Instance:CreateObjectByPath("hero", function(_, made)
    view:SetModel(made.RenderGameObject)
    hero.model = made.RenderGameObject
    -- A fringe of cut-out strands juts over the brow, and its shadow falls on the face in strands too.
    local fringe = screens.child(panel, "Fringe")
    fringe:SetParent(hero.model, false)
    fringe.localPosition, fringe.localScale = E.Vector3(0, 1.8, 0.3), E.Vector3(0.44, 0.02, 0.32)
    fringe.layer = MODEL_LAYER
    fringe:SetActive(true)
  end, "login")
  local sun = hero.object.UIModelLight:AddComponent(E.Light)
  sun.color, sun.intensity, sun.cullingMask = E.Color(1, 0.9, 0.75, 1), 1.3, 1 << MODEL_LAYER
end

-- The preview starts once the model is there and the preview has started, which takes the main camera for its own.
local function previewHero()
  if hero.model and not hero.shown and E.Time.frameCount > hero.since + 1 then
    XCharacter.SetCamera(hero.lens)
    XCharacter.OnMainCameraBegin(hero.model, XCharacterType.createActor, -1, true, false)
    hero.shown = true
    log.debug("Login hero", "previewed")
  end
end

local function hideHero()
  if hero.shown then XCharacter.OnMainCameraEnd(hero.model, XCharacterType.createActor) end
  if hero.object then UIAnimationObjMgr.Instance:RemoveObject(hero.object) end
  if hero.eye then hero.eye:Destroy() end
  hero = {}
end

local function submit(panel)
  local name = nameIn(panel)
  if name == "" or not answer then return end
  local take = answer
  answer, shown = nil, nil
  hideHero()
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
  showHero(panel)
end, opened = function(panel)
  screens.child(panel, "Frame/Name", E.InputField):ActivateInputField()
end})

CoreGlobal.RegisterUpdate(function()
  previewHero()
  if shown and not keys.held() and E.Input.GetKeyDown(E.KeyCode.Return) then submit(shown) end
end, "login")

-- Shows the screen with `name` suggested, and gives the chosen name to `onName` once.
function login.ask(name, onName)
  suggested, answer = name, onName
  loading.bare()
  screens.open("login")
end

return login
