#include "ui/game/device/desktop_helper.h"

#include <array>
#include <nlohmann/json.hpp>

#include "base/text/number.h"
#include "engine/platform/device.h"
#include "ui/game/device/orvane_sdk_mgr.h"

namespace tarvek::OrvaneSdkTool {

namespace {

using Engine::ScreenOrientation;

constexpr std::array<std::pair<std::string_view, ScreenOrientation>, 4> kOrientations{{
    {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
    {"LandscapeRight", ScreenOrientation::LandscapeRight},
    {"Portrait", ScreenOrientation::Portrait},
    {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
}};

ScreenOrientation ParseOrientation(std::string_view name) {
  for (const auto& [known, orientation] : kOrientations)
    if (known == name) return orientation;
  throw InvalidArgument("\"{}\" names no orientation", name);
}

}  // namespace

Any DesktopHelper::Call(const std::string& className, const std::string& method, bool /*isStatic*/,
                        const std::vector<Any>& arguments) {
  if (className == OrvaneSdkMgr::kFeedbackHelper && !arguments.empty() && arguments.front().kind() == Any::Kind::Text)
    OrvaneSdkMgr::OpenUrl(arguments.front().text());
  if (!className.empty() && method == "getNotchSize") {
    const nlohmann::json reply = {{"requestId", "GETNOTCHSIZE"}, {"msg", {{"notchSize", m_notchSize}}}};
    m_replies.Push(reply.dump());
  }
  if (method == "GetFreeDiskSpace") return Any(int64_t{0});
  return {};
}

std::vector<std::string> DesktopHelper::TakeReplies() { return m_replies.TakeDue(); }

ScreenOrientation DesktopHelper::orientation() { return m_orientation.value_or(Engine::Screen::orientation()); }

std::string DesktopHelper::deviceModel() { return m_deviceModel ? *m_deviceModel : Engine::Device::model(); }

void DesktopHelper::ReadArguments(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    const size_t split = argument.find('$');
    if (split == std::string::npos) continue;
    const std::string_view key = std::string_view(argument).substr(0, split);
    const std::string_view value = std::string_view(argument).substr(split + 1);
    if (key == "notch") m_notchSize = Text::Parse<int>(value);
    if (key == "orientation") m_orientation = ParseOrientation(value);
    if (key == "deviceModel") m_deviceModel = std::string(value);
  }
}

}  // namespace tarvek::OrvaneSdkTool
