/*
 * Answers SDK calls locally: requests get their reply through a queue that `TakeReplies` empties,
 * while text queries are answered at once.
 */
#include "core/platform/desktop_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/platform/device.h"

int DesktopSdk::CallMethod(const std::string& /*method*/, const std::string& argument) {
  // With exceptions off, malformed text gives a discarded value, in which `contains` finds
  // nothing, so it gets no reply.
  const auto request = nlohmann::json::parse(argument, nullptr, false);
  if (request.contains("requestId") && request["requestId"].is_primitive()) {
    // The id goes back with its JSON type: 7 stays a number, "7" a string.
    const nlohmann::json reply = {{"requestId", request["requestId"]}, {"msg", nlohmann::json::object()}};
    m_replies.Push(reply.dump());
  }
  return 0;
}

std::string DesktopSdk::CallString(const std::string& method, const std::string& argument) {
  if (method != "GetPhoneInfo") return "";
  if (argument == "mobileCanUseMemory") return std::to_string(Engine::Device::availableMemory());
  if (argument == "mobileTotalMemory") return std::to_string(Engine::Device::totalMemory());
  return "";
}

std::vector<std::string> DesktopSdk::TakeReplies() { return m_replies.TakeDue(); }
