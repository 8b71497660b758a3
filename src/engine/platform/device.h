#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/annotations.h"

namespace Engine {

enum class Reachability { None = 0, MobileData = 1, LocalArea = 2 };

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

/// Facts about the machine, read anew at each call.
class Device {
 public:
  Device() = delete;

  PROPERTY static std::string model();
  /// The name that the user gave the machine.
  PROPERTY static std::string name();
  PROPERTY static DeviceType deviceType();
  /// Stays the same for this program on this machine, and differs from what other programs derive from the same
  /// machine: a digest of the machine's identity, which itself is never shown.
  PROPERTY static const std::string& uniqueIdentifier();
  PROPERTY static std::string operatingSystem();
  PROPERTY static int processorCount();
  /// The processor's model, as the system names it; empty when unknown.
  PROPERTY static std::string processorType();
  /// In bytes; 0 when unknown.
  PROPERTY static int64_t totalMemory();
  PROPERTY static int64_t availableMemory();
  /// The total memory in mebibytes.
  PROPERTY static int systemMemorySize();

  // Sensors and motors, which a desktop has none of.
  PROPERTY static bool supportsAccelerometer();
  PROPERTY static bool supportsGyroscope();
  PROPERTY static bool supportsLocationService();
  PROPERTY static bool supportsVibration();

  /// Any interface that is up counts as a local-area network, loopback too: servers may run on this machine.
  PROPERTY static Reachability reachability();
  /// The addresses of one family on the interfaces that are up, without loopback.
  static std::vector<std::string> Addresses(bool ipv6);
};

}  // namespace Engine
