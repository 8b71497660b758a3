#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

TEST(ScriptProfiler, ScriptsTimeTheirFramesIntoTheProfilerFile) {
  TestClient client(Engine::Options::Display::None);
  client.Lua(R"(
    local P = ProfilerManager.Instance
    LogicalMessageNotify.Instance:AddNotify(ELogicalMessageType.Profiler_Stop, function()
      P:AddData("Tick", "Logic/Tick.lua", 2, 30, 0.5)
    end)
    outside = P.IsRun
    P:Init()
  )");
  client.RunFrames(3);
  EXPECT_FALSE(client.Lua("return outside").As<bool>());
  const std::string file = client.data.Read("ProfilerData/profiler.txt");
  const std::string block = std::string(65, '-') +
                            "\nName = Tick    Count = 2    UseTime = 0.5    SourcePath = Logic/Tick.lua    Line = 30\n";
  EXPECT_EQ(file, block + block + block) << "one block per frame";
}

}  // namespace
