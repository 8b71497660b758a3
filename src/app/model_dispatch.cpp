/*
 * Starts the client's services in a fixed order and takes them down when the updater manager's
 * quit callback fires. `Init` goes from the settings and the log through loading, input and
 * network to the UI managers and the script interface. The helpers in the unnamed namespace fill
 * callback slots through which one part of the program calls another, and `Quit` empties several
 * of them again. The request methods only forward to the two dispatch singletons, with
 * `ReadFileCompleted` as the way back from a file read.
 */
#include "app/model_dispatch.h"

#include "action/core/action_interface.h"
#include "action/skill/skill_script.h"
#include "app/clean_up.h"
#include "app/game_player.h"
#include "core/config/global_config.h"
#include "core/config/system_setting.h"
#include "core/core_global.h"
#include "core/core_run.h"
#include "core/frame/custom_timer.h"
#include "core/frame/thread_pool_manager.h"
#include "core/frame/updater_manager.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system_manager.h"
#include "core/memory/memory_allocator.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "net/net_interface.h"
#include "net/net_system.h"
#include "resource/download/download_global.h"
#include "resource/download/download_handlers.h"
#include "resource/load/resource_load_global.h"
#include "resource/package/asyn_parser_text.h"
#include "resource/package/game_entry_utils.h"
#include "scene/additive/additive_scene_controller.h"
#include "script/core_script.h"
#include "script/script_interface.h"
#include "ui/framework/core/cursor_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/tween/tween_mgr.h"
#include "ui/game/debug/keyboard_test.h"
#include "ui/game/debug/log_record_viewer.h"
#include "ui/game/debug/modify_game_config.h"
#include "ui/game/device/desktop_helper.h"
#include "ui/game/device/orvane_sdk_mgr.h"
#include "ui/game/giu.h"
#include "ui/game/head_pic/social_head_image_tools.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/input/m_input_field.h"
#include "world/action_event_manager.h"
#include "world/input/gesture_manager.h"
#include "world/input/input_manager.h"
#include "world/input/local_player_input.h"

namespace {

void InstallTextParsers() {
  using GameEntry::Base::AsynParserTextMrg;
  AsynParserTextMrg::Instance().SetParserRun(AsynParserTextMrg::EParserType::MountPoint,
                                             {&MountPointManager::Instance(), &MountPointManager::LoadMountPointData});
  AsynParserTextMrg::Instance().SetParserRun(AsynParserTextMrg::EParserType::Skill,
                                             {&SkillScript::Instance(), &SkillScript::LoadData});
}

void InstallEntryUtilities() {
  using GameEntry::Base::GameEntryUtils;
  using MonoDispatch::AsynLoadMonoPoolData;
  // The address is taken once, so both callbacks keep acting on the object that `Data()` gives
  // now.
  AsynLoadMonoPoolData* const pool = &MonoDispatch::AsynLoadMonoPool::Instance().Data();
  GameEntryUtils::AddUnloadResource = {pool, &AsynLoadMonoPoolData::AddUnloadResource};
  GameEntryUtils::RemoveUnloadResource = {pool, &AsynLoadMonoPoolData::RemoveUnloadResource};
  GameEntryUtils::ShowProfilePicture = [](const std::string& userId, const Ref<Object>& image) {
    // An image that is no `MUIBase` reaches the request as an empty reference; nothing is filtered
    // out here.
    SocialHeadImageTools::GetInstance()->RequestHeadImage(userId, Cast<UI::MUI::MUIBase>(image));
  };
}

/// The game reads touches, which the mouse makes too. Scripts may switch the other sources on.
void StartInput() {
  using InputSystem::InputManager;
  InputManager& input = InputManager::Instance();
  input.Init();
  input.Event()->bUseMouse = false;
  input.Event()->bUseKeyBoard = false;
  // This switches the whole input manager, not the mouse and keyboard flags set above, which keep
  // their values.
  CoreScript::EnableInput = [](bool enabled) { InputManager::Instance().isEnable = enabled; };
}

/// A desktop plays a phone whose notch, orientation and model the game arguments may give; margins follow its model.
void StartDeviceHelpers() {
  using namespace tarvek::OrvaneSdkTool;
  const auto helper = New<DesktopHelper>();
  // The arguments are read before the helper becomes the backend, so whoever asks the backend for
  // the device model finds them already applied.
  Engine::Guarded([&] { helper->ReadArguments(Engine::Application::arguments()); });
  OrvaneSdkMgr::instance().SetBackend(helper);
  // Asks for the backend at each call, so one that is set later is the one that answers.
  UIGScreenMgr::DeviceModel = [] { return OrvaneSdkMgr::instance().backend().deviceModel(); };
}

/// The game's managers take their slots before the framework fills the rest. The scripts call the managers' `Init`
/// themselves, `UIMgr.Init` among them, which passes the UI framework's log lines on to the program's log.
void StartUiManagers() {
  using GameEntry::Base::GameEntryUtils;
  GIU::PreInit();
  // Weak, because the two callbacks below sit in static slots and would otherwise keep the manager
  // alive. Once it is gone, `Lock` gives an empty reference and they do nothing. They stay tied to
  // the manager that `PreInit` put in place and do not follow a later change of `GIU::resMgr`.
  const Weak<UIGameResMgr> resMgr = GIU::resMgr;
  GameEntryUtils::AddUIBundle = [resMgr](const std::string& name, const Ref<List<Ref<Engine::EngineObject>>>& objects) {
    if (const Ref<UIGameResMgr> bundles = resMgr.Lock()) bundles->AddResBundle(name, objects, true);
  };
  GameEntryUtils::ClearUIBundle = [resMgr](const std::string& name) {
    if (const Ref<UIGameResMgr> bundles = resMgr.Lock()) bundles->ClearBundle(name);
  };
  LocalPlayerInput::SetCursorPressed = [](bool down) { UI::Cursor::CursorMgr::Instance()->set_isPointerDown(down); };
  StartDeviceHelpers();
}

/// The list of UI bundles in use, for a build that ships them with the program. A disk that fails is logged; a setting
/// that is not a whole number is an error that the quit reports.
void RecordUiBundles() {
  // Stands outside the `try`: what the setting throws leaves this function, while a
  // `std::exception` from `RecordAppFile` ends in the log. Without a resource manager there is
  // nothing to record.
  if (!GlobalConfig::IsSwitchedOn("IsRecordAppFiles") || !IU::resMgr) return;
  try {
    IU::resMgr->RecordAppFile();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("The list of UI bundles in use cannot be written: ") + error.what());
  }
}

}  // namespace

