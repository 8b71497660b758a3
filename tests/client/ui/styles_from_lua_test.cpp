/*
 * Applies styles from a packed UI configuration to widgets and reads the results back through the
 * widgets' own properties. The fixture packs the JSON into a bundle, has the client load and parse
 * it, and defines Lua helpers for building node trees. A test then builds its controls and parts,
 * adds the widget on top and assigns a style id last, because the assignment is what spreads the
 * style over the parts that the widget has found. Numbers come back as Lua prints them, so floats
 * show as "60.0" and whole-number fields as "60".
 */
#include <gtest/gtest.h>

#include "support/test_bundles.h"
#include "support/test_client.h"

namespace {

/// One style of each section, in the first UI bundle as a game ships it.
constexpr const char* kUiCfg = R"({"uiCfgs": {"uiTypeOptions": {
  "fontCfgs": {"fontCfg": [
    {"cfgID": "title", "width": "200", "height": "40", "anchorMinX": "0.5", "anchorMinY": "1", "anchorMaxX": "0.5",
     "anchorMaxY": "1", "pivotX": "0", "pivotY": "1", "anchoredPositionX": "12", "anchoredPositionY": "-8",
     "fontSize": "28", "rgbStr": "#FFCC00", "uiEffectID": "glow"}]},
  "uiEffectCfgs": {"uiEffectCfg": [
    {"cfgID": "glow", "compType": "MOutline", "effectRGBStr": "#102030", "effectDisX": "1.5", "effectDisY": "-2",
     "useGraphicAlphaStr": "0"},
    {"cfgID": "drop", "compType": "MShadow", "effectRGBStr": "#000000", "effectDisX": "3", "effectDisY": "-3",
     "effectAlpha": "0.5"}]},
  "buttonCfgs": {"buttonCfg": [
    {"cfgID": "ok", "transitionNum": "1", "width": "120", "height": "48", "scaleOnDown": "0.5",
     "colorState": {"normal": "#FF0000", "highlighted": "#00FF00", "pressed": "#0000FF", "disabled": "#FFFF00",
                    "colorMultiplier": "2"},
     "textCfg": {"fontSize": "22", "offsetMinX": "4", "offsetMaxX": "-4", "alignmentNum": "4",
                 "supportRichTextStr": "0"}}]},
  "toggleCfgs": {"toggleCfg": [
    {"cfgID": "tab", "transitionNum": "2", "uiStr": "ui/common/tab.png", "backgroundCfg": {"width": "30", "height": "30"},
     "checkMarkCfg": {"width": "24", "imageTypeNum": "1"}}]},
  "inputFieldCfgs": {"inputFieldCfg": {"cfgID": "name", "transitionNum": "0", "width": "160",
    "placeholderCfg": {"fontSize": "18", "fontStyleStr": "2", "graphicAlpha": "0.5", "text": "..."}}},
  "scrollviewCfgs": {"scrollviewCfg": {"cfgID": "bag", "transitionNum": "0", "width": "150",
    "verticalScrollbarSpacing": "6", "verticalScrollbarVisibilityNum": "1",
    "viewportCfg": {"imageTypeNum": "1", "contentCfg": {"width": "300"}},
    "hScrollbarCfg": {"height": "12", "anchoredPositionY": "4"}, "vScrollbarCfg": {"width": "10", "pivotX": "1"}}},
  "scrollbarCfgs": {"scrollbarCfg": {"cfgID": "thin", "transitionNum": "0",
    "slidingAreaCfg": {"width": "8", "handleCfg": {"imageTypeNum": "1", "height": "20"}}}},
  "listCfgs": {"listCfg": {"cfgID": "rows", "horizontalScrollbarSpacing": "3",
    "viewportCfg": {"imageTypeNum": "1", "width": "90"}}},
  "panelCfgs": {"panelCfg": {"cfgID": "wide", "dragHeight": "60", "autoBringTopStr": "1"}}}}})";

