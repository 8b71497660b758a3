/*
 * Builds a model view with its own camera, and a video widget, from Lua and checks that settings
 * written by a script read back in their typed form. The model script also patches the texture
 * refresh and reads a camera wrapper whose engine camera has been taken away. Each script returns
 * one string that holds its results, and the fixture fails a test that leaves errors in the log.
 */
#include <gtest/gtest.h>

#include "support/test_client.h"

namespace {

struct ModelsFromLua : testing::Test {
  ~ModelsFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }
  TestClient client;
};

// The camera node, with its Camera and MCamera, is made a child of the view before MModelCon is
// added, and the view then offers it as mRenderCamera. modelPosY is set before SetModel, so the
// height must be kept and applied to a model that arrives later.
TEST_F(ModelsFromLua, AScriptPlacesAModelAndItsCameraAndPatchesTheTextureRefresh) {
  const Any result = client.Lua(R"(
    local E, V3 = Engine, Engine.Vector3
    IU.InstMgrs()
    local node = E.Node("View")
    node.layer = 5
    E.RectTransform.Of(node):Place(E.Vector2.zero, E.Vector2.zero, E.Vector2(64.5, 32))
    node:AddComponent(E.RawImage)
    local cameraNode = E.Node("ViewCamera")
    cameraNode:SetParent(node, false)
    cameraNode:AddComponent(E.Camera)
    cameraNode:AddComponent(UI.MUI.MCamera)
    local view = node:AddComponent(UI.MUI.MModelCon)
    local camera = view.mRenderCamera
    local texture = view.renderTexture
    local sizes = texture.width .. "x" .. texture.height .. " " .. tostring(camera.targetTexture == texture)

    camera.backgroundAlpha = 0.5
    camera.hdrStr = "1"
    view.cameraCullingMask = 1 << 9
    view:SetRenderCameraState(V3(1, 2, 3), V3(0, 90, 0), V3(1, 1, 1))
    view.modelPosY = 2
    local model = E.Node("Model")
    view:SetModel(model)
    local placed = tostring(model.parent == cameraNode) .. " " .. tostring(model.localPosition) .. " " ..
        camera.cullingMask .. " " .. tostring(camera.hdr) .. " " .. camera.backgroundAlpha

    local refreshes, original = 0
    original = Bridge.Patch(UI.MUI.MModelCon, "TryRefreshRenderTexture", function(self)
      refreshes = refreshes + 1
      original(self)
    end)
    view:TryRefreshRenderTexture()
    Bridge.Patch(UI.MUI.MModelCon, "TryRefreshRenderTexture", nil)
    local ok, problem = pcall(function() camera.uCamera = nil; return camera.fieldOfView end)
    view:Dispose()
    return table.concat({sizes, placed, refreshes, tostring(ok), tostring(problem):match("has no camera") or "?"}, " | ")
  )");
  // A width of 64.5 gets a whole-pixel texture of 65. The model hangs under the camera node, so
  // (0, 2, 8) is local to the camera and has its y from modelPosY. The mask 1 << 9 is 512. Just
  // the words "has no camera" are matched, so whatever Lua puts around the message does not
  // matter.
  EXPECT_EQ(result.As<std::string>(),
            "65x32 true | true Engine.Vector3(0, 2, 8) 512 true 0.5 | 1 | false | has no camera");
}

// The player and the audio source both have playOnAwake off, so neither starts by itself while the
// settings are being checked.
TEST_F(ModelsFromLua, AScriptWorksAVideoWidgetsSettings) {
  const Any result = client.Lua(R"(
    local E = Engine
    IU.InstMgrs()
    local node = E.Node("Video")
    node.layer = 5
    node:AddComponent(E.RawImage)
    node:AddComponent(E.VideoPlayer).playOnAwake = false
    node:AddComponent(E.AudioSource).playOnAwake = false
    local video = node:AddComponent(UI.MUI.MVideoPlayer)
    video.renderModeNum = 2
    video.muteStr = "true"
    video.audioVolume = 0.25
    video.playbackSpeed = 2
    video.controlledAudioTrackCount = 1
    video:SetTargetAudioSource(0, video.uAudioSource)
    video.videoUrl = "https://example.com/a.mp4"
    local ok = pcall(function() video.sourceNum = 7 end)
    return table.concat({video.renderMode == E.VideoRenderMode.RenderTexture and "texture" or "?",
                         tostring(video.mute), video.audioVolume, video.playbackSpeed, video.videoUrl,
                         tostring(ok)}, " ")
  )");
  // Render mode 2 reads back as RenderTexture. The speed prints as 2.0 because it returns to Lua
  // as a float, and 0.25 has an exact binary form, so it prints unchanged. The last false is the
  // error raised by source number 7.
  EXPECT_EQ(result.As<std::string>(), "texture true 0.25 2.0 https://example.com/a.mp4 false");
}

}  // namespace
