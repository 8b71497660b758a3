/*
 * Answers path requests at once when a current copy exists, and otherwise after a download.
 * Waiting requests are not recorded here: the callback itself travels as the attachment of the
 * download item, the completion and error handlers take it out again, and cancelling uses it as
 * the key.
 */
#include "resource/files/async_file_path_dispatch.h"

#include "core/config/global_config.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"
#include "resource/download/download_dispatch.h"

using Download::DownloadDispatch;
using Download::DownloadResVersion;
using ResourceLoad::ReadPathCallback;

void AsyncFilePathDispatch::Init() { DOWNLOAD_TIMER_OUT = GlobalConfig::GetInt("DOWNLOAD_NORMAL_TIMER_OUT"); }

void AsyncFilePathDispatch::RequestFilePath(const std::string& strFileName, const ReadPathCallback& callback,
                                            int priority) {
  if (!FileSystem::CheckRelativeName(strFileName)) {
    // A refused name is answered before it can reach the version list or start a download.
    callback.TryInvoke(std::nullopt);
  } else if (const auto path = FindCurrentCopy(strFileName)) {
    callback.TryInvoke(path);
  } else {
    Trace("NeedDownload", strFileName);
    const Any attach = Any::Of(callback);
    const auto item = DownloadDispatch::Instance().GetResource(strFileName);
    // Both handlers are attached before Start, so an outcome that comes early is not missed.
    item->OnSuccess({this, &AsyncFilePathDispatch::DownloadComplete}, attach);
    item->OnError({this, &AsyncFilePathDispatch::DownloadError}, attach);
    item->set_priority(priority);
    item->Start(false, static_cast<float>(DOWNLOAD_TIMER_OUT));
  }
}

bool AsyncFilePathDispatch::CancelRequestFilePath(const std::string& strFileName, const ReadPathCallback& callback) {
  const auto item = DownloadDispatch::Instance().GetItem(strFileName);
  // The attachment is rebuilt from the callback, so the caller must pass the same one that it made
  // the request with.
  return item && callback && item->Withdraw(Any::Of(callback));
}

std::optional<std::string> AsyncFilePathDispatch::FindCurrentCopy(const std::string& fileName) const {
  const DownloadResVersion& list = DownloadResVersion::Instance();
  // Asked first, because an outdated copy may still lie in either place and must not be returned.
  if (list.NeedHttpDownload(fileName)) return std::nullopt;
  // For a published file the path is built from the flag alone, without looking at the disk.
  if (list.GetFileFlag(fileName) == DownloadResVersion::EFileFlag::PublishFile) {
    Trace("ReturnPublishFile", fileName);
    return Engine::Application::appFilesPath() + '/' + fileName;
  }
  // The list may call a file current that is not on the disk; the empty answer then makes
  // RequestFilePath download it.
  if (!FileSystem::Instance().Exists(fileName)) return std::nullopt;
  Trace("ReturnLocalFile", fileName);
  return FileSystem::Instance().GetFullPath(fileName);
}

void AsyncFilePathDispatch::Trace(std::string_view answer, const std::string& fileName) const {
  if (traceRequests) LogSystem::Log("===Download===RequestFilePath:{}{}", answer, fileName);
}

void AsyncFilePathDispatch::DownloadComplete(const std::string& fileName, const Ref<Memory::MemoryBuffer>&,
                                             const Any& attach) {
  attach.As<ReadPathCallback>().TryInvoke(FileSystem::Instance().GetFullPath(fileName));
}

void AsyncFilePathDispatch::DownloadError(const std::string&, const Any& attach, const std::string&) {
  attach.As<ReadPathCallback>().TryInvoke(std::nullopt);
}
