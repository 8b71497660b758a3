#pragma once

#include <span>
#include <string>

#include "base/ref.h"

namespace Engine {

/// What an answer says before its body. Redirects have been followed.
struct ResponseHead {
  /// 0 until an answer has come. A local file that can be read gives 200.
  int status = 0;
  /// -1 when none was announced.
  int64_t contentLength = -1;
  /// The Content-Range header as it came, or "".
  std::string contentRange;
  /// The first byte that the header names, or -1.
  int64_t rangeStart = -1;
};

/// Takes the body of an answer piece by piece, in place of the request's own buffer. It is called on the main thread,
/// also for an error page, and may dispose of the request from any call. An exception counts as a refusal.
class DownloadHandler : public Object {
 protected:
  DownloadHandler() = default;

  /// Once, before any data. False ends the transfer.
  virtual bool ReceiveHead(const ResponseHead& /*head*/) { return true; }
  /// The bytes last only for the call. False ends the transfer.
  virtual bool ReceiveData(std::span<const uint8_t> data) = 0;
  /// The whole body has arrived. Not called for one that was cut or refused.
  virtual void CompleteContent() {}

 private:
  friend class WebRequest;
};

}  // namespace Engine