/// The client with that configuration read as the game reads it, through the managers that start-up made, and a few
/// helpers for building widgets as templates would.
struct StylesFromLua : testing::Test {
  // The order matters: the bundle must lie in the data folder before LoadABToUI asks for it, and
  // must be loaded before ParseUiCfg reads the styles in it. Box and Rect are Lua globals, so the
  // later scripts of a test can call them, whereas E is local to this chunk and has to be declared
  // again there. Box sets parent, layer and rectangle first and then adds the classes in the order
  // given, so an engine control should be listed before the widget that works on it.
  StylesFromLua() {
    const Engine::PackedBundle bundle = PackBundle("ui/firstbundle/firstbundle1", {{"uiCfg.json", kUiCfg}});
    // The file is named after the bundle, the same name that the script passes to LoadABToUI.
    client.data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    client.Lua(R"(
      GameEntry.Base.GameEntryUtils.LoadABToUI("ui/firstbundle/firstbundle1")
      IU.cfgMgr:ParseUiCfg()
      local E = Engine
      function Box(name, parent, width, height, ...)
        local node = E.Node(name)
        node.layer = 5
        if parent then node:SetParent(parent, false) end
        E.RectTransform.Of(node):Place(E.Vector2.zero, E.Vector2.zero, E.Vector2(width, height))
        for _, class in ipairs({...}) do node:AddComponent(class) end
        return node
      end
      function Rect(node) return E.RectTransform.Of(node) end
    )");
  }
  // Catches errors that a style logs without spoiling the values compared. The client is a member
  // and still alive here.
  ~StylesFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }

  // The script must return a string, so the tests join their values with table.concat or "..", and
  // pass booleans and possible nils through tostring first.
  std::string Run(std::string_view script) { return client.Lua(script).As<std::string>(); }

  TestClient client;
};

// The style "wide" names just a drag height of 60 and the bring-to-top flag. The panel passes the
// height on to its drag component, whose available height is the same 60. The values before the
// assignment, 0 and false, show that the later ones come from the style. If there were no drag
// component, the last value would read "nil" in the result instead of stopping the script.
TEST_F(StylesFromLua, APanelStyleGivesANewPanelItsDragStripAndItsFlag) {
  EXPECT_EQ(Run(R"(
    local panel = Box("Window", nil, 200, 100):AddComponent(UI.MUI.MPanel)
    local before = panel.dragHeight .. " " .. tostring(panel.autoBringTop)
    panel.uiCfgID = "wide"
    local drag = panel.paenlDragComp
    return before .. " | " .. panel.dragHeight .. " " .. tostring(panel.autoBringTop) .. " " ..
           tostring(panel.canDrag) .. " " .. tostring(drag and drag.dragAvailableMaxHeight)
  )"),
            "0 false | 60 true true 60");
}

// Two ways lead to an effect: the text gets it through its style, as "title" names "glow", and the
// image by setting uiEffectID to "drop" itself. The effect's compType picks the component that is
// added, MOutline for the first and MShadow for the second. Both anchors of the title lie at the
// same point, so its 200 by 40 is its own size and does not depend on the frame of 400 by 300.
TEST_F(StylesFromLua, ATextStyleSetsTheRectangleTheTextAndTheEffectItNames) {
  // A colour reads back with its alpha as the last two digits: "#FFCC00" becomes 0xFFCC00FF. The
  // shadow is black with an alpha of 0.5, so 0.5 * 255 = 127.5 rounds to 128, or 80 in
  // hexadecimal, which is what remains once the zeros are dropped. A flag text of "0" reads back
  // as nil.
  EXPECT_EQ(Run(R"(
    local E, UI = Engine, UI
    local frame = Box("Frame", nil, 400, 300)
    local text = Box("Title", frame, 10, 10, E.Label):AddComponent(UI.MUI.MText)
    text.fontType = "title"
    local outline = text.uiEffectComp
    assert(outline == text.node:GetComponent(UI.UControl.MOutline))
    local image = Box("Icon", frame, 10, 10, E.Image):AddComponent(UI.MUI.MImage)
    image.uiEffectID = "drop"
    local shadow = image.uiEffectComp
    assert(shadow == image.node:GetComponent(UI.UControl.MShadow))
    return table.concat({text.width, text.height, text.anchorMinX, text.anchorMinY, text.anchorMaxX, text.anchorMaxY,
                         text.pivotX, text.pivotY, text.anchoredPositionX, text.anchoredPositionY}, " ") .. " | " ..
           text.fontSize .. " " .. text.rgbStr .. " | " ..
           table.concat({outline.effectRGBStr, outline.effectDisX, outline.effectDisY,
                         tostring(outline.useGraphicAlphaStr)}, " ") .. " | " ..
           table.concat({shadow.effectRGBStr, shadow.effectDisX, shadow.effectDisY, shadow.effectAlpha}, " ")
  )"),
            // The outline keeps its own alpha, which the style leaves alone; colour texts drop leading zeros.
            "200.0 40.0 0.5 1.0 0.5 1.0 0.0 1.0 12.0 -8.0 | 28 0xFFCC00FF | 0x10203080 1.5 -2.0 nil | "
            "0x80 3.0 -3.0 0.5");
}

