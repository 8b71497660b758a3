-- Connects, logs in, and does both again when the connection is lost.
local events, protocol, task, log = require "events", require "protocol", require "~task", require "log"
local State = NetFrameWork.ENetConnectState
local session = {}
local loginSentAt

local function playerName()
  local arguments = Engine.Application.arguments
  for i = 0, arguments.Count - 1 do
    local name = arguments[i]:match("^name%$(.+)")
    if name then return name end
  end
  return "Wayfarer"
end

function session.connect()
  NetSystem.Instance:Connect(GlobalConfig.GetValue("GAME_HOST"), tonumber(GlobalConfig.GetValue("GAME_PORT")), false, false)
end

NetInterface.Instance:RegisterStateEvent(function(state)
  if state == State.CryptOK then
    Curtain.show("Logging in", 0)
    loginSentAt = Engine.Time.realtimeSinceStartup
    protocol.send("LogIn", playerName())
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
