-- Messages by name: the client's own (ELogicalMessageType), and those of these scripts.
local events, listeners = {}, {}

function events.on(name, listener)
  listeners[name] = listeners[name] or {}
  table.insert(listeners[name], listener)
end

function events.post(name, ...)
  for _, listener in ipairs(listeners[name] or {}) do listener(...) end
end

__LogicalMessageToLuaNotify = events.post

return events
