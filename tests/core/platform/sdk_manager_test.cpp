/*
 * Drives the SDK manager through memory figures, replies, the back key and the per-frame hook. The
 * manager is a shared instance on a scene node, so requests go in directly or by the node's name,
 * and most effects show only after the test has run some frames. A fake backend supplies the
 * memory answers, and the IsLocal setting decides whether the backend is asked at all.
 */
#include "core/platform/sdk_manager.h"

#include <gtest/gtest.h>

#include "core/config/global_config.h"
#include "core/platform/sdk_backend.h"
#include "engine/platform/device.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "support/core_services.h"
#include "support/test_input.h"

namespace {

// Throws on each method call, so a call that passes without an exception shows that the backend
// was not reached.
struct FakeSdk final : SdkBackend {
  int CallMethod(const std::string&, const std::string&) override { throw Error("no such method"); }
  std::string CallString(const std::string&, const std::string&) override { return answer; }
  std::vector<std::string> TakeReplies() override { return {}; }
  std::string answer;
};

class Sdk : public testing::Test {
 protected:
  CoreServices core;
  // This reference keeps the manager's object alive after its node is destroyed, so a replacement
  // cannot turn up at the same address.
  Ref<SdkManager> sdk = &SdkManager::Instance();
  // The setting outlives the fixture and would otherwise carry over into the next test.
  ~Sdk() override { GlobalConfig::SetValue("IsLocal", ""); }
};

TEST_F(Sdk, MemoryFiguresHaveTheirOwnScales) {
  EXPECT_EQ(SystemSetting::SystemMemory(), Engine::Device::totalMemory());
  EXPECT_GT(SystemSetting::AvailableMemory(), 0);

  const auto fake = New<FakeSdk>();
  sdk->SetBackend(fake);
  const auto figures = [&](const char* answer) {
    fake->answer = answer;
    // Available memory is the answer divided by 1024 and cut toward zero, so -1500 gives -1 and
    // 1023 gives 0; the total is the answer as it stands. An answer that is no number gives 2000
    // and 2000 * 1024 = 2048000.
    return std::vector{sdk->GetAvailableMemory(), sdk->GetTotalMemory()};
  };
  GlobalConfig::SetValue("IsLocal", "true");
  EXPECT_EQ(figures("-1500"), (std::vector<int64_t>{-1, -1500}));
  EXPECT_EQ(sdk->availableMemory(), -1500);
  EXPECT_EQ(figures("lots"), (std::vector<int64_t>{2000, 2048000}));
  EXPECT_EQ(figures("1023"), (std::vector<int64_t>{0, 1023}));
  EXPECT_EQ(core.log.Count("内存失败"), 2);
  EXPECT_THROW(sdk->LuaCallSDkFunc("Login", ""), Error);

  // Local mode needs "1"; with "true" above, the backend was still asked.
  GlobalConfig::SetValue("IsLocal", "1");
  EXPECT_EQ(figures("4096"), (std::vector<int64_t>{2048000, 2048000}));
  EXPECT_EQ(sdk->availableMemory(), 1023) << "local mode leaves the last figure";
  EXPECT_EQ(sdk->LuaCallStringBySdk("GetMac", ""), "");
  EXPECT_NO_THROW(sdk->LuaCallSDkFunc("Login", ""));
}

TEST_F(Sdk, RepliesComeOnALaterFrameUntilTheSessionEnds) {
  std::string heard;
  sdk->SdkCallVantorBack("lost");
  sdk->OnSdkMessage([&](const std::string& reply) { heard += reply; });
  sdk->OnAppDestroy([&] { heard += "bye"; });
  sdk->LuaCallSDkFunc("Login", R"({"requestId":"L"})");
  // A request that is not JSON gets no reply, so only the one for "L" arrives.
  sdk->LuaCallSDkFunc("Report", "not json");
  EXPECT_EQ(heard, "");
  core.RunFrames(2);
  EXPECT_EQ(std::exchange(heard, ""), R"({"msg":{},"requestId":"L"})");

  Engine::Node::Find("DontDestroyOnLoadScript")->CallMethod("SdkCallVantorBack", "by name,");
  sdk->Destroy();
  sdk->Destroy();
  sdk->SdkCallVantorBack("lost");
  EXPECT_EQ(heard, "by name,bye");
}

TEST_F(Sdk, EachPressOfTheBackKeyCallsBackOnce) {
  int calls = 0;
  sdk->OnAppQuit([&] { ++calls; });
  // At scale 0 game time stands still, so the callback must not wait on it. The key is held for 3
  // frames to show that holding does not repeat the call.
  for (const float timeScale : {0.f, 8.f}) {
    Engine::Time::set_timeScale(timeScale);
    TestInput::KeyDown(Engine::KeyCode::Escape);
    core.RunFrames(3);
    TestInput::KeyUp(Engine::KeyCode::Escape);
    core.RunFrames();
    EXPECT_EQ(std::exchange(calls, 0), 1);
  }
}

TEST_F(Sdk, TheLastHookRunsEachFrameAndALostHostIsReplaced) {
  int calls = 0;
  // A later registration replaces this hook, which would fail the test if it ever ran.
  sdk->ResgisterUpdate([](auto&) { ADD_FAILURE(); });
  sdk->ResgisterUpdate([&](auto&) { ++calls; });
  core.RunFrames(3);
  sdk->RemoveUpdate();
  core.RunFrames();
  EXPECT_EQ(calls, 3);

  sdk->node().DestroyNow();
  SdkManager& replaced = SdkManager::Instance();
  EXPECT_NE(&replaced, sdk.get());
  EXPECT_EQ(Engine::Node::Find("DontDestroyOnLoadScript").get(), &replaced.node()) << "on a new host, found by name";
  replaced.ResgisterUpdate([&](auto&) { ++calls; });
  core.RunFrames(2);
  EXPECT_EQ(calls, 5) << "the new one runs its hook each frame";
}

}  // namespace
