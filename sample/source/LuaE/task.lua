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

function task.sleep(seconds)
  task.await(function(done) CustomTimerController.Instance:DoOnce(done, nil, seconds) end)
end

return task
