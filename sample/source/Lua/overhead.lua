-- What floats over the things of the world: a plate with each one's name, a health bar over those that fight, a spark
-- over those who have a task to give, and the damage of every hit. The client draws them above each head as the things
-- move, and takes them back when a thing is released; their looks are the panel "HeadInfoView" and uiCfg.json.
-- That panel's sort order, -100 in its template, keeps it under every screen, the HUD's at 0 among them.
local events, log, task = require "events", require "log", require "~task"
require "screens"  -- the UI and its styles
local E, V = Engine, Engine.Vector2
local min, max = math.min, math.max

local SPARK, BARS = "ui/headinfo/fx/spark.png", "ui/headinfo/bars/"
local BAR_WIDTH, BAR_HEIGHT = 64, 8
local DAMAGE = 1  -- the kind of floating number in the panel's template

-- How each kind of thing is shown: the style of its name (a "fontCfgs" entry of uiCfg.json), the sprite of its health
-- bar if it fights, and whether a spark marks it as a quest giver.
local LOOKS = {
  player = {name = "overhead-player", bar = "green"},
  boar = {name = "overhead-monster", bar = "red"},
  elder = {name = "overhead-npc", spark = true},
  warden = {name = "overhead-npc"},
}
local THING = {name = "overhead-thing"}

local heads = HeadInfoManager.Instance
heads:Init()
local FNumCtrl = UI.UICtrl.FloatNum.FNumCtrl
FNumCtrl.Init()
-- Numbers keep their size up to 8 units from the camera, and shrink to a third of it by 40. They start 96 canvas units
-- over the head point, the offset of their kind in the panel's template, and pop up at 1.8 times their height of 36:
-- clear of the plates, whose names reach 40 units up. A boar's head lies lower than the player's, and one beside the
-- player or between it and a camera looking along the ground floats its figures over the player's own name and bar:
-- these are kept clear, and a figure that would start over them starts above them.
FNumCtrl.maxDisWhenScale1, FNumCtrl.minDisWhenMinScale, FNumCtrl.minScaleByDis = 8, 40, 0.35

-- The spark's four frames lie side by side on its picture; each is drawn 48 units wide, centred on its place.
local function sparkFrames()
  local A = UI.UControl.FAnimation
  local spark = A.FAniData()
  spark.id = A.FAniData.IdOf(SPARK)
  for i = 0, 3 do
    local frame, left, right = A.FAniFrameData(), i / 4, (i + 1) / 4
    frame.frameIndex, frame.duration = i, 0.12
    frame.points = {A.FAniFramePointData(0, 0, left, 0, -24, -24), A.FAniFramePointData(0, 1, left, 1, -24, 24),
                    A.FAniFramePointData(1, 1, right, 1, 24, 24), A.FAniFramePointData(1, 0, right, 0, 24, -24)}
    spark:AddFrameData(frame)
  end
  A.FAniData.AddAniData(spark)
end
sparkFrames()

-- The fill of each health bar, by thing; a thing that is gone lets go of its entry.
local fills = setmetatable({}, {__mode = "k"})

local function showHealth(thing)
  local fill = fills[thing]
  if fill then fill:SetSize(BAR_WIDTH * math.max(thing.health, 0) / 100, BAR_HEIGHT) end
end

-- Items are positioned from the head point: a bar's lower left corner, a text's and a spark's centre. The dark back
-- reaches FRAME units beyond the fill on every side: a green fill with no frame of its own was lost in the meadow's
-- tall grass behind it, as if the blades stood over the bar.
local FRAME = 2
local function addBar(thing, sprite)
  local back = heads:CreateImage9P(thing.object, "back", BARS .. "back.png")
  back.Offset = V(-BAR_WIDTH / 2 - FRAME, 6 - FRAME)
  back:SetSize(BAR_WIDTH + 2 * FRAME, BAR_HEIGHT + 2 * FRAME)
  local fill = heads:CreateImage9P(thing.object, "health", BARS .. sprite .. ".png")
  fill.Offset = V(-BAR_WIDTH / 2, 6)
  -- A widget from the pool may stand in front of the back's: the fill goes on top.
  fill.ui:SetAsLastSibling()
  fills[thing] = fill
  showHealth(thing)
  return back, fill
