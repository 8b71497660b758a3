-- Shows what the server says: the scene, and the things in it.
local events, protocol, session, task = require "events", require "protocol", require "session", require "~task"
local log = require "log"
local kinds, skills = require "!kinds", require "!skills"
local V, Message = Engine.Vector3, ELogicalMessageType
local objects, actions = LogicObjectManager.Instance, RoleAction.ActionInterface.Instance

local SCENES = {"meadow", "ruins"}
local SPEEDS = {[0] = 4.5, 8, 9}  -- on foot, riding, flying
-- A flyer held up by a tree's crown or a hill rises over it by itself, up to this many metres above where it flies:
-- the tallest crowns stand some 4 m over a flight begun on the ground, and the hills by the edge a little more.
FlyingController.Instance.MAX_CLIMB_HEIGHT = 12

-- By the server's id: {id, kind, name, health, travel, object}
local world = {things = {}}

local function onGround(point)
  return V(point.x, SceneBlockData.Instance:GetGroundHeight(point), point.z)
end

local function playSound(name)
  Sound.SoundController.Instance:PlaySound("sounds/" .. name, V.zero, 1, nil, nil, true)
end

-- Scenes

-- Fallen players, by id: no longer things of the world, but their bodies lie where they fell until the server either
-- brings them back or tells that they have gone.
local bodies = {}

local function clear()
  world.things, bodies = {}, {}
  objects:ClearAllObject()
end

-- The other players that the local player has been told of in its scene, by id. One who falls and is brought back is
-- no newcomer to those who saw the fall: they are told that the player rises. Nor are the others newcomers to one who
-- is brought back: the server sends it every thing in the scene again, and those it knew before its fall are seen
-- again without a word, until its arrival is over.
local seen, seenBefore = {}, {}
local here, fellHere  -- the scene where the local player is, and whether it lies fallen there

local function sceneIsReady()
  LogicalMessageNotify.Instance:Notify(Message.SceneLoadEnd)
  protocol.send("EnterScene")
end

