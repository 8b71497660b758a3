-- The local player: the camera, what clicks and keys do, and what the server is told.
local events, protocol, world, skills = require "events", require "protocol", require "world", require "!skills"
local story, keys, log = require "story", require "keys", require "log"
local E, V = Engine, Engine.Vector3
local actions, walker = RoleAction.ActionInterface.Instance, RoleMoveManager.Instance

local player = {}
local me, target

local eye = E.Node("Camera")
eye.tag = "MainCamera"
eye:MarkPersistent()
eye:AddComponent(E.AudioListener)
local camera = eye:AddComponent(E.Camera)
camera.cullingMask, camera.fieldOfView = ~E.Layers.MaskOf(E.Layers.UI), 50

-- The camera's pitch and yaw behind the player, 18 and 0 unless the game argument 'camera$PITCH,YAW' gives others: a
-- view that no drag has to turn to, however late the scene loads.
local PITCH, YAW = 18, 0
do
  local pitch, yaw = require("arguments").match("^camera%$(-?[%d.]+),(-?[%d.]+)$")
  if pitch then PITCH, YAW = tonumber(pitch), tonumber(yaw) end
end

-- How far the camera stands from the player: 9.5 m as the player first has it, 14 zoomed out, and 0.6 zoomed in. The
-- nearest distance is also as near as an obstacle may pull the camera, so it is small: a tree's crown a metre behind
-- the player would otherwise keep the camera inside it.
local NEAREST, FARTHEST, FIRST = 0.6, 14, 9.5

-- The camera looks at the player's head, 1.6 m up on foot. A rider sits 0.76 m higher, on the steed's seat, and a camera
-- close behind at a walker's height would see nothing but the rider's back, so the nearer it comes, the more of that
-- it rises, all of it by 1.5 m and a little more nearer still; from afar the view of a rider is that of a walker. The
-- place to which a story brings the camera back takes the same heights, or the camera, brought back to a walker's
-- height behind a rider, would jump up as the follow camera took it over again.
local HEAD, SEAT, SEATED_AT = 1.6, 0.76, 1.5
local function followTheHead(travel)
  local follow, back = ThirdPersonCamera.Instance, ThirdPersonCameraLerp.Instance:GetInitData()
  local rise = travel == 0 and 0 or SEAT * (FARTHEST - NEAREST) / (FARTHEST - SEATED_AT)
  follow.m_fFollowoffestMiniY = HEAD + rise
  follow.m_fFollowoffestMaxY = HEAD
  -- A flyer stops a metre short of a crown or of rising ground in its way, which may be where the camera stands:
  -- the camera then looks down over it, up to 45 degrees more steeply, instead of at the back of the flyer's head.
  -- A walker backed against a low wall, whose box is taller than its head, brings it there too, and no flatter or
  -- turned line clears the wall: on foot the camera looks down over it, as steeply as the camera ever looks (80
  -- degrees), however far a drag has brought it down. A walker who landed under a tree's crown, or who stands with a
  -- post close behind, would bring it there as well; it
  -- then looks from up to 30 degrees lower under the crown, never below level with the head, or from up to 40
  -- degrees to the side, past the post, or both: among the trees the crowns close in from either side and from above
  -- at once. It does not look up from below the head (`m_fHemmedInUnder`): from there a click on the grass went into
  -- the crown over the walker and walked nowhere. A rider's camera, pulled in, rises to look at the rider's face
  -- instead.
  follow.m_fHemmedInLift = travel == 2 and 45 or travel == 0 and 80 or 0
  follow.m_fHemmedInDip, follow.m_fHemmedInSwing = travel == 0 and 30 or 0, travel == 0 and 40 or 0
  back.fFollowOffsetMinY, back.fFollowOffsetMaxY = follow.m_fFollowoffestMiniY, follow.m_fFollowoffestMaxY
end

-- Arriving in a scene, the loading screen stays until the bodies of the player and of the things near it are there,
-- since the player's things appear bare and their models load a few a frame: the first view is of the world as it
-- is, neither a camera low on the empty ground nor a scene whose people pop up a second later. A body that is slow
-- to come holds it for a few seconds of game time at most: the bodies come a few a frame, and a busy machine that
-- draws fewer frames a second would otherwise give up on them sooner.
local NEAR, ARRIVAL_SECONDS = 30, 5
local arriving  -- {ends, ready, from} from the player's appearance, where it stood, until the loading screen goes

