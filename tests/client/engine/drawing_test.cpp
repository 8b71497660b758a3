/*
 * Builds a camera and a cube wholly from Lua, renders into a 16 by 16 texture and reads pixels
 * back to see which colour source wins.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

// A property block overrides the material's colour, and clearing it with nil brings red back, also
// through a copied material.
TEST(DrawingFromLua, BuildsASceneAndReadsItsPixels) {
  TestClient client(Engine::Options::Display::Offscreen);
  client.Lua(R"(
    local E = Engine
    local eye = E.Node("Eye")
    eye.position = E.Vector3(0, 0, -3)
    local camera = eye:AddComponent(E.Camera)
    camera.targetTexture = E.RenderTexture(16, 16, 16)
    camera.backgroundColor = E.Color.blue

    local cube = E.Node("Cube")
    cube:AddComponent(E.MeshFilter).sharedMesh = E.Primitives.CreateMesh(E.PrimitiveType.Cube)
    local renderer = cube:AddComponent(E.MeshRenderer)
    renderer.material.shader = E.Shader.Find("Unlit/Color")
    renderer.material:SetColor("_Color", E.Color.red)
    local function middle()
      camera:Render()
      return camera.targetTexture:ReadPixel(8, 8)
    end
    assert(middle() == E.Color.red)
    assert(camera.targetTexture:ReadPixel(0, 0) == E.Color.blue)

    local block = E.MaterialPropertyBlock()
    block:SetColor(E.Shader.PropertyToID("_Color"), E.Color.green)
    renderer:SetPropertyBlock(block, 0)
    assert(middle() == E.Color.green)
    renderer:SetPropertyBlock(nil, 0)
    renderer.sharedMaterial = E.Material(renderer.material)
    assert(middle() == E.Color.red)
    assert(not pcall(renderer.SetPropertyBlock, renderer, block, 7))
  )");
  // Slot 7 does not exist on a renderer with one material, so that call must raise an error. The
  // pcall catches it, and the log has to stay empty all the same.
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
