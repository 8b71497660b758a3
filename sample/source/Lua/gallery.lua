-- The developers' gallery, opened by the game argument "screens$gallery": three windows that overlap on the window
-- layer, bottom, middle and top. Each covers the one below and takes its clicks; the top one drags by its dark strip
-- alone and hides when its body is clicked, after which the same spot reaches the middle one. The log tells each
-- click as "Gallery hit", with the window's name and where its centre stands. On the right a fourth window holds
-- pictures and text, a flame whose sheet animation plays two passes when the top window hides ("Gallery fire"), and
-- an ember played from an animation asset ("Gallery ember"). At the top a strip whose first load fails ("Gallery
-- flaky").
local screens, task = require "screens", require "~task"
local E, Kind = Engine, UI.UiEvent.UiEvtEnum
local arguments = require "arguments"
local turning = require "turning"

local fire  -- the sheet animation, which plays its two passes once the top window hides
local WINDOWS = {"gallery-model", "gallery-images", "gallery", "gallery-middle", "gallery-top"}  -- bottom first

local function centre(panel)
  local position = E.RectTransform.Of(panel.node).anchoredPosition
  return string.format("%.0f %.0f", position.x, position.y)
end

local function hears(name, onClick)
  return function(panel)
    screens.child(panel, "Back", UI.MUI.MImage):AddEventListener(Kind.Click, function()
      print("Gallery hit", name, centre(panel))
      if onClick then onClick(panel) end
    end, nil)
  end
end

-- The bottom window's sparks fly out over it and on under the middle one: their container lifts them just above the
-- window they belong to.
screens.define("gallery", {build = function(panel)
  hears("gallery")(panel)
  screens.child(panel, "Sparks", UI.MUI.MParticleCon):OnChildrenChange()
end})
-- Beside them, pictures drawn in the ways a skin can be: sliced, tiled, filled round, and inside a mask a grey icon
-- and a rounded one; then wrapped, outlined text and the flame, which shows nothing until it plays and after it ends.
screens.define("gallery-images", {build = function(panel)
  screens.child(panel, "Mask/Grey", UI.MUI.MImage):SetGraphicGray()
  screens.child(panel, "Mask/Round", UI.MUI.MImage):SetGraphicRoundConer(0.5)
  fire = screens.child(panel, "Fire", UI.MUI.MFAni)
  fire:AddEventListener(Kind.ValueChange, function() print("Gallery fire", "pass") end, nil)
  fire:AddEventListener(Kind.complete, function() print("Gallery fire", "complete") end, nil)
  fire.frameIndex = -1
  -- The ember's animation is an authored asset of its bundle: it plays two passes from the start, telling
  -- each frame it shows, each pass and its end ("Gallery ember"), and rests on its first frame.
  local ember = screens.child(panel, "Ember", UI.MUI.MFAni)
  ember:AddEventListener(Kind.ItemIndexChange, function() print("Gallery ember", "frame", ember.frameIndex) end, nil)
  ember:AddEventListener(Kind.ValueChange, function() print("Gallery ember", "pass") end, nil)
  ember:AddEventListener(Kind.complete, function()
    print("Gallery ember", "end", ember.fAniData.frameNum)
    ember.frameIndex = 0
  end, nil)
  ember:Play(2)
  -- The gold square turns and swells and shrinks by itself, from the settings of its two tweens in the template: a
  -- quarter turn a second for ever, and there and back between full and one and a half times its size each half
  -- second.
  turning.watch(screens.child(panel, "Star"), "z", "Gallery star")
end})
-- On the left, the hero in a model view, which a drag across it turns: drawn by a camera of its own that sees only the
-- UI's model layer, on a clear background through which the frame shows, and lit by its own light.
local MODEL_LAYER = E.Layers.Find("UIScene")
screens.define("gallery-model", {build = function(panel)
  local view = screens.child(panel, "View", UI.MUI.MModelCon)
  -- The view's camera is its own child, so that it lasts as long as the view does: through the change of scene that
  -- the log-in brings too. It stands far from the world, at the scale that undoes the canvas's, which would shrink the
  -- model and the light with it.
  local node = E.Node("Camera")
  node:SetParent(view.node, false)
  node:AddComponent(E.Camera)
  local camera = node:AddComponent(UI.MUI.MCamera)
  camera.clearFlagsNum, camera.backgroundRGB, camera.backgroundAlpha = 2, E.Color(1, 1, 1, 1), 0
  camera.cullingMask, camera.fieldOfView = 1 << MODEL_LAYER, 40
  view.mRenderCamera = camera
  view:SetRenderCameraState(E.Vector3(-80, 0, 0), E.Vector3.zero, E.Vector3.one * (1 / view.node.lossyScale.x))
  view:TryRefreshRenderTexture()
  view.modelPos = E.Vector3(0, -1, 4.5)
  local hero = UIAnimationObjMgr.Instance:CreateObjectByPath("hero", function(_, made)
    view:SetModel(made.RenderGameObject)
    print("Gallery model", "hero")
  end, "gallery")
  hero.UIModelLight:SetParent(node, false)
  local light = hero.UIModelLight:AddComponent(E.Light)
  light.color, light.intensity, light.cullingMask = E.Color(1, 0.85, 0.6, 1), 1.2, 1 << MODEL_LAYER
  hero.UIModelLight.eulerAngles = E.Vector3(40, 150, 0)
  -- A degree for each pixel of the drag, the side nearest the viewer going the way of the pointer.
  local turn = 0
  view:AddEventListener(Kind.Drag, function(evt)
    turn = turn - evt.evtData.delta.x
    view.modelRotation = E.Quaternion.Euler(0, 180 + turn, 0)
  end, nil)
  view.dragComp.dragNone = true  -- the view stays where it is
end})
screens.define("gallery-middle", {build = hears("gallery-middle")})
screens.define("gallery-top", {build = hears("gallery-top", function(panel)
  panel.visible = false
  print("Gallery hid", "gallery-top")
  if fire then fire:Play(2) end
end)})

-- The second page, opened by "screens$gallery-more". Across the top, an icon that shows a stand-in while its own
-- picture downloads, one whose picture is nowhere and shows the broken skin, and two icons drawn grey with one shared
-- material. Under them the gold, which rolls up to its sum. The log tells each: "Gallery icon", "Gallery grey",
-- "Gallery gold". The pointer takes the gallery's arrow, gold while the button is held ("Gallery cursor").
local MORE = "ui/panel/gallery-more/"
local ICON, NOWHERE = "ui/bag/icon/bronze_bow.png", "ui/gallery/nowhere/icon.png"
local GOLD = 12345

local function showsIcons(panel)
  local icon, missing = screens.child(panel, "Icon", UI.MUI.MImage), screens.child(panel, "Missing", UI.MUI.MImage)
  icon:AddEventListener(Kind.SkinLoaded, function() print("Gallery icon", "loaded", icon.curShowSkin) end, nil)
  icon.uiSkin = ICON
  missing.uiSkin = NOWHERE
  for _, widget in ipairs({icon, missing}) do
    print("Gallery icon", "waits", widget.curShowSkin)
  end
  -- A failed load raises no event: the widget's state tells it.
  local told = false
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    if told or not missing.isLoadErrorSkinShow then return end
    told = true
    print("Gallery icon", "broken", missing.curShowSkin)
  end, "GalleryMissing")

  local ring, helm = screens.child(panel, "GreyRing", UI.MUI.MImage), screens.child(panel, "GreyHelm", UI.MUI.MImage)
  ring:SetGraphicGray()
  helm:SetGraphicGray()
  local shared = ring.uImage.material
  print("Gallery grey", tostring(shared ~= nil and shared == helm.uImage.material))
