-- The keys that drive the world: they act only once the local player has appeared in a scene, and not again until it
-- appears in the next, so that nothing pressed on the login or the loading screen blurs, greys or opens anything.
-- While a text field has the keyboard the client keeps every key from them: those keys are typing.
local events = require "events"
local keys = {}
local inWorld = false

events.on("PlayerAppeared", function() inWorld = true end)
for _, leaving in ipairs{"net.EnterScene", "Disconnected"} do events.on(leaving, function() inWorld = false end) end

-- `key` is a letter or digit, or a KeyCode.
function keys.bind(key, action)
  local code = type(key) == "string" and string.byte(key:lower()) or key
  LocalPlayerInput.AddKeyEvent(code, function() if inWorld then action() end end)
end

return keys
