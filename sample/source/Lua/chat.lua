-- The chat panel: what the players say, as rich text with emoji, links and pictures, over a field to say a line in.
-- Enter opens it with the keyboard in the field; Enter in the field sends the line to the game server, which passes it
-- on to every player, this one too, and the field keeps the keyboard for the next line. The field takes no more than
-- the server's longest line, and counts what it holds. The server's own lines come without a name, and a link in one
-- opens what it names. The lines are kept while the panel is closed.
local screens, events, protocol = require "screens", require "events", require "protocol"
local log, keys = require "log", require "keys"
local E = Engine
local Evt = UI.UiEvent.UiEvtEnum

local MOST_LINES = 50
local SPACING = 4
local lines = {}  -- the mark-up of each line, oldest first
local view  -- the parts of the panel, while it is open
local filling = false  -- whether lines break where they are full rather than at blanks

-- Closing destroys the panel, whoever closes it.
local function openView()
  if view and (not screens.isOpen("chat") or view.panel:IsNull()) then view = nil end
  return view
end

-- The emoji section of uiCfg.json names still images only. The heart beats: its four frames lie in the emoji atlas,
-- and its entry is given the animation's name here.
local function beatingHeart()
  local A = UI.UControl.FAnimation
  local heart = UI.UControl.TextImageCfgData.GetTextImageCfgData("heart")
  if not heart then return E.Log.Warning("uiCfg.json has no heart emoji") end
  heart.aniName = "heart.png"
  local beat = A.FAniData()
  beat.id = A.FAniData.IdOf(heart.aniUrl)
  beat.spriteUrl = heart.textureUrl .. heart.imgName
  for i, duration in ipairs({0.36, 0.1, 0.2, 0.1}) do
    local frame = A.FAniFrameData()
    frame.frameIndex, frame.duration, frame.imageName = i - 1, duration, string.format("heart_%d.png", i - 1)
    beat:AddFrameData(frame)
  end
  A.FAniData.AddAniData(beat)
end
beatingHeart()

local function markUp(name, text)
  if name == "" then return "<color=#F2C14E>[系统]</color> " .. text end
  return string.format("<color=#8FD3FF>%s:</color> %s", name, text)
end

-- Lines

-- Stacks the lines from the top, each as high as its wrapped text, and scrolls to the newest.
local function layOut()
  local top = 0
  for _, shown in ipairs(view.shown) do
    local height = math.ceil(shown.line.preferredHeight)
    local rect = E.RectTransform.Of(shown.line.node)
    rect.anchoredPosition = E.Vector2(rect.anchoredPosition.x, -top)
    rect.sizeDelta = E.Vector2(rect.sizeDelta.x, height)
    top = top + height + SPACING
  end
  local content = E.RectTransform.Of(view.content)
  content.sizeDelta = E.Vector2(0, top)
  local hidden = top - E.RectTransform.Of(view.viewport).rect.height
  content.anchoredPosition = E.Vector2(0, math.max(hidden, 0))
end

local function onLink(evt)
  log.debug("Chat link", evt.linkID)
  if evt.linkID ~= "notice" then return end
  -- The notice board is a screen of its own; a line says where the link leads in any case.
  if screens.isDefined("notice") then screens.open("notice") end
  events.post("net.Chat", "", "你打开了公告栏。 You open the notice board.")
end

-- With "fill" a line's blanks do not break it: it breaks where it is full, as between Chinese characters.
local function write(shown)
  shown.line.autoWordWrap = filling
  shown.line.text = shown.markup
end

local function show(markup)
  local line = view.template:CloneUI(view.content)
  line.node:SetActive(true)
  line.mDrawerGroup = view.images
  line:AddEventListener(Evt.link, onLink, nil)
  local shown = {line = line, markup = markup}
  write(shown)
  table.insert(view.shown, shown)
  if #view.shown > MOST_LINES then table.remove(view.shown, 1).line.node:Destroy() end
end

-- A picture in a line shows once its bundle has loaded, which the panel would ask for only when it opens: the pictures
-- of the server's lines, such as the greeting's coin, are asked for as the lines arrive, and held.
local function keepPictures(text)
  for url in text:gmatch("<tex%s+id=([%w_%-%./]+)") do
    url = url:gsub("/$", "")
    if url:find("/") then screens.keep(url) end
  end
end

events.on("net.Chat", function(name, text)
  if name == "" then keepPictures(text) end
  local markup = markUp(name, text)
  table.insert(lines, markup)
  if #lines > MOST_LINES then table.remove(lines, 1) end
  if not openView() then return end
  show(markup)
  layOut()
end)

-- The field

-- The field takes as many characters as the server passes on, and its count shows how many of them a line has used.
local function count()
  local used, most = utf8.len(view.field.text), view.field.characterLimit
  view.count.text = string.format("%d/%d", used, most)
  local style = used >= most and "chat-count-full" or "chat-count"
  if view.count.fontType ~= style then view.count.fontType = style end
end

-- A field that is full may have stopped inside a tag, such as a picture's, whose raw half would show in the line: the
-- line goes without it. "<" before a name or "/" starts a tag, so "<3" stays.
local function withoutHalfTag(text)
  local opened = text:match(".*()<")
  if not opened or text:find(">", opened, true) then return text end
  local rest = text:sub(opened)
  if rest == "<" or rest:find("^<[%a/]") then return text:sub(1, opened - 1) end
  return text
end

local function send()
  local text = view.field.text
  if utf8.len(text) >= view.field.characterLimit then text = withoutHalfTag(text) end
  if text:match("^%s*$") then return end
  protocol.send("Chat", text)
  view.field.text = ""
  view.field.uInputField:ActivateInputField()
end

local function sent() return E.Input.GetKeyDown(E.KeyCode.Return) or E.Input.GetKeyDown(E.KeyCode.KeypadEnter) end

local function build(panel)
  local path = "Frame/History/Viewport/Content/"
  view = {panel = panel, shown = {}, field = screens.child(panel, "Frame/Field", UI.MUI.MInputField),
          content = screens.child(panel, "Frame/History/Viewport/Content"),
          viewport = screens.child(panel, "Frame/History/Viewport"),
          images = screens.child(panel, path .. "Images", UI.MUI.MDrawerGroup),
          fill = screens.child(panel, "Frame/Fill", UI.MUI.MToggle),
          count = screens.child(panel, "Frame/Field/Count", UI.MUI.MText),
          template = screens.child(panel, path .. "Line", UI.MUI.MRichText)}
  screens.child(panel, "Frame/Close", UI.MUI.MButton):AddEventListener(Evt.Click, function() screens.close("chat") end,
                                                                      nil)
  screens.child(panel, "Frame/Send", UI.MUI.MButton):AddEventListener(Evt.Click, send, nil)
  view.fill.isOn = filling
  view.fill:AddEventListener(Evt.ValueChange, function()
    filling = view.fill.isOn
    for _, shown in ipairs(view.shown) do write(shown) end
    layOut()
  end, nil)
  view.field.uInputField.onEndEdit:AddListener(function() if openView() and sent() then send() end end)
  view.field:AddEventListener(Evt.ValueChange, count, nil)
  count()
  for _, markup in ipairs(lines) do show(markup) end
  layOut()
end

screens.define("chat", {build = build, opened = function() view.field.uInputField:ActivateInputField() end})

-- Enter opens the panel, or gives its field the keyboard again. While the field has it, Enter is typing.
keys.bind(E.KeyCode.Return, function()
  if openView() then return view.field.uInputField:ActivateInputField() end
  screens.open("chat")
end)
