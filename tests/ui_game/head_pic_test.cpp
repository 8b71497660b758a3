/*
 * Tests how head pictures are fetched for image widgets, against a local web server that serves
 * generated PNGs. Each user's picture has its own width, so the width a widget reports tells whose
 * picture it got. A test asks for a picture through the shared tools object, runs frames until
 * nobody waits, then compares the widgets with the server's request counts. The base address is a
 * global setting that the fixture writes before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/global_config.h"
#include "engine/assets/bitmap.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "support/test_web_server.h"
#include "ui/game/head_pic/social_head_image_tools.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

/// An image widget that keeps the picture it was given.
class HeadImage : public UI::MUI::MUIBase, public IHeadImageTarget {
 public:
  void ShowHeadImage(const Ref<Engine::Sprite>& picture) override {
    shown = picture;
    ++shows;
  }
  /// The width of the picture shown, or 0.
  int width() const { return shown ? static_cast<int>(shown->textureRect().width) : 0; }

  // Keeping the reference, not just the width, lets a test check that two widgets show the very
  // same sprite.
  Ref<Engine::Sprite> shown;
  int shows = 0;
};

/// A server with a picture 2 pixels wide for "ann" and 3 wide for "bob", as the base address.
struct HeadPictures : testing::Test, TestEngine {
  // The members are built before this body runs, so the server can already give its address, while
  // the tools object exists before the setting is written.
  HeadPictures() {
    server.Serve("/ann/picture", Picture(2));
    server.Serve("/bob/picture", Picture(3));
    GlobalConfig::SetValue(SocialHeadImageTools::kBaseUrlSetting, server.Url("/"));
  }
  // The tools object is shared between tests. Without the release, a picture kept by one test
  // could answer the next test's request and upset its request counts.
  ~HeadPictures() override {
    SocialHeadImageTools::Release();
    GlobalConfig::SetValue(SocialHeadImageTools::kBaseUrlSetting, "");
  }

  static std::string Picture(int width) {
    Engine::Bitmap bitmap{width, 1, Bytes(static_cast<size_t>(width) * 4, 0xff)};
    const Bytes png = bitmap.EncodePng();
    return {reinterpret_cast<const char*>(png.data()), png.size()};
  }
  static Ref<HeadImage> Widget() {
    const Ref<Engine::Node> node = New<Engine::Node>("Head");
    Engine::RectTransform::Of(*node);
    return node->AddComponent<HeadImage>();
  }
  void Ask(const std::string& userId, const Ref<HeadImage>& image) { tools->RequestHeadImage(userId, image); }
  /// Frames until nobody waits.
  void Settle() {
    RunUntil([this] { return tools->waitingCount() == 0; }, 10.f);
    RunFrames(2);
  }

  TestWebServer server;
  const Ref<SocialHeadImageTools> tools = SocialHeadImageTools::GetInstance();
};

TEST_F(HeadPictures, EachUserIsFetchedOnceForAllWidgetsAndThenKept) {
  const Ref<HeadImage> first = Widget(), second = Widget(), other = Widget();
  Ask("ann", first);
  Ask("ann", second);
  Ask("bob", other);
  Settle();
  EXPECT_EQ(server.RequestCount("/ann/picture"), 1);
  EXPECT_EQ(server.RequestCount("/bob/picture"), 1);
  EXPECT_EQ(server.Requests("/ann/picture").front().target, "/ann/picture?type=large");
  EXPECT_EQ(first->width(), 2);
  EXPECT_EQ(second->width(), 2);
  EXPECT_EQ(other->width(), 3);
  EXPECT_EQ(log.Count("设置结束！！"), 3);
  EXPECT_EQ(log.Count("width2height1"), 1);

  const Ref<HeadImage> late = Widget();
  Ask("ann", late);
  // No frame has run since the request, so a picture from a new fetch could not be here yet.
  EXPECT_EQ(late->shown, first->shown) << "at once, from the store";
  RunFrames(2);
  EXPECT_EQ(server.RequestCount("/ann/picture"), 1);
}

TEST_F(HeadPictures, InactiveWidgetsAreIgnoredUntilTheyAreActive) {
  const Ref<HeadImage> image = Widget();
  image->node().SetActive(false);
  Ask("ann", image);
  // The request is dropped, not queued: activating the widget is not enough, and it has to ask
  // again.
  EXPECT_EQ(tools->waitingCount(), 0);
  image->node().SetActive(true);
  Ask("ann", image);
  Settle();
  EXPECT_EQ(image->width(), 2);
}

TEST_F(HeadPictures, AFailedOrInterruptedFetchLetsTheNextRequestFetchAgain) {
  server.Inject("/ann/picture", {.status = 404});
  const Ref<HeadImage> image = Widget();
  Ask("ann", image);
  Settle();
  EXPECT_EQ(image->shows, 0);
  Ask("ann", image);
  Settle();
  EXPECT_EQ(server.RequestCount("/ann/picture"), 2);
  EXPECT_EQ(image->width(), 2);

  // The widget that hosts the fetch goes away before the answer.
  server.Inject("/bob/picture", {.stallAfter = 0});
  const Ref<HeadImage> host = Widget(), waiting = Widget();
  Ask("bob", host);
  Ask("bob", waiting);
  // The request must have reached the server before the host is switched off, or no fetch would be
  // under way to interrupt.
  RunUntil([&] { return server.RequestCount("/bob/picture") == 1; }, 10.f);
  host->node().SetActive(false);
  RunFrames(2);
  server.EndStalls();
  Ask("bob", waiting);
  Settle();
  EXPECT_EQ(server.RequestCount("/bob/picture"), 2);
  EXPECT_EQ(waiting->width(), 3);
  // This widget asked twice, before and after the interruption, yet is shown its picture once.
  EXPECT_EQ(waiting->shows, 1);
  EXPECT_EQ(host->shows, 0);
}

TEST_F(HeadPictures, TheIdIsEscapedAndNoBaseAddressMeansNoRequest) {
  // Slashes and dots are escaped too, so an id stays a single path segment and cannot climb to
  // another path.
  EXPECT_EQ(SocialHeadImageTools::PictureUrl("a b/../c?d"),
            server.Url("/") + "a%20b%2F%2E%2E%2Fc%3Fd/picture?type=large");
  GlobalConfig::SetValue(SocialHeadImageTools::kBaseUrlSetting, "");
  Ask("ann", Widget());
  RunFrames(3);
  EXPECT_EQ(server.RequestCount(), 0);
  EXPECT_EQ(tools->waitingCount(), 0);
}

}  // namespace
