/*
 * Checks two things that scripts set going when the game's UI starts: the passing of the UI's log
 * lines to the program's log, and full-screen containers that follow the game screen's margins.
 * The second test reads the left offset of two containers after each change, to tell the one that
 * listens from the one that does not.
 */
#include <gtest/gtest.h>

#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "support/test_client.h"
#include "ui/framework/core/ui_log.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/container/m_fs_con.h"

namespace {

TEST(GameUiStart, TheUisLogLinesReachTheProgramsLogOnceAScriptCallsUIMgrInit) {
  TestClient client;
  UI::UILog::UILog::Log("a line before the scripts");
  client.Lua("GIU.uiMgr:Init()");
  UI::UILog::UILog::Log("a line after UIMgr.Init");
  EXPECT_EQ(client.log.Count("a line before the scripts"), 0) << "the client leaves UIMgr.Init to the scripts";
  EXPECT_EQ(client.log.Count("a line after UIMgr.Init"), 1);
}

TEST(GameUiStart, EachFullScreenContainerFollowsTheMarginsOfTheGameScreenWhileItIsRegistered) {
  TestClient client;
  client.Lua("GIU.screenMgr:Init()");
  const auto container = [](const char* name) {
    // The containers hang under the screen's main UI container, so Init comes first. They are
    // stretched so that their left offset starts at 0.
    const Ref<Engine::Node> node = New<Engine::Node>(name, GIU::screenMgr->mainUICon()->node());
    Engine::RectTransform::Of(*node).Stretch();
    return node->AddComponent<UI::MUI::MFSCon>();
  };
  const Ref<UI::MUI::MFSCon> listening = container("Listening");
  client.Lua("UI.MUI.MFSCon.AutoStartListen = false");
  const Ref<UI::MUI::MFSCon> quiet = container("Quiet");
  // The switch belongs to the type and not to one container, so it is turned back on for those
  // made later.
  client.Lua("UI.MUI.MFSCon.AutoStartListen = true");
  client.RunFrames();
  const auto margins = [&](int left, int right) {
    client.Lua(fmt::format(
        "GIU.screenMgr.uiMargrinLTRB = Engine.Vector4({}, 0, {}, 20) GIU.screenMgr:RefreshFsUiSize()", left, right));
  };
  const auto lefts = [&] { return std::vector<float>{listening->offsetMin().x, quiet->offsetMin().x}; };

  margins(40, 40);
  // A margin of 40 gives -40: the container reaches out past its parent's edge by the width of the
  // margin.
  EXPECT_EQ(lefts(), (std::vector<float>{-40, 0})) << "a container made while AutoStartListen is off waits";
  // StartListen must take up the present margins at once, as no RefreshFsUiSize follows before the
  // next check.
  client.Lua("return function(quiet) quiet:StartListen() end").As<Delegate<void(const Ref<UI::MUI::MFSCon>&)>>()(quiet);
  EXPECT_EQ(lefts(), (std::vector<float>{-40, -40}));
  listening->Release();
  // The margins have to change after Release, or a container that still followed them would read
  // -40 as well.
  margins(60, 60);
  EXPECT_EQ(lefts(), (std::vector<float>{-40, -60})) << "a released container follows no more";
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
