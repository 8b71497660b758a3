#include "core/platform/desktop_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/platform/device.h"
#include "engine/scene/time.h"

int DesktopSdk::CallMethod(const std::string& /*method*/, const std::string& argument) {
  const auto request = nlohmann::json::parse(argument, nullptr, false);
  if (request.contains("requestId") && request["requestId"].is_primitive()) {
    const nlohmann::json reply = {{"requestId", request["requestId"]}, {"msg", nlohmann::json::object()}};
    const std::scoped_lock lock(m_lock);
    m_replies.push_back({reply.dump(), Engine::Time::frameCount()});
  }
  return 0;
}

std::string DesktopSdk::CallString(const std::string& method, const std::string& argument) {
  if (method != "GetPhoneInfo") return "";
  if (argument == "mobileCanUseMemory") return std::to_string(Engine::Device::availableMemory());
  if (argument == "mobileTotalMemory") return std::to_string(Engine::Device::totalMemory());
  return "";
}

std::vector<std::string> DesktopSdk::TakeReplies() {
  std::vector<std::string> due;
  const std::scoped_lock lock(m_lock);
  std::erase_if(m_replies, [&](const Reply& reply) {
    const bool isDue = reply.askedInFrame < Engine::Time::frameCount();
    if (isDue) due.push_back(reply.text);
    return isDue;
  });
  return due;
}