end

local function rollsGold(panel)
  local gold = screens.child(panel, "Gold", UIEditor.MUI.MScrollNumber)
  gold:AddEventListener(Kind.complete, function() print("Gallery gold", gold.number) end, nil)
  gold.startNumber = 0
  task.start(function()
    task.sleep(2)
    gold.number = GOLD
  end)
end

-- The left button pressed shows the gold arrow, released the white one; the local player's input tells the cursor.
local function pointsWithArrows()
  local cursors = UI.Cursor.CursorMgr.Instance
  local id = cursors:RegisterCursorType(MORE .. "pointer.png", E.Vector2(0, 0), MORE .. "pointer_down.png",
                                        E.Vector2(0, 0))
  cursors:SetCursorTypeID(id)
  local shown
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    LocalPlayerInput.Instance:ReferCursor()
    local texture = cursors.shownTex
    local name = texture and texture.name or "none"
    if name ~= shown then
      shown = name
      print("Gallery cursor", name)
    end
  end, "GalleryCursor")
end

-- A column of a thousand buttons, of which only those in view and a row more are alive. A drag that begins on a
-- button scrolls the column and clicks nothing; let go, it glides on and slows. It tells where its first live row
-- stands as the drag ends and once it rests ("Gallery column"), and each click of a button ("Gallery row").
local ROWS = 1000

local function scrollsAThousandRows(panel)
  local column = screens.child(panel, "Column", UI.MUI.MList)
  local rows = setmetatable({}, {__mode = "k"})
  column:AddEventListener(Kind.ItemIndexChange, function(evt)
    local row, index = evt.items[0], evt.itemIndex
    if not rows[row] then
      rows[row] = {text = screens.child(row, "Text", UI.MUI.MText)}
      screens.child(row, "Button", UI.MUI.MButton):AddEventListener(Kind.Click, function()
        print("Gallery row", "click", row.itemIndex)
      end, nil)
    end
    rows[row].text.text = "Row " .. (index + 1)
  end, nil)
  column.itemNum = ROWS
  -- A fling lets go when the button comes up on a column that still moves; a click leaves it still.
  local scroll, held, gliding = column.node:GetComponent(E.ScrollRect), false, false
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    local down = E.Input.GetMouseButton(0)
    if held and not down and scroll.velocity.magnitude > 0 then
      print("Gallery column", "released", column.viewStartIndex)
      gliding = true
    elseif gliding and scroll.velocity.magnitude < 1 then
      gliding = false
      print("Gallery column", "rests", column.viewStartIndex)
    end
    held = down
  end, "GalleryColumn")
