-- The packets, as server/packet.h describes them. One that arrives is posted as the event "net." and its name.
local events = require "events"
local N = NetInterface

local Path = {}
function Path.read()
  local points = {}
  for i = 1, N.ReadUByte() do points[i] = Engine.Vector3(N.ReadFloat(), 0, N.ReadFloat()) end
  return points
end
function Path.write(points)
  N.WriteUByte(#points)
  for _, point in ipairs(points) do N.WriteFloat(point.x) N.WriteFloat(point.z) end
end

-- The bag: each item's name, the name of its icon, and where it is worn (0 for nowhere).
local Items = {}
function Items.read()
  local items = {}
  for i = 1, N.ReadInt() do
    local name, icon = N.ReadString(), N.ReadString()
    items[i] = {name = name, icon = icon, slot = N.ReadUByte()}
  end
  return items
end

local function field(name) return {read = N["Read" .. name], write = N["Write" .. name]} end
local Id, Byte, Int, Float, Flag, Text = field "ULong", field "UByte", field "Int", field "Float", field "Bool", field "String"

local messages = {
  LogIn = {1, 1, up = {Text}, down = {Id}},
  EnterScene = {2, 1, up = {}, down = {Byte}},
  Appear = {2, 2, down = {Id, Byte, Text, Float, Float, Float, Int, Byte, Flag}},
  Vanish = {2, 3, down = {Id}},
  Move = {2, 4, up = {Path}, down = {Id, Path}},
  Travel = {2, 5, up = {Byte}, down = {Id, Byte}},
  Use = {2, 6, up = {Id}},
  Arm = {2, 7, down = {Id}},
  Say = {2, 8, down = {Text}},
  Chat = {2, 9, up = {Text}, down = {Text, Text}},
  Bag = {2, 10, down = {Items}},
  Equip = {2, 11, up = {Int, Byte}, down = {Int, Byte}},
  Cast = {3, 1, up = {Int, Id}, down = {Id, Int, Id}},
  Hurt = {3, 2, down = {Id, Int, Id, Int, Int}},
}

local protocol = {}

-- A packet of a kind that a script holds back waits, with every packet that comes after it, until the script lets it
-- through; they are then posted in the order in which they came. A lost connection drops what waits.
local holds = {}  -- by packet name: a function that tells whether a packet of that name must wait now
local waiting = {}  -- the packets held back, in order: {name, values}

function protocol.holdWhile(name, waits) holds[name] = waits end

local function mustWait(name) return holds[name] ~= nil and holds[name]() end

local function deliver(name, values) events.post("net." .. name, table.unpack(values, 1, values.n)) end

CoreGlobal.RegisterLateUpdate(function()
  while waiting[1] and not mustWait(waiting[1][1]) do
    local packet = table.remove(waiting, 1)
    deliver(packet[1], packet[2])
  end
end, "held packets")

events.on("Disconnected", function() waiting = {} end)

local groups = {}
for name, message in pairs(messages) do
  local group = groups[message[1]] or NetNotifyBase(message[1])
  groups[message[1]] = group
  group:AddNetCallBack(message[2], function()
    local values = {n = #message.down}
    for i, kind in ipairs(message.down) do values[i] = kind.read() end
    if waiting[1] or mustWait(name) then return table.insert(waiting, {name, values}) end
    deliver(name, values)
  end)
  N.Instance:RegisterNetMessage(message[1], function(number) group:NotifyNetCallBack(number, N.ReadUByte()) end)
end

function protocol.send(name, ...)
  local message = messages[name]
  N.BeginSend()
  N.WriteUByte(message[1])
  N.WriteUByte(message[2])
  for i, kind in ipairs(message.up) do kind.write((select(i, ...))) end
  N.EndSend()
end

return protocol
