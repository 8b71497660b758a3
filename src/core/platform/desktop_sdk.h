#pragma once

#include <mutex>

#include "core/platform/sdk_backend.h"

/// Stands in for the phone's SDK. It knows the machine's memory, and answers each request with an empty message, so
/// that no script waits for ever.
class NATIVE DesktopSdk final : public SdkBackend {
 public:
  /// An argument that is a JSON object with a "requestId" gets {"msg":{},"requestId":...} on a later frame.
  int CallMethod(const std::string& method, const std::string& argument) override;
  /// "GetPhoneInfo" gives bytes for "mobileCanUseMemory" and "mobileTotalMemory". Anything else gives "".
  std::string CallString(const std::string& method, const std::string& argument) override;
  std::vector<std::string> TakeReplies() override;

 private:
  struct Reply {
    std::string text;
    int askedInFrame;
  };
  std::mutex m_lock;  // replies may be queued from any thread; they are taken on the main one
  std::vector<Reply> m_replies;
};
