-- Connects, asks for the player's name, logs in, and logs in again under that name when the connection comes back.
local events, login, protocol, task, log = require "events", require "login", require "protocol", require "~task",
                                           require "log"
local State = NetFrameWork.ENetConnectState
local session = {}
local loginSentAt, chosenName

-- A name given by the game argument name$NAME, as a launcher or a second test client gives it, skips the screen.
local function givenName() return require("arguments").match("^name%$(.+)") end

local function logIn(name)
  chosenName = name
  Curtain.show("Logging in", 0)
  loginSentAt = Engine.Time.realtimeSinceStartup
  protocol.send("LogIn", name)
end

function session.connect()
  NetSystem.Instance:Connect(GlobalConfig.GetValue("GAME_HOST"), tonumber(GlobalConfig.GetValue("GAME_PORT")), false, false)
end

NetInterface.Instance:RegisterStateEvent(function(state)
  if state == State.CryptOK then
    local name = chosenName or givenName()
    if name then
      logIn(name)
    else
      login.ask("Wayfarer", logIn)
    end
  elseif state ~= State.ConnectOK then
    local lost = "The game server does not answer. Reconnecting..."
    log.warning(lost)
    Curtain.show(lost, 0)
    events.post("Disconnected")
    task.start(function()
      task.sleep(2)
      session.connect()
    end)
  end
end)

events.on("net.LogIn", function(id)
  -- The server's answer time is the ping that the debug window shows.
  LogicalMessageNotify.Instance:Notify("RecvPing", (Engine.Time.realtimeSinceStartup - loginSentAt) * 1000)
  session.playerId = id
  GamePlayer.Instance:InitLoginAfter()
end)

return session