// A style with parts reaches them through the control: the toggle's targetGraphic and checkGraphic
// tell which images are its background and check mark, and the input field's placeholder tells
// which text is the hint. These references are set before the widget is added, and the style id
// comes after both. The button's text style lands on the label below the button's node.
TEST_F(StylesFromLua, SelectableStylesSetTheControlAndEachOfItsParts) {
  // The button's colours appear twice, as colour values and as the texts that the state block
  // keeps, such as 1.0,0.0,0.0 and "#FF0000" for the normal state. The label's supportRichTextStr
  // of "0" turns its flag off, and the toggle's uiStr becomes its skin.
  EXPECT_EQ(
      Run(R"(
    local E, UI = Engine, UI
    local buttonNode = Box("Ok", nil, 60, 30, E.Image, UI.UControl.UButton)
    local label = Box("Label", buttonNode, 60, 30, E.Label, UI.MUI.MText):GetComponent(UI.MUI.MText)
    local button = buttonNode:AddComponent(UI.MUI.MButton)
    button.uiCfgID = "ok"
    local colors = button.colors
    local states = button.textState

    local toggleNode = Box("Tab", nil, 40, 40)
    local background = Box("Background", toggleNode, 40, 40, E.Image, UI.MUI.MImage)
    local check = Box("Check", background, 20, 20, E.Image, UI.MUI.MImage)
    local control = toggleNode:AddComponent(UI.UControl.UToggle)
    control.targetGraphic = background:GetComponent(E.Image)
    control.checkGraphic = check:GetComponent(E.Image)
    local toggle = toggleNode:AddComponent(UI.MUI.MToggle)
    toggle.uiCfgID = "tab"

    local fieldNode = Box("Name", nil, 100, 30, E.Image)
    local input = fieldNode:AddComponent(E.InputField)
    input.textComponent = Box("Text", fieldNode, 100, 30, E.Label, UI.MUI.MText):GetComponent(E.Label)
    input.placeholder = Box("Hint", fieldNode, 100, 30, E.Label, UI.MUI.MText):GetComponent(E.Label)
    local field = fieldNode:AddComponent(UI.MUI.MInputField)
    field.uiCfgID = "name"
    local hint = field.mPlaceholder
    local function rgb(color) return color.r .. "," .. color.g .. "," .. color.b end

    return table.concat({button.transitionNum, button.width, button.height, button.scaleOnDown,
                         rgb(colors.normalColor), rgb(colors.highlightedColor), rgb(colors.pressedColor),
                         rgb(colors.disabledColor), colors.colorMultiplier, states.normalState,
                         states.disabledState}, " ") .. " | " ..
           table.concat({label.fontSize, label.offsetMinX, label.offsetMaxX, label.alignmentNum,
                         tostring(label.supportRichText)}, " ") .. " | " ..
           table.concat({toggle.transitionNum, toggle.uiSkin, toggle.mBackground.width, toggle.mBackground.height, toggle.mCheckMark.width,
                         toggle.mCheckMark.imageTypeNum}, " ") .. " | " ..
           table.concat({field.width, hint.fontSize, hint.fontStyleStr, hint.graphicAlpha, hint.text}, " ")
  )"),
      "1 120.0 48.0 0.5 1.0,0.0,0.0 0.0,1.0,0.0 0.0,0.0,1.0 1.0,1.0,0.0 2.0 #FF0000 #FFFF00 | 22 4.0 -4.0 4 false | "
      "2 ui/common/tab.png 30.0 30.0 24.0 1 | 160.0 18 2 0.5 ...");
}

