-- The client runs this once all of its services are ready.
require "world"
require "player"
require "daylight"
require "hud"
require "story"
require "devtools"
require("session").connect()
