#pragma once

#include "core/platform/reply_queue.h"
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
  ReplyQueue m_replies;
};
