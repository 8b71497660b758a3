-- The bag: the items that the game server gives at login, in a scrolling grid that keeps only the cells in view, and
-- the four places where things are worn beside it. A cell's icon is a bundle of its own, loaded when the cell shows
-- it. An icon dragged onto a place asks the server to wear that item there; the place shows it once the server agrees.
-- The key I opens and closes the bag, and so does the HUD's bag button through `screens.toggle("bag")`.
local events, protocol, screens = require "events", require "protocol", require "screens"
local log, keys = require "log", require "keys"
local Drag = UI.UiEvent.DragEvtComp
local Kind, Area, Border = UI.UiEvent.UiEvtEnum, Drag.EDragableAreaType, Drag.EDragBorderType
local drags = UIDragMgr.Instance

local ICONS, SKIN, LOADING = "ui/bag/icon/", "ui/bag/skin/cell.png", "ui/bag/skin/loading.png"
local Empty, resources = UI.UIRes.BundleState.Empty, GIU.resMgr
local PLACES = {"Weapon", "Head", "Body", "Feet"}  -- the server's slots, from 1

local items = {}  -- as the server listed them; an item's index in the list widget is one less than here
local worn = {}   -- item index by slot
local view        -- the open panel's parts
local shown = {}  -- the icons shown since the bag was last freed, by their resource names
local closedAt

local function iconOf(index) return ICONS .. items[index + 1].icon .. ".png" end

local function showWorn(slot)
  local icon, index = view.places[slot].icon, worn[slot]
  icon.node:SetActive(index ~= nil)
  if not index then return end
  icon.uiSkin = iconOf(index)
  shown[iconOf(index)] = true
end

-- Which place a widget under the pointer belongs to: the place itself, or the icon in it.
local function placeOf(widget)
  if not widget then return nil end
  for slot, place in ipairs(view.places) do
    if widget == place.back or widget == place.icon then return slot end
  end
end

-- An item dropped where it is not worn is refused here, as the server would refuse it: the title says why for a while.
local NOTE_SECONDS = 3
local function refuse(item)
  local why = item.slot == 0 and item.name .. " is not worn"
              or string.format("%s goes on the %s", item.name, PLACES[item.slot])
  log.debug("Bag: " .. why)
  view.title.text, view.noteEnds = why, Engine.Time.time + NOTE_SECONDS
end

-- The dragged icon fades while its copy follows the pointer; the place under the pointer hears of the drop first, then
-- the icon's end of drag, then the drop handler, which asks the server.
local function makeDraggable(cell, icon)
  drags:AddBeginDragListener(icon, function() icon.graphicAlpha = 0.4 end, cell)
  drags:AddEndDragListener(icon, function() icon.graphicAlpha = 1 end, function(dropped, _, target)
    local slot = placeOf(target)
    if not slot or dropped.itemIndex < 0 then return end
    local item = items[dropped.itemIndex + 1]
    if item.slot ~= slot then return refuse(item) end
    log.debug("Bag: " .. item.name .. " onto " .. PLACES[slot])
    protocol.send("Equip", dropped.itemIndex, slot)
  end, cell)
end

-- A cell that the list binds to another item. Its parts are looked up once, when it first shows.
local function fill(cell, index)
  local parts = view.cells[cell]
  if not parts then
    parts = {icon = screens.child(cell, "Icon", UI.MUI.MImage), name = screens.child(cell, "Name", UI.MUI.MText)}
    view.cells[cell] = parts
    makeDraggable(cell, parts.icon)
  end
  parts.icon.uiSkin = iconOf(index)
  shown[iconOf(index)] = true
  parts.name.text = items[index + 1].name
end

local function build(panel)
  view = {list = screens.child(panel, "Items", UI.MUI.MList), cells = setmetatable({}, {__mode = "k"}), places = {},
          title = screens.child(panel, "Title", UI.MUI.MText)}
  view.heading = view.title.text
  view.list:AddEventListener(Kind.ItemIndexChange, function(evt) fill(evt.items[0], evt.itemIndex) end, nil)
  screens.child(panel, "Close", UI.MUI.MButton):AddEventListener(Kind.Click, function() screens.close("bag") end, nil)
  for slot, name in ipairs(PLACES) do
    view.places[slot] = {back = screens.child(panel, "Worn/" .. name, UI.MUI.MImage),
                         icon = screens.child(panel, "Worn/" .. name .. "/Icon", UI.MUI.MImage)}
  end
  -- The title strip drags the window (the template gives its height), and the window stays whole on the screen.
  local drag = panel.paenlDragComp
  if drag then
    drag.dragableAreaType = Area.Screen
    drag.dragBorderType = Border.Inner
  end
end

local function opened()
  view.list.itemNum = #items
  for slot in ipairs(PLACES) do showWorn(slot) end
end

screens.define("bag", {build = build, opened = opened})

events.on("net.Bag", function(list)
  items = list
  -- The icons load as their cells first show them, and the cells' stand-in must be there by then.
  screens.keep(LOADING)
  if view and screens.isOpen("bag") then view.list.itemNum = #items end
end)

events.on("net.Equip", function(index, slot)
  if not items[index + 1] or not PLACES[slot] then return end
  worn[slot] = index
  if view and screens.isOpen("bag") then showWorn(slot) end
end)

-- A new connection is a new player to the server, who wears nothing yet.
events.on("Disconnected", function()
  worn = {}
  if view and screens.isOpen("bag") then
    for slot in ipairs(PLACES) do showWorn(slot) end
  end
end)

keys.bind("i", function() screens.toggle("bag") end)

-- Once the bag is closed, the log tells when the icons it showed have all been freed, and that its own pictures,
-- which uiCfg.json keeps loaded, are still there.
Updater.UpdaterManager.Instance:RegisterUpdater(function()
  if view and view.noteEnds and Engine.Time.time > view.noteEnds and screens.isOpen("bag") then
    view.title.text, view.noteEnds = view.heading, nil
  end
  if screens.isOpen("bag") or not next(shown) then
    closedAt = nil
    return
  end
  closedAt = closedAt or Engine.Time.time
  local count = 0
  for url in pairs(shown) do
    if resources:GetResData(url).bundle.state ~= Empty then return end
    count = count + 1
  end
  shown = {}
  log.debug(string.format("Bag: %d icons freed %.1f s after closing, its own pictures kept: %s", count,
                          Engine.Time.time - closedAt, tostring(resources:GetResData(SKIN).bundle.isReady)))
end, "Bag")
