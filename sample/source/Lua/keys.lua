-- The keys that drive the world: they act only once the local player has arrived in a scene, as its loading screen
-- goes, and not from the next scene's loading screen until that one goes too, so that nothing pressed on the login or
-- a loading screen blurs, greys, opens or tells anything unseen. The loading screen stays for a while after the player
-- appears, while the bodies near it come.
-- While a text field has the keyboard the client keeps every key from them: those keys are typing. While a question
-- waits for its answer they are held too, walking among them: nothing moves under it. The walking keys wait for the
-- arrival like the others.
local events = require "events"
local keys = {}
local inWorld, held = false, false

events.on("Arrived", function() inWorld = true end)
for _, leaving in ipairs{"net.EnterScene", "Disconnected"} do events.on(leaving, function() inWorld = false end) end

-- `key` is a letter or digit, or a KeyCode.
function keys.bind(key, action)
  local code = type(key) == "string" and string.byte(key:lower()) or key
  LocalPlayerInput.AddKeyEvent(code, function() if inWorld and not held then action() end end)
end

-- The message box holds the keys from its question to its answer.
function keys.hold(on) held = on end
function keys.held() return held end

-- The arrow keys' and W, A, S and D's walk along an axis, "Horizontal" or "Vertical": none until the player has
-- arrived, as for the other keys, so that nobody walks off unseen under a loading screen, and none while the keys are
-- held. While a text field has the keyboard the client reads both axes as 0.
function keys.axis(name) return (inWorld and not held) and Engine.Input.GetAxisRaw(name) or 0 end

return keys
