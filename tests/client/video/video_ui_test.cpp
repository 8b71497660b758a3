#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_listener.h"
#include "support/mix_capture.h"
#include "support/test_bundles.h"
#include "support/test_canvas.h"
#include "support/test_client.h"
#include "support/test_stage.h"
#include "support/test_videos.h"

using namespace Engine;

namespace {

/// The client's first screen, with its root canvas "UINodeRoot" of one unit a pixel.
struct ClientScreen : TestClient {
  ClientScreen() : TestClient(Options::Display::Offscreen, "", 1334, 750) {
    SceneLoader::Load("LogoScene");
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
  }
  ~ClientScreen() { EXPECT_EQ(log.Errors(), ""); }
};

/// A raw image of 640 x 360 in the middle of the screen, with a player that decodes into its texture, as the video
/// widget sets them up. It keeps what the player reported in `video.events`.
constexpr const char* kVideoImage = R"(
  local E = Engine
  local image = E.Node("Video", E.Node.Find("UINodeRoot")):AddComponent(E.RawImage)
  image.rectTransform:Place(E.Vector2(0.5, 0.5), E.Vector2.zero, E.Vector2(640, 360))
  image.node:AddComponent(E.AudioSource).playOnAwake = false
  local player = image.node:AddComponent(E.VideoPlayer)
  -- What the widget's creation hook sets after the player exists; it plays only after that.
  image.texture = E.RenderTexture.GetTemporary(640, 361, 1)
  player.targetTexture = image.texture
  player.url = url
  player.isLooping = true
  local events = {prepared = 0, loops = 0, errors = {}}
  player.prepareCompleted:AddListener(function(p) events.prepared = events.prepared + 1 end)
  player.loopPointReached:AddListener(function(p) events.loops = events.loops + 1 end)
  player.errorReceived:AddListener(function(p, reason) table.insert(events.errors, reason) end)
  return {player = player, image = image, events = events}
)";

TEST(VideoThreadFromLua, PlaysUprightWithSoundIntoARawImageAndReportsItsLoop) {
  ClientScreen client;
  MixCapture mix;
  New<Node>("Ears")->AddComponent<AudioListener>();
  // The numbers that the UI's configuration uses, as docs/controls.md gives them.
  client.Lua(R"(
    local E = Engine
    assert(E.CameraClearFlags.SolidColor == 2 and E.CameraClearFlags.Nothing == 4)
    assert(E.VideoSource.Url == 1 and E.VideoRenderMode.RenderTexture == 2 and E.VideoRenderMode.APIOnly == 3)
    assert(E.VideoAspectRatio.FitInside == 3 and E.VideoAspectRatio.Stretch == 5)
    assert(E.VideoAudioOutputMode.AudioSource == 1)
  )");
  client.SetGlobal("url", TestVideo("clip.mp4"));
  client.SetGlobal("video", client.Lua(kVideoImage));
  ASSERT_TRUE(client.RunUntilLua("video.events.prepared == 1"));
  client.RunFrames(2);
  TestCanvas::Shoot("video_raw_image");
  // The image spans x 347..987 and y 195..555; red is at the picture's top left, green at its bottom right.
  EXPECT_TRUE(LooksLike(TestCanvas::Pixel(507, 465), Color::red, 0.1f));
  EXPECT_TRUE(LooksLike(TestCanvas::Pixel(827, 285), Color::green, 0.1f));
  EXPECT_TRUE(LooksLike(TestCanvas::Pixel(507, 285), Color::blue, 0.1f));
  EXPECT_TRUE(LooksLike(TestCanvas::Pixel(100, 100), Color::black));

  ASSERT_TRUE(client.RunUntilLua("video.events.loops == 1"));
  EXPECT_TRUE(client.Lua("return video.player.isPlaying").As<bool>());
  // The sound runs on into the next pass. The test's frames are far faster than real time, so the decoder is given a
  // moment to be ahead of them, as it is when frames come in real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  mix.TakeLevels();
  client.RunFrames(4);
  EXPECT_GT(mix.TakeLevels().both(), 0.1f);
  EXPECT_EQ(client.Lua("return #video.events.errors").As<int>(), 0);
}

TEST(VideoThreadFromLua, ABrokenFileAndAnotherSchemeReachTheScriptAsErrors) {
  ClientScreen client;
  const std::string broken = client.data.Write("broken.mp4", "not a video at all");
  for (const std::string& url : {broken, std::string("ftp://127.0.0.1/clip.mp4")}) {
    client.SetGlobal("url", url);
    client.SetGlobal("video", client.Lua(kVideoImage));
    ASSERT_TRUE(client.RunUntilLua("#video.events.errors == 1")) << url;
    EXPECT_FALSE(client.Lua("return video.player.isPlaying").As<bool>());
    EXPECT_EQ(client.log.Count("cannot be played"), 1) << url;
    client.log.Clear();
  }
}

