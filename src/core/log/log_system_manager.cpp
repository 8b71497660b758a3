/*
 * Gives the log its files, its clock and its last saves. Init fills the slots of LogSystemGlobal
 * with calls on the file system, starts the run, and only then opens the static logging calls.
 * From there the frame driver runs LogSystem::Update, while a component on the driver's node saves
 * at pause, quit and destruction. Messages that the log passes on go through ReceivedLogMsg to the
 * view, if one is set.
 */
#include "core/log/log_system_manager.h"

#include "core/frame/updater_manager.h"
#include "core/io/file_system.h"
#include "core/log/log_system_global.h"
#include "engine/platform/application.h"
#include "engine/scene/node.h"

namespace {

/// Saves the log at the moments after which the process may never run again.
class LogKeeper final : public Engine::Component {
  void OnPause(bool paused) override {
    if (paused) LogSystem::Instance().SaveAll();
  }
  void OnQuit() override {
    Engine::Application::AfterQuitHooks([] { LogSystem::Instance().SaveAll(); });
  }
  /// For what the other components logged as they quit.
  void OnDestroy() override { LogSystem::Instance().SaveAll(); }
};

void UseFileSystem() {
  using Slots = LogSystemGlobal;
  using Name = Slots::Name;
  // The slots are static and keep this bare pointer, so the file system must live as long as they
  // can be called.
  FileSystem* files = &FileSystem::Instance();

  Slots::FileExsitFunc = {files, &FileSystem::Exists};
  Slots::GetFileSizeFunc = {files, &FileSystem::GetFileSize};
  Slots::CloseFileFunc = [files](Name name) { files->CloseOpeningFile(name); };
  Slots::CopyFileFunc = [files](Name source, Name destination) { return files->CopyFile(source, destination); };
  Slots::MoveFileFunc = [files](Name source, Name destination) { return files->MoveFile(source, destination); };
  Slots::DeleteFileFunc = [files](Name name) { files->DeleteFile(name); };
  Slots::CreateFileFunc = [files](Name name, Encoding encoding) {
    Ref<StreamWriter> writer;
    // Reported as a plain message, since an error would itself ask for a save. A null writer makes
    // WriteQueued give false and leave its entries queued for a later save.
    if (!files->CreateStreamWriter(name, encoding, writer))
      LogSystem::Log("LogSystem CreateFile Error LogFile is Open");
    return writer;
  };
  Slots::AppendFileFunc = [files](Name name, Encoding encoding) {
    Ref<StreamWriter> writer;
    if (!files->AppendStreamWriter(name, encoding, writer))
      LogSystem::Log("LogSystem AppendFile Error LogFile is Open");
    return writer;
  };
}

}  // namespace

void LogSystemManager::Init() {
  // The slots come first: the log listens from its construction, and an error it hears may be
  // saved at once.
  UseFileSystem();
  LogSystem& log = LogSystem::Instance();
  log.BeginRun();
  log.SetReceiveMsg({this, &LogSystemManager::ReceivedLogMsg});
  log.OpenStack = true;
  LogSystem::set_OpenEditor(true);

  const Ref<UpdaterManager> driver = UpdaterManager::Instance();
  driver->RegisterUpdater({&log, &LogSystem::Update}, "LogSystem");
  // A repeated Init finds the keeper already there and adds no second one.
  driver->node().GetOrAddComponent<LogKeeper>();
}

void LogSystemManager::SetLuaDelegate() {
  // Without a finder this clears any earlier binding, and LogException then does nothing.
  toLuaException = FindScriptHandler ? FindScriptHandler("__VantorException") : nullptr;
}

void LogSystemManager::ReceivedLogMsg(const std::string& message, const std::string& stack, Engine::LogType type) {
  m_LogView.TryInvoke(message, stack, type);
}
