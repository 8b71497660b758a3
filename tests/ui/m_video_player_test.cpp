/*
 * Plays real test clips through the video widget and checks its url, load state, events and render
 * texture. The fixture swaps in a resource manager whose bundles turn a resource path into a test
 * file, so a skin path ends up as a playable url. Widgets built by the fixture count
 * ItemIndexChange events as preparations and ValueChange events as loops, and the first test
 * compares those counts before and after a release.
 */
#include "ui/widgets/video/m_video_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/controls/graphics/image.h"
#include "engine/render/texture/render_texture.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "support/test_videos.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/event/ui_evt_data.h"

namespace {

using UI::MUI::MVideoPlayer;
using UI::MUI::ResLoadState;
using UI::UiEvent::UiEvtEnum;

/// A bundle whose resources are the test videos, by their last name.
class VideoBundle : public UiTest::ManualBundle {
 public:
  // Keeps what follows the last slash: "ui/videos/clip.mp4" asks for "clip.mp4". A path without a
  // slash is used whole, since npos + 1 wraps to 0.
  NATIVE std::string GetResFullPath(const std::string& path) override {
    return TestVideo(path.substr(path.rfind('/') + 1));
  }
};

class VideoResMgr : public UI::UIRes::UIResMgr {
 public:
  NATIVE Ref<UI::UIRes::UIResBundle> CreateNewBundle() override { return New<VideoBundle>(); }
};

struct VideoWidgets : testing::Test, TestCanvas {
  VideoWidgets() {
    IU::InstMgrs();
    // Set after InstMgrs and before any widget is made, so that skins are resolved through the
    // test bundles.
    IU::resMgr = New<VideoResMgr>();
    New<Engine::Node>("Ears")->AddComponent<Engine::AudioListener>();
  }

  /// A widget of that size with its player and audio source, which plays only when asked.
  Ref<MVideoPlayer> Widget(float width, float height) {
    // The image, the player and the audio source go on the node first, so they are already there
    // when the widget is created.
    const Ref<Engine::Node> node = &Add<Engine::RawImage>({0, 0, width, height})->node();
    node->AddComponent<Engine::VideoPlayer>()->playOnAwake = false;
    node->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    const Ref<MVideoPlayer> widget = node->AddComponent<MVideoPlayer>();
    widget->AddEventListener(UiEvtEnum::ItemIndexChange,
                             [this](const Ref<UI::UiEvent::UiEvtDataBase>&, const Any&) { ++prepared; });
    widget->AddEventListener(UiEvtEnum::ValueChange,
                             [this](const Ref<UI::UiEvent::UiEvtDataBase>&, const Any&) { ++loops; });
    return widget;
  }