TEST(ModelViewFromLua, AnAnimatedKnightInAPanelOnALayerTheWorldCameraDoesNotSee) {
  if (!Knight::IsPresent()) GTEST_SKIP() << Knight::kWhyAbsent;
  ClientScreen client;
  const Ref<Node> knight = Knight::LoadTemplate()->Clone();
  client.SetGlobal("knight", knight);
  client.SetGlobal("view", client.Lua(R"(
    local E = Engine
    local uiScene = E.Layers.Find("UIScene")
    local sun = E.Node("Sun"):AddComponent(E.Light)
    sun.node.eulerAngles = E.Vector3(40, -30, 0)

    -- The world: a grey floor in front of a camera that sees every layer but the models of the UI.
    local world = E.Node("WorldCamera"):AddComponent(E.Camera)
    world.node.position = E.Vector3(0, 1, -8)
    world.cullingMask = ~(E.Layers.MaskOf(uiScene) | E.Layers.MaskOf(E.Layers.UI))
    world.clearFlags = E.CameraClearFlags.SolidColor
    world.backgroundColor = E.Color(0.25, 0.25, 0.25, 1)
    world.depth = -10

    -- A panel on the right with a raw image, and under it a camera that draws the knight into the image's texture.
    local root = E.Node.Find("UINodeRoot")
    local panel = E.Node("Panel", root):AddComponent(E.Image)
    panel.rectTransform:Place(E.Vector2(1, 0.5), E.Vector2(-250, 0), E.Vector2(400, 600))  -- x 684..1084
    panel.color = E.Color(0.1, 0.2, 0.5, 1)
    local image = E.Node("ModelView", panel.node):AddComponent(E.RawImage)
    image.rectTransform:Stretch()
    image.texture = E.RenderTexture.GetTemporary(400, 600, 1)
    local eye = E.Node("RenderCamera", image.node)
    eye.localPosition = E.Vector3(0, 0, -100)
    local camera = eye:AddComponent(E.Camera)
    camera.targetTexture = image.texture
    camera.cullingMask = E.Layers.MaskOf(uiScene)
    camera.clearFlags = E.CameraClearFlags.SolidColor
    camera.backgroundColor = E.Color(0, 0, 0, 0)
    -- The canvas scales what is below it by about 1/75, the knight's distance too; the view ignores that scale.
    camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane = 30, 0.01, 10
    -- The world camera stands where the render camera does, and would see the knight if it saw its layer.
    world.fieldOfView, world.nearClipPlane, world.farClipPlane = 30, 0.01, 10
    world.node.position, world.node.rotation = eye.position, eye.rotation

    -- The knight stands under the render camera, as a model view places it, on the layer of models in the UI.
    local function putOnLayer(node)
      node.layer = uiScene
      for i = 0, node.childCount - 1 do putOnLayer(node:GetChild(i)) end
    end
    putOnLayer(knight)
    knight:SetParent(eye, false)
    knight.localPosition = E.Vector3(0, -1.1, 8)
    knight.localEulerAngles = E.Vector3(0, 200, 0)
    knight:GetComponent(E.Animator):Play("Running_A")
    return {camera = camera, image = image, world = world}
  )"));
  client.RunFrames(5);
  TestCanvas::Shoot("model_view_knight");

  // The panel shows the knight on its own colour: the render camera's background is clear.
  const auto inPanel = Graphics::screen().ReadPixels({684, 75, 400, 600});
  const auto isPanel = [](Color32 pixel) { return LooksLike(pixel, Color(0.1f, 0.2f, 0.5f), 0.03f); };
  const auto panelShare = std::ranges::count_if(inPanel, isPanel) / static_cast<float>(inPanel.size());
  EXPECT_GT(panelShare, 0.5f);
  EXPECT_LT(panelShare, 0.98f);
  // Left of the panel the world camera shows only its background, though it faces the knight.
  const auto world = Graphics::screen().ReadPixels({0, 0, 680, 750});
  EXPECT_TRUE(std::ranges::all_of(world, [](Color32 pixel) { return LooksLike(pixel, Color(0.25f, 0.25f, 0.25f)); }));

  // The knight runs: the picture changes from frame to frame.
  client.RunFrames(4);
  EXPECT_NE(Graphics::screen().ReadPixels({684, 75, 400, 600}), inPanel);
}

}  // namespace

TEST(AudioSourceFromLua, TakesTheSoundSettingsThatTheVideoWidgetForwards) {
  ClientScreen client;
  EXPECT_TRUE(client
                  .Lua(R"(
    local E = Engine
    local source = E.Node("Sound"):AddComponent(E.AudioSource)
    source.panStereo = -2
    source.outputAudioMixerGroup = E.AudioMixerGroup()
    source.bypassEffects, source.bypassListenerEffects, source.bypassReverbZones = true, true, true
    source.reverbZoneMix = 0.5
    -- Without a clip there is nowhere to start but the start.
    source.time = 3
    return source.panStereo == -1 and source.outputAudioMixerGroup ~= nil and source.bypassEffects
      and source.bypassListenerEffects and source.bypassReverbZones and source.reverbZoneMix == 0.5 and source.time == 0
  )")
                  .As<bool>());
}
