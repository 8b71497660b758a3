#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "ui/game/device/desktop_helper.h"
#include "ui/game/device/notch_size_mono.h"
#include "ui/game/device/orvane_sdk_mgr.h"
#include "ui/game/device/screen_fit.h"

namespace {

using Engine::ScreenOrientation;
using Engine::Vector2;
using Engine::Vector3;
using tarvek::NotchSizeMono;
using tarvek::OrvaneSdkTool::DesktopHelper;
using tarvek::OrvaneSdkTool::OrvaneSdkMgr;
using tarvek::OrvaneSdkTool::ResponceMessage;

/// A phone that answers a fixed value and writes down what was asked of it.
struct RecordingHelper final : tarvek::OrvaneSdkTool::HelperBackend {
  // Notes a call as class, "::" or ".", method, then the arguments joined by commas, with nothing
  // between the method and the first argument. Two texts and a true therefore read
  // "CopyAssetToSDCardfrom,to,true". The arguments pass through the manager's own converter, so
  // the notes show the texts that converter makes.
  Any Call(const std::string& className, const std::string& method, bool isStatic,
           const std::vector<Any>& arguments) override {
    calls.push_back(fmt::format("{}{}{}{}", className, isStatic ? "::" : ".", method,
                                fmt::join(OrvaneSdkMgr::ConvertObjectArrayToStringArray(arguments), ",")));
    return answer;
  }
  // Recognises the installer by comparing objects, so a test can tell whether the call went to the
  // instance the phone handed out. The result is empty in every case; only Call gives the prepared
  // answer.
  Any CallOn(const Any& object, const std::string& method, const std::vector<Any>& arguments) override {
    calls.push_back(fmt::format("{}@{}{}", object == installer ? "installer" : "other", method,
                                fmt::join(OrvaneSdkMgr::ConvertObjectArrayToStringArray(arguments), ",")));
    return {};
  }
  std::vector<std::string> TakeReplies() override { return {}; }
  ScreenOrientation orientation() override { return ScreenOrientation::LandscapeLeft; }
  std::string deviceModel() override { return "Phone"; }

  std::vector<std::string> calls;
  // Returned by each Call until a test replaces it. Left empty, it stands for a phone that gives
  // no result.
  Any answer;
  /// The phone's installer helper, when a test gives it one.
  Any installer;
};

struct Device : testing::Test, TestEngine {
  // The engine base and the phone member are both built before this body runs, so the backend can
  // be set here although the member is declared further down.
  Device() : TestEngine(Engine::Options::Display::None, 2400, 1080) { helpers().SetBackend(phone); }
  ~Device() override {
    // A test may have left a lambda here that captures its own locals by reference. Those are gone
    // by now, so the callback is cleared before anything else is sent through the manager.
    helpers().OnGetSDKResponce = nullptr;
    helpers().OnGetNotchSize(0.f);
    helpers().SetBackend(New<DesktopHelper>());
  }

  static OrvaneSdkMgr& helpers() { return OrvaneSdkMgr::instance(); }

  /// A 1200 x 540 canvas root holding one rectangle.
  Ref<Engine::RectTransform> MakeRect(bool stretched) {
    // The canvas is half the 2400 x 1080 screen along both axes, so 80 screen pixels become 40
    // canvas units. Only the rectangle is returned; a test reaches the canvas through its node's
    // root.
    const auto root = New<Engine::Node>("Canvas");
    root->AddComponent<Engine::RectTransform>()->set_sizeDelta({1200.f, 540.f});
    const auto child = New<Engine::Node>("Bar");
    child->SetParent(root);
    const auto rect = child->AddComponent<Engine::RectTransform>();
    if (stretched) {
      // The four offsets all differ, so a check can tell which edge was moved and which was left
      // alone.
      rect->set_anchorMin({0.f, 0.f});
      rect->set_anchorMax({1.f, 1.f});
      rect->set_offsetMin({10.f, 20.f});
      rect->set_offsetMax({-30.f, -40.f});
    }
    return rect;
  }

