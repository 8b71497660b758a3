#pragma once

#include <string>
#include <vector>

#include "base/object.h"

/// The platform's side of the SDK bridge: methods by name, each with one text. A failed call throws.
class NATIVE SdkBackend : public Object {
 public:
  virtual int CallMethod(const std::string& method, const std::string& argument) = 0;
  virtual std::string CallString(const std::string& method, const std::string& argument) = 0;
  /// The replies that have come in since it was last asked, oldest first.
  virtual std::vector<std::string> TakeReplies() = 0;
  /// Lets go of what it has cached. It must still take calls afterwards.
  virtual void Destroy() {}
};
