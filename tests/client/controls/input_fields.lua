-- A column of text fields, each with its caption on the left.
local E, V = Engine, Engine.Vector2
local root = E.Node.Find("UINodeRoot")
local gallery = {ends = {}, changes = {}}

local function label(parent, text, color)
  local it = E.Node("Text", parent):AddComponent(E.Label)
  it.fontSize, it.color, it.alignment, it.text = 30, color, E.TextAnchor.MiddleLeft, text
  return it
end

local function field(name, row, caption, hint)
  local at = V(0, 1)
  local title = label(root, caption, E.Color.white)
  title.rectTransform:Place(at, V(60, -60 - row * 100), V(260, 70))

  local box = E.Node(name, root):AddComponent(E.Image)
  box.rectTransform:Place(at, V(340, -60 - row * 100), V(600, 70))
  box.sprite, box.type = E.Resources.Load("UI/Rounded", E.Sprite), E.ImageType.Sliced
  local input = box.node:AddComponent(E.InputField)
  local text = label(box.node, "", E.Color(0.1, 0.1, 0.15))
  text.rectTransform:Stretch(16)
  local placeholder = label(box.node, hint, E.Color(0.55, 0.55, 0.6))
  placeholder.rectTransform:Stretch(16)
  placeholder.fontStyle = E.FontStyle.Italic
  input.textComponent, input.placeholder = text, placeholder
  input.caretWidth = 3
  gallery.ends[name], gallery.changes[name] = 0, 0
  input.onEndEdit:AddListener(function() gallery.ends[name] = gallery.ends[name] + 1 end)
  input.onValueChanged:AddListener(function() gallery.changes[name] = gallery.changes[name] + 1 end)
  gallery[name] = input
  return input
end

field("name", 0, "角色名", "请输入角色名")
field("chat", 1, "聊天", "说点什么").text = "Hello, wayfarer"
field("picked", 2, "选择", "")
gallery.picked.text = "选中这几个字 and copy"
gallery.picked.selectionColor = E.Color(1, 0.8, 0.3, 0.8)
local secret = field("secret", 3, "密码", "密码")
secret.contentType, secret.text = E.ContentType.Password, "hunter2"
local ime = field("ime", 4, "中文输入", "输入法")
ime.characterLimit = 12

-- What the widgets' focus watcher does: it polls the flag once a frame.
gallery.focus = {gained = 0, lost = 0, was = false}
function gallery.Watch(input)
  local now = input.isFocused
  if now ~= gallery.focus.was then
    if now then gallery.focus.gained = gallery.focus.gained + 1 else gallery.focus.lost = gallery.focus.lost + 1 end
  end
  gallery.focus.was = now
end

return gallery
