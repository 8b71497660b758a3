-- A card slides in, fades and bounces, one after another, each with its own ease.
local E, T = Engine, UI.UICtrl.Tween
local make, mgr = T.TwProDataCtrl, IU.tweenMgr
IU.gUpdateMgr:StartUpdate()

local card = {node = E.Node("Card"), ended = {}}
E.RectTransform.Of(card.node).anchoredPosition = E.Vector2(-200, 0)

local function step(name, ease, property, to)
  local tween = mgr:CreateTween(0.25, 0, function(_, which) card.ended[#card.ended + 1] = which end, name)
  property:Init(card.node, name, to)
  local target = mgr:CreateTwObjData(T.TweenObjData, card.node, ease, nil)
  target:AddTweenProData(property)
  return tween:AddObjData(target)
end

card.line = mgr:Line()
  :AddTweenLite(step("slide", T.EEaseType.easeOutQuad, make.CreateAnchoredPositionTwData(), E.Vector2(0, 0)))
  :AddTweenLite(step("fade", T.EEaseType.linear, make.CreateAlphaTwData(), 0.25))
  :AddTweenLite(step("bounce", T.EEaseType.easeOutBounce, make.CreateScaleXYZTwData(), 2))
card.line:Start()

-- Closing the card destroys it, whatever still plays on it.
function card.close() card.node:Destroy() end

function card.bounceAt(t) return T.EaseUtils.Instance:GetValue(1, 2, t, T.EEaseType.easeOutBounce) end
return card
