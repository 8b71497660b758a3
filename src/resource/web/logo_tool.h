#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"

namespace Engine {
class RawImage;
}  // namespace Engine

/// The logo: a cached copy in the writable path, which starts as the one that the application ships and which the
/// scripts may replace from a server. A `filePath` with ".." is refused.
class LogoTool {
 public:
  LogoTool() = delete;

  /// From the cache at once; else from the shipped copy, in a later frame.
  static void SetLogo(const std::string& filePath, const Ref<Engine::RawImage>& logoRawimage, int width, int height);
  /// The image's own size wins over `width` and `height`.
  static void SetLogoByBytes(const std::optional<Bytes>& imgBytes, const Ref<Engine::RawImage>& logoRawimage, int width,
                             int height);
  /// Into the cache, for the next `SetLogo`. The callback gets the error, or nothing.
  static void RequestLogoFromWeb(const std::string& url, const std::string& filePath,
                                 const Delegate<void(const std::optional<std::string>& error)>& callback);

  /// These two take full paths, and log a failure.
  static void CreateFile(const std::string& path, const Bytes& byt);
  static std::optional<Bytes> getImageByte(const std::string& imagePath);
};