  int prepared = 0;
  int loops = 0;
};

TEST_F(VideoWidgets, TheSkinBecomesTheUrlAndALoopingVideoReportsEachPreparationAndLoop) {
  // The texture takes whole pixels, rounded up: 360.2 becomes 361, while 640 stays as it is.
  const Ref<MVideoPlayer> video = Widget(640.f, 360.2f);
  const Ref<Engine::RenderTexture> texture = video->renderTexture();
  EXPECT_EQ(texture->width(), 640);
  EXPECT_EQ(texture->height(), 361);
  EXPECT_EQ(video->uVideoPlayer()->targetTexture(), texture);

  video->set_uiSkin("ui/videos/clip.mp4");
  EXPECT_EQ(video->videoUrl(), TestVideo("clip.mp4"));
  EXPECT_EQ(video->loadState(), ResLoadState::LoadedSuccess);
  // The bundle is asked just for a path. Nothing was loaded from it, though the load state says
  // success.
  EXPECT_EQ(Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/videos", ""))->loads, 0);

  video->set_dideoIsLoopingStr("true");
  EXPECT_TRUE(video->videoIsLooping());
  // A second creation hook listens no more than the first.
  video->TryAwakeUI();
  video->Play();
  ASSERT_TRUE(RunUntil([&] { return loops >= 2; }));
  // This check catches doubled listening, which the loop count alone would miss: with two
  // listeners one real loop would already count as 2, but the preparation would count as 2 as
  // well.
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(loops, 2);
  EXPECT_TRUE(video->uVideoPlayer()->isPlaying());

  // Once released it hears the player no more.
  video->Release();
  video->Stop();
  video->Play();
  // Waiting until the player is prepared gives its event the chance to arrive, so a count still at
  // 1 means that the widget did not pass it on.
  ASSERT_TRUE(RunUntil([&] { return video->uVideoPlayer()->isPrepared(); }));
  EXPECT_EQ(prepared, 1);
}

TEST_F(VideoWidgets, SkinsOutsideTheDataFolderOrMissingFilesFailTheLoad) {
  const Ref<MVideoPlayer> video = Widget(64.f, 36.f);
  // Setting a skin path that climbs with ".." throws, whereas SetUiSkinUrl below reports a bad
  // folder through the load state.
  EXPECT_THROW(video->set_uiSkin("ui/videos/../../secret.mp4"), InvalidArgument);
  struct Case {
    std::string bundle, name;
    std::string url;  // what the player is left with
  };
  // The first two folders lead out of the data folder and never become a url. The third is a
  // proper path to a file that is not there, so the url is set and the load still fails.
  for (const Case& c : {Case{"ui/../..", "secret", ""}, Case{"/etc", "secret", ""},
                        Case{"ui/videos", "missing", TestVideo("missing.mp4")}}) {
    // Emptied before each case, so a url left by the previous one cannot pass for a result.
    video->uVideoPlayer()->set_url("");
    video->SetUiSkinUrl(c.bundle, c.name, "mp4");
    EXPECT_EQ(video->loadState(), ResLoadState::LoadError) << c.bundle;
    EXPECT_EQ(video->videoUrl(), c.url) << c.bundle;
  }
  // Drops what the failed loads logged before the next message is counted.
  log.Clear();

  video->set_videoUrl("ftp://example.com/clip.mp4");
  EXPECT_EQ(video->videoUrl(), TestVideo("missing.mp4")) << "the url stays";
  EXPECT_EQ(log.Count("not from ftp://"), 1);
  // Web, file and relative urls are taken over unchanged.
  for (const char* url : {"https://example.com/a.mp4", "file:///tmp/a.mp4", "videos/a.mp4"}) {
    video->set_videoUrl(url);
    EXPECT_EQ(video->videoUrl(), url);
  }
  log.Clear();

  EXPECT_THROW(video->set_aspectRatioNum(6), InvalidArgument);
  video->set_uAudioSource(nullptr);
  // Without an audio source, setting the volume throws instead of being ignored.
  EXPECT_THROW(video->set_audioVolume(0.5f), NullReference);
}

TEST_F(VideoWidgets, TheTextureGoesBackOnceTakenOffThePlayer) {
  const Ref<MVideoPlayer> video = Widget(32.f, 18.f);
  const Ref<Engine::VideoPlayer> player = video->uVideoPlayer();
  const Ref<Engine::RenderTexture> texture = video->renderTexture();
  // The player is moved off the widget's node, so that it outlives the widget.
  video->set_uVideoPlayer(New<Engine::Node>("Elsewhere")->AddComponent<Engine::VideoPlayer>());
  // Hands the widget's existing texture to the new player; no other one is made.
  video->TryRefreshRenderTexture();
  const Ref<Engine::VideoPlayer> kept = video->uVideoPlayer();
  ASSERT_EQ(kept->targetTexture(), texture);
  video->Dispose();
  // A second Dispose must not give the texture back again. A pool holding it twice would hand it
  // out for both requests below, which the last check rules out.
  video->Dispose();
  RunFrames();
  EXPECT_FALSE(kept->targetTexture());
  // Same size as the widget, so the pool can answer with the returned texture. The first is still
  // held when the second is requested.
  const auto first = Engine::RenderTexture::GetTemporary(32, 18, 1);
  const auto second = Engine::RenderTexture::GetTemporary(32, 18, 1);
  EXPECT_EQ(first, texture);
  EXPECT_NE(second, texture);
}

}  // namespace
