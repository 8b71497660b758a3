/*
 * Starts the whole client and checks what start-up, the running services and the quit leave
 * behind. `RunClient` plays each session in a child process: frames run until the updater manager
 * exists, then the test's action is called, and frames go on until something quits. Parent and
 * child have only the two folders in common once the child runs, so results come back as files, an
 * exit code or error output. A test that starts the client several times builds on what the
 * earlier runs wrote to `data`.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "app/client.h"
#include "app/model_dispatch.h"
#include "core/config/core_preferences.h"
#include "core/config/global_config.h"
#include "core/config/system_setting.h"
#include "core/frame/updater_manager.h"
#include "core/log/log_system.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/memory/object_poll.h"
#include "core/message/logical_message_notify.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/application.h"
#include "engine/scene/node.h"
#include "resource/download/download_manager.h"
#include "resource/package/game_entry_utils.h"
#include "script/lua_manager.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/game/giu.h"
#include "ui/game/head_pic/social_head_image_tools.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/widgets/graphic/m_image.h"

using testing::HasSubstr;

namespace {

const std::string kSettings =
    "LogLevelConfig=31\nIsLocal=1\nDOWNLOAD_NORMAL_TIMER_OUT=8\nDOWNLOAD_MAX_PREALLOC=65536\n"
    "DOWNLOAD_BIG_SIZE_THRESHOLD=65536\n";

/// The client starts once in a process, so each start is a child process on the same two folders.
class StartUp : public testing::Test {
 protected:
  // Written before the test body runs, so a test may replace the settings before its first start.
  StartUp() { appFiles.Write("AppFiles/GameConfig.txt", kSettings); }

  /// Calls `play` once start-up is over, and then runs until something quits; what the run writes to the error
  /// stream must match `errors`.
  void RunClient(const Action& play, const std::string& errors = "") {
    // Expectations that fail in the child are unknown to the parent, so `HasFailure` turns them
    // into exit code 1, where 0 is required. The flush comes first because `_Exit` does not
    // promise to write out buffered output.
    EXPECT_EXIT(
        {
          Session(play);
          std::fflush(stdout);
          std::_Exit(HasFailure());
        },
        testing::ExitedWithCode(0), errors);
  }
  void RunClientAndQuit(const Action& play = nullptr, const std::string& errors = "") {
    RunClient(
        [&] {
          // `play` may be null, for a run that only starts and quits, hence no plain call.
          play.TryInvoke();
          Engine::Application::Quit();
        },
        errors);
  }

  TempFolder appFiles;
  // Outlives each child, so the next start in the same test finds what the last one saved.
  TempFolder data;
  LogCapture log;

 private:
  void Session(const Action& play) {
    Engine::Runtime runtime({.appFiles = appFiles.path(),
                             .data = data.path(),
                             .display = Engine::Options::Display::None,
                             .fixedStep = TestEngine::kStep});
    Client::Start();
    while (!UpdaterManager::Instance()) runtime.RunFrame();
    // Start-up has to have come this far first, as the actions use services that it creates.
    play();
    EXPECT_EQ(runtime.Run(), 0);
  }
};

TEST_F(StartUp, SeedsOnlyWhatIsMissing) {
  appFiles.Write("ChangeImg/logo_0.png", "logo");
  appFiles.Write("ChangeImg/changjing.png", "scene");
  RunClientAndQuit([&] {
    EXPECT_EQ(SystemSetting::DataPath(), data.path() + "//");
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    EXPECT_FALSE(ModelDispatch::Instance().isShowRecordPanel());
  });
  EXPECT_EQ(data.Read("Data/GameConfig.txt"), kSettings);
  EXPECT_EQ(data.Read("Data/ChangeImg/changjing.png"), "scene");
  // Nothing supplied this picture, so start-up must not make one up.
  EXPECT_FALSE(data.Has("Data/ChangeImg/back_1.png"));

  // Both files are now present in `data`, so the second start must keep them: the added switch
  // takes effect and the newer logo stays.
  data.Write("Data/GameConfig.txt", kSettings + "ShowReporter=1");
  data.Write("Data/ChangeImg/logo_0.png", "newer logo");
  RunClientAndQuit([] { EXPECT_TRUE(ModelDispatch::Instance().isShowRecordPanel()); });
  EXPECT_EQ(data.Read("Data/ChangeImg/logo_0.png"), "newer logo");
}

TEST_F(StartUp, TheFrameRunsTheServicesInTheirStartingOrder) {
  RunClientAndQuit([] {
    const std::vector<std::string> order{"LogSystem", "CustomTimerController", "ThreadPoolManager"};
    std::vector<std::string> tags = UpdaterManager::Instance()->UpdaterTags();
    // Other updaters may stand between these three; only their order among themselves is compared.
    std::erase_if(tags, [&](const std::string& tag) { return std::ranges::count(order, tag) == 0; });
    EXPECT_EQ(tags, order);
  });
}

TEST_F(StartUp, AnErrorStopsItButTheClientStillQuitsInOrder) {
  // The value is not a number, so start-up fails while reading it. The error goes to the log, but
  // the process has to live on until it is told to quit.
  appFiles.Write("AppFiles/GameConfig.txt", kSettings + "ShowReporter=yes");
  RunClient([&] {
    EXPECT_THAT(data.Read("Data/LogData/Log.txt"), HasSubstr("RunMobile The setting ShowReporter"));
    // Left to its default handling the signal would kill the process, and `RunClient` would miss
    // its exit code 0.
    std::raise(SIGINT);
  });
}

TEST_F(StartUp, ScriptsThatStartTheServicesAgainDoNotFetchTheEntryScriptsAgain) {
  RunClientAndQuit([] {
    // The fetch of the entry scripts gives requests less time until their package has come.
    Download::DownloadManager& downloads = Download::DownloadManager::Instance();
    // 8 is the time from `kSettings`, so the first fetch is over and the configured value is back.
    // The 20 set next differs from it, so that a reset of either kind would show.
    EXPECT_EQ(downloads.TimeOunt(), 8);
    downloads.set_TimeOunt(20);
    ModelDispatch::Instance().Init(SystemSetting::DataPath());
    EXPECT_EQ(downloads.TimeOunt(), 20);
  });
}

TEST_F(StartUp, PreferencesSurviveAQuitAndATermination) {
  RunClientAndQuit([] { CorePreferences::Instance().SetInt("runs", 1); });
  RunClient([] {
    CorePreferences::Instance().SetInt("runs", CorePreferences::Instance().GetInt("runs") + 1);
    std::raise(SIGTERM);
  });
  // 2 comes out only if the quit saved the 1 and the termination saved the sum.
  EXPECT_EQ(data.Read("Data/config/config.txt"), "runs=2\r\n");
}

TEST_F(StartUp, EachRunSavesItsLogAndRotatesTheOlderOnes) {
  for (int run = 1; run <= 4; ++run) RunClientAndQuit([run] { LogSystem::Log("run {}", run); });
  int run = 0;
  // From the oldest to the newest: run 1 has moved on to `Backup_log_2`, run 2 to `Backup_log_1`
  // and run 3 to `OldLog`, while run 4 is in `Log`.
  for (const char* file : {"Backup_log_2", "Backup_log_1", "OldLog", "Log"}) {
    EXPECT_THAT(data.Read(fmt::format("Data/LogData/{}.txt", file)), HasSubstr(fmt::format("run {}", ++run)));
  }
}

TEST_F(StartUp, MemorySwitchesTellListenersBeforeTheyTouchThePools) {
  RunClientAndQuit([] {
    std::string heard;
    for (const char* name : {"LowMemory", "GameGC", "NormlMemory"}) {
      LogicalMessageNotify::Instance().AddNotify(name, [&heard, name](auto&, auto&) {
        heard += fmt::format("{} {},", name, SimpleObjectPollGlobal::iMaxNodeCount);
      });
    }
    auto& buffers = Memory::MemoryAllocator::Instance();
    // A buffer is borrowed and given back so that the allocator has something to free; without it
    // the 0 bytes below would prove little.
    buffers.RecoverBuffer(buffers.GetBuffer(1));
    GCController::LowMemory();
    GCController::GC();
    EXPECT_EQ(buffers.iNowAllocBytes(), 0u);
    GCController::NormalMemory();
    // Each listener notes the pool limit at the moment it is told. The first still sees 100 and
    // the last still sees 0, so both switches change the limit only after their message.
    EXPECT_EQ(heard, "LowMemory 100,GameGC 0,NormlMemory 0,");
    EXPECT_EQ(SimpleObjectPollGlobal::iMaxNodeCount, 100);
  });
}

}  // namespace

namespace {

TEST_F(StartUp, TheGameUiStartsItsManagersAndTheQuitRecordsTheBundlesInUse) {
  data.Write("Data/GameConfig.txt", kSettings + "IsRecordAppFiles=1\n");
  RunClientAndQuit([] {
    // A failed assertion leaves only this lambda, so the quit in `RunClientAndQuit` still follows.
    ASSERT_TRUE(GIU::screenMgr && GIU::resMgr && GIU::panelCtrl);
    EXPECT_EQ(IU::cfgMgr.get(), GIU::cfgMgr.get());
    EXPECT_EQ(GIU::screenWidth(), Engine::Screen::width());
    const auto none = New<List<Ref<Engine::EngineObject>>>();
    // The last argument tells the two apart: the sword, added with false, is emptied by the
    // clean-up, and the bag, added with true, stays loaded.
    GIU::resMgr->AddResBundle("ui/icon/sword", none, false);
    GIU::resMgr->AddResBundle("ui/panel/bag", none, true);
    // The memory clean-up releases what may be released, and keeps what may not.
    GCController::GC();
    EXPECT_EQ(GIU::resMgr->GetBundleByUrl("ui/icon/sword", "")->state, UI::UIRes::BundleState::Empty);
    EXPECT_EQ(GIU::resMgr->GetBundleByUrl("ui/panel/bag", "")->state, UI::UIRes::BundleState::LoadedSuccess);
    // The list is written once the scripts are gone: a bundle that their last collection asks for is in it.
    const Action askForBundle = [] { GIU::resMgr->GetBundleByUrl("ui/gate/last", ""); };
    LuaManager::Instance().Global()->Set("AskForBundle", Any::Of(askForBundle));
    // The collector is stopped so that the unreachable table is not collected early. Closing a Lua
    // state runs the finalisers that are left, so the request comes during the quit.
    LuaManager::Instance().DoString(R"(
      collectgarbage("stop")
      setmetatable({}, {__gc = AskForBundle}))");
  });
  // The file starts with a UTF-8 byte order mark. The sword is listed as `ui/icon`, the other two
  // under their full paths.
  EXPECT_EQ(data.Read("Data/AppFileCreate.txt"), "\xEF\xBB\xBFui/icon\nui/panel/bag\nui/gate/last\n");
}

TEST_F(StartUp, ARecordSwitchThatIsNotANumberIsReportedOnceTheRestHasQuit) {
  data.Write("Data/GameConfig.txt", kSettings + "IsRecordAppFiles=yes\n");
  // The exit code must still be 0: the bad switch costs the record file and a message on the error
  // stream, not the quit.
  RunClientAndQuit(nullptr, "The setting IsRecordAppFiles is \"yes\", which is not a whole number");
  EXPECT_FALSE(data.Has("Data/AppFileCreate.txt"));
}

TEST_F(StartUp, ScriptsReachTheProfilePicturesThroughTheEntryUtilities) {
  // Nothing listens there: the picture is only asked for.
  data.Write("Data/GameConfig.txt", kSettings + "HEAD_PIC_URL=http://127.0.0.1:9/\n");
  RunClientAndQuit([] {
    const Ref<Engine::Node> node = New<Engine::Node>("Head");
    Engine::RectTransform::Of(*node);
    GameEntry::Base::GameEntryUtils::SetSprite("ann", node->AddComponent<UI::MUI::MImage>());
    EXPECT_EQ(SocialHeadImageTools::GetInstance()->waitingCount(), 1);
  });
}

}  // namespace
