-- The sample's cut-scenes: the stories of the bundle "story/stories", what starts them, and the views that their
-- steps ask for.
local events, task, ui = require "events", require "~task", require "~ui"
local kinds = require "!kinds"
local E, Color, Message = Engine, Engine.Color, ELogicalMessageType
local notify, objects = LogicalMessageNotify.Instance, LogicObjectManager.Instance

local SHADE = Color(0.05, 0.08, 0.14, 0.8)
local SPEAKERS = {[1] = "You", [2] = "Elder Rowan"}
local SOUNDS = {"chime", "thud"}

local STORIES, RUINS = "story/stories", 2

local function post(message, text) notify:Notify(message, text) end

-- The story file is fetched the first time a story is asked for, read, and let go again. Until it is read, the names
-- asked for wait in `asked`.
local stories = {read = false, asked = {}}

local function readStories(asset)
  local text = asset.bytes
  local buffer = Memory.MemoryAllocator.Instance:GetBuffer(#text)
  local bytes = buffer.bytes
  for i = 1, #text do bytes[i - 1] = text:byte(i) end
  StoryEditor.StoryFileController.Instance:ParseFile(buffer)
end

local function play(name)
  if stories.read then return post(Message.StoryCompleteTaskTouch, name) end
  table.insert(stories.asked, name)
  if #stories.asked > 1 then return end
  local loader = ResourceLoad.AsyncLoadInterface.Instance
  loader:LoadResource("", STORIES, "", E.TextAsset, 0, function(asset)
    readStories(asset)
    loader:UnLoadResource("", STORIES)
    stories.read = true
    for _, asked in ipairs(stories.asked) do post(Message.StoryCompleteTaskTouch, asked) end
    stories.asked = {}
    return true
  end, nil, function(_, _, reason)
    print("The stories are missing: " .. tostring(reason))
    stories.asked = {}
  end)
end

-- Story models are NPCs of the server's kinds, made by the client alone.
function __RequestNpcObject(kind, serverId)
  return kinds[kind] and objects:CreateNPC(kind, serverId, kinds[kind].model, false)
end

-- The eye view: a black cover while the eyes are closed. Made first, so that the other views lie above it.
local cover = ui.panel(ui.root, Color.black)
cover.node:SetActive(false)

-- The boss view: a name across the screen for a while.
local boss = ui.label(ui.root, "", 54, {0.5, 0.5, 0, 150, 1100, 90})
local bossEnds = 0

-- The dialogue view: a click, or its spacing running out, asks for the next line.
local dialogue = {story = nil, guid = 0, space = 2, nextAt = math.huge}
local function nextLine() post(Message.StoryGetDialogue, dialogue.story .. "#" .. dialogue.guid) end
local box = ui.button(ui.root, "", SHADE, {0.5, 0, 0, 40, 1000, 130}, nextLine)
local speaker = ui.label(box.node, "", 22, {0, 1, 110, -22, 200, 30})
local line = ui.label(box.node, "", 28, {0.5, 0.5, 0, -12, 960, 70})
box.node:SetActive(false)

-- The skip view: leads to the step it names.
local skip = {story = nil, guid = 0}
local skipButton = ui.button(ui.root, "Skip  >>", SHADE, {1, 1, -30, -110, 170, 54},
                             function() post(Message.StoryJumpCmd, skip.story .. "#" .. skip.guid) end)
skipButton.node:SetActive(false)

local views = {
  StoryEyeView = function(view) cover.node:SetActive(view.mTypeValue == StoryEditor.EEyeType.Close) end,
  StoryBossComeView = function(view)
    boss.text, bossEnds = "<b>" .. view.mBossEnglishName .. "</b>", E.Time.time + view.mDuraTime
  end,
  StoryDialogueView = function(view)
    dialogue.story, dialogue.guid, dialogue.space = view.mStoryName, view.mGUID, view.mSpaceTime
    box.node:SetActive(true)
    nextLine()
  end,
  StoryJumpView = function(view)
    skip.story, skip.guid = view.mStoryName, view.mJumpGUID
    skipButton.node:SetActive(view.mIsShow)
    print("Skip view", view.mIsShow)
  end,
}

events.on("StoryShowUI", function(view) (views[view.mViewName] or print)(view) end)

events.on("StoryDialogueData", function(said)
  if said.mFlag == 0 then
    box.node:SetActive(false)
    dialogue.nextAt = math.huge
    return post(Message.StoryWaitEvent, "said")
  end
  speaker.text, line.text = SPEAKERS[said.mModelTableID] or "", said.mStrDialogue
  print("Dialogue", said.mStrDialogue)
  dialogue.nextAt = E.Time.time + dialogue.space
end)

events.on("StoryBubble", function(bubble) events.post("net.Say", bubble.mBubbleText) end)

events.on("StorySound", function(text)
  local sound = SOUNDS[tonumber(text:match("^(%d+)"))]
  if sound then Sound.SoundController.Instance:PlaySound("sounds/" .. sound, E.Vector3.zero, 1, nil, nil, true) end
end)

-- The meadow's story waits for the gate, which opens a moment after it asks; the ruins' waits until its dialogue has
-- been said.
events.on("StoryPause", function(story)
  if story ~= "intro" then return end
  task.start(function()
    task.sleep(1.5)
    post(Message.StoryWaitEvent, "gateopen")
  end)
end)

for _, name in ipairs{"StoryStart", "StoryStop", "StoryShield", "StoryAutoTask", "StoryPlayerTransfer"} do
  events.on(name, function(value) print(name, type(value) == "userdata" and "" or tostring(value)) end)
end

CoreGlobal.RegisterLateUpdate(function()
  boss.node:SetActive(E.Time.time < bossEnds)
  if E.Time.time >= dialogue.nextAt then
    dialogue.nextAt = math.huge
    nextLine()
  end
end, "story views")

-- The elder tells the meadow's story when the player presses T, and the ruins show theirs the first time that the
-- player arrives there after logging in.
LocalPlayerInput.AddKeyEvent(string.byte("t"), function() play("intro") end)

local scene, ruinsSeen = nil, false
events.on("net.LogIn", function() ruinsSeen = false end)
events.on("net.EnterScene", function(id) scene = id end)
events.on("PlayerAppeared", function()
  if scene ~= RUINS or ruinsSeen then return end
  ruinsSeen = true
  play("ruins")
end)