events.on("PlayerAppeared", function(thing)
  me, target = thing, nil
  local follow = ThirdPersonCamera.Instance
  follow.m_fDistFactorMin, follow.m_fDistFactorMax = NEAREST, FARTHEST
  follow.m_fFollowFactor = (FIRST - NEAREST) / (FARTHEST - NEAREST)
  followTheHead(thing.travel)
  follow.m_fFollowEulerX, follow.m_fFollowEulerY, follow.FreeCamera = PITCH, YAW, true
  -- The place to which a story brings the camera back, as the player first sees it.
  ThirdPersonCameraLerp.Instance:SetDefaultData(follow.m_fDistFactorMin, follow.m_fDistFactorMax,
                                                follow.m_fFollowPitchMin, follow.m_fFollowPitchMax,
                                                follow.m_fFollowoffestMiniY, follow.m_fFollowoffestMaxY,
                                                follow.m_fFollowEulerY, follow.m_fFollowEulerX, follow.m_fFollowFactor)
  follow:UpdateFollowData()
  player.joinScenery(thing.object.RenderGameObject)
  arriving = {ends = E.Time.time + ARRIVAL_SECONDS, ready = false, from = thing.object:GetPosition()}
end)

-- The bodies of the things near the player that have not arrived yet, the player's own among them.
local function bodiesMissing()
  local missing = 0
  for _, thing in pairs(world.things) do
    local object = thing.object
    if not object.MainBody and (thing == me or me.object:GetDistance(object) < NEAR) then missing = missing + 1 end
  end
  return missing
end

CoreGlobal.RegisterLateUpdate(function()
  if not arriving then return end
  -- Gone again before it was shown, as when the connection is lost: what comes next has a screen of its own.
  if not player.thing() then
    arriving = nil
    return
  end
  local missing = bodiesMissing()
  if missing > 0 and E.Time.time < arriving.ends then return end
  -- The camera places itself behind the body in the frame that the body arrives: the view of the frame after it is
  -- the first that shows.
  if missing == 0 and not arriving.ready then
    arriving.ready = true
    return
  end
  -- Nothing walks under the loading screen: the player is shown where it appeared.
  local moved = V.Distance(arriving.from, me.object:GetPosition())
  arriving = nil
  local said = "with %d near bodies missing, %.2f m from where it appeared, at %.2f s"
  log.debug("Arrived", said:format(missing, moved, E.Time.time))
  Curtain.hide()
  events.post("Arrived", me)
end, "arrival")

-- What the scenery needs of the local player: the fog volumes feel a collider of its own on layer Hero, which no other
-- walker has, and the lake's ripples follow a point of it on the walkers' layer, the only layer that their trail camera
-- draws. The model is loaded later, so both are children of their own.
local function childOn(body, name, layer)
  local child = body:FindChild(name)
  if child then return child, false end
  child = E.Node(name)
  child.layer = E.Layers.Find(layer)
  child:SetParent(body, false)
  return child, true
end

function player.joinScenery(body)
  local volume, made = childOn(body, "Volume", "Hero")
  if made then
    volume.localPosition = V(0, 0.9, 0)
    volume:AddComponent(E.SphereCollider).radius = 0.5
  end
  local ripples = WaterWaveRenderer.instance
  if ripples then ripples.trailer = childOn(body, "Wake", "Juese") end
end

-- Nil between scenes.
function player.thing() return me and world.things[me.id] == me and me or nil end

-- Telling the server

-- The walk that a click on the ground asked for, until it sets out. It sets out in the next frame, or, when no way
-- leads nearer to where the click pointed, it ends at once, and the line at the top says so.
local askedWalk

events.on("StartSelfMove", function()
  askedWalk = nil
  local points, object = {}, me.object
  for i = 1, math.min(object:GetMovePathCount(), 255) do points[i] = object:GetMovePosByIndex(i - 1) end
  protocol.send("Move", points)
end)
events.on("StopSelfMove", function() protocol.send("Move", {me.object:GetPosition()}) end)
events.on("StarCD", function(skill) protocol.send("Cast", skill, target and target.id or 0) end)

-- What the last click aimed at, until it is used. The client greets an NPC that is within reach at once, and reports
-- the arrival again as the walk that was asked for ends, so each click allows one use.
local aimedAt

for _, arrival in ipairs{"Talk_ToNpc", "Collect_Object"} do
  events.on(arrival, function(object)
    if object.UniquelyID ~= aimedAt then return end
    aimedAt = nil
    protocol.send("Use", object.UniquelyID)
  end)
end
-- A gate is used by walking into it, however the player got there.
events.on("Transport_Object", function(object) protocol.send("Use", object.UniquelyID) end)

