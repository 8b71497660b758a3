#pragma once

#include <cstdint>
#include <string>

#include "base/annotations.h"

/// The two root paths, and what scripts ask about the platform.
class SystemSetting {
 public:
  /// The writable folder and "//". Start-up sets both paths; any thread may read them.
  PROPERTY static std::string DataPath();
  static void set_DataPath(const std::string& path);
  /// The folder of the read-only files and "/".
  PROPERTY static std::string AppPath();
  static void set_AppPath(const std::string& path);

  /// A flag that only scripts set and read.
  PROPERTY static bool IsMemoryWarning();
  static void set_IsMemoryWarning(bool warning);

  /// The same three by the names of the fields that hold them, which scripts use as well.
  PROPERTY static std::string s_DataPath();
  static void set_s_DataPath(const std::string& path);
  PROPERTY static std::string s_AppPath();
  static void set_s_AppPath(const std::string& path);
  PROPERTY static bool s_IsMemoryWarning();
  static void set_s_IsMemoryWarning(bool warning);

  /// See `SdkManager` for the units.
  PROPERTY static int64_t AvailableMemory();
  PROPERTY static int64_t SystemMemory();
  static bool IsWifi();

  // The scripts are written for the Android client, so that is what they are told they run on.
  PROPERTY static bool IsAndroid();
  PROPERTY static bool IsIOS();
  PROPERTY static bool IsVantorEditor();
  /// False only in a development build with "LooseScripts=1": scripts then come from files, not from packages.
  PROPERTY static bool IsInternet();
  PROPERTY static bool IsInternal();
};
