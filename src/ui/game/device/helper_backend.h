#pragma once

#include <string>
#include <vector>

#include "base/any.h"
#include "engine/platform/application.h"

namespace tarvek::OrvaneSdkTool {

/// The platform's side of the helper bridge: the phone's own helper classes, and what the device tells of itself.
class NATIVE HelperBackend : public Object {
 public:
  /// Calls a method of the current activity when `className` is empty, else of a new instance of that class, or of
  /// the class itself when `isStatic`. A failed call throws.
  virtual Any Call(const std::string& className, const std::string& method, bool isStatic,
                   const std::vector<Any>& arguments) = 0;
  /// Calls a method of an object that an earlier call gave back. A failed call throws.
  virtual Any CallOn(const Any& object, const std::string& method, const std::vector<Any>& arguments) = 0;
  /// The JSON replies that have come in since it was last asked, oldest first.
  virtual std::vector<std::string> TakeReplies() = 0;
  /// How the device is held.
  virtual Engine::ScreenOrientation orientation() = 0;
  /// The phone's model, as the margins of the screen are keyed by.
  virtual std::string deviceModel() = 0;
};

}  // namespace tarvek::OrvaneSdkTool
