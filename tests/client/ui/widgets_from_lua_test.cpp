/*
 * Drives the UI widgets from Lua: scripts build node trees, put an engine control on a node and
 * the widget over it, use the widget as game scripts would and return what they saw as one string.
 * Where the outcome needs a frame or an input event, the script leaves its objects in Lua globals,
 * C++ runs the frames or sends the event, and a second script reads the result. Patches replace a
 * method on its class table for all widgets of the class, so a test that sets one takes it off
 * before it ends.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/selection/toggle.h"
#include "engine/render/camera/camera.h"
#include "support/test_client.h"
#include "support/test_input.h"
#include "ui/framework/graphic/u_rich_text.h"

namespace {

/// The start of a list's test: boxes laid from the top left, and a frame, its viewport and an empty content.
constexpr std::string_view kListFrame = R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local function box(name, parent, w, h)
      local node = E.Node(name)
      node.layer = 5
      if parent then node:SetParent(parent, false) end
      E.RectTransform.Of(node):Place(E.Vector2(0, 1), E.Vector2(0, 0), E.Vector2(w, h))
      E.RectTransform.Of(node).pivot = E.Vector2(0, 1)
      return node
    end
    local frame = box("Scroll", nil, 100, 100)
    local viewport = box("Viewport", frame, 100, 100)
    local content = box("Content", viewport, 100, 0)
)";

struct WidgetsFromLua : testing::Test {
  // Runs after the test's own checks and before the client goes, so errors that the scripts caused
  // without failing are found too.
  ~WidgetsFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

// Follows one widget through its life. Hiding has two independent ways: layerVisible moves the
// node to the invisible layer and back to its own layer 5, while visible works through the canvas
// group's alpha and raycast flag. A clone takes over alpha, flags and scale but not uiUserData,
// and its parent may be given as a widget, a node or nil for none.
TEST_F(WidgetsFromLua, AScriptMakesHidesShowsClonesAndDisposesAWidget) {
  const Any result = client.Lua(R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local function widget(name, parent)
      local node = E.Node(name)
      node.layer = 5
      if parent then node:SetParent(parent.node, false) end
      return node:AddComponent(UI.MUI.MUIBase)
    end
    local panel = widget("Panel")
    local item = widget("Item", panel)
    assert(item.isAwake and item.uiTypeEnmu == UI.UiTypeEnmu.none and UI.UiTypeEnmu.maxnum == 40)
    assert(item.mParent == panel and item.rectTransorm ~= nil)

    item.size = E.Vector2(80, 40)
    item.anchoredPositionX = 12
    item.scaleXYZ = 2
    local rect = item.rectWidth .. "x" .. item.rectHeight .. " " .. item.anchoredPositionX

    item.layerVisible = false
    local hiddenLayer = item.layer
    item.visible = false
    local hidden = tostring(item.visible) .. " " .. item.canvasGroup.alpha .. " " .. tostring(item.blocksRaycasts)
    item.visible = true
    item.layerVisible = true
    local shown = tostring(item.visible) .. " " .. item.layer .. " " .. tostring(item.blocksRaycasts)

    item.uiUserData = { mine = true }
    item.alpha = 0.5
    item.interactableStr = "0"
    local copy = item:CloneUI(panel, "Copy")
    assert(copy.node.name == "Copy" and copy.mParent == panel and copy.uiUserData == nil)
    local copied = copy.alpha .. " " .. tostring(copy.interactableStr) .. " " .. copy.scaleXYZ
    local loose = item:CloneUI(nil, "Loose")
    assert(loose.node.parent == nil and loose.mParent == nil)
    local byNode = item:CloneUI(panel.node, "ByNode")
    assert(byNode.mParent == panel and panel:FindChild("ByNode", false) == byNode)
    byNode:SetBelowUI(item)
    assert(byNode:GetSiblingIndex() == item:GetSiblingIndex() - 1)
    loose:Dispose()

    -- The typed look-ups take a type's table.
    local group = item:GetAddComponent(Engine.CanvasGroup)
    assert(group == item.canvasGroup and item:GetSkinResObj(Engine.Sprite) == nil and item:GetSkinImage() == nil)

    panel:Dispose()
    local released = tostring(item.isReleased) .. " " .. tostring(copy.isReleased)
    return table.concat({rect, hiddenLayer == UI.MUI.MComp.unVisibleLayer and "hidden" or "shown", hidden, shown,
                         copied, released}, " | ")
  )");
  // The scale of 2 does not enter rectWidth and rectHeight, which stay 80 by 40. The copy's
  // interactableStr is nil because a flag that is off reads back as no text. Disposing the panel
  // releases the item and its copy along with it.
  EXPECT_EQ(result.As<std::string>(),
            "80.0x40.0 12.0 | hidden | false 0.0 false | true 5 true | 0.5 nil 2.0 | true true");
  // The widgets already report their release inside the script, but the node is looked for after a
  // frame has passed.
  client.RunFrames(1);
  EXPECT_EQ(client.Lua("return Engine.Node.Find('Panel') == nil").As<bool>(), true);
}

// The patch is set before the widget is made, or it would miss the call made on waking. As the
// step is what applies the alpha and adds the canvas group, the widget has no group while the
// patch stands in. The first write after the patch is gone, 0.25, makes the group and reaches it.
TEST_F(WidgetsFromLua, AScriptPatchesAStepThatTheWidgetCallsItself) {
  const Any result = client.Lua(R"(
    local refreshed = {}
    Bridge.Patch(UI.MUI.MUIBase, "RefreshCanvasGroupPro", function(self)
      refreshed[#refreshed + 1] = self.node.name
    end)
    local widget = Engine.Node("Faded"):AddComponent(UI.MUI.MUIBase)
    widget.alpha = 0.5
    widget.alpha = 0.5
    assert(widget.canvasGroup == nil)  -- the patch stood in for the widget's own step
    Bridge.Patch(UI.MUI.MUIBase, "RefreshCanvasGroupPro", nil)
    widget.alpha = 0.25
    return table.concat(refreshed, " ") .. " " .. widget.canvasGroup.alpha
  )");
  // Once when it woke and once for the change; the repeated value and the write after the patch went do not count.
  EXPECT_EQ(result.As<std::string>(), "Faded Faded 0.25");
}

// The flag texts and the destruction of components are the widget's own operations: a script calls them on a widget,
// and a patch of them gets the widget and stands in for the texts of the widget's flag properties.
TEST_F(WidgetsFromLua, AScriptAsksAWidgetForItsFlagTextsAndToDestroyComponents) {
  // The widget is kept in the global flags for the second script below. Of the texts tried, "1"
  // counts as true and "True" does not; in the other direction true gives "true" and false gives
  // nil. With the patch in place, interactableStr returns the patch's "Flags:true", and the plain
  // "true" once it is gone. Both destroying calls accept nil for a component.
  const Any texts = client.Lua(R"(
    flags = Engine.Node("Flags"):AddComponent(UI.MUI.MUIBase)
    local texts = {tostring(flags:ConvertStrToBool("1")), tostring(flags:ConvertStrToBool("True")),
                   tostring(flags:ConvertBoolToStr(true)), tostring(flags:ConvertBoolToStr(false))}
    Bridge.Patch(UI.MUI.MComp, "ConvertBoolToStr", function(self, value)
      return self.node.name .. ":" .. tostring(value)
    end)
    texts[#texts + 1] = flags.interactableStr
    Bridge.Patch(UI.MUI.MComp, "ConvertBoolToStr", nil)
    texts[#texts + 1] = flags.interactableStr

    flags:TryDestroyComp(nil)
    flags:LaterDestroyComp(nil, flags:GetAddComponent(Engine.CanvasGroup))
    return table.concat(texts, " ")
  )");
  EXPECT_EQ(texts.As<std::string>(), "true false true nil Flags:true true");
  // LaterDestroyComp puts the destruction off, so the canvas group is looked for after a frame.
  client.RunFrames(1);
  EXPECT_TRUE(client.Lua("return flags.node:GetComponent(Engine.CanvasGroup) == nil").As<bool>());
}

// The second argument of DispatchEvent decides whether the event climbs to the parent. The name
// original is declared before Bridge.Patch is called, so the patch function refers to that local;
// declared in the same statement as the call, it would be looked up as a global and be nil. The
// long-press component is made when the first listener for that event is added.
TEST_F(WidgetsFromLua, AScriptListensRaisesAndLoadsSkins) {
  const Any result = client.Lua(R"(
    local UI, Kind = UI, UI.UiEvent.UiEvtEnum
    IU.InstMgrs()
    local panel = Engine.Node("Panel"):AddComponent(UI.MUI.MUIInterActiveBase)
    local node = Engine.Node("Button")
    node:SetParent(panel.node, false)
    local button = node:AddComponent(UI.MUI.MUIInterActiveBase)
    local heard = {}
    local function onClick(evt, param)
      heard[#heard + 1] = evt.evtUI.node.name .. ":" .. tostring(param) .. ":" .. evt.sourceEvtUI.node.name
    end
    button:AddEventListener(Kind.Click, onClick, "b")
    button:AddEventListener(Kind.Click, onClick, "b2")
    panel:AddEventListener(Kind.Click, onClick, "p")
    button:DispatchEvent(Kind.Click, true)
    button:DispatchEvent(Kind.Click, false)
    button:RemoveEventListener(Kind.Click, onClick)
    button:DispatchEvent(Kind.Click, false)
    assert(button.longPressComp == nil)
    button:AddEventListener(Kind.LongPress, onClick, nil)
    assert(button.longPressComp ~= nil)

    -- A skin that names nothing is an error at once; one of a bundle never loaded waits.
    local shown, original = {}
    original = Bridge.Patch(UI.MUI.MUIDynLoadBase, "RefreshSkin", function(self)
      original(self)
      shown[#shown + 1] = tostring(self.uiSkin)
    end)
    button.uiSkin = nil
    local empty = button.loadState
    button.uiSkin = "ui/bag/sword.png"
    local waiting = button.loadState
    Bridge.Patch(UI.MUI.MUIDynLoadBase, "RefreshSkin", nil)
    return table.concat(heard, " ") .. " | " .. empty .. " " .. waiting .. " " .. tostring(button.uiSkin) .. " " ..
        button.uiSkinResName .. " | " .. table.concat(shown, " ")
  )");
  // Adding the same function again replaces its parameter, so the button is heard with "b2" and
  // just once per event. The climbing event also reaches the panel, where evtUI is the panel and
  // sourceEvtUI still the button; the second stays at the button, and the third finds no listener.
  // The load states are 3 for a nil skin and 1 for one that waits for its bundle.
  EXPECT_EQ(result.As<std::string>(),
            "Button:b2:Button Panel:p:Button Button:b2:Button | 3 1 ui/bag/sword.png sword | nil ui/bag/sword.png");
}

// A render layer's order is its own plus its parent's, 40 + 2 = 42, although the root's order is
// set after the child was added. Hiding the root moves the child to the invisible layer as well.
TEST_F(WidgetsFromLua, AScriptOrdersAndHidesRenderLayers) {
  const Any result = client.Lua(R"(
    IU.InstMgrs()
    local root = Engine.Node("Root"):AddComponent(UI.MUI.MRenderLayer)
    local node = Engine.Node("Child")
    node:SetParent(root.node, false)
    local child = node:AddComponent(UI.MUI.MRenderLayer)
    root.localSortOrder = 40
    child.localSortOrder = 2
    root.layerVisible = false
    local hidden = child.layer == UI.MUI.MComp.unVisibleLayer
    return child.sortOrder .. " " .. tostring(hidden) .. " " .. tostring(root:FindChild("Child", true) == child)
  )");
  EXPECT_EQ(result.As<std::string>(), "42 true true");
}

// Orders add up along the chain of parents: the layer's 100 and the panel's 5 give the panel's
// canvas 105, and the tab's 1 on top makes 106. The panel's thk of 20 is the room above its own
// order, so its highest order is 105 + 20 = 125.
TEST_F(WidgetsFromLua, AScriptStacksPanelsAndHidesACanvasContainer) {
  const Any result = client.Lua(R"(
    IU.InstMgrs()
    local function under(kind, name, parent)
      local node = Engine.Node(name)
      node.layer = 5
      if parent then node:SetParent(parent.node, false) end
      return node:AddComponent(kind)
    end
    local layer = under(UI.MUI.MLayer, "Layer")
    layer.localSortOrder = 100
    local panel = under(UI.MUI.MPanel, "Panel", layer)
    panel.localSortOrder = 5
    panel.thk = 20
    local tab = under(UI.MUI.MPanelTab, "Tab", panel)
    tab.localSortOrder = 1
    local box = under(UI.MUI.MCanvasCon, "Box", panel)
    box.visible = false
    return table.concat({panel.layerNum, panel.sortOrderMax, tab.sortOrder, panel.uCanvas.sortingOrder,
                         tostring(box.visible), tostring(box.alphaVisible), tostring(box:IsPreloaded())}, " ")
  )");
  // The box was hidden through visible, which leaves alphaVisible true. It counts as preloaded
  // since nothing was handed to it for preloading.
  EXPECT_EQ(result.As<std::string>(), "-1 125 106 105 false true true");
}

// Values out of range are treated in two ways: a fill amount of 1.5 is cut to 1.0, while an image
// type of 9 raises an error, caught by pcall, and leaves the type at 3.
TEST_F(WidgetsFromLua, AScriptSetsUpImagesAndRawImages) {
  const Any result = client.Lua(R"(
    IU.InstMgrs()
    local node = Engine.Node("Icon")
    node:AddComponent(Engine.Image)
    local image = node:AddComponent(UI.MUI.MImage)
    image.imageTypeNum = 3
    image.fillMethodNum = 4
    image.fillAmount = 1.5
    image.fillClockwiseStr = "0"
    image.rgbStr = "#FF8000"
    image:SetGraphicGray()
    local failed = not pcall(function() image.imageTypeNum = 9 end)
    local rawNode = Engine.Node("Raw")
    rawNode:AddComponent(Engine.RawImage)
    local raw = rawNode:AddComponent(UI.MUI.MRawImage)
    raw.uvRectW = 0.5
    return table.concat({image.imageTypeNum, image.fillAmount, tostring(image.fillClockwiseStr), image.rgbStr,
                         tostring(image.colorType == UI.MUI.MUIGraphicBase.UiColorType.gray), tostring(failed),
                         raw.uvRectW, raw.uvRectH, tostring(raw.texture)}, " ")
  )");
  // Turning the graphic gray changes colorType but not the colour text, which reads back with the
  // alpha FF added. Setting the width of the raw image's uv rectangle leaves its height at 1.0.
  EXPECT_EQ(result.As<std::string>(), "3 1.0 nil 0xFF8000FF true true 0.5 1.0 nil");
}

// The key and the group are set before a tab is switched on, so the group can name the active tab
// when its listener runs. The veto comes later and refuses "a", which by then is off, so that it
// shows in IsInteractable alone.
TEST_F(WidgetsFromLua, AScriptGroupsTogglesVetoesAndPressesButtons) {
  const Any result = client.Lua(R"(
    IU.InstMgrs()
    local group = Engine.Node("Tabs"):AddComponent(UI.MUI.MToggleGroup)
    local function tab(key)
      local node = Engine.Node(key)
      node:AddComponent(Engine.Image)
      node:AddComponent(Engine.Toggle)
      local t = node:AddComponent(UI.MUI.MToggle)
      t.flagInGroup = key
      t.group = group
      return t
    end
    local a, b = tab("a"), tab("b")
    local keys = {}
    group:AddEventListener(UI.UiEvent.UiEvtEnum.ItemIndexChange, function() keys[#keys + 1] = group.ActiveToggleFlag end)
    a.isOn = true
    b.isOn = true
    group:SetCheckFunc(function(g, t) return t.flagInGroup ~= "a" end)
    local vetoed = tostring(a:IsInteractable())
    local node = Engine.Node("Ok")
    node:AddComponent(Engine.Image)
    node:AddComponent(Engine.Button)
    local button = node:AddComponent(UI.MUI.MButton)
    button.scaleOnDown = 0.9
    return table.concat({tostring(a.isOn), tostring(b.isOn), group.ActiveToggleFlag, table.concat(keys, ","), vetoed,
                         tostring(button:GetUrlByUiSkin("ui/ok.png", UI.MUI.MSelectable.State_Url_Flag_Press)),
                         button.uiTypeEnmu == UI.UiTypeEnmu.button and "button" or "?"}, " ")
  )");
  // Switching "b" on also switches "a" off, yet the listener hears one change for it: the keys are
  // "a,b". The url of the pressed state is the skin's with "_p" put before the extension.
  EXPECT_EQ(result.As<std::string>(), "false true b a,b false ui/ok_p.png button");
}

// The tabs and the function tabsOn are Lua globals, because the events are sent from C++ between
// short scripts. Tab "a" starts switched on, before the vetoes are set; "b" has a veto of its own
// that refuses everything, and the group's veto refuses just "c".
TEST_F(WidgetsFromLua, ClicksOnTabsWithThePlainToggleControlAskTheVetoes) {
  client.Lua(R"(
    IU.InstMgrs()
    local group = Engine.Node("Tabs"):AddComponent(UI.MUI.MToggleGroup)
    tabs = {}
    for _, key in ipairs({"a", "b", "c"}) do
      local node = Engine.Node(key)
      node:AddComponent(Engine.Image)
      node:AddComponent(Engine.Toggle)
      tabs[key] = node:AddComponent(UI.MUI.MToggle)
      tabs[key].flagInGroup = key
      tabs[key].group = group
    end
    tabs.a.isOn = true
    tabs.b:SetCheckFunc(function() return false end)
    group:SetCheckFunc(function(_, tab) return tab.flagInGroup ~= "c" end)
    function tabsOn()
      return tostring(tabs.a.isOn) .. " " .. tostring(tabs.b.isOn) .. " " .. tostring(tabs.c.isOn)
    end
  )");
  // Hands the event straight to the toggle control, so the test needs no canvas, camera or pointer
  // position, and returns the state of the three tabs afterwards.
  const auto press = [&](const char* key, Engine::UiEvent kind) {
    client.Lua(fmt::format("return tabs.{}.uToggle", key))
        .AsObject<Engine::Toggle>()
        ->OnUiEvent(kind, New<Engine::PointerEventData>());
    return client.Lua("return tabsOn()").text();
  };
  EXPECT_EQ(press("b", Engine::UiEvent::PointerClick), "true false false") << "the tab's own veto";
  EXPECT_EQ(press("c", Engine::UiEvent::Submit), "true false false") << "the group's veto";
  EXPECT_EQ(press("a", Engine::UiEvent::PointerClick), "true false false") << "the group allows no switching off";
  // With its own veto gone, "b" has just the group's to pass, which allows it. The same click that
  // failed above now works and switches "a" off.
  client.Lua("tabs.b:SetCheckFunc(nil)");
  EXPECT_EQ(press("b", Engine::UiEvent::PointerClick), "false true false");
  EXPECT_EQ(client.Lua("return tabs.b.group.ActiveToggleFlag").text(), "b");
}

// The list keeps items for what can be seen: a viewport 100 high shows five cells of 20, and one
// more covers a row that is partly scrolled in. The listener renames nodes as they are filled, so
// "row3" proves that item 3 went through it, and GetItems gives nil for index 50 because no item
// is live there. The patch on SetIndexVisible records its argument and calls the original, which
// does the jump.
TEST_F(WidgetsFromLua, AScriptFillsAListAMenuAndASlider) {
  const Any result = client.Lua(std::string(kListFrame) + R"(
    local Kind = UI.UiEvent.UiEvtEnum
    box("Cell", content, 100, 20):AddComponent(UI.MUI.MListItem)
    local scroll = frame:AddComponent(E.ScrollRect)
    scroll.viewport = E.RectTransform.Of(viewport)
    scroll.content = E.RectTransform.Of(content)
    local list = frame:AddComponent(UI.MUI.MList)
    local filled = {}
    list:AddEventListener(Kind.ItemIndexChange, function(evt)
      filled[#filled + 1] = evt.itemIndex
      evt.items[0].node.name = "row" .. evt.itemIndex
    end)
    list.itemNum = 100
    local live = list.visibleItemNum .. " " .. list:GetItems(3)[0].node.name .. " " .. tostring(list:GetItems(50))
    local asked, original = {}
    original = Bridge.Patch(UI.MUI.MList, "SetIndexVisible", function(self, index)
      asked[#asked + 1] = index
      original(self, index)
    end)
    list:SetIndexVisible(50)
    Bridge.Patch(UI.MUI.MList, "SetIndexVisible", nil)
    local jumped = list.viewStartIndex .. " " .. list:GetItem(50, 0).itemIndex .. " " .. list:GetmItemTpsName(0) ..
        " " .. asked[1] .. " " .. list.m_needFreshItems.Count

    local menuNode = box("Menu", nil, 0, 0)
    box("Slot", menuNode, 30, 10):AddComponent(UI.MUI.MListItem)
    local menu = menuNode:AddComponent(UI.MUI.MMenu)
    menu.itemNum = 3
    local sized = menu.width .. "x" .. menu.height .. " " .. menu.visibleItemNum

    local sliderNode = box("Slider", nil, 100, 10)
    sliderNode:AddComponent(E.Image)
    sliderNode:AddComponent(E.Slider)
    local slider = sliderNode:AddComponent(UI.MUI.MSlider)
    local changes = 0
    slider:AddEventListener(Kind.ValueChange, function() changes = changes + 1 end)
    slider.maxValue = 10
    slider.value = 4
    slider.wholeNumbersStr = "1"
    return table.concat({live, jumped, #filled > 5 and "filled" or "?", sized, slider.value .. " " .. changes}, " | ")
  )");
  // After the jump the view starts at 50 and no item is left waiting to be refreshed. How often
  // items were filled is not fixed, just that it was more than five times. The menu grows to its
  // three slots, 30 wide and 3 * 10 high. The slider reports one change, for the value 4: neither
  // the new maximum nor whole numbers alters the value.
  EXPECT_EQ(result.As<std::string>(), "6 row3 nil | 50 50 Cell 50 0 | filled | 30.0x30.0 3 | 4.0 1");
}

// An item's clones go under the template's parent widget; a plain node between the two leaves them under nothing.
TEST_F(WidgetsFromLua, AMenuClonesItsItemsUnderTheTemplatesParentWidget) {
  // The two menus have the same three levels and differ in the middle one: Shelf carries an MCon
  // widget, Row is a bare node. Both ask for the item at index 1. In the plain menu its node has
  // no parent at all, not even the menu's own node.
  const Any result = client.Lua(R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local function box(name, parent)
      local node = E.Node(name)
      node.layer = 5
      if parent then node:SetParent(parent, false) end
      E.RectTransform.Of(node).sizeDelta = E.Vector2(30, 10)
      return node
    end
    local plainMenu = box("PlainMenu")
    box("Slot", box("Row", plainMenu)):AddComponent(UI.MUI.MListItem)
    local plain = plainMenu:AddComponent(UI.MUI.MMenu)
    plain.itemNum = 2

    local shelvedMenu = box("ShelvedMenu")
    local shelf = box("Shelf", shelvedMenu):AddComponent(UI.MUI.MCon)
    box("Tile", shelf.node):AddComponent(UI.MUI.MListItem)
    local shelved = shelvedMenu:AddComponent(UI.MUI.MMenu)
    shelved.itemNum = 2
    return tostring(plain:GetItem(1, 0).node.parent) .. " " .. shelved:GetItem(1, 0).mParent.node.name
  )");
  EXPECT_EQ(result.As<std::string>(), "nil Shelf");
}

// The canvas order set directly goes to the canvas, 9, and leaves the widget's sortOrder at its
// local 4. For the image, show sets the skin first, so that the image is waiting; it then gives
// the record a sprite of the wanted size and completes the bundle by hand, and the size can be
// read at once without a frame.
TEST_F(WidgetsFromLua, AScriptSortsCanvasesAndAnImageTakesTheSizeOfEachNewSkin) {
  const Any result = client.Lua(R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local node = E.Node("Sorted")
    local sorted = node:AddComponent(UI.MUI.MRenderCon)
    sorted.localSortOrder = 4
    sorted.canvasSortOrder = 9
    local own = tostring(node:GetComponent(E.Canvas).sortingOrder == 9) .. " " .. sorted.sortOrder

    -- The root canvas answers with the canvas it found, and adds none when it found none.
    local rootNode = E.Node("Root")
    local canvas = rootNode:AddComponent(E.Canvas)
    local roots = tostring(rootNode:AddComponent(UI.MUI.MCanvas):GetAddCanvas() == canvas)
    local bare = E.Node("Bare")
    roots = roots .. " " .. tostring(bare:AddComponent(UI.MUI.MCanvas):GetAddCanvas()) .. " " ..
        tostring(bare:GetComponent(E.Canvas))

    local icon = E.Node("Icon")
    icon:AddComponent(E.Image)
    local image = icon:AddComponent(UI.MUI.MImage)
    image.size = E.Vector2(10, 10)
    image.autoAjustSize = true
    local function show(url, width, height)
      image.uiSkin = url
      local record = IU.resMgr:GetResData(url)
      record:SetResObj(E.Sprite(E.Texture2D(width, height)), false)
      record.bundle:CompleteLoad(false)
      return image.width .. "x" .. image.height
    end
    local sizes = show("ui/icons/wide.png", 64, 32) .. " " .. show("ui/other/tall.png", 16, 48)
    image.autoAjustSize = false
    sizes = sizes .. " " .. show("ui/third/small.png", 8, 8)
    return table.concat({own, roots, sizes}, " | ")
  )");
  // With autoAjustSize on, the image goes from 10 by 10 to the 64 by 32 and then the 16 by 48 of
  // its skins. With it off, the skin of 8 by 8 leaves the last size as it was.
  EXPECT_EQ(result.As<std::string>(), "true 4 | true nil nil | 64.0x32.0 16.0x48.0 16.0x48.0");
}

// The pointer over a button is followed while the button has state texts, from the next binding of its record on;
// and a new button takes the class's sound id as it stands when the button is made.
TEST_F(WidgetsFromLua, AButtonFollowsThePointerWhileItHasStateTextsAndStartsWithTheDefaultSound) {
  // The helper hover returns the flag as it is while the pointer is over the button and after it
  // has left. It is called after the texts are set and again after RefreshUiCfgID, which shows
  // that the binding, not the new text block, starts the following; an empty block stops it in the
  // same way. The default sound belongs to the class, so it is set back to nil for later tests.
  const Any result = client.Lua(R"(
    local E, UI, Kind = Engine, UI, UI.UiEvent.UiEvtEnum
    IU.InstMgrs()
    local function button(name)
      local node = E.Node(name)
      node:AddComponent(E.Image)
      node:AddComponent(E.Button)
      return node:AddComponent(UI.MUI.MButton)
    end
    local ok = button("Ok")
    local function hover()
      ok:DispatchEvent(Kind.MouseIn, false)
      local over = tostring(ok.isMouseIn)
      ok:DispatchEvent(Kind.MouseOut, false)
      return over .. "," .. tostring(ok.isMouseIn)
    end
    local texts = UI.StateBlock()
    texts.highlightedState = "over"
    ok.textState = texts
    local before = hover()
    ok:RefreshUiCfgID()
    local tracked = hover()
    ok.textState = UI.StateBlock()
    ok:RefreshUiCfgID()
    local untracked = hover()

    local sounds = tostring(ok.soundID)
    UI.MUI.MButton.ButtonDefaultSoundID = "click"
    sounds = sounds .. " " .. tostring(button("Later").soundID) .. " " .. tostring(ok.soundID)
    UI.MUI.MButton.ButtonDefaultSoundID = nil
    return table.concat({before, tracked, untracked, sounds}, " | ")
  )");
  // The sounds are the first button's, the later one's and the first one's again: a button already
  // made keeps its nil when the class's default changes.
  EXPECT_EQ(result.As<std::string>(), "false,false | true,false | false,false | nil click nil");
}

// A list whose parts go below the earlier ones, and which takes the size of its content.
TEST_F(WidgetsFromLua, AListLaysLaterPartsBelowAndFollowsItsContentsSize) {
  // Sibling order decides what is drawn on top, so with itemDepthIncrease off a later item has the
  // smaller index. The flag is switched while items exist, and the order is compared again to show
  // that they are rearranged.
  const Any result = client.Lua(std::string(kListFrame) + R"(
    content:AddComponent(UI.MUI.MRect)
    box("Cell", content, 40, 20):AddComponent(UI.MUI.MListItem)
    local scroll = frame:AddComponent(E.ScrollRect)
    scroll.viewport = E.RectTransform.Of(viewport)
    scroll.content = E.RectTransform.Of(content)
    local list = frame:AddComponent(UI.MUI.MList)
    list.m_autoSize = true
    list.itemDepthIncrease = false
    list.staticNum = 2
    list.itemNum = 3
    local function order(index) return list:GetItem(index, 0):GetSiblingIndex() end
    local below = tostring(order(0) > order(1) and order(1) > order(2))
    list.itemDepthIncrease = true
    list.spacingY = 5
    local above = tostring(order(0) < order(1) and order(1) < order(2))
    return table.concat({below, above, list.width .. "x" .. list.height}, " ")
  )");
  // Three cells of 40 by 20 with two to a row make two rows: the width is 2 * 40 = 80 and the
  // height 2 * 20 plus one gap of 5, or 45. The list takes that size in place of its frame's 100
  // by 100.
  EXPECT_EQ(result.As<std::string>(), "true true 80.0x45.0");
}

// The empty steps of a widget take patches; the veto functions, the viewport's rectangle and the corner rate are
// fields that scripts write; the sides' shares come back as results; a canvas container hears of a widget.
TEST_F(WidgetsFromLua, AScriptPatchesEmptyStepsWritesFieldsAndHearsResults) {
  // Values written to plain fields are picked up when next used, so the script calls
  // RefreshMaterial itself after setting the corner rate. The veto function receives
  // checkFuncParam, and the same toggle is refused with "shut" and allowed with "open".
  // Bridge.Patch returns the method it replaces, which stays callable after the patch is gone; its
  // several results are gathered in a table.
  const Any result = client.Lua(R"(
    local E, UI = Engine, UI
    IU.InstMgrs()
    local steps = {}
    for _, step in ipairs({{UI.MUI.MUIDynLoadBase, "OnSkinChange"}, {UI.MUI.MComp, "AfterSetLayerVisible"}}) do
      Bridge.Patch(step[1], step[2], function(self) steps[#steps + 1] = self.node.name .. "." .. step[2] end)
    end
    local icon = E.Node("Icon")
    icon:AddComponent(E.Image)
    local image = icon:AddComponent(UI.MUI.MImage)
    image.uiSkin = "ui/icons/a.png"  -- after the change at its creation
    image.layerVisible = false
    Bridge.Patch(UI.MUI.MUIDynLoadBase, "OnSkinChange", nil)
    Bridge.Patch(UI.MUI.MComp, "AfterSetLayerVisible", nil)

    image.conerRoundRate = 0.5
    image:RefreshMaterial()
    local rounded = tostring(image.uImage.material ~= nil)

    local node = E.Node("Tab")
    node:AddComponent(E.Image)
    node:AddComponent(E.Toggle)
    local tab = node:AddComponent(UI.MUI.MToggle)
    tab.checkFunc = function(t, param) return param == "open" end
    tab.checkFuncParam = "shut"
    local vetoed = tostring(tab:IsInteractable())
    tab.checkFuncParam = "open"
    vetoed = vetoed .. "," .. tostring(tab:IsInteractable())

    local frame = E.Node("Scroll")
    local viewport = E.Node("Viewport")
    viewport:SetParent(frame, false)
    E.RectTransform.Of(viewport).sizeDelta = E.Vector2(100, 60)
    local scroll = frame:AddComponent(E.ScrollRect)
    scroll.viewport = E.RectTransform.Of(viewport)
    scroll.content = E.RectTransform.Of(E.Node("Content", viewport))
    local view = frame:AddComponent(UI.MUI.MScrollView)
    local taken = view.viewportRect.width .. "x" .. view.viewportRect.height
    view.viewportRect = E.Rect(0, 0, 40, 30)
    taken = taken .. " " .. view.viewWidth .. "x" .. view.viewHeight

    local group = E.Node("Ring"):AddComponent(UI.MUI.MSlotsGroup)
    group.slotCount = 9
    -- Offered to subclasses, which reach it as the original of a patch.
    local share = Bridge.Patch(UI.MUI.MSlotsGroup, "CalculateAutoSlotsPerSide", function() end)
    Bridge.Patch(UI.MUI.MSlotsGroup, "CalculateAutoSlotsPerSide", nil)
    local shares = table.concat({share(group)}, ",")

    local box = E.Node("Box"):AddComponent(UI.MUI.MCanvasCon)
    local heard = E.Node("Heard"):AddComponent(UI.MUI.MCon)
    local revealed = 0
    box:AddPreload(heard)
    box.onLoadedSources = function() revealed = revealed + 1 end
    box:OnPreloaded(nil)
    box:OnPreloaded(heard)
    return table.concat({table.concat(steps, " "), rounded, vetoed, taken, shares,
                         revealed .. " " .. tostring(box:IsPreloaded())}, " | ")
  )");
  // The skin step shows twice, at the image's creation and for the new skin. Nine slots on four
  // sides give two to each with one left over, which goes to the first side: 3,2,2,2. The canvas
  // container was told of nil and of the widget it waits for, and its callback ran once for the
  // two.
  EXPECT_EQ(
      result.As<std::string>(),
      "Icon.OnSkinChange Icon.OnSkinChange Icon.AfterSetLayerVisible | true | false,true | 100.0x60.0 40.0x30.0 | "
      "3,2,2,2 | 1 true");
}

/// A root canvas of one unit a pixel under the pointer, for the widgets that need real clicks.
struct ClickedWidgetsFromLua : WidgetsFromLua {
  // The base class and the members are ready before this body runs, so the client is up when the
  // nodes are made. The camera draws the UI layer alone, so the canvas root is put on that layer,
  // and the raycaster is what lets a pointer position find the widgets under it.
  ClickedWidgetsFromLua() {
    camera->set_orthographic(true);
    camera->set_cullingMask(Engine::Layers::MaskOf(Engine::Layers::UI));
    root->set_layer(Engine::Layers::UI);
    root->AddComponent<Engine::GraphicRaycaster>();
    canvas->set_worldCamera(camera);
  }
  // This body runs before the base's destructor reads the log, so errors logged while the canvas
  // is torn down fail the test as well. The frames let the destruction take effect.
  ~ClickedWidgetsFromLua() override {
    root->Destroy();
    client.RunFrames(2);
  }

  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
  // Must stay declared after the camera, whose node it shares, because members are set up in the
  // order of their declaration.
  const Ref<Engine::EventSystem> events = camera->node().AddComponent<Engine::EventSystem>();
  const Ref<Engine::Node> root = New<Engine::Node>("Canvas");
  const Ref<Engine::Canvas> canvas = root->AddComponent<Engine::Canvas>();
};

// The script returns a function instead of a text, so that C++ can pass in the canvas root and get
// the text control back. The listener and the patch both write to the global heard, and the patch
// calls the original, without which the listener would hear nothing of the link.
TEST_F(ClickedWidgetsFromLua, AScriptHearsARichTextLinkClickedAndPatchesTheTextWidgets) {
  const auto build = client
                         .Lua(R"(
    return function(root)
      local E, UI = Engine, UI
      IU.InstMgrs()
      local function box(name, w, h)
        local node = E.Node(name)
        node.layer = 5
        node:SetParent(root, false)
        E.RectTransform.Of(node):Place(E.Vector2(0, 0), E.Vector2(0, 0), E.Vector2(w, h))
        E.RectTransform.Of(node).pivot = E.Vector2(0, 0)
        return node
      end
      local group = box("Drawers", 10, 10):AddComponent(UI.MUI.MDrawerGroup)
      local node = box("Rich", 160, 40)
      local control = node:AddComponent(UI.UControl.URichText)
      local rich = node:AddComponent(UI.MUI.MRichText)
      rich.mDrawerGroup = group
      rich.fontSize = 20
      rich.text = "<a id=9 text='sword' />"
      heard = {}
      rich:AddEventListener(UI.UiEvent.UiEvtEnum.link, function(evt)
        heard[#heard + 1] = evt.linkID .. ":" .. evt.linkText
      end)
      local original
      original = Bridge.Patch(UI.MUI.MRichText, "OnURichTextLink", function(self, data, id, name)
        heard[#heard + 1] = "patched"
        original(self, data, id, name)
      end)
      local plain = box("Plain", 10, 10):AddComponent(UI.MUI.MText)
      local drawer = UI.MUI.MDrawer
      assert(rich.uRichText == control and rich.mDrawerGroup == group and plain.uiTypeEnmu == UI.UiTypeEnmu.text
             and drawer ~= nil and rich.uiTypeEnmu == UI.UiTypeEnmu.richtext)
      -- Measured as a property, as on any text widget.
      assert(rich.preferredWidth > 0 and rich.preferredHeight > 0, "the rich text's size")
      return control
    end
  )")
                         .As<Delegate<Ref<UI::UControl::URichText>(const Ref<Engine::Node>&)>>();
  // The control is placed at the canvas's lower left corner with its pivot there, so positions
  // inside it are also positions on the screen.
  const Ref<UI::UControl::URichText> control = build(root);
  // Gives the text its layout and the event system its canvas before the link's box is asked for.
  client.RunFrames(2);
  const Ref<List<Rect>> boxes = control->GetLinkBoxes(0);
  // The link fits on one line and so has one box; the check also guards the index used below.
  ASSERT_EQ(boxes->Count(), 1);
  // Tapped at its centre without conversion, as the canvas has one unit to a pixel.
  TestInput::Tap((*boxes)[0].center());
  client.RunFrames(2);
  // The second tap, at the same place, reaches the widget's own step again.
  client.Lua(R"(Bridge.Patch(UI.MUI.MRichText, "OnURichTextLink", nil))");
  TestInput::Tap((*boxes)[0].center());
  client.RunFrames(2);
  // The first tap gives "patched" followed by the listener's "9:sword", the second the listener's
  // entry alone.
  EXPECT_EQ(client.Lua("return table.concat(heard, ' ')").text(), "patched 9:sword 9:sword");
}

}  // namespace
