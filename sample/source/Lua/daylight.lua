-- The hour of the day. It runs on by itself, a whole day in DAY_MINUTES, and is the game's rather than a scene's: a
-- scene with a day and night cycle shows the hour that it is now, whenever it is entered. Midnight is 24, as the
-- light controller has it, so the hour lies in (0, 24].
local E = Engine
local events, keys = require "events", require "keys"

local DAY_MINUTES = 24
local HOURS_A_SECOND = 24 / (DAY_MINUTES * 60)

local daylight = {}
local hour, speed = 12, 1

local function wrapped(h)
  h = h % 24
  return h == 0 and 24 or h
end

function daylight.hour() return hour end

-- How many times faster than usual the hours pass; 1 is the usual pace, 0 stops the clock.
function daylight.setSpeed(factor)
  assert(type(factor) == "number" and factor >= 0, "a speed is a number, 0 or more")
  speed = factor
end

function daylight.setHour(h)
  hour = wrapped(h)
  local day = LightController.instance
  if day then day.Timeline = hour end
end

-- The game argument 'hour$H' starts the day at hour H, for pictures of one time of day.
local start = tonumber(require("arguments").match("^hour%$(.+)"))
if start then daylight.setHour(start) end

-- The whole hour nearest to now, from 1 to 24.
function daylight.clock() return wrapped(math.floor(hour + 0.5)) end

-- The clouds are unlit, so they take the hour's light from here: white by day, dim under the night sky, and fading
-- out as the night comes. They hang beyond the reach of the night fog, which would leave them as discs of its colour,
-- paler than the dark sky behind them. They belong to the scene, in layers under its node "Clouds", so they are
-- looked for again once another scene has loaded.
local CLOUD_DAY, CLOUD_NIGHT = E.Color(0.957, 0.973, 1, 1), E.Color(0.17, 0.2, 0.29, 0)
local clouds, tinted = {}, nil

local function findClouds()
  clouds, tinted = {}, nil
  local sky = E.Node.Find("Clouds")
  if not sky then return end
  local shapes = sky:GetComponentsInChildren(E.MeshRenderer, true)
  for i = 0, shapes.Count - 1 do clouds[#clouds + 1] = shapes[i].sharedMaterial end
end
events.on("LoadingHide", findClouds)
events.on("SceneSwitchEnd", findClouds)

local function tintClouds()
  local day = LightController.instance
  if not day or #clouds == 0 then return end
  local night = day.NightBlendTime
  if tinted and math.abs(night - tinted) < 0.005 then return end
  tinted = night
  local colour = E.Color.Lerp(CLOUD_DAY, CLOUD_NIGHT, night)
  for _, material in ipairs(clouds) do
    if not material:IsNull() then material:SetColor("_Color", colour) end
  end
end

CoreGlobal.RegisterUpdate(function()
  daylight.setHour(hour + E.Time.deltaTime * speed * HOURS_A_SECOND)
  tintClouds()
end, "daylight")

-- N moves the day on by six hours: from noon to evening, midnight, morning and noon again.
keys.bind("n", function()
  daylight.setHour(hour + 6)
  print(("Hour\t%d"):format(daylight.clock()))
end)

return daylight
