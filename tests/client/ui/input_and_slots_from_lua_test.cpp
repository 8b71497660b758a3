/*
 * Drives an input field and a slot group from Lua, building their nodes in the script and packing
 * what it reads back into one string for C++ to compare. The input script follows an edit from a
 * click event through focus, text changes and release. The slot script lays out a ring, then
 * switches the same group to custom points. The fixture checks the log for errors after each test.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

struct InputAndSlotsFromLua : testing::Test {
  // The destructor body runs before `client` is destroyed, so the log can still be read here, and
  // errors logged anywhere in a test fail it.
  ~InputAndSlotsFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

// Reading the field once it is released has to raise an error, which pcall turns into the last
// false.
TEST_F(InputAndSlotsFromLua, AScriptStartsAnEditFromTheClickHandlerAndReadsTheFieldBack) {
  // OnInputFieldClickFunc is set on the class, not on this field, so the script puts it back to
  // nil before returning. The text is assigned again after readOnlyStr is "true": read-only does
  // not stop a script from writing, and the change is still reported.
  const Any result = client.Lua(R"(
    local E, UI, Kind = Engine, UI, UI.UiEvent.UiEvtEnum
    local function label(parent, text)
      local node = E.Node("Text")
      node:SetParent(parent, false)
      node:AddComponent(E.Label).text = text
      node:AddComponent(UI.MUI.MText)
      return node:GetComponent(E.Label)
    end
    local clicked = 0
    UI.MUI.MInputField.OnInputFieldClickFunc = function(evt, param)
      clicked = clicked + 1
      evt.evtUI.uInputField:ActivateInputField()
    end
    local node = E.Node("Name")
    node.layer = 5
    node:AddComponent(E.Image)
    local control = node:AddComponent(E.InputField)
    control.textComponent = label(node, "")
    control.placeholder = label(node, "名字")
    local field = node:AddComponent(UI.MUI.MInputField)
    assert(field.uiCfgTag == UI.MUI.MInputField.InputFieldUiCfgTag and field.uiType == UI.UiTypeEnmu.inputfield)
    local changes = {}
    field:AddEventListener(Kind.ValueChange, function(evt) changes[#changes + 1] = evt.evtUI.text end)

    field:DispatchEvent(Kind.Click, false)
    local focused = field.isFocused
    E.EventSystem.current.selected = node
    local focusInput = GIU.uiMgr:IsFocuseInput()
    field.text = "你好"
    field.contentTypeNum = 7
    field.readOnlyStr = "true"
    field.selectionColorStr = "#FF8000"
    local forms = table.concat({field.contentType == E.ContentType.Password and "password" or "?",
                                tostring(field.readOnly), field.selectionColorStr, field.mText.text,
                                field.mPlaceholder.text}, " ")
    -- The step that turns the control's report into the event can be patched.
    local reports = 0
    local original
    original = Bridge.Patch(UI.MUI.MInputField, "OnInputValueChange", function(self, value)
      reports = reports + 1
      original(self, value)
    end)
    field.text = "再见"
    Bridge.Patch(UI.MUI.MInputField, "OnInputValueChange", nil)
    field.text = "好"
    forms = forms .. " " .. reports
    field:Release()
    local released = tostring(field.isFocused) .. " " .. tostring(pcall(function() return field.text end))
    UI.MUI.MInputField.OnInputFieldClickFunc = nil
    return table.concat({clicked, tostring(focused), tostring(focusInput), table.concat(changes, ","), forms,
                         released}, " | ")
  )");
  // Three text assignments give three changes, but the patched step counts 1, since it is in place
  // just for the second. The "**" is the two characters of the first text, masked because content
  // type 7 is Password, and the selection colour comes back with its alpha added.
  EXPECT_EQ(result.As<std::string>(),
            "1 | true | true | 你好,再见,好 | password true 0xFF8000FF ** 名字 1 | false false");
}

// The slot node is parented before the group component is added, and the group takes that child's
// MSlot as its template without being told to.
TEST_F(InputAndSlotsFromLua, AScriptLaysOutARingAndReadsItsSlotsBack) {
  // Slots are numbered from 0, so with four of them GetSlot(1) is the second and GetSlotAt(4) is
  // nil. The x of slot 1 goes through math.abs because a tiny negative rounding error would print
  // as "-0".
  const Any result = client.Lua(R"(
    local E, UI, Kind = Engine, UI, UI.UiEvent.UiEvtEnum
    local node = E.Node("Ring")
    node.layer = 5
    local slotNode = E.Node("Slot")
    slotNode:SetParent(node, false)
    slotNode:AddComponent(UI.MUI.MSlot)
    local group = node:AddComponent(UI.MUI.MSlotsGroup)
    local layouts = 0
    group:AddEventListener(Kind.ItemNumChange, function() layouts = layouts + 1 end)
    group.radius = 100
    group.slotCount = 4
    group.layoutType = UI.MUI.MSlotsGroup.LayoutType.CirclePerimeter
    local slot = group:GetSlot(1)
    local at = slot.anchoredPosition
    local points = group:GetPositionPoolSnapshot()
    local ring = table.concat({group.visibleSlotCount, group.positionPoolLength, group.maxSlotCount, points.Count,
                               slot.slotIndex, string.format("%.0f,%.0f", math.abs(at.x), at.y),
                               tostring(group:GetSlotAt(4)), layouts,
                               tostring(group.slotTemplate == slotNode:GetComponent(UI.MUI.MSlot))}, " ")
    -- Two points for four slots: two slots, placed on them.
    group.customPositions = {E.Vector2(5, 6), E.Vector2(7, 8)}
    group.layoutType = UI.MUI.MSlotsGroup.LayoutType.Custom
    return ring .. " | " .. group.visibleSlotCount .. " " .. group:GetSlot(1).anchoredPosition.x .. " " ..
           group.slotCount
  )");
  // Slot 1 of 4 stands a quarter turn along the circle of radius 100, at 0,100. Three assignments
  // raise the change event twice before the count is read. With custom points the visible count is
  // the smaller of 4 slots and 2 points, slot 1 takes x from the second point (7, 8), and
  // slotCount keeps the 4 that was asked for.
  EXPECT_EQ(result.As<std::string>(), "4 4 4 4 1 0,100 nil 2 true | 2 7.0 4");
}

}  // namespace
