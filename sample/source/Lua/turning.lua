-- Watching a node that moves by itself, as the stored tweens of a template or a scene move theirs: for five seconds
-- from the next frame, how far it turns about one axis and between which sizes it swells and shrinks.
local turning = {}

-- Prints the label, the degrees turned about the axis ("x", "y" or "z") and the smallest and largest scale on x.
function turning.watch(node, axis, label)
  local turned, last, smallest, largest, since = 0, node.localEulerAngles[axis], math.huge, -math.huge, 0
  Updater.UpdaterManager.Instance:RegisterUpdater(function()
    if since == nil then return end
    local angle, size = node.localEulerAngles[axis], node.localScale.x
    turned = turned + (angle - last) % 360
    last, smallest, largest = angle, math.min(smallest, size), math.max(largest, size)
    since = since + Engine.Time.deltaTime
    if since >= 5 then
      since = nil
      print(label, string.format("%.0f", turned), string.format("%.2f", smallest), string.format("%.2f", largest))
      node = nil  -- the step keeps its place in the driver, idle from now on: it holds on to no scene node
    end
  end, label)
end

return turning
