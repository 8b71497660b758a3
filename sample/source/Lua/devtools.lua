-- The developers' debug window, opened by the game argument "debug$window": frame rate, ping and downloads, over the
-- log and profiler tabs. The game's UI has no panel layers here, so the window joins the UI root.
local ui = require "~ui"
local arguments = Engine.Application.arguments

for i = 0, arguments.Count - 1 do
  if arguments[i] == "debug$window" then
    local view = DebugUI.DebugView.Instance:Init():Show()
    view:Expand()
    local window = view.PanelMain
    if window and not window.parent then window:SetParent(ui.root, false) end
  end
end
