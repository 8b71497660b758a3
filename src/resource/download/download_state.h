#pragma once

#include <string>
#include <string_view>

#include "base/annotations.h"

namespace Download {

/// Where a transfer stands. Scripts compare these texts.
class EDownloadState {
 public:
  EDownloadState() = delete;

  static constexpr std::string_view None = "None";
  static constexpr std::string_view Waiting = "Waiting";
  static constexpr std::string_view Running = "Running";
  static constexpr std::string_view Error = "Error";
  static constexpr std::string_view Completed = "Completed";
  static constexpr std::string_view Disposed = "Disposed";
  static constexpr std::string_view Retrying = "Retrying";

  /// Neither unused nor disposed of.
  NATIVE static bool IsLive(std::string_view state) { return state != None && state != Disposed; }
  /// The changes that downloads and uploads both allow. They differ in the way back from `Retrying`.
  NATIVE static bool IsCommonChange(std::string_view from, std::string_view to) {
    if (to == Error || to == Completed || to == Retrying) return from == Running;
    if (to == Disposed) return IsLive(from);
    return (from == None && to == Waiting) || (from == Waiting && to == Running) || (from == Disposed && to == None);
  }
};

using EUploadState = EDownloadState;

}  // namespace Download
