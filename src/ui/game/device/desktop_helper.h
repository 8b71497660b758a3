#pragma once

#include <optional>

#include "core/platform/reply_queue.h"
#include "ui/game/device/helper_backend.h"

namespace tarvek::OrvaneSdkTool {

/// Stands in for a phone's helpers on a desktop. It answers the notch query on a later frame with the notch it was
/// given, reports no free disk space, and otherwise takes calls without doing anything. The notch, the orientation
/// and the model text can be set, so that a desktop run shows what a phone with them would.
class NATIVE DesktopHelper final : public HelperBackend {
 public:
  Any Call(const std::string& className, const std::string& method, bool isStatic,
           const std::vector<Any>& arguments) override;
  /// A desktop hands out no helper objects, so there is nothing to call.
  Any CallOn(const Any& /*object*/, const std::string& /*method*/, const std::vector<Any>& /*arguments*/) override {
    return {};
  }
  std::vector<std::string> TakeReplies() override;
  /// The screen's own, unless one was set.
  Engine::ScreenOrientation orientation() override;
  /// The machine's own, unless one was set.
  std::string deviceModel() override;

  /// In screen pixels.
  void set_notchSize(int pixels) { m_notchSize = pixels; }
  /// Absent gives back the screen's.
  void set_orientation(std::optional<Engine::ScreenOrientation> orientation) { m_orientation = orientation; }
  /// Absent gives back the machine's.
  void set_deviceModel(std::optional<std::string> model) { m_deviceModel = std::move(model); }

  /// Takes "notch$PIXELS", "orientation$NAME" (LandscapeLeft, LandscapeRight, Portrait or PortraitUpsideDown) and
  /// "deviceModel$TEXT" from the program's game arguments; other words are left for the scripts. A bad value throws.
  void ReadArguments(const std::vector<std::string>& arguments);

 private:
  int m_notchSize = 0;
  std::optional<Engine::ScreenOrientation> m_orientation;
  std::optional<std::string> m_deviceModel;
  ReplyQueue m_replies;
};

}  // namespace tarvek::OrvaneSdkTool