events.on("Disconnected", function()
  clear()
  seen, seenBefore, here, fellHere = {}, {}, nil, false
end)
events.on("Arrived", function() seenBefore = {} end)
-- The scene loader names its stages in the client's own words. The loading screen says each in the game's, with the
-- figure that the loader puts after its colon (a percentage, megabytes or a count) as it is.
local LOADER_STAGES = {
  {"正在检测场景必要下载资源", "Checking the scene's files"},
  {"正在为您下载场景配置信息", "Downloading the scene's settings"},
  {"正在为您下载场景必要资源", "Downloading the scene"},
  {"正在为您加载场景组件", "Setting up the scene"},
  {"正在加载场景", "Loading the scene"},
}
local function inOwnWords(text)
  for _, stage in ipairs(LOADER_STAGES) do
    if text:sub(1, #stage[1]) == stage[1] then
      local figure = text:match(":(.+)$")
      return figure and stage[2] .. ": " .. figure or stage[2]
    end
  end
  return "Loading"
end

events.on("LoadingProgressText", function(text) Curtain.show(inOwnWords(text)) end)
events.on("LoadingProgressValue", function(share) Curtain.show(nil, share) end)
events.on("LoadingHide", sceneIsReady)
events.on("SceneSwitchEnd", sceneIsReady)  -- it was loaded already

events.on("net.EnterScene", function(scene)
  clear()
  seenBefore = (fellHere and scene == here) and seen or {}
  seen, here, fellHere = {}, scene, false
  SceneLoadManager.Instance:LoadScene(scene, SCENES[scene], 0)
end)

-- The local player sees its fall for a while however soon the server brings it back: the scene that the server sends
-- it to waits until the killing hit has shown and FALL_SECONDS more have passed. Brought back before the hit's own
-- delay had run out, the player would otherwise never see that it fell.
local FALL_SECONDS = 3
local fallShows  -- the game time at which the killing hit on the local player shows, from its packet on

protocol.holdWhile("EnterScene", function()
  if not fallShows then return false end
  if Engine.Time.time < fallShows + FALL_SECONDS then return true end
  fallShows = nil
  return false
end)
events.on("Disconnected", function() fallShows = nil end)

-- Things

local create = {
  player = function(kind, id, model) return objects:CreatePlayer(kind, id, id == session.playerId, model, false) end,
  chest = function(kind, id, model) return objects:CreateGroundItem(kind, id, model, false) end,
  gate = function(kind, id, model)
    local gate = objects:CreatePortal(kind, id, model, false)
    -- The trigger that a portal makes itself is 2 high, and a rider sits above it. It reaches across the ring to the
    -- middle of its stones, 3.4 m: a walker who went through the ring's side, as a click beyond the mirror beside it
    -- leads one who arrived by the road, passed a trigger 2 wide and was not let through. One who brushes the ring's
    -- outside, as a rider who passes the gate close on its right, is not taken.
    gate.RenderGameObject:GetComponent(Engine.BoxCollider).size = V(3.4, 8, 2)
    return gate
  end,
}

local function createNpc(kind, id, model) return objects:CreateNPC(kind, id, model, false) end

local function arm(thing)
  EquipmentManager.Instance:SetPart(thing.object, "weapon", EChangePartType.mountPoint, "sword", "handR", 1, V.zero, V.zero,
                                    false, false)
end

function world.setTravel(thing, travel)
  local object, mounts, flight = thing.object, MountManager.Instance, FlyingController.Instance
  local ground = onGround(object:GetPosition()).y
  if thing.travel == 1 then mounts:DismissMount(object) end
  -- The descent starts where the flyer is, and drops it to the ground. One that cannot begin, as in the rise, ends the
  -- flight on the ground at once: the local player asks only when it can.
  if thing.travel == 2 and not flight:ExitFlyAction(object, 0) then flight:RemoveFlyingMode(object) end
  if travel == 1 then mounts:UseMount(object, "steed", "seat", V.zero, 0, false, SPEEDS[1], 0.6, 0.6) end
  if travel == 2 then
    flight:SetFlyModel(object, "steed", "seat")
    flight:EntryFlyAction(object, ground + 4, 0)
  end
  thing.travel = travel
  object:SetMoveSpeed(SPEEDS[travel])
end

-- Takes away the body of a fallen player, if one lies: it has come back, or gone.
local function buryBody(id)
  local body = bodies[id]
  if not body then return nil end
  bodies[id] = nil
  body.object:Release()
  log.debugf("%s's body is taken away", body.name)
  return body
end

events.on("net.Appear", function(id, kind, name, x, z, yaw, health, travel, armed)
  local risen = buryBody(id) ~= nil
  local thing = {id = id, kind = kinds[kind].name, name = name, health = health, travel = 0}
  thing.object = (create[thing.kind] or createNpc)(kind, id, kinds[kind].model)
  thing.object:SetPosition(onGround(V(x, 0, z)))
  thing.object:SetYAngle(yaw)
  local scale = kinds[kind].scale
  if scale then
    thing.object:SetScale(V.one * scale)
    -- The client stops the head point of all but players, over which their plates and hit figures float, at a height
    -- fit for a model of its own size (3.5 m): a warden drawn 2.4 times as tall had his name across his face. The cap
    -- grows with the model; an object comes from its pool with the client's own.
    thing.object.f_MaxHeadHeight = thing.object.f_MaxHeadHeight * scale
  end
  if thing.kind == "player" then world.setTravel(thing, travel) end
  if armed then arm(thing) end
  world.things[id] = thing
  if thing.kind == "player" and id ~= session.playerId then
    if risen then
      log.info(("%s rises at %.0f %.0f"):format(name, x, z))
    elseif seenBefore[id] then
      log.debugf("%s is seen again at %.0f %.0f", name, x, z)
    else
      log.info(("%s appears at %.0f %.0f"):format(name, x, z))
    end
    seen[id] = true
  end
  events.post(id == session.playerId and "PlayerAppeared" or "Appeared", thing)
end)

-- For a packet whose first field is a thing's id.
local function onThing(name, handler)
  events.on("net." .. name, function(id, ...)
    if world.things[id] then handler(world.things[id], ...) end
  end)
end

onThing("Travel", world.setTravel)

-- The server takes a thing away from everybody in its scene: a player who quits, loses the connection or goes through
-- the gate, and the chest once it is opened. Another player's going is told as its coming was.
events.on("net.Vanish", function(id)
  local thing = world.things[id]
  if thing then
    world.things[id] = nil
    thing.object:Release()
  end
  thing = thing or buryBody(id)
  seen[id] = nil
  if thing and thing.kind == "player" and id ~= session.playerId then log.info(thing.name .. " leaves") end
end)

onThing("Arm", function(thing)
  arm(thing)
  playSound("chime")
end)

onThing("Move", function(thing, points)
  local object, last = thing.object, points[#points]
  log.debugf("%s walks to %.0f %.0f", thing.name, last.x, last.z)
  if thing.travel == 2 then
    FlyingController.Instance:FlyMovePosToPos(object, object:GetPosition(), V(last.x, object.FlyHeight, last.z))
  else
    for i, point in ipairs(points) do points[i] = onGround(point) end
    if #points == 1 then table.insert(points, 1, object:GetPosition()) end
    actions:MoveFromPath(object, points, #points, true, 0, false, nil, nil, nil)
  end
end)

onThing("Cast", function(caster, skill, targetId)
  local target = (world.things[targetId] or caster).object
  actions:ReleaseSkill(caster.object, skill, skill, target, target:GetPosition(), false, false, true)
end)

onThing("Hurt", function(attacker, skill, victimId, damage, health)
  local victim = world.things[victimId]
  if victimId == session.playerId and health == 0 then fallShows = Engine.Time.time + skills[skill].impact end
  task.start(function()
    task.sleep(skills[skill].impact)
    if not victim or world.things[victimId] ~= victim then return end
    victim.health = health
    -- The hit lands, and may fell its victim, also when its attacker has gone meanwhile: only its flash needs it.
    if world.things[attacker.id] == attacker then
      Skill.SkillDamageController.Instance:HappenDamage(attacker.object, victim.object, skill, 0, "")
    end
    events.post("Hurt", victim, damage)
    playSound("thud")
    if health > 0 then return end
    world.things[victimId] = nil
    if victim.kind == "player" then bodies[victimId] = victim end
    if victimId == session.playerId then
      fellHere = true
      events.post("PlayerFell", victim)
    end
    LogicObjectInterface.Instance:RoleDieOrRevive(victim.object, true)
    -- A fallen boar lies three seconds; a fallen player stays until the server sends it back to a scene.
    if victim.kind ~= "player" then victim.object:setRelese(true, 3) end
  end)
end)

return world