// The separator is added here: a data path of "game" gives "game/Data/GameConfig.txt".
std::string ModelDispatch::ConfigFile(const std::string& dataPath) { return dataPath + "/Data/GameConfig.txt"; }

void ModelDispatch::Init(const std::string& path) {
  UpdaterManager::Install();
  // `Quit` is private, so this callback is how the shutdown is reached from outside. It is bound
  // before the services start.
  UpdaterManager::Quit = {this, &ModelDispatch::Quit};
  InstallCleanUp();

  // `InitCoreConfig` takes the path from `SystemSetting`, so this must come before it.
  SystemSetting::set_DataPath(path);
  FileSystem::Instance().set_DataPath(path);  // before the log, which saves an error at once
  // Comes ahead of the services because settings steer them: the last line of this method looks up
  // "ShowReporter", and `RecordUiBundles` looks up its own switch at quit.
  InitCoreConfig();
  LogSystemManager::Instance().Init();
  LogRecordViewer::Instance();  // keeps the log from here on
  LogRecordViewer::OpenConfigPanel = &ModifyGameConfig::Open;

  CustomTimerController::Instance().Init();
  GestureManager::Instance().Init();
  ThreadPoolManager::Instance().Init();
  Memory::MemoryAllocator::Instance().Init();
  AsyncFileDispatch::Instance().Init();
  AsyncFilePathDispatch::Instance().Init();
  Download::DownloadGlobal::Init();
  StartInput();
  NetFrameWork::NetGlobal1::Init();
  ResourceLoad::ResourceLoadGlobal::Init();
  // The loader's path lookups come back through this object and so end in `AsyncFilePathDispatch`,
  // which was initialised above.
  ResourceLoad::ResourceLoadGlobal::ReadFilePath = {this, &ModelDispatch::RequestFilePath};

  ActionEventManager::Instance().InitPre();
  ActionInterface::InstallDefaultActions();
  InstallTextParsers();
  InstallEntryUtilities();
  StartUiManagers();
  // Runs after the helpers above, so the callback slots they fill are already set when the script
  // interface starts.
  ScriptInterface::Instance().Init();
  NetInterface::ServeByteGlobals();

  // Sets the viewer's own state, which `isShowRecordPanel` reads back. The getter does not look at
  // the setting again, so it also reflects a later change of the panel.
  LogRecordViewer::Instance().set_isShowRecordPanel(GlobalConfig::IsSwitchedOn("ShowReporter"));
}

