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
-- clear of the plates, whose names reach 40 units up, the player's own plate too when a boar close beyond the player
-- floats its figures at the same height.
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

-- Every thing that has a plate: {thing, object, name, widgets, spark, alpha, coverer}, the widgets being the name's and
-- the bar's. A plate is also its own box on the canvas: `left`, `right`, `bottom`, `top` as the last frame measured them.
local plates = {}
-- The plates nearest first, as the last frame left them, and those made since; one that is no longer its thing's drops
-- out at the next frame.
local near = {}
-- While a story plays, the plates of the world step aside.
local hidden = false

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
  local plate = {thing = thing, object = thing.object, name = name, widgets = {name.ui}, alpha = 1,
                 halfWidth = halfWidth, halfHeight = halfHeight, toLeft = -halfWidth, toRight = halfWidth,
                 toBottom = -halfHeight}
  if look.bar then
    local back, fill = addBar(thing, look.bar)
    plate.back, plate.widgets[2], plate.widgets[3] = back, back.ui, fill.ui
    -- Both hang from the same head point, so the bar lies where the name lies, shifted by their offsets' difference.
    local barX, barY = back.Offset.x - name.Offset.x, back.Offset.y - name.Offset.y
    plate.toLeft, plate.toRight = min(-halfWidth, barX), max(halfWidth, barX + BAR_WIDTH + 2 * FRAME)
    plate.toBottom = min(-halfHeight, barY)
  end
  if look.spark then
    plate.spark = heads:CreateEffect(thing.object, "spark", SPARK)
    plate.spark.Offset = V(0, 64)
  end
  -- Widgets from the pool may come faded by their last owner.
  for _, widget in ipairs(plate.widgets) do widget.alpha = 1 end
  plates[thing] = plate
  near[#near + 1] = plate
  if hidden then heads:SetShowOrHide(thing.object, false) end
end

-- A plate shows with its thing's model, which may arrive a while after the thing: until then the thing waits here.
local waiting = {}

local function appear(thing)
  if thing.object.MainBody then return addPlate(thing) end
  waiting[thing] = true
end

-- The local player, whose plate the scenery never hides.
local me

events.on("Appeared", appear)
events.on("PlayerAppeared", function(thing)
  me = thing
  appear(thing)
end)

-- A thing that goes gives its object back to a pool, for the next thing to take.
local function forget(gone)
  for thing in pairs(plates) do
    if gone(thing) then plates[thing] = nil end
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

-- Where an item was drawn, as two numbers: reading every plate's places each frame makes no vector for the collector.
-- Taken once, as each lookup of a method is a call into the client.
local placeOf = UI.DynDraw.DynItemBase.GetPosXY

-- Where a plate lies on the overhead canvas: its name's box, widened by its bar below it, kept in the plate. The bar
-- keeps its place beside the name, so the name's place is the one read; but a plate made since the last draw has no
-- place yet, and its items all read as the canvas's origin whatever their offsets, so a name there has its bar read.
local function box(plate)
  local x, y = placeOf(plate.name)
  if x == 0 and y == 0 and plate.back then
    local bx, by = placeOf(plate.back)
    local w, h = plate.halfWidth, plate.halfHeight
    plate.left, plate.right, plate.bottom, plate.top = min(-w, bx), max(w, bx + BAR_WIDTH + 2 * FRAME), min(-h, by), h
  else
    plate.left, plate.right, plate.bottom, plate.top =
      x + plate.toLeft, x + plate.toRight, y + plate.toBottom, y + plate.halfHeight
  end
  return plate
end

-- Two plates closer than this, in canvas units, read as one.
local GAP = 6

-- Plates never lie on one another: of two that would, the farther fades out, and comes back once it stands clear.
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

-- The clear plates' boxes by the squares of a coarse grid over the canvas: a box is kept in every square that it and
-- the gap around it touch, so a plate need only be checked against those kept in the squares under its own box. Each
-- square is a list {n = count, box, box, ...} that lasts from frame to frame; `touched` has the keys of those in use.
local SQUARE, FARTHEST = 128, 4096
local grid, touched, touchedCount = {}, {}, 0
-- Counts the passes: a box kept in this one has its number as `kept`.
local pass = 0

local function clearGrid()
  for i = 1, touchedCount do grid[touched[i]].n = 0 end
  touchedCount = 0
  pass = pass + 1
end

-- Kept within the grid, so that a plate placed far off (or at no number at all) walks one square, not millions.
local function square(at) return max(-FARTHEST, min(FARTHEST, at // SQUARE)) end

-- The squares under a box widened by `margin` on every side: the first and last across, then up. A box lies well
-- within the grid but when something is amiss, and then its squares are kept within it.
local function squaresUnder(at, margin)
  local left, right, bottom, top = at.left - margin, at.right + margin, at.bottom - margin, at.top + margin
  local x0, x1, y0, y1 = left // SQUARE, right // SQUARE, bottom // SQUARE, top // SQUARE
  if -FARTHEST < x0 and x1 < FARTHEST and -FARTHEST < y0 and y1 < FARTHEST then return x0, x1, y0, y1 end
  return square(left), square(right), square(bottom), square(top)
end

-- The box kept in this pass that covers `at`, or nil.
local function coveredBy(at)
  local left, right, bottom, top = at.left, at.right, at.bottom, at.top
  local x0, x1, y0, y1 = squaresUnder(at, 0)
  for x = x0, x1 do
    for y = y0, y1 do
      local kept = grid[x * 65536 + y]
      if kept then
        -- Whether the two overlap, written out, as this is the innermost loop of the frame.
        for i = 1, kept.n do
          local b = kept[i]
          if left < b.right + GAP and b.left < right + GAP and bottom < b.top + GAP and b.bottom < top + GAP then
            return b
          end
        end
      end
    end
  end
  return nil
end

local function keep(at)
  at.kept = pass
  local x0, x1, y0, y1 = squaresUnder(at, GAP)
  for x = x0, x1 do
    for y = y0, y1 do
      local key = x * 65536 + y
      local kept = grid[key]
      if not kept then
        kept = {n = 0}
        grid[key] = kept
      end
      local n = kept.n + 1
      if n == 1 then
        touchedCount = touchedCount + 1
        touched[touchedCount] = key
      end
      kept[n], kept.n = at, n
    end
  end
end

local function byDistance(a, b) return a.distance < b.distance end

-- Taken once: each lookup of a method on the manager is a call into the client.
local distanceToCamera = heads.GetLogicObjectToCarmeraDis

-- Drops the plates that are gone and measures the others.
local function measure()
  local count = 0
  for i = 1, #near do
    local plate = near[i]
    near[i] = nil
    if plates[plate.thing] == plate then
      count = count + 1
      near[count] = plate
      plate.distance = distanceToCamera(heads, plate.object)
    end
  end
end

-- Nearest first. From one frame to the next few plates change places, so sliding each back to its place is about one
-- pass; when the camera turns and far more must move, a full sort is cheaper.
local function sortByDistance()
  local budget = 4 * #near
  for i = 2, #near do
    local plate = near[i]
    local distance, j = plate.distance, i - 1
    while j > 0 and near[j].distance > distance do
      near[j + 1] = near[j]
      j = j - 1
    end
    near[j + 1] = plate
    budget = budget - (i - 1 - j)
    if budget < 0 then return table.sort(near, byDistance) end
  end
end

-- The plates are drawn over the world, so a tree close to the camera would show the names of all who stand behind it.
-- A plate whose thing's head the scenery hides from the camera fades out too: a ray from the camera to the head, against
-- the colliders of the land, its rocks, trees and mountains, but not the trigger boxes that keep the camera in front of
-- the walls and the warden. The player's own plate stays, as the camera keeps the player in sight and the ray to the
-- head point over a rider under a crown would meet the crown. Each frame looks at every ROUND-th plate, so each is
-- looked at every ROUND frames, a third of a second; between two looks a plate keeps what the last one found.
local SCENERY = E.Layers.MaskOf(E.Layers.Find("Trriger")) | E.Layers.MaskOf(E.Layers.Find("Floor"))
local ROUND, MOST_TRIGGERS = 10, 4
local raycast, Ray = E.Physics.Raycast, E.Ray
local round = 0

local function hiddenBehindScenery(plate, eye)
  local head = plate.object:GetHeadPosition2(true)
  local way = head - eye
  local left = way.magnitude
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

local function unclutter()
  measure()
  sortByDistance()
  clearGrid()
  local step = E.Time.unscaledDeltaTime / FADE_SECONDS
  local camera = E.Camera.main
  local eye = camera and camera.node.position
  round = (round + 1) % ROUND
  for i = 1, #near do
    local plate = near[i]
    local at = box(plate)
    -- Most covered plates still lie under the nearer plate that covered them in the last frame: that one is tried
    -- first, when this pass has kept it. A box that it overlaps lies in a square under it, so the answer is the one
    -- that the squares would give. Written out here, as every plate passes here each frame.
    local covered = plate.coverer
    if not (covered and covered.kept == pass and at.left < covered.right + GAP and covered.left < at.right + GAP
            and at.bottom < covered.top + GAP and covered.bottom < at.top + GAP) then
      covered = coveredBy(at)
      plate.coverer = covered
    end
    -- Only a plate that no nearer one covers is looked for behind the scenery, as only such a plate would show.
    if not covered then
      if eye and i % ROUND == round and plate.thing ~= me then plate.behind = hiddenBehindScenery(plate, eye) end
      covered = plate.behind
      if not covered then keep(at) end
    end
    local wanted = covered and 0 or 1
    if plate.alpha ~= wanted then fadeTo(plate, wanted, step) end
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
  fills[thing], plates[thing], waiting[thing] = nil, nil, nil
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