-- Fighting

local function nearestBoar()
  local best, shortest = nil, 15
  for _, thing in pairs(world.things) do
    local distance = thing.kind == "boar" and me.object:GetDistance(thing.object)
    if distance and distance < shortest then best, shortest = thing, distance end
  end
  return best
end

-- From 1, just after the skill was used, to 0.
function player.cooldown(skill)
  local seconds = skills[skill].cooldown
  return Skill.SkillCDManager.Instance:GetRemainCDTime(me and me.object, skill, seconds) / seconds
end

-- A skill that is cast takes no other until it is complete: none of the sample's opens itself to another before then,
-- and the client drops what is offered meanwhile. So a skill asked for while another is cast waits for it, the last
-- one asked for, and goes as that one completes, which is within a second; one that waits longer than that is let go.
local QUEUE_SECONDS = 1
local queued  -- {skill, asked}, while a skill waits for the one that is cast

local function casting()
  local doing = me.object:GetNowAction()
  return doing ~= nil and doing.__Type == "_Skill"
end

-- A rider who strikes stands on the ground while the steed hides, and getting down hides the steed too, so from the
-- saddle a skill is refused, and the line at the top says how to get down.
function player.cast(skill)
  if not player.thing() or player.cooldown(skill) > 0 then return end
  if me.travel == 1 then return events.post("net.Say", "Get down from the steed first: R.") end
  if me.travel == 2 then return events.post("net.Say", "Land first: F.") end
  if not target or world.things[target.id] ~= target then target = nearestBoar() end
  if skills[skill].needsTarget and not target then return events.post("net.Say", "There is no boar nearby.") end
  if casting() then
    queued = {skill = skill, asked = E.Time.time}
    return log.debug("Skill waits", skill, string.format("at %.2f s", E.Time.time))
  end
  local aim = (skills[skill].needsTarget and target or me).object
  actions:ReleaseSkill(me.object, skill, skill, aim, aim:GetPosition(), true, true, true)
end

CoreGlobal.RegisterUpdate(function()
  if not queued or (player.thing() and casting()) then return end
  local skill, asked = queued.skill, queued.asked
  queued = nil
  if E.Time.time - asked <= QUEUE_SECONDS then player.cast(skill) end
end, "queued skill")

-- Moving

local function walkTo(point, id, stopShortBy)
  if me.travel == 2 then return FlyingController.Instance:AutoFlying(point, nil, nil) end
  actions:MoveTo(me.object, point, id, true, true, nil, nil, nil, false, stopShortBy)
end

-- A walk that is refused, as while a skill is cast, or that another replaces before it sets out, says nothing.
local function walkToGround(point)
  if me.travel == 2 then return walkTo(point, 0, 0) end
  local asked = {}
  local function ended(arrived)
    if askedWalk ~= asked then return end
    askedWalk = nil
    if not arrived then events.post("net.Say", "No way leads nearer to there.") end
  end
  askedWalk = nil
  if actions:MoveTo(me.object, point, 0, true, true, ended, nil, nil, false, 0) then askedWalk = asked end
end

-- While a story has the camera, the picture is not where the player stands, and a click on it leads nowhere. A click
-- is its press as much as its release: one pressed while a story played or had just ended, as the second click of a
-- double click on the story's skip view, or just after the skip view went, on the spot where the button stood, leads
-- nowhere either.
local pressedInStory = false
events.on("SceneLeftMouseDown", function() pressedInStory = story.holdsPresses(E.Input.mousePosition) end)
events.on("ClickObject", function(click)
  if not player.thing() or story.busy() or pressedInStory then return end
  aimedAt = nil
  if click.flag == ECursorLevel.Scene then return walkToGround(click.obj1) end
  local thing = world.things[click.obj1.UniquelyID]
  if not thing or thing.kind == "player" then return end
  if thing.kind == "boar" then
    target = thing
    player.cast(1)
  elseif thing.kind == "gate" then
    walkTo(thing.object:GetPosition(), 0, 0)
  else
    aimedAt = thing.id
    walkTo(thing.object:GetPosition(), thing.id, 1.3)
  end
end)

-- Takes up that way of travel, 1 riding and 2 flying, from whichever way the player goes now; the same way again
-- puts the player back on foot. A flyer lands first, and it cannot while its steed still rises, nor where no one can
-- stand, as over the house or a wall; nothing else is taken up until the landing is over. Each is refused with a line,
-- as the saddle refuses skills.
-- The state of the player's flight, rising, flying or landing; nil on foot and in the saddle.
local function flightState()
  local doing = me.object:GetNowAction()
  return doing ~= nil and doing.__Type == "_Flying" and doing:GetNowState() or nil