  Ref<DesktopHelper> phone = New<DesktopHelper>();
};

TEST_F(Device, ANotchReplyMovesARectangleAwayFromTheNotchAndFollowsTheTurn) {
  phone->set_notchSize(80);
  phone->set_orientation(ScreenOrientation::LandscapeLeft);
  const auto rect = MakeRect(false);
  rect->node().AddComponent<NotchSizeMono>();
  RunFrames();
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0.f, 0.f)) << "the reply comes a frame later";
  RunFrames(2);
  EXPECT_EQ(helpers().notchSize(), 80.f);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(40.f, 0.f));  // 80 / 2400 * 1200

  // No new size is handed in after the turn. One frame is enough for the component to see the new
  // orientation and apply the stored 80 to the other side.
  phone->set_orientation(ScreenOrientation::LandscapeRight);
  RunFrames();
  EXPECT_EQ(rect->anchoredPosition(), Vector2(-40.f, 0.f));  // 80 / 1080 * 540
}

TEST_F(Device, ANotchMovesAStretchedRectangleOnlySideways) {
  for (const auto orientation : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight}) {
    phone->set_orientation(orientation);
    const auto rect = MakeRect(true);
    const auto notch = rect->node().AddComponent<NotchSizeMono>();
    // The size is handed in directly and no frame runs in this test, so the checks see what this
    // call alone did.
    helpers().OnGetNotchSize(80.f);
    EXPECT_EQ(rect->offsetMin().y, 20.f);
    EXPECT_EQ(rect->offsetMax().y, -40.f);
    const bool left = orientation == ScreenOrientation::LandscapeLeft;
    // The edge away from the notch gives up its own margin: in LandscapeLeft the right offset goes
    // from -30 to 0, in LandscapeRight the left offset goes from 10 to 0.
    EXPECT_EQ(left ? rect->offsetMax().x : rect->offsetMin().x, 0.f);

    // Disabled, it no longer listens; enabled again, it takes the last size at once.
    rect->node().SetActive(false);
    const Vector2 parked = rect->anchoredPosition();
    helpers().OnGetNotchSize(0.f);
    EXPECT_EQ(rect->anchoredPosition(), parked);
    rect->node().SetActive(true);
    // The size taken on enabling is the 0 sent while the node was inactive. In LandscapeLeft the
    // left edge therefore stands at its own 10 plus nothing, while in LandscapeRight it is the
    // edge held at 0.
    EXPECT_EQ(rect->offsetMin(), left ? Vector2(10.f, 20.f) : Vector2(0.f, 20.f));
    rect->node().root().DestroyNow();
  }
}

TEST_F(Device, RepliesAreReadOnceAndHandedOn) {
  std::vector<std::string> heard;
  helpers().OnGetSDKResponce = [&](const ResponceMessage& message) { heard.push_back(message.requestId); };
  int notchCalls = 0;
  // Kept in a variable because the same delegate must be passed to RemoveListener below. The
  // manager outlives this test, and the lambda refers to the local counter.
  const Delegate<void()> onNotch = [&] { ++notchCalls; };
  helpers().OnNotchSizeChangedAction.AddListener(onNotch);

  const auto receiver = Engine::Node::Find("OrvaneSdk");
  ASSERT_TRUE(receiver);
  receiver->CallMethod("OnOperationResponce", R"({"requestId":"GETNOTCHSIZE","msg":{"notchSize":64}})");
  EXPECT_EQ(helpers().notchSize(), 64.f);
  // The request id is matched with its case. This reply is still handed on to the callback, but it
  // does not count as a notch reply, which is why two notch calls are expected for three replies.
  receiver->CallMethod("OnOperationResponce", R"({"requestId":"getnotchsize","msg":{"notchSize":12}})");
  receiver->CallMethod("OnOperationResponce", R"({"requestId":"GETNOTCHSIZE","msg":{}})");
  EXPECT_EQ(helpers().notchSize(), 0.f) << "a reply without a size still counts";
  // Unreadable text throws before it is handed on, so the list of heard replies stays at three.
  EXPECT_ANY_THROW(helpers().OnOperationResponce("not json"));
  EXPECT_EQ(heard, (std::vector<std::string>{"GETNOTCHSIZE", "getnotchsize", "GETNOTCHSIZE"}));
  EXPECT_EQ(notchCalls, 2);
  helpers().OnNotchSizeChangedAction.RemoveListener(onNotch);

  // A second receiver takes itself away; replies keep going to the first.
  New<Engine::Node>("OrvaneSdk")->AddComponent<tarvek::OrvaneSdkTool::OrvaneSdkMono>();
  // The second receiver is gone once a frame has run, so looking the node up by name finds the
  // first one again.
  RunFrames();
  EXPECT_EQ(Engine::Node::Find("OrvaneSdk"), receiver);
  EXPECT_EQ(&tarvek::OrvaneSdkTool::OrvaneSdkMono::instance().node(), receiver.get());
}

