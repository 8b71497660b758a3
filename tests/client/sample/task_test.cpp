/*
 * Runs the sample's Lua task library in a test client and checks, frame by frame, the order in
 * which two sleeping tasks wake.
 */
#include <gmock/gmock.h>

#include "support/temp_folder.h"
#include "support/test_client.h"

namespace {

/// The client with the sample's task library loaded as the game loads it.
struct TaskLibrary : TestClient {
  // Kept in a global, since the test's later chunks reach the library by that name.
  TaskLibrary() {
    AddScript("LuaE/task.lua", ReadWholeFile("sample/source/LuaE/task.lua"));
    Lua("task = require '~task'");
  }
};

TEST(SampleTask, ASleepOfNoTimeWaitsAFrameAndSleepersWakeInTurn) {
  TaskLibrary client;
  client.Lua(R"(
    woken = {}
    local function sleeper(name, seconds)
      return function()
        for i = 1, 3 do
          task.sleep(seconds)
          table.insert(woken, name .. i)
        end
      end
    end
    task.start(sleeper("a", 0))
    task.start(sleeper("b", 0))
  )");
  const auto woken = [&] { return client.Lua("return table.concat(woken, ' ')").ToString(); };
  // If a sleep of 0 returned at once, each loop would run through unbroken and give "a1 a2 a3 b1
  // b2 b3".
  client.RunFrames(1);
  EXPECT_EQ(woken(), "a1 b1");
  client.RunFrames(2);
  EXPECT_EQ(woken(), "a1 b1 a2 b2 a3 b3");
}

}  // namespace