end
local function landing() return me.travel ~= 2 and flightState() ~= nil end

function player.toggleTravel(travel)
  if not player.thing() then return end
  if landing() then return events.post("net.Say", "The steed is still landing.") end
  if flightState() == FlyingState.Up then return events.post("net.Say", "The steed is still rising.") end
  if me.travel == 2 and not FlyingController.Instance:CanExitFlying(me.object) then
    return events.post("net.Say", "The steed cannot land here: fly on to open ground, then F.")
  end
  world.setTravel(me, me.travel == travel and 0 or travel)
  followTheHead(me.travel)
  ThirdPersonCamera.Instance:UpdateFollowData()
  protocol.send("Travel", me.travel)
end

-- For the developers: how high above the ground a landing starts, and how long the fall takes.
do
  local landed
  CoreGlobal.RegisterLateUpdate(function()
    if not player.thing() or not landing() then
      if landed then log.debug("Landed", ("from %.1f m in %.2f s"):format(landed.from, E.Time.time - landed.at)) end
      landed = nil
      return
    end
    local at = me.object:GetPosition()
    landed = landed or {from = at.y - SceneBlockData.Instance:GetGroundHeight(at), at = E.Time.time}
  end, "landing")
end

-- The joystick's deflection, as the screen shows it.
player.stick = E.Vector2.zero
local heading

CoreGlobal.RegisterUpdate(function()
  if not player.thing() then return end
  local x = player.stick.x + keys.axis("Horizontal")
  local y = player.stick.y + keys.axis("Vertical")
  -- A walk asked for while the steed lands is refused, so a key held through the landing walks once it is over.
  -- Neither the stick nor the keys walk while a story is on its way or plays, as a click does not: a key held through
  -- the ruins' gate walked the player off in the first frames of the story that starts on the arrival, before its
  -- steps took the player's input.
  if x * x + y * y < 0.04 or landing() or story.busy() then
    heading = nil
    return walker:StopRockerMove()
  end
  local wanted = E.Quaternion.Euler(0, eye.eulerAngles.y, 0) * V(x, 0, y)
  if heading and V.Angle(heading, wanted) < 10 then return walker:CheckContinue() end
  heading = wanted
  walker:SetRockerDirection(wanted)
end, "player")

-- The client starts with touches only; the keys below need the keyboard.
InputSystem.InputManager.Instance.Event.bUseKeyBoard = true
for skill = 1, 3 do keys.bind(tostring(skill), function() player.cast(skill) end) end
keys.bind("r", function() player.toggleTravel(1) end)
keys.bind("f", function() player.toggleTravel(2) end)

-- Two looks for menus and cut-scenes: G fades the world to grey over a second and back, B blurs it and sharpens it.
-- The world also goes grey while the player lies dead, until the server brings it back.
local grey, blurred, fallen = false, false, false
local function fadeGrey(on)
  if grey == on then return end
  grey = on
  PostGrayEffect.Instance:Applay(1, grey)
end
keys.bind("g", function() fadeGrey(not grey) end)
events.on("PlayerFell", function()
  fallen = true
  fadeGrey(true)
end)
events.on("PlayerAppeared", function()
  if fallen then fadeGrey(false) end
  fallen = false
end)
keys.bind("b", function()
  blurred = not blurred
  if blurred then KyvScreenBlur.AddBlurToCamera(camera).DownSampleNum = 2 else KyvScreenBlur.RemoveBlur(camera) end
end)

-- For the developers: a story's last camera step flies the camera back behind the player, turning it on the way to
-- the follow camera's view, and the follow camera takes it over where it lands. How far it moves in the frame in
-- which the turning flight ends, or in the one after, tells whether the two agree on where it belongs. A cut, which
-- moves and turns the camera in one frame, is no flight.
local FLIGHT_FRAMES = 10
do
  local last, flying = nil, 0
  CoreGlobal.RegisterLateUpdate(function()
    local at, turn = eye.position, eye.eulerAngles
    local moved = last and (at - last.at).magnitude or 0
    local turned = last and (turn - last.turn).magnitude or 0
    if flying >= FLIGHT_FRAMES and turned < 0.01 then
      log.debug(("Camera turned to follow, moving %.2f m"):format(math.max(moved, last.moved)))
    end
    flying = (moved > 0.01 and turned > 0.01) and flying + 1 or 0
    last = {at = at, turn = turn, moved = moved}
  end, "camera handover")
end

return player
