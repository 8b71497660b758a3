#include "resource/web/apk_down_load_tool.h"

#include <algorithm>

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/platform/sdk_manager.h"
#include "engine/platform/application.h"
#include "resource/internal/fetch.h"

namespace {

using Engine::WebRequest;
__extension__ using Wide = __int128;

/// Empty for a name that could leave the writable path.
std::string PathOf(const std::string& apkName) {
  return FileSystem::CheckRelativeName(apkName) ? Engine::Application::dataPath() + '/' + apkName : "";
}

int64_t Saturate(Wide value) { return static_cast<int64_t>(std::clamp<Wide>(value, INT64_MIN, INT64_MAX)); }

}  // namespace

Ref<ApkDownLoadTool> ApkDownLoadTool::OnLoadProgress(const Delegate<void(float)>& callback) {
  m_onProgress = callback;
  return this;
}

Ref<ApkDownLoadTool> ApkDownLoadTool::OnLoadSucess(const Delegate<void(const std::string&)>& callback) {
  m_onSucess = callback;
  return this;
}

Ref<ApkDownLoadTool> ApkDownLoadTool::OnLoadError(const Delegate<void(const std::string&)>& callback) {
  m_onError = callback;
  return this;
}

void ApkDownLoadTool::StartDownLoad(const std::string& url, const std::string& apkName) {
  const std::string savePath = PathOf(apkName);
  if (savePath.empty()) return Finish(m_onError, fmt::format("\"{}\" is no name for a package", apkName));

  if (m_webRequest) m_webRequest->Dispose();
  m_webRequest = WebRequest::Get(url);
  Fetch(m_webRequest, [this, savePath](WebRequest& request) {
    if (m_webRequest == &request) Save(request, savePath);
  });
  SdkManager::Instance().ResgisterUpdate({this, &ApkDownLoadTool::Update});
}

void ApkDownLoadTool::Save(const WebRequest& request, const std::string& savePath) {
  if (!request.error().empty()) return Finish(m_onError, request.error());
  try {
    Disk::WriteFile(savePath, request.data());
  } catch (const IoError& error) {
    return Finish(m_onError, error.what());
  }
  Finish(m_onSucess, savePath);
}

void ApkDownLoadTool::Finish(Delegate<void(const std::string&)> callback, std::string text) {
  Destroy();
  callback.TryInvoke(text);
}

void ApkDownLoadTool::Destroy() {
  SdkManager::Instance().RemoveUpdate();
  if (m_webRequest) std::exchange(m_webRequest, nullptr)->Dispose();
  m_onProgress = nullptr;
  m_onSucess = nullptr;
  m_onError = nullptr;
}

void ApkDownLoadTool::Update(const std::optional<std::string>&) {
  if (m_webRequest && m_webRequest->error().empty()) m_onProgress.TryInvoke(m_webRequest->downloadProgress());
}

std::string ApkDownLoadTool::CheckIsDownLoadFinsh(const std::string& apkName) const {
  const std::string path = PathOf(apkName);
  return Disk::FileExists(path) ? path : "";
}

void ApkDownLoadTool::DeleteCahePackage(const std::string& apkName) const { Disk::DeleteFile(PathOf(apkName)); }

int64_t ApkDownLoadTool::ComparePackageVersion(std::string_view ver1, std::string_view ver2) const {
  return Saturate(Wide{GetVersion(ver1)} - GetVersion(ver2));
}

int64_t ApkDownLoadTool::GetVersion(std::string_view ver) const {
  constexpr int64_t kWeights[] = {100'000'000'000, 100'000'000, 100'000, 1};
  const std::vector<std::string> parts = Text::Split(ver, '.');
  Wide number = 0;
  for (size_t i = 0; i < std::min(parts.size(), std::size(kWeights)); ++i) {
    number += Wide{Text::TryParse<int64_t>(parts[i]).value_or(0)} * kWeights[i];
  }
  return Saturate(number);
}
