-- The game's own arguments, which a launcher or a test gives after the client's: "log$debug", "name$NAME" and the
-- like.
local arguments = {}
local given = Engine.Application.arguments

-- Whether the argument was given, as it stands.
function arguments.has(wanted)
  for i = 0, given.Count - 1 do
    if given[i] == wanted then return true end
  end
  return false
end

-- The captures of the first argument that the pattern matches, or nil.
function arguments.match(pattern)
  for i = 0, given.Count - 1 do
    local found = table.pack(given[i]:match(pattern))
    if found[1] then return table.unpack(found, 1, found.n) end
  end
  return nil
end

return arguments
