/*
 * Checks what a game is told about the machine, the graphics context and the screen. Expected
 * values are read from the system itself where it offers them, such as the host name and the
 * processor's description. Tests that depend on a display start an engine with or without one, so
 * that both answers are covered.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>

#include "base/digest.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/graphics_device.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;
using testing::MatchesRegex;

TEST(Device, TellsTheMachineWithoutShowingItsIdentity) {
  char host[256] = {};
  // A name that is cut short may come without a terminator; the last byte, left out of the size,
  // stays zero.
  gethostname(host, sizeof(host) - 1);
  EXPECT_EQ(Device::name(), host);
  EXPECT_EQ(Device::deviceType(), DeviceType::Desktop);
  EXPECT_EQ(Device::systemMemorySize(), Device::totalMemory() >> 20);
  EXPECT_GT(Device::systemMemorySize(), 0);

  const std::string& id = Device::uniqueIdentifier();
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{40}"));
  EXPECT_EQ(&Device::uniqueIdentifier(), &id);
  std::string machine;
  std::getline(std::ifstream("/etc/machine-id"), machine);
  // Where the file is missing the line stays empty, and the check below would fail, since every
  // string contains the empty one.
  if (!machine.empty()) {
    // Neither the identity itself nor its plain digest, which any other program could work out too.
    EXPECT_THAT(id, testing::Not(testing::HasSubstr(machine)));
    EXPECT_NE(id, Digest().Add(machine).Finish());
  }
  std::ifstream info("/proc/cpuinfo");
  // Some processors are listed without a model name, and then the engine's answer must be empty
  // too.
  const bool named = std::string(std::istreambuf_iterator<char>(info), {}).find("model name") != std::string::npos;
  EXPECT_EQ(Device::processorType().empty(), !named);
  EXPECT_FALSE(Device::supportsGyroscope() || Device::supportsVibration());
}

TEST(Device, GraphicsFactsComeFromTheContext) {
  {
    // Without a display there is no context to ask. The block ends this engine before the next one
    // starts.
    TestEngine blind;
    EXPECT_TRUE(GraphicsDevice::name().empty() && GraphicsDevice::maxTextureSize() == 0);
    EXPECT_FALSE(GraphicsDevice::supportsRenderTextures());
    EXPECT_EQ(GraphicsDevice::pixelFillrate(), -1);
  }
  TestEngine drawing(Options::Display::Offscreen);
  EXPECT_FALSE(GraphicsDevice::name().empty());
  EXPECT_THAT(GraphicsDevice::version(), testing::StartsWith("OpenGL ES 3"));
  EXPECT_GE(GraphicsDevice::shaderLevel(), 30);
  EXPECT_GE(GraphicsDevice::maxTextureSize(), 2048);
  EXPECT_GE(GraphicsDevice::supportedRenderTargetCount(), 4);
  EXPECT_EQ(GraphicsDevice::npotSupport(), NpotSupport::Full);
  EXPECT_TRUE(GraphicsDevice::supportsRenderTextures() && GraphicsDevice::supportsInstancing() &&
              GraphicsDevice::supportsStencil() == 1);
}

TEST(Screen, OrientationFollowsTheShapeUntilLockedAndALockTurnsThePicture) {
  for (const auto display : {Options::Display::None, Options::Display::Offscreen}) {
    TestEngine engine(display, 300, 200);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::set_orientation(ScreenOrientation::LandscapeRight);
    EXPECT_TRUE(Screen::orientation() == ScreenOrientation::LandscapeRight && Screen::width() == 300);

    Screen::set_orientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Turning the 300 by 200 picture to portrait swaps its sides.
    EXPECT_TRUE(Screen::width() == 200 && Screen::height() == 300) << Screen::width() << 'x' << Screen::height();
    Screen::set_orientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::height(), 300);
    Screen::set_orientation(ScreenOrientation::AutoRotation);
    // Unlocked, the orientation follows the shape again, which is still 200 by 300.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Each of these values is refused with one logged line and leaves the orientation as it was.
    for (const int wrong : {0, -3, 6}) Screen::set_orientation(static_cast<ScreenOrientation>(wrong));
    EXPECT_TRUE(engine.log.Count("cannot be turned") == 3 && Screen::orientation() == ScreenOrientation::Portrait);

    EXPECT_FALSE(Screen::fullScreen());
    Screen::set_fullScreen(true);
    EXPECT_TRUE(Screen::fullScreen());
    // A frame draws at the turned size.
    engine.RunFrames();
  }
}

}  // namespace
