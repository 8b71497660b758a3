/*
 * Lua code builds a fog and a fog volume and switches the volume on and off, and the test reads
 * the resulting colour from the render settings.
 */
#include <gtest/gtest.h>

#include "engine/render/lighting/render_settings.h"
#include "scene/environment/fog_controller.h"
#include "support/test_client.h"
#include "support/test_world.h"

namespace {

class EnvironmentFromLua : public testing::Test, public TestWorld<TestClient> {
 protected:
  EnvironmentFromLua() { AddScript("LuaF/LogicalInitialize.lua", ""); }
  // Errors that the scripts log fail the test here.
  ~EnvironmentFromLua() override { EXPECT_EQ(log.Errors(), ""); }
};

TEST_F(EnvironmentFromLua, AScriptSwitchesAFogVolumeOnAndOff) {
  // A changeTime of 0 leaves no fade to wait out, so the pure colour is expected two frames after
  // a switch.
  Lua(R"(
    local C = Engine.Color
    fog = Engine.Node("Fog"):AddComponent(FogController)
    fog.fogColor = C(1, 0, 0, 1)
    volume = Engine.Node("Zone"):AddComponent(AreaFogChange)
    volume.changeTime = 0
    volume.fogColor = C(0, 1, 0, 1)
    assert(LAYER_VAL.HERO == 1 << Engine.Layers.Find("Hero")))");
  RunFrames(2);
  Lua("volume:LuaToControlFog(true)");
  RunFrames(2);
  EXPECT_EQ(Engine::RenderSettings::fogColor(), Color::green);
  Lua(R"(
    assert(fog:GetAreaFogChangeListCount() == 1)
    volume:LuaToControlFog(false))");
  RunFrames(2);
  EXPECT_EQ(Engine::RenderSettings::fogColor(), Color::red);
}

}  // namespace
