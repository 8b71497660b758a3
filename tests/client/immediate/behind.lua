-- A button over the whole screen, behind the developer panel, that counts its clicks.
local E = Engine
local face = E.Node("Behind", E.Node.Find("UINodeRoot")):AddComponent(E.Image)
face.rectTransform:Stretch()
face.color = E.Color(0.2, 0.4, 0.8, 1)
local behind = {clicks = 0}
face.node:AddComponent(E.Button).onClick:AddListener(function() behind.clicks = behind.clicks + 1 end)
return behind