// A scroll view's style is nested as its nodes are: the content's width of 300 sits inside the
// viewport's part. The two scrollbars are not children of the view, so the view knows them just
// through its scroll control, where they are hung before the style is assigned. The same holds for
// the lone bar: its handle is set first, and the handle's parent serves as the sliding area.
TEST_F(StylesFromLua, ScrollingStylesSetTheViewItsPartsTheBarAndTheList) {
  // The helper scrolled connects viewport and content to the control before it adds the widget
  // class. Further down, the local variable bar hides the helper of that name, so the helper can't
  // be called after it. The list has no scrollbar, yet keeps the spacing of 3 that its style
  // gives.
  EXPECT_EQ(Run(R"(
    local E, UI = Engine, UI
    local function scrolled(name, class)
      local frame = Box(name, nil, 120, 100, E.Image)
      local viewport = Box("Viewport", frame, 100, 100, E.Image, E.Mask, UI.MUI.MImage)
      local content = Box("Content", viewport, 100, 0, UI.MUI.MRect)
      Box("Cell", content, 100, 20, UI.MUI.MListItem)
      local control = frame:AddComponent(E.ScrollRect)
      control.viewport = Rect(viewport)
      control.content = Rect(content)
      return frame:AddComponent(class)
    end
    local view = scrolled("Bag", UI.MUI.MScrollView)
    local function bar(name)
      local node = Box(name, nil, 20, 20, E.Image)
      local control = node:AddComponent(E.Scrollbar)
      node:AddComponent(UI.MUI.MScrollbar)
      return control
    end
    view.uScrollRect.horizontalScrollbar = bar("Across")
    view.uScrollRect.verticalScrollbar = bar("Down")
    view.uiCfgID = "bag"
    local list = scrolled("Rows", UI.MUI.MList)
    list.uiCfgID = "rows"

    local barNode = Box("Bar", nil, 20, 100, E.Image)
    local bar = barNode:AddComponent(E.Scrollbar)
    local area = Box("Area", barNode, 20, 100, UI.MUI.MRect)
    bar.handle = Rect(Box("Handle", area, 20, 10, E.Image, UI.MUI.MImage))
    local scrollbar = barNode:AddComponent(UI.MUI.MScrollbar)
    scrollbar.uiCfgID = "thin"

    return table.concat({view.width, view.verticalScrollbarSpacing, view.verticalScrollbarVisibilityNum,
                         view.mViewport.imageTypeNum, view.mContent.width, view.mHorizontalScrollbar.height,
                         view.mHorizontalScrollbar.anchoredPositionY, view.mVerticalScrollbar.width,
                         view.mVerticalScrollbar.pivotX}, " ") .. " | " ..
           table.concat({list.horizontalScrollbarSpacing, list.mViewport.imageTypeNum, list.mViewport.width}, " ") ..
           " | " .. table.concat({scrollbar.mSlidingArea.width, scrollbar.mHandleImage.imageTypeNum,
                                   scrollbar.mHandleImage.height}, " ")
  )"),
            "150.0 6.0 1 1 300.0 12.0 4.0 10.0 1.0 | 3.0 1 90.0 | 8.0 1 20.0");
}

}  // namespace
