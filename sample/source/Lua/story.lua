-- The sample's cut-scenes: the stories of the bundle "story/stories", what starts them, and the views that their
-- steps ask for, on the screen "story".
local events, screens, task = require "events", require "screens", require "~task"
local kinds = require "!kinds"
local log, keys, world = require "log", require "keys", require "world"
local E, Message, Click = Engine, ELogicalMessageType, UI.UiEvent.UiEvtEnum.Click
local notify, objects = LogicalMessageNotify.Instance, LogicObjectManager.Instance

local STORIES, RUINS = "story/stories", 2
-- The kinds of the world's things that each switch of a story's shield puts aside while it is off: the people, for a
-- story with a cast of its own (the elder of the meadow's story is a model of its own, and the world's would stand in
-- the same shot), and the monsters, for one whose shots should be clear of them.
local SHIELDED = {mNPC = {elder = true, warden = true}, mMonster = {boar = true}}
local SPEAKERS = {[1] = "You", [2] = "Elder Rowan"}
local SOUNDS = {"chime", "thud"}

local function post(message, text) notify:Notify(message, text) end

-- Story models are NPCs of the server's kinds, made by the client alone, at once rather than in turn with the world's
-- bodies: a story cuts to its first shot two frames after it asks for them.
function __RequestNpcObject(kind, serverId)
  return kinds[kind] and objects:CreateNPC(kind, serverId, kinds[kind].model, true)
end

-- The bundles of the stories' models, held from the player's first appearance on: a scene without a thing of their
-- kind has not loaded them, and the ruins' elder, asked for only then, came a frame after the ruins' first shot.
local MODELS = {kinds[2].model, kinds[3].model}
local modelsHeld = false

local function holdModels()
  if modelsHeld then return end
  modelsHeld = true
  local loader = ResourceLoad.AsyncLoadInterface.Instance
  for _, model in ipairs(MODELS) do
    loader:LoadResource("scene/", model, "", E.Node, 0, function() return true end, nil, function(_, _, reason)
      E.Log.Warning("the story model " .. model .. " could not be loaded: " .. tostring(reason))
    end)
  end
end

-- The story file

-- The file is fetched once the player first stands in the world, so that a story asked for by a key starts at once,
-- read, and let go again. Until it is read, what waits for it is in `waiting`.
local stories = {read = false, waiting = nil}
local asked = 0  -- stories asked for that have not been started yet