TEST_F(Device, TheLogTellsNoArgumentAndOnlyWebAddressesOpen) {
  std::vector<std::vector<std::string>> opened;
  // Records what would be launched and reports success, so no browser opens. The empty launcher
  // set further down drops this lambda, which refers to a local list.
  Engine::Application::SetUrlLauncher([&](const std::vector<std::string>& arguments) {
    opened.push_back(arguments);
    return true;
  });
  helpers().openFeedbackPage("https://help.example/page", "555-0100", "Nick", "avatar.png", "open-id-7");
  // This is no web address, so the launcher is not called for it. The request is logged all the
  // same, hence two log lines but one opened page.
  helpers().openFeedbackPage("file:///etc/passwd; rm -rf /", "", "", "", "");
  helpers().SendMessageToAndroid("Report", false, {R"({"requestId":"R9","phone":"555-0100"})"});
  Engine::Application::SetUrlLauncher({});

  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].back(), "https://help.example/page");
  RunFrames();
  EXPECT_EQ(log.Count("向SDk发送openPage请求！para:5"), 2);
  // The log gives the number of arguments and, for a JSON argument, its request id. The phone
  // number in the same JSON must not appear.
  EXPECT_EQ(log.Count("向SDk发送Report请求！para:1 requestId:\"R9\""), 1);
  for (const char* secret : {"555-0100", "Nick", "open-id-7"}) EXPECT_EQ(log.Count(secret), 0) << secret;
  EXPECT_EQ(helpers().GetFreeDiskSpace(), 0);
}

TEST_F(Device, CallsReachThePhoneWithTheirArgumentsAndTypedResults) {
  const auto recorder = New<RecordingHelper>();
  helpers().SetBackend(recorder);
  // One object serves as the answer to getInstance and as the known installer, so the notes show
  // "installer" only if the manager calls on what the phone returned.
  recorder->answer = recorder->installer = Any(New<Engine::Node>("installer"));
  helpers().MyInstallApkLibrary("a.apk");
  // With the answer emptied, asking for the instance again would yield nothing. The second install
  // can reach the installer only because the manager kept the first one.
  recorder->answer = {};
  helpers().MyInstallApkLibrary("b.apk");
  helpers().CopyAssetToSDCard("from", "to", true);
  helpers().ExitGame();
  // This number does not fit in 32 bits, so it comes back whole only if the result stays 64 bits
  // wide throughout.
  recorder->answer = Any(int64_t{123456789012});
  EXPECT_EQ(helpers().GetFreeDiskSpace(), 123456789012);
  recorder->answer = {};
  EXPECT_EQ(helpers().SendMessageToAndroid<int>("Nothing", true), 0) << "no answer gives the default";

  const std::vector<std::string>& calls = recorder->calls;
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_TRUE(calls[0].ends_with("::getInstance")) << calls[0];
  EXPECT_EQ(calls[1], "installer@InitContext");
  EXPECT_EQ(calls[2], "installer@installApka.apk") << "the instance that was set up installs";
  EXPECT_EQ(calls[3], "installer@installApkb.apk") << "the installer is set up once";
  EXPECT_TRUE(calls[4].ends_with(".CopyAssetToSDCardfrom,to,true")) << calls[4];
  // ExitGame names no class, so its note starts with the dot.
  EXPECT_EQ(calls[5], ".ExitGame");
  EXPECT_EQ(calls[7], "::Nothing");
  EXPECT_EQ(OrvaneSdkMgr::ConvertObjectArrayToStringArray({Any(), Any(7), Any("x")}),
            (std::vector<std::string>{"", "7", "x"}));
}

