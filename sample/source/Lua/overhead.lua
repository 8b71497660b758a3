-- What floats over the things of the world: names, the boars' health and the elder's spark.
local events, world = require "events", require "world"
local V = Engine.Vector2

local SPARK, BAR = "ui/headinfo/fx/spark.png", "ui/headinfo/fx/bar.png"
local BAR_WIDTH = 70

-- Names, the boars' health and the elder's spark, drawn by the client above each head as the things move. They go
-- with their thing when it is released.

GIU.screenMgr:Init()
local heads = HeadInfoManager.Instance
heads:Init()
local template = HeadInfo.HeadItemBase.TxtBase
template.fontSize, template.alignmentNum, template.horizontalOverflowNum = 18, 4, 1
local bars = {}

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

events.on("Appeared", function(thing)
  heads:CreateText(thing.object, "name", thing.name).Offset = V(0, 22)
  if thing.kind == "boar" then
    local bar = heads:CreateImage9P(thing.object, "health", BAR)
    bar.Offset = V(-BAR_WIDTH / 2, 4)
    bars[thing] = bar
  end
  if thing.kind == "elder" then heads:CreateEffect(thing.object, "spark", SPARK).Offset = V(0, 56) end
end)

local function showHealth()
  for thing, bar in pairs(bars) do
    if world.things[thing.id] == thing then bar:SetSize(BAR_WIDTH * thing.health / 100, 6) else bars[thing] = nil end
  end
end

CoreGlobal.RegisterLateUpdate(showHealth, "overhead")