local function readStories(asset)
  local text = asset.bytes
  local buffer = Memory.MemoryAllocator.Instance:GetBuffer(#text)
  local bytes = buffer.bytes
  for i = 1, #text do bytes[i - 1] = text:byte(i) end
  StoryEditor.StoryFileController.Instance:ParseFile(buffer)
end

local function withStories(after)
  if stories.read then return after() end
  if stories.waiting then return table.insert(stories.waiting, after) end
  stories.waiting = {after}
  local loader = ResourceLoad.AsyncLoadInterface.Instance
  loader:LoadResource("", STORIES, "", E.TextAsset, 0, function(asset)
    readStories(asset)
    loader:UnLoadResource("", STORIES)
    local waiting = stories.waiting
    stories.read, stories.waiting = true, nil
    for _, waiter in ipairs(waiting) do waiter() end
    return true
  end, nil, function(_, _, reason)
    E.Log.Error("the stories could not be loaded: " .. tostring(reason))
    asked = asked - #stories.waiting
    stories.waiting = nil
  end)
end

-- Starts a story once its file is read and its views are open: without them nobody could skip it or hear it out.
local function play(name)
  asked = asked + 1
  withStories(function()
    task.start(function()
      if screens.open("story") then post(Message.StoryCompleteTaskTouch, name) end
      asked = asked - 1
    end)
  end)
end

-- The views

-- What the views show, kept apart from the panel, which is there only while a story runs.
local shown = {
  cover = 0,  -- how black the eye's cover is, from 0 to 1
  boss = nil,  -- {name, title, ends}
  dialogue = nil,  -- {story, guid, space, speaker, line, nextAt}
  skip = nil,  -- {story, guid}
}
local running = {}  -- the names of the stories that play
local parts  -- the panel's widgets, while it is open

-- The skip view goes a moment before a story ends on its own, and a click that was on its way to it lands a little
-- later on the ground where it stood, which walked the player to the far side of the scene. For a second after the
-- view has gone, a press on the spot where it stood is still the story's.
local SKIP_GONE_SECONDS = 1
local skipGone  -- {at, low, high}: when the skip view went, and its corners on the screen

local function noteSkipGoing()
  local node = parts.skip.node
  if not node.activeSelf then return end
  local corners = E.RectTransform.Of(node):GetWorldCorners()
  local camera = node:GetComponent(E.Image).canvas.worldCamera
  skipGone = {at = E.Time.time, low = E.RectTransformUtility.WorldToScreenPoint(camera, corners[0]),
              high = E.RectTransformUtility.WorldToScreenPoint(camera, corners[2])}
end

local function onSkipsSpot(point)
  local gone = skipGone
  return gone ~= nil and E.Time.time - gone.at < SKIP_GONE_SECONDS and point.x >= gone.low.x and
         point.x <= gone.high.x and point.y >= gone.low.y and point.y <= gone.high.y
end

-- While a story plays, from its first shot to its end, the names over heads and the open windows stand aside, so that
-- nothing lies over its shots, its title or its lines; the windows come back as they were once it is over.
local covering = false

local function cover()
  local covers = next(running) ~= nil
  if covers == covering then return end
  covering = covers
  for _, layer in ipairs{screens.LAYER.window, screens.LAYER.popup} do
    GIU.panelCtrl:GetLayerTf(layer):SetActive(not covers)
  end
  events.post("StoryCovers", covers)
end

local function refresh()
  cover()
  if not parts then return end
  parts.cover.node:SetActive(shown.cover > 0)
  parts.cover.alpha = shown.cover
  parts.boss:SetActive(shown.boss ~= nil)
  if shown.boss then parts.bossName.text, parts.bossTitle.text = shown.boss.name, shown.boss.title end
  local dialogue = shown.dialogue
  parts.dialogue.node:SetActive(dialogue ~= nil and dialogue.line ~= nil)
  if dialogue and dialogue.line then parts.speaker.text, parts.line.text = dialogue.speaker, dialogue.line end
  if shown.skip == nil then noteSkipGoing() end
  parts.skip.node:SetActive(shown.skip ~= nil)
end

-- A click on the dialogue, or its spacing running out, asks for the next line.
local function nextLine()
  local dialogue = shown.dialogue
  if not dialogue then return end
  dialogue.nextAt = math.huge
  post(Message.StoryGetDialogue, dialogue.story .. "#" .. dialogue.guid)
end

-- The meadow's story waits for the gate, which opens a moment after it asks, unless a skip opens it at once.
local GATE_SECONDS = 1.5
local gateAsked  -- a token of the meadow's story's wait for the gate, while it waits

local function openGate(asked)
  if gateAsked == nil or (asked ~= nil and asked ~= gateAsked) then return end
  gateAsked = nil
  post(Message.StoryWaitEvent, "gateopen")
end

-- The skip leads to the step that the story names. What the passed steps showed goes at once, and a story that waits
-- for its dialogue to be said, which the skip ends unsaid, is told that it was, as one that waits for the gate is told
-- that it opened: a jump leaves a waiting story held, and the meadow's stood on under its last shot, with no HUD and
-- no skip view, until the gate opened and its end came as if nobody had skipped.
local function skip()
  local to = shown.skip
  if not to then return end
  local unsaid = shown.dialogue ~= nil
  shown.skip, shown.dialogue, shown.boss, shown.cover = nil, nil, nil, 0
  refresh()
  if unsaid then post(Message.StoryWaitEvent, "said") end
  openGate()
  post(Message.StoryJumpCmd, to.story .. "#" .. to.guid)
end

-- The template shows every view, so that their styles bind as they wake; the first refresh hides what is not due.
screens.define("story", {
  layer = screens.LAYER.guide,
  build = function(panel)
    parts = {
      cover = screens.child(panel, "Cover", UI.MUI.MImage),
      boss = screens.child(panel, "Boss"),
      bossName = screens.child(panel, "Boss/Name", UI.MUI.MText),
      bossTitle = screens.child(panel, "Boss/Title", UI.MUI.MText),
      dialogue = screens.child(panel, "Dialogue", UI.MUI.MImage),
      speaker = screens.child(panel, "Dialogue/Speaker", UI.MUI.MText),
      line = screens.child(panel, "Dialogue/Line", UI.MUI.MText),
      skip = screens.child(panel, "Skip", UI.MUI.MButton),
    }
    parts.dialogue:AddEventListener(Click, nextLine, nil)
    parts.skip:AddEventListener(Click, skip, nil)
  end,
  opened = refresh,
})

local views = {
  -- The eye's cover turns black at once as the eye shuts, and goes at once as it opens: a fade from black that begins
  -- only then keeps a window that draws a dozen frames a second dark for half a second. The sample's stories shut no
  -- eye: they start one step a frame, so that one shut while a story set its first shot up was three frames of black.
  StoryEyeView = function(view)
    local shut = view.mTypeValue == StoryEditor.EEyeType.Close
    log.debug("Eye", shut and "shut" or "open", string.format("at %.2f s", E.Time.time))
    shown.cover = shut and 1 or 0
  end,
  StoryBossComeView = function(view)
    shown.boss = {name = view.mBossEnglishName, title = view.mBossChineseName, ends = E.Time.time + view.mDuraTime}
  end,
  StoryDialogueView = function(view)
    shown.dialogue = {story = view.mStoryName, guid = view.mGUID, space = view.mSpaceTime, nextAt = math.huge}
    nextLine()
  end,
  StoryJumpView = function(view)
    shown.skip = view.mIsShow and {story = view.mStoryName, guid = view.mJumpGUID} or nil
    log.debug("Skip view", view.mIsShow, string.format("at %.2f s", E.Time.time))
  end,
}

events.on("StoryShowUI", function(view)
  local show = views[view.mViewName]
  if not show then return print("No story view", view.mViewName) end
  show(view)
  refresh()
end)

-- A line to show, or none once every line has been said: then the dialogue closes, and a story that waits for it
-- goes on.
events.on("StoryDialogueData", function(said)
  local dialogue = shown.dialogue
  if not dialogue or said.mStoryName ~= dialogue.story then return end
  if said.mFlag == 0 then
    shown.dialogue = nil
    refresh()
    return post(Message.StoryWaitEvent, "said")
  end
  dialogue.speaker, dialogue.line = SPEAKERS[said.mModelTableID] or "", said.mStrDialogue
  dialogue.nextAt = E.Time.time + dialogue.space
  print("Dialogue", said.mStrDialogue)
  refresh()
end)

CoreGlobal.RegisterLateUpdate(function()
  if shown.boss and E.Time.time >= shown.boss.ends then
    shown.boss = nil
    refresh()
  end
  if shown.dialogue and E.Time.time >= shown.dialogue.nextAt then nextLine() end
end, "story views")

-- The game's HUD steps aside while a story asks that the UI be hidden.
local function showHud(visible) GIU.panelCtrl:GetLayerTf(screens.LAYER.hud):SetActive(visible) end

-- The things of the world whose switch is off step aside too, and those of their kinds who arrive meanwhile join them.
local hidden = {}  -- by kind, for each kind that a switch governs: whether the shield puts it aside

local function shieldThings(shield)
  hidden = {}
  for switch, kinds in pairs(SHIELDED) do
    for kind in pairs(kinds) do hidden[kind] = shield ~= nil and not shield[switch] end
  end
  for _, thing in pairs(world.things) do
    if hidden[thing.kind] ~= nil then thing.object.Visible = not hidden[thing.kind] end
  end
end

events.on("Appeared", function(thing)
  if hidden[thing.kind] then thing.object.Visible = false end
end)

events.on("StoryShield", function(shield)
  log.debug("StoryShield", shield.mUI and "with the UI" or "without the UI",
            shield.mNPC and "with the NPCs" or "without the NPCs",
            shield.mMonster and "with the monsters" or "without the monsters")
  showHud(shield.mUI)
  shieldThings(shield)
end)

events.on("StoryStart", function(name)
  log.debug("StoryStart", name, string.format("at %.2f s", E.Time.time))
  running[name] = true
  cover()
  -- A story asked for by `play` has its screen open already.
  if not screens.isOpen("story") then screens.open("story") end
end)

-- A story plays for a player in its scene: once the player leaves that scene or loses the connection, it is over, and
-- ends at once instead of playing on behind the loading screen, with its views and what its shield put aside. Its end
-- starts none of the steps that it had still to come, so what those would have given back comes back here: the
-- player's input and the follow camera. The player's lock went with the player's model.
local function endStories()
  if not next(running) then return end
  local names = {}
  for name in pairs(running) do names[#names + 1] = name end
  for _, name in ipairs(names) do post(Message.StoryForceStop, name) end
  InputSystem.InputManager.Instance.isEnable = true
  local follow = ThirdPersonCamera.Instance
  if follow then follow:Resume() end
end

for _, leaving in ipairs{"net.EnterScene", "Disconnected"} do events.on(leaving, endStories) end

-- Once the last story has ended, its views go and the screen closes.
local endedAt = -math.huge  -- the game time at which the last story ended
events.on("StoryStop", function(name)
  log.debug("StoryStop", name)
  running[name] = nil
  if next(running) then return end
  endedAt = E.Time.time
  gateAsked = nil
  shown.cover, shown.boss, shown.dialogue, shown.skip = 0, nil, nil, nil
  cover()
  if parts then noteSkipGoing() end
  parts = nil
  screens.close("story")
  showHud(true)
  shieldThings(nil)
end)

-- A question asked while a story plays, the quit question among them, stops the game's time until it is answered: the
-- story waits under it instead of playing on unseen, and goes on from where it stood.
local timeScale  -- the time scale from before the question, while one holds the time
events.on("Asking", function(asking)
  if asking and next(running) and not timeScale then
    timeScale, E.Time.timeScale = E.Time.timeScale, 0
  elseif not asking and timeScale then
    E.Time.timeScale, timeScale = timeScale, nil
  end
end)

-- What the scripts are told

events.on("StoryBubble", function(bubble) events.post("net.Say", bubble.mBubbleText) end)

events.on("StorySound", function(text)
  local sound = SOUNDS[tonumber(text:match("^(%d+)"))]
  if sound then Sound.SoundController.Instance:PlaySound("sounds/" .. sound, E.Vector3.zero, 1, nil, nil, true) end
end)

-- The ruins' story waits until its dialogue has been said, the meadow's for the gate.
events.on("StoryPause", function(story)
  if story ~= "intro" then return end
  local asked = {}
  gateAsked = asked
  task.start(function()
    task.sleep(GATE_SECONDS)
    openGate(asked)
  end)
end)

for _, name in ipairs{"StoryAutoTask", "StoryPlayerTransfer"} do
  events.on(name, function(value) log.debug(name, tostring(value)) end)
end
-- Each step as it starts, "story|step": a story starts one a frame, so their times tell how its first frames went.
events.on("StoryCmdExe", function(step) log.debug("Story step", step, string.format("at %.2f s", E.Time.time)) end)

-- What starts the stories: T tells the story of the scene where the player stands, as the story file places each,
-- the elder's in the meadow and the seal's in the ruins, and says so in a scene that has none; the ruins also show
-- theirs the first time that the player arrives there after logging in.
local scene, ruinsSeen = nil, false

local function storyOf(id)
  local heads = StoryEditor.StoryController.Instance.mStoryHeadDataList
  for i = 0, heads.Count - 1 do
    if heads[i].mSceneID == id then return heads[i].mStoryName end
  end
end

keys.bind("t", function()
  local here = scene
  withStories(function()
    if here ~= scene then return end
    local name = storyOf(here)
    if name then return play(name) end
    events.post("net.Say", "No story is told here.")
  end)
end)

-- The stories and their screen are made ready as soon as the player stands in the world, and kept, with the skins of
-- the views that wake as a story goes: a skin that only begins to load as its view first shows leaves the view bare
-- for as long as its bundle takes, which at ten frames a second is half a second of a skip button without its ground.
local SKINS = {"ui/story/skip.png", "ui/story/dialogue.png"}
events.on("net.LogIn", function() ruinsSeen = false end)
events.on("net.EnterScene", function(id) scene = id end)
events.on("PlayerAppeared", function()
  withStories(function() end)
  holdModels()
  screens.prepare("story")
  for _, skin in ipairs(SKINS) do screens.keep(skin) end
end)
-- The ruins' own story waits for the loading screen to go, which may stand for a few seconds after the player appears
-- while the bodies near it come: begun under it, the story's first shots would play unseen.
events.on("Arrived", function()
  if scene ~= RUINS or ruinsSeen then return end
  ruinsSeen = true
  play("ruins")
end)

-- For the scripts and tests that drive the game: whether a story is on its way or plays, whether it can be skipped
-- now, and the skip.
-- A skip ends the story within a few frames, and the second click of a double click on the skip view comes after
-- that, where the button stood; for as long as a double click takes, a press still belongs to the story, and a press
-- at `point` on the screen where the skip view stood a second longer.
local DOUBLE_CLICK_SECONDS = 0.5
local function busy() return asked > 0 or next(running) ~= nil end

return {
  busy = busy,
  holdsPresses = function(point)
    return busy() or E.Time.time - endedAt < DOUBLE_CLICK_SECONDS or (point ~= nil and onSkipsSpot(point))
  end,
  skippable = function() return shown.skip ~= nil end,
  skip = skip,
}