TEST_F(Device, TheDesktopTakesItsDeviceFromTheGameArguments) {
  // Each argument is a key and a value parted by "$". The value may contain spaces, as "Fold 3"
  // does.
  phone->ReadArguments({"notch$80", "orientation$LandscapeRight", "deviceModel$Fold 3", "Ip$127.0.0.1"});
  EXPECT_EQ(phone->orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(phone->deviceModel(), "Fold 3");
  // The size does not come back from this call. It arrives as a reply, which takes up to two
  // frames to reach the manager.
  phone->Call(std::string("com.tarvek.getnotchsize.MainActivity"), "getNotchSize", false, {});
  RunFrames(2);
  EXPECT_EQ(helpers().notchSize(), 80.f);
  // An unknown orientation name or a notch that is no number throws instead of falling back to a
  // default.
  EXPECT_ANY_THROW(phone->ReadArguments({"orientation$Sideways"}));
  EXPECT_ANY_THROW(phone->ReadArguments({"notch$wide"}));
  phone->set_deviceModel(std::nullopt);
  EXPECT_EQ(phone->deviceModel(), Engine::Device::model());
}

TEST_F(Device, AspectScriptsScaleOnlyWhereTheDesignFallsShort) {
  const auto fit = [&](float width, float height, bool matchWidth) {
    const auto target = New<Engine::Node>("Root");
    const auto node = New<Engine::Node>("Fit");
    // The node stays inactive while the fields are filled in, so the component first becomes
    // active with its target and design size set.
    node->SetActive(false);
    const auto ui = node->AddComponent<tarvek::UIPingMuShiPei>();
    ui->main = target;
    ui->width = width;
    ui->height = height;
    ui->isMatchWidth = matchWidth;
    node->SetActive(true);
    return std::pair{ui->GetBiLi(), target->localScale().x};
  };
  // The screen is 2400 x 1080.
  const auto [wide, shrunk] = fit(720.f, 1280.f, true);
  // The ratio is screen aspect over design aspect: 2.222 / 0.5625 is about 3.95. Matching the
  // width then scales the target by 1 / 3.95, about 0.253.
  EXPECT_NEAR(wide, 2400.f / 1080.f / (720.f / 1280.f), 1e-4f);
  EXPECT_NEAR(shrunk, 1.f / wide, 1e-4f);
  EXPECT_EQ(fit(720.f, 1280.f, false).second, 1.f);
  EXPECT_EQ(fit(100.f, 100.f, true).second, 1.f) << "a square design is left alone";
  // This design is wider than the screen: 2.222 / 4 is about 0.556, and without width matching
  // that ratio itself becomes the scale.
  EXPECT_NEAR(fit(4000.f, 1000.f, false).second, 2400.f / 1080.f / 4.f, 1e-4f);

  const auto bar = MakeRect(true);
  bar->node().SetActive(false);
  bar->node().AddComponent<tarvek::HomeSizeMono>()->homeSize = 30.f;
  bar->node().SetActive(true);
  // The home size is added to the bottom offset: 20 + 30 = 50.
  EXPECT_EQ(bar->offsetMin().y, 50.f);
  EXPECT_EQ(bar->offsetMax().y, -40.f) << "a stretched bar keeps its top";
}

}  // namespace
