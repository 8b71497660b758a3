-- The hour of the day. It runs on by itself, a whole day in DAY_MINUTES, and is the game's rather than a scene's: a
-- scene with a day and night cycle shows the hour that it is now, whenever it is entered. Midnight is 24, as the
-- light controller has it, so the hour lies in (0, 24].
local E = Engine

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

-- The whole hour nearest to now, from 1 to 24.
function daylight.clock() return wrapped(math.floor(hour + 0.5)) end

CoreGlobal.RegisterUpdate(function() daylight.setHour(hour + E.Time.deltaTime * speed * HOURS_A_SECOND) end, "daylight")

-- N moves the day on by six hours: from noon to evening, midnight, morning and noon again.
LocalPlayerInput.AddKeyEvent(string.byte("n"), function()
  daylight.setHour(hour + 6)
  print(("Hour\t%d"):format(daylight.clock()))
end)

return daylight
