/*
 * Reads device, graphics and profiler facts from Lua, turns the screen, and checks which addresses
 * reach the launcher that opens them.
 */
#include <gmock/gmock.h>

#include "engine/platform/application.h"
#include "support/test_client.h"

namespace {

TEST(PlatformFromLua, ReadsDeviceFactsTurnsTheScreenAndOpensOnlyWebAddresses) {
  TestClient client(Engine::Options::Display::Offscreen);
  std::vector<std::vector<std::string>> launched;
  // Stands in for starting a real process: it records the arguments and returns true, so OpenURL
  // reports success to the script.
  Engine::Application::SetUrlLauncher([&](const std::vector<std::string>& arguments) {
    launched.push_back(arguments);
    return true;
  });
  client.Lua(R"(
    local E = Engine
    local id = E.Device.uniqueIdentifier
    assert(#id == 40 and id == E.Device.uniqueIdentifier)
    assert(E.Device.deviceType == E.DeviceType.Desktop and E.Device.systemMemorySize > 0)
    assert(type(E.Device.name) == "string" and type(E.Device.processorType) == "string")
    assert(E.Device.supportsGyroscope == false)
    assert(#E.GraphicsDevice.name > 0 and E.GraphicsDevice.maxTextureSize >= 2048)
    assert(E.GraphicsDevice.pixelFillrate == -1 and E.GraphicsDevice.npotSupport == E.NpotSupport.Full)
    assert(E.Profiler.totalReservedMemory >= E.Profiler.totalAllocatedMemory and E.Profiler.totalAllocatedMemory > 0)

    local wide = E.Screen.width
    assert(E.Screen.orientation == E.ScreenOrientation.LandscapeLeft)
    E.Screen.orientation = E.ScreenOrientation.Portrait
    assert(E.Screen.orientation == E.ScreenOrientation.Portrait and E.Screen.height == wide)
    E.Screen.fullScreen = true
    assert(E.Screen.fullScreen)

    assert(E.Application.OpenURL("https://example.com/help?page=1"))
    assert(not E.Application.OpenURL("file:///etc/passwd"))
  )");
  // The launcher is held statically and refers to the local list, so it is taken out before that
  // list goes out of scope.
  Engine::Application::SetUrlLauncher(nullptr);
  // Only the https address got this far. The file address was turned down before the launcher was
  // called and left one log message instead.
  EXPECT_THAT(launched, testing::ElementsAre(testing::ElementsAre("xdg-open", "https://example.com/help?page=1")));
  EXPECT_EQ(client.log.Count("was not opened"), 1);
}

}  // namespace