end

-- Every thing that has a plate: {thing, object, comp, name, widgets, spark, alpha, covered, behind}, the widgets being
-- the name's and the bar's, `comp` the object's overhead component, which the client keeps clear of nearer plates,
-- lifting it above them where it can (`comp.plateLift`) and covering it where it cannot.
local plates = {}
-- The same plates by their component, for the changes of cover that the client reports after each draw.
local byComp = setmetatable({}, {__mode = "k"})
-- The plates in the order they came, for the looks past the scenery; those that are gone drop out when `dropped` says
-- that some are.
local all, dropped = {}, false
-- The plates whose alpha is on its way to what they want.
local fading = {}
-- While a story plays, the plates of the world step aside.
local hidden = false

-- Two plates closer than this, in canvas units, read as one: each plate's box reaches half of it beyond its widgets.
local GAP = 6

-- The local player, whose plate the scenery never hides and the figures keep clear of.
local me
-- The widgets of the player's plate that the figures keep clear of; they go back to the pools with the plate.
local keptClear = {}

local function letGoOfMine()
  for _, widget in ipairs(keptClear) do FNumCtrl.LetGo(widget.node) end
  keptClear = {}
end

local function addPlate(thing)
  local look = LOOKS[thing.kind] or THING
  -- A player's head is the crown of its model, which a steed carries: the plate rides up and comes down with it.
  if thing.kind == "player" then thing.object.HpMpName = "crown" end
  local name = heads:CreateText(thing.object, "name", thing.name)
  name.ui.fontType = look.name
  name:RefreshText()
  name.Offset = V(0, look.bar and 28 or 14)
  -- The name's widget was sized to its text just now, and nothing sizes it again while the plate lasts.
  local halfWidth, halfHeight = name.Width / 2, name.Height / 2
  local plate = {thing = thing, object = thing.object, name = name, widgets = {name.ui}, alpha = 1}
  -- The plate's box, from the head point: the name's, widened by the bar below it.
  local x, y = name.Offset.x, name.Offset.y
  local left, right, bottom, top = x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight
  if look.bar then
    local back, fill = addBar(thing, look.bar)
    plate.widgets[2], plate.widgets[3] = back.ui, fill.ui
    local barX, barY = back.Offset.x, back.Offset.y
    left, right, bottom = min(left, barX), max(right, barX + BAR_WIDTH + 2 * FRAME), min(bottom, barY)
  end
  if look.spark then
    plate.spark = heads:CreateEffect(thing.object, "spark", SPARK)
    plate.spark.Offset = V(0, 64)
  end
  -- Widgets from the pool may come faded by their last owner.
  for _, widget in ipairs(plate.widgets) do widget.alpha = 1 end
  -- Half the gap all round: two boxes closer than the gap overlap.
  local comp, g = heads:GetAddHeadInfoComp(thing.object), GAP / 2
  comp:SetPlate(left - g, right + g, bottom - g, top + g)
  comp.plateHidden = false
  -- An object that comes back keeps its component, and the cover that the client last found for it.
  plate.comp, plate.covered = comp, comp.plateCovered
  plates[thing], byComp[comp] = plate, plate
  all[#all + 1] = plate
  if thing == me then
    letGoOfMine()
    for _, widget in ipairs(plate.widgets) do
      FNumCtrl.KeepClearOf(widget.node)
      keptClear[#keptClear + 1] = widget
    end
  end
  fading[plate] = true
  if hidden then heads:SetShowOrHide(thing.object, false) end
end

-- A plate shows with its thing's model, which may arrive a while after the thing: until then the thing waits here.
local waiting = {}

local function appear(thing)
  if thing.object.MainBody then return addPlate(thing) end
  waiting[thing] = true
end

events.on("Appeared", appear)
events.on("PlayerAppeared", function(thing)
  me = thing
  appear(thing)
end)

-- A thing that goes gives its object back to a pool, for the next thing to take.
local function forget(gone)
  for thing, plate in pairs(plates) do
    if gone(thing) then
      plates[thing], dropped = nil, true
      if thing == me then letGoOfMine() end
      -- Its object may stay a while where it stood: its plate covers nobody's from now on.
      plate.comp.plateHidden = true
    end
  end
  for thing in pairs(waiting) do
    if gone(thing) then waiting[thing] = nil end
  end
end

events.on("net.Vanish", function(id) forget(function(thing) return thing.id == id end) end)
for _, name in ipairs{"net.EnterScene", "Disconnected"} do
  events.on(name, function() forget(function() return true end) end)
end

events.on("StoryCovers", function(covers)
  hidden = covers
  for _, plate in pairs(plates) do heads:SetShowOrHide(plate.object, not covers) end
end)

-- Plates never lie on one another: of two that would, the client lifts the farther to stand just above the nearer,
-- its name and bar with it, as a boar fought beside the player shows its plate over the player's. Where that place is
-- taken, by another plate or a control of the HUD, or lies too far up, the farther is covered instead: it fades out,
-- and comes back once it stands clear.
local FADE_SECONDS = 0.2

-- `step` is how far the frame's time fades a plate.
local function fadeTo(plate, wanted, step)
  local alpha = plate.alpha
  -- Most plates stand still at their end, and no step (never below 0) moves them.
  if alpha == wanted then return end
  -- Toward the wanted alpha, and no further.
  if wanted > alpha then
    alpha = alpha + step
    if not (alpha < wanted) then alpha = wanted end
  else
    alpha = alpha - step
    if not (wanted < alpha) then alpha = wanted end
  end
  if alpha == plate.alpha then return end
  plate.alpha = alpha
  for _, widget in ipairs(plate.widgets) do widget.alpha = alpha end
  if plate.spark and not hidden then plate.spark.IsShow = alpha > 0.5 end
end

-- The plates are drawn over the world, so a tree close to the camera would show the names of all who stand behind it.
-- A plate whose thing's head the scenery hides from the camera fades out too: a ray from the camera to the head, against
-- the colliders of the land, its rocks, trees and mountains, but not the trigger boxes that keep the camera in front of
-- the walls, the warden and the elder. The player's own plate stays, as the camera keeps the player in sight and the
-- ray to the head point over a rider under a crown would meet the crown. Each frame looks at every ROUND-th plate, so
-- each is looked at every ROUND frames, a third of a second; between two looks a plate keeps what the last one found.
local SCENERY = E.Layers.MaskOf(E.Layers.Find("Trriger")) | E.Layers.MaskOf(E.Layers.Find("Floor"))
local ROUND, MOST_TRIGGERS = 10, 4
local raycast, Ray = E.Physics.Raycast, E.Ray
local round = 0

-- In a fog a thing far enough away is lost to the eye, and so is its plate: beyond the distance at which the fog leaves
-- less than this share of a model's own colour, the plate fades as behind the scenery.
local FOG_LEAVES = 0.15
local settings = E.RenderSettings

local function lostInFogBeyond()
  if not settings.fog then return math.huge end
  local mode = settings.fogMode
  if mode == E.FogMode.Linear then
    local start = settings.fogStartDistance
    return start + (settings.fogEndDistance - start) * (1 - FOG_LEAVES)
  end
  local density = settings.fogDensity
  if density <= 0 then return math.huge end
  local reach = -math.log(FOG_LEAVES)
  return (mode == E.FogMode.Exponential and reach or math.sqrt(reach)) / density
end

local function hiddenBehindScenery(plate, eye, lost)
  local head = plate.object:GetHeadPosition2(true)
  local way = head - eye
  local left = way.magnitude
  if left > lost then return true end
  local from = eye
  way = way / left
  for _ = 1, MOST_TRIGGERS do
    local hit, at = raycast(Ray(from, way), left, SCENERY)
    if not hit then return false end
    if not at.collider.isTrigger then return true end
    -- On through the box, from just beyond where the ray met it.
    local beyond = at.distance + 0.01
    from, left = from + way * beyond, left - beyond
    if left <= 0 then return false end
  end
  return false
end

-- The changes of cover of the last draw: one list, which the client empties and fills again at each.
local changed = heads.changedPlates

local function unclutter()
  for i = 0, changed.Count - 1 do
    local comp = changed[i]
    local plate = byComp[comp]
    if plate and plates[plate.thing] == plate then
      plate.covered = comp.plateCovered
      fading[plate] = true
    end
  end
  if dropped then
    local count = 0
    for i = 1, #all do
      local plate = all[i]
      all[i] = nil
      if plates[plate.thing] == plate then
        count = count + 1
        all[count] = plate
      end
    end
    dropped = false
  end
  local camera = E.Camera.main
  round = (round + 1) % ROUND
  if camera then
    local eye, lost = camera.node.position, lostInFogBeyond()
    -- Only a plate that no nearer one covers is looked for behind the scenery, as only such a plate would show.
    for i = round + 1, #all, ROUND do
      local plate = all[i]
      if not plate.covered and plate.thing ~= me and plates[plate.thing] == plate then
        local behind = hiddenBehindScenery(plate, eye, lost)
        if behind ~= (plate.behind or false) then
          plate.behind, plate.comp.plateHidden = behind, behind
          fading[plate] = true
        end
      end
    end
  end
  local step = E.Time.unscaledDeltaTime / FADE_SECONDS
  for plate in pairs(fading) do
    local wanted = (plate.covered or plate.behind) and 0 or 1
    if plates[plate.thing] == plate then fadeTo(plate, wanted, step) end
    if plate.alpha == wanted or plates[plate.thing] ~= plate then fading[plate] = nil end
  end
end

-- After the plates have been placed for the frame.
CoreGlobal.RegisterLateUpdate(function()
  for thing in pairs(waiting) do
    if thing.object.MainBody then
      waiting[thing] = nil
      addPlate(thing)
    end
  end
  unclutter()
end, "plates")

-- A second after each arrival, when everyone in the scene has appeared: how many widgets the plates and bars have
-- cloned so far. Coming back to a scene, or a boar that comes back to the meadow, takes them from the pools, so the
-- count stays.
events.on("PlayerAppeared", function()
  task.start(function()
    task.sleep(1)
    log.debug("Overhead widgets cloned", UI.DynDraw.DynItemBase.ClonedWidgets)
  end)
end)

-- "25" in the yellow figures is the sprites "y2|y5"; players' wounds are red.
local function figures(damage, colour)
  local names = tostring(damage):gsub("%d", colour .. "%0|")
  return names:sub(1, -2)
end

-- The fallen lose their plate and bar as they fall. A body lies a while before it is released, and the next of its
-- kind may appear meanwhile: it takes the widgets that the body gave back.
local function dropPlate(thing)
  fills[thing], plates[thing], waiting[thing], dropped = nil, nil, nil, true
  if thing == me then letGoOfMine() end
  thing.object:RemoveComponent("HeadInfo")
end

events.on("Hurt", function(victim, damage)
  showHealth(victim)
  if damage > 0 then
    local colour = victim.kind == "player" and "r" or "y"
    FNumCtrl.instance:Play(victim.object:GetHeadPosition2(true), DAMAGE, figures(damage, colour), true, false, 8)
  end
  if victim.health <= 0 then dropPlate(victim) end
end)
