#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/annotations.h"

namespace Engine {

enum class Reachability { None = 0, MobileData = 1, LocalArea = 2 };

/// Facts about the machine, read anew at each call.
class Device {
 public:
  Device() = delete;

  PROPERTY static std::string model();
  PROPERTY static std::string operatingSystem();
  PROPERTY static int processorCount();
  /// In bytes; 0 when unknown.
  PROPERTY static int64_t totalMemory();
  PROPERTY static int64_t availableMemory();

  /// Any interface that is up counts as a local-area network, loopback too: servers may run on this machine.
  PROPERTY static Reachability reachability();
  /// The addresses of one family on the interfaces that are up, without loopback.
  static std::vector<std::string> Addresses(bool ipv6);
};

}  // namespace Engine
