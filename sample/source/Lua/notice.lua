-- The notice board: the news that the team writes in HTML, in the file news.txt of the board's own bundle, turned
-- into the text controls' mark-up and shown in a window that scrolls. P opens and closes it.
local screens = require "screens"
local log, keys = require "log", require "keys"
local E, Kind = Engine, UI.UiEvent.UiEvtEnum

local NOTICE = "ui/panel/notice/news.txt"

-- The text's own height, so that the board scrolls through all of it and no further.
local function fit(content, text)
  local height = math.max(text.preferredHeight, 0)
  content.sizeDelta = E.Vector2(content.sizeDelta.x, height + 16)
end

local function fill(panel)
  local text = screens.child(panel, "Frame/Board/NoticeViewport/NoticeContent/Text", UI.MUI.MText)
  local content = E.RectTransform.Of(screens.child(panel, "Frame/Board/NoticeViewport/NoticeContent"))
  local file = GIU.resMgr:GetResData(NOTICE).obj
  if not file then
    E.Log.Error("the notice board has no " .. NOTICE)
    return
  end
  -- Each paragraph starts a line, the first one too: the board starts with the first line of text.
  text.text = HtmlToRtf.Instance:to_richtext(file.text):gsub("^\n+", "")
  fit(content, text)
  log.debug("Notice shown", string.format("%.0f high", content.sizeDelta.y))
end

screens.define("notice", {build = function(panel)
  screens.child(panel, "Frame/Close", UI.MUI.MButton):AddEventListener(Kind.Click,
                                                                      function() screens.close("notice") end, nil)
  fill(panel)
end})

keys.bind("p", function() screens.toggle("notice") end)
