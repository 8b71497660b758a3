/*
 * Shows a logo from local files and can refresh the local copy from a server. `SetLogo` prefers
 * the cached file, else fetches the shipped one, stores it and shows it; both ways end in
 * `SetLogoByBytes`. `RequestLogoFromWeb` changes the cache alone, so a picture on screen stays as
 * it is until `SetLogo` runs again.
 */
#include "resource/web/logo_tool.h"

#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "engine/assets/bitmap.h"
#include "engine/controls/graphics/image.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/texture/texture_2d.h"
#include "resource/internal/fetch.h"

namespace {

using Engine::Application;
using Engine::Log;
using Engine::WebRequest;

std::string CachePath(const std::string& filePath) { return Application::dataPath() + '/' + filePath; }

/// Gives the error, if there is one.
std::optional<std::string> TryWrite(const std::string& path, const Bytes& bytes) {
  // Turns an `IoError` into a value, so that callers inside a request callback need no handler;
  // other exceptions pass through.
  try {
    Disk::WriteFile(path, bytes);
    return std::nullopt;
  } catch (const IoError& error) {
    Log::Info(fmt::format("写入文件失败:= {}", error.what()));
    return error.what();
  }
}

}  // namespace

void LogoTool::SetLogo(const std::string& filePath, const Ref<Engine::RawImage>& logoRawimage, int width, int height) {
  if (!FileSystem::CheckRelativeName(filePath)) return;
  const std::string cache = CachePath(filePath);
  // An empty cache file counts as no cache, so the shipped logo is fetched and stored over it.
  if (Disk::FileSize(cache) > 0) return SetLogoByBytes(getImageByte(cache), logoRawimage, width, height);

  Fetch(WebRequest::Get(Application::appFilesPath() + '/' + filePath), [=](WebRequest& shipped) {
    // An error becomes empty bytes: these are not cached, and `SetLogoByBytes` logs them.
    const Bytes image = shipped.error().empty() ? shipped.TakeData() : Bytes();
    if (!image.empty()) CreateFile(cache, image);
    SetLogoByBytes(image, logoRawimage, width, height);
  });
}

void LogoTool::SetLogoByBytes(const std::optional<Bytes>& imgBytes, const Ref<Engine::RawImage>& logoRawimage, int,
                              int) {
  if (!imgBytes || imgBytes->empty()) return Log::Info("读取logo.bytes失败了");
  if (!logoRawimage) return Log::Info("设置失败了 没有传入logoRawimage");
  const auto image = Engine::ImageFiles::Decode(*imgBytes);
  if (!image) return;
  // The texture goes in first, because the native size is taken from it.
  logoRawimage->set_texture(image);
  logoRawimage->SetNativeSize();
}

void LogoTool::RequestLogoFromWeb(const std::string& url, const std::string& filePath,
                                  const Delegate<void(const std::optional<std::string>&)>& callback) {
  if (!FileSystem::CheckRelativeName(filePath)) {
    callback.TryInvoke(fmt::format("\"{}\" is no name for a logo", filePath));
    return;
  }
  Fetch(WebRequest::Get(url), [=](WebRequest& logo) {
    // An empty answer is reported as an error before any write, so it cannot replace a good cached
    // logo.
    if (logo.error().empty() && logo.data().empty()) return void(callback.TryInvoke("the logo is empty"));
    callback.TryInvoke(logo.error().empty() ? TryWrite(CachePath(filePath), logo.data()) : logo.error());
  });
}

void LogoTool::CreateFile(const std::string& path, const Bytes& byt) { TryWrite(path, byt); }

std::optional<Bytes> LogoTool::getImageByte(const std::string& imagePath) {
  try {
    return Disk::ReadFile(imagePath);
  } catch (const IoError& error) {
    Log::Info(fmt::format("打开logo文件失败: {} reason:= {}", imagePath, error.what()));
    return std::nullopt;
  }
}