bool ModelDispatch::isShowRecordPanel() const { return LogRecordViewer::Instance().isShowRecordPanel(); }

void ModelDispatch::InitCoreConfig() {
  try {
    // Reading and parsing share one `try`, so a file that is missing and one that does not parse
    // both end as a log line, and start-up goes on.
    GlobalConfig::Parse(Disk::ReadText(ConfigFile(SystemSetting::DataPath())));
  } catch (const std::exception& error) {
    Engine::Log::Error(error.what());
  }
}

void ModelDispatch::RequestLoadFile(const std::string& fileName, const ResourceLoad::ReadCallback& callback) {
  // The dispatcher is given `ReadFileCompleted` as its callback, and the caller's own callback
  // rides along inside an `Any`. When the read ends, `ReadFileCompleted` unpacks it and calls it
  // with the file name and the buffer.
  AsyncFileDispatch::Instance().ReadFile(fileName, {this, &ModelDispatch::ReadFileCompleted}, Any::Of(callback));
}

bool ModelDispatch::CancelReadFile(const std::string& fileName, const ResourceLoad::ReadCallback& callback) {
  // The callback is packed afresh, so this `Any` need not hold the same object as the one from the
  // request. The two can still match, because `Any` compares delegates by the function behind them
  // and not by identity.
  return AsyncFileDispatch::Instance().CancelReadFile(fileName, Any::Of(callback));
}

void ModelDispatch::ReadFileCompleted(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer,
                                      const Any& attachParam) {
  // `As` throws `InvalidCast` when the parameter holds no such callback, so this method suits only
  // reads that attach one the way `RequestLoadFile` does.
  attachParam.As<ResourceLoad::ReadCallback>().TryInvoke(fileName, buffer);
}

void ModelDispatch::RequestFilePath(const std::string& fileName, const ResourceLoad::ReadPathCallback& callback,
                                    int priority) {
  // Unlike a file read, the callback goes to the dispatcher directly, with no completion method of
  // this class in between.
  AsyncFilePathDispatch::Instance().RequestFilePath(fileName, callback, priority);
}

bool ModelDispatch::CancelRequestFilePath(const std::string& fileName, const ResourceLoad::ReadPathCallback& callback) {
  // The request is named by file and callback alone; the priority it was made with plays no part.
  return AsyncFilePathDispatch::Instance().CancelRequestFilePath(fileName, callback);
}

Ref<Download::IDownloadHandler> ModelDispatch::GetDownloadHandler(const std::string& fileName,
                                                                  const Ref<Memory::MemoryBuffer>& preAllocBuffer,
                                                                  bool isContinue, bool useNet, int downloadSize,
                                                                  int realSize) {
  // Each call makes a new handler, and this class keeps no reference to it, so the caller has to
  // hold on to the result.
  return New<Download::DownloadHandlerFileExtend>(fileName, preAllocBuffer, isContinue, useNet, downloadSize, realSize);
}

// Downloads and worker threads stop first, then the callback slots are emptied, then the UI
// helpers, the player and the network go. The resource side and the core come last, after the
// services that use them.
void ModelDispatch::Quit() {
  Download::DownloadGlobal::Shutdown();
  KeyboardTest::Instance().Shutdown();
  ThreadPoolManager::Instance().Shutdown();
  IU::ReleaseCallbacks();
  UI::UILog::UILog::LogFunc = nullptr;  // the scripts' UIMgr.Init sets it again
  UI::MUI::MInputField::set_OnInputFieldClickFunc(nullptr);
  // `StartUiManagers` fills this slot and the three after it again if `Init` is called anew. Until
  // then they hold no lambda from the run that is ending.
  GameEntry::Base::GameEntryUtils::AddUIBundle = nullptr;
  GameEntry::Base::GameEntryUtils::ClearUIBundle = nullptr;
  LocalPlayerInput::SetCursorPressed = nullptr;
  UIGScreenMgr::DeviceModel = nullptr;
  UI::Cursor::CursorMgr::Release();
  SocialHeadImageTools::Release();
  GamePlayer::Instance().Release();
  NetFrameWork::NetGlobal1::Shutdown();
  RecordUiBundles();  // after the scripts, whose last collection may still ask for a bundle
  GameEntry::Base::GameEntryUtils::EndRun();
  AdditiveSceneController::Instance().EndRun();
  ResourceLoad::ResourceLoadGlobal::EndRun();
  EndCoreRun();
}
