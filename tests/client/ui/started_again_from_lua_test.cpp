#include <fmt/core.h>
#include <gtest/gtest.h>

#include <optional>

#include "support/test_client.h"
#include "ui/framework/core/ui_log.h"

namespace {

/// Arms, from Lua, a timer of each list that counts the global `fired` up, the first in `delay` seconds and the other
/// in `frames` late passes, and starts both lists as the scripts do.
constexpr const char* kArm = R"(
  fired = 0
  local timers = IU.gUpdateMgr
  timers:StartUpdate()
  timers:DoOnce({}, function() fired = fired + 1 end, nil, 0, false)
  timers:DoLateFrameOnce({}, function() fired = fired + 10 end, nil, 0, false)
)";

std::string Arm(float delay, int frames) { return fmt::format(fmt::runtime(kArm), delay, frames); }

int Fired(TestClient& client) { return client.Lua("return fired").As<int>(); }

/// The UI's managers are made once a process, while the engine, its game time and Lua start again with each client.
/// A client that quits leaves them as a new client finds them: the UI's log lines wait for the scripts' UIMgr.Init,
/// no material or shader of the engine that quit is handed out, a timer armed before the first frame counts from the
/// new client's time, and nothing that the earlier client left fires.
TEST(UiStartedAgain, AClientStartedAgainInTheProcessFindsTheUiAsTheFirstDid) {
  std::optional<TestClient> client(std::in_place);
  client->RunSeconds(3.f);
  client->Lua(R"(
    GIU.uiMgr:Init()
    local mats = IU.matCtrl
    assert(mats:AddMaterial(mats.CustomMatFlag, 1, mats:GetShaderByName(mats.ShaderName_Mask)) ~= nil)
    IU.gUpdateMgr:DoOnce(5, function() print("left over") end, nil, 0, false)
  )");
  client->Lua(Arm(0.5f, 3));
  client->RunSeconds(0.6f);
  EXPECT_EQ(Fired(*client), 11);
  client.reset();

  client.emplace();
  UI::UILog::UILog::Log("a line before the scripts");
  EXPECT_EQ(client->log.Count("a line before the scripts"), 0);
  EXPECT_TRUE(client
                  ->Lua(R"(
    local mats = IU.matCtrl
    return mats:GetMaterial(mats.CustomMatFlag, 1) == nil and mats.matNum == 0
  )")
                  .flag());

  client->Lua(Arm(0.25f, 3));
  client->RunFrames(2);
  EXPECT_EQ(Fired(*client), 0) << "too soon for either";
  client->RunFrames(2);
  EXPECT_EQ(Fired(*client), 10) << "three late passes";
  client->RunSeconds(0.25f);
  EXPECT_EQ(Fired(*client), 11);
  client->RunSeconds(9.f);
  EXPECT_EQ(client->log.Count("left over"), 0);
  EXPECT_EQ(client->log.Errors(), "");
}

}  // namespace