end

-- Beside it a strip of a thousand cells that scrolls sideways. Four buttons bring a row or a cell into view, each in
-- its own direction: up and down the column, right and left along the strip. Each tells the list's first live item
-- after the jump ("Gallery jump").
local function jumpsBothWays(panel)
  local column, strip = screens.child(panel, "Column", UI.MUI.MList), screens.child(panel, "Strip", UI.MUI.MList)
  strip:AddEventListener(Kind.ItemIndexChange, function(evt)
    screens.child(evt.items[0], "Text", UI.MUI.MText).text = tostring(evt.itemIndex + 1)
  end, nil)
  strip.itemNum = ROWS
  local jumps = {Up = {column, 3}, Down = {column, 500}, Right = {strip, 800}, Left = {strip, 2}}
  for name, jump in pairs(jumps) do
    local list, number = jump[1], jump[2]
    screens.child(panel, name, UI.MUI.MButton):AddEventListener(Kind.Click, function()
      list:SetIndexVisible(number - 1)
      print("Gallery jump", name, list.viewStartIndex)
    end, nil)
  end
end

-- Under them a short film with a tone, downloaded as a plain file and played from the disk, over and over. It tells
-- when it is ready and each time it comes round, with whether its sound plays and how many seconds of it its audio
-- source has played so far ("Gallery film").
local FILM = "ui/gallery/film.mp4"

local function playsAFilm(panel)
  local film = screens.child(panel, "Film", UI.MUI.MVideoPlayer)
  film:TryRefreshRenderTexture()
  local loops = 0
  film:AddEventListener(Kind.ItemIndexChange, function() print("Gallery film", "prepared") end, nil)
  film:AddEventListener(Kind.ValueChange, function()
    loops = loops + 1
    local sound = film.uAudioSource
    print("Gallery film", "loop", loops, tostring(sound.isPlaying), string.format("%.2f", sound.time))
  end, nil)
  task.start(function()
    -- A download of its own, beside whatever the world is fetching meanwhile.
    local arrived, problem = task.await(function(done)
      Download.DownloadDispatch.Instance:GetResource(FILM)
        :OnSuccess(function() done(true) end)
        :OnError(function(_, _, info) done(false, info) end)
        :Start(false, 30)
    end)
    if not arrived then return E.Log.Error("the gallery's film did not arrive: " .. tostring(problem)) end
    film.uiSkin = FILM
    film.dideoIsLoopingStr = "true"
    film:Play()
  end)
end

screens.define("gallery-more", {build = function(panel)
  showsIcons(panel)
  rollsGold(panel)
  scrollsAThousandRows(panel)
  jumpsBothWays(panel)
  playsAFilm(panel)
  pointsWithArrows()
end})

-- A purple strip at the top whose first load fails, as a broken download would: a patch of the bundles' load fails
-- that bundle's first try. Opened again it comes; closed, its bundle is freed; and after that it opens once more.
-- The log tells each step ("Gallery flaky").
local FLAKY = "ui/panel/gallery-flaky"

local function failsItsFirstLoad()
  local Bundle = UI.UIRes.UIResBundle
  local original
  original = Bridge.Patch(Bundle, "TryLoad", function(bundle, loaded, failed)
    if bundle.name ~= FLAKY then return original(bundle, loaded, failed) end
    Bridge.Patch(Bundle, "TryLoad", nil)
    bundle:AddCallback(loaded, failed)
    bundle:FailLoad()
  end)
end

screens.define("gallery-flaky", {
  build = function() print("Gallery flaky", "built") end,
  failed = function() print("Gallery flaky", "failed") end,
})

local function opensTheFlakyStrip()
  failsItsFirstLoad()
  local record = GIU.resMgr:GetResData(FLAKY .. "/gallery-flaky.node.json")
  print("Gallery flaky", "opened", tostring(screens.open("gallery-flaky") ~= nil))
  task.sleep(0.5)
  print("Gallery flaky", "opened", tostring(screens.open("gallery-flaky") ~= nil))
  task.sleep(1)
  screens.close("gallery-flaky")
  while record.state ~= UI.UIRes.BundleState.Empty do task.sleep(0.1) end
  print("Gallery flaky", "freed")
  print("Gallery flaky", "opened", tostring(screens.open("gallery-flaky") ~= nil))
end

-- One after the other, so that each arrives above the one before whatever order their bundles come in.
if arguments.has("screens$gallery") then
  task.start(function()
    for _, name in ipairs(WINDOWS) do screens.open(name) end
    opensTheFlakyStrip()
  end)
end
if arguments.has("screens$gallery-more") then screens.open("gallery-more") end
