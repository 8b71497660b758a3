#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

// The client's own libraries, with the options they are built with: a patch of a base method reaches the calls that
// the widgets make themselves, and a patch that calls its original leaves the widget as it would be without one.
TEST(Patches, ReachWidgetsOfEveryClassAndRunTheirOriginals) {
  TestClient client;
  const Any result = client.Lua(R"(
    local released, refreshed = {}, 0
    local release, refresh
    release = Bridge.Patch(UI.MUI.MComp, "Release", function(self)
      released[#released + 1] = self.node.name
      return release(self)
    end)
    refresh = Bridge.Patch(UI.MUI.MUIBase, "RefreshCanvasGroupPro", function(self, ...)
      refreshed = refreshed + 1
      return refresh(self, ...)
    end)
    local panel = Engine.Node("Panel"):AddComponent(UI.MUI.MUIBase)
    local node = Engine.Node("Item")
    node:SetParent(panel.node, false)
    local item = node:AddComponent(UI.MUI.MUIBase)
    item.alpha = 0.5
    local alpha = item.canvasGroup.alpha
    panel:Dispose()
    return table.concat(released, " ") .. " | " .. refreshed .. " " .. alpha .. " " .. tostring(item.isReleased)
  )");
  // Each widget refreshes once as it wakes and once more for the item's change of alpha.
  EXPECT_EQ(result.As<std::string>(), "Panel Item | 3 0.5 true");
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
