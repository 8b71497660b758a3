-- The sample's log level. The terminal shows the game's own lines and its warnings; the debug lines, which tell what
-- every other player does and each step of the screens, stories, settings and bag, and which the tests read, show
-- only with the game argument log$debug.
local log = {}

local debugging = require("arguments").has("log$debug")

log.info = print

function log.debug(...)
  if debugging then print(...) end
end

-- A debug line made from a format and its values, made only when it shows: for lines that come every frame.
function log.debugf(format, ...)
  if debugging then print(format:format(...)) end
end

function log.warning(text) Engine.Log.Warning(text) end

return log
