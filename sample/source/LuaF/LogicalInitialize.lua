-- The client runs this once all of its services are ready.
require "loading"
require "world"
require "player"
require "hud"
require "chat"
require "bag"
require "overhead"
require "story"
require "devtools"
require("session").connect()
