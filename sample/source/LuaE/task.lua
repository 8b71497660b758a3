-- Steps that wait, written top to bottom.
local task = {}

function task.start(body, ...)
  local thread = coroutine.create(body)
  task.resume(thread, ...)
end

function task.resume(thread, ...)
  local ok, message = coroutine.resume(thread, ...)
  if not ok then Engine.Log.Error(debug.traceback(thread, message)) end
end

-- Calls begin(done), waits until done is called, and gives what it was called with.
function task.await(begin)
  local thread, results = coroutine.running(), nil
  begin(function(...)
    if results then return end
    results = table.pack(...)
    if coroutine.status(thread) == "suspended" then task.resume(thread) end
  end)
  if not results then coroutine.yield() end
  return table.unpack(results, 1, results.n)
end

-- The sleeping tasks, in the order they fell asleep, with the game time at which each wakes. One timer that runs
-- every frame wakes them, so that a sleep makes no timer and no callback of its own.
local sleepers, wakeTimes = {}, {}
local ticker

local function wakeDue()
  -- Only the tasks asleep when the pass begins are looked at: one that wakes and sleeps again waits for the next
  -- frame, even for no time, so that a loop of sleeps is a loop of frames.
  local threads, times = sleepers, wakeTimes
  local now, i, left = Engine.Time.time, 1, #threads
  while left > 0 do
    left = left - 1
    if now >= times[i] then
      local thread = table.remove(threads, i)
      table.remove(times, i)
      if coroutine.status(thread) == "suspended" then task.resume(thread) end
    else
      i = i + 1
    end
  end
end

function task.sleep(seconds)
  -- The timers end with a run, and the tasks that slept then with them.
  if not ticker or ticker.isDestory then
    sleepers, wakeTimes = {}, {}
    ticker = CustomTimerController.Instance:AddListener(wakeDue, nil, 0)
  end
  table.insert(sleepers, (coroutine.running()))
  table.insert(wakeTimes, Engine.Time.time + seconds)
  coroutine.yield()
end

return task
