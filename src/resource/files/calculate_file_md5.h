#pragma once

#include <string>

#include "base/list.h"

namespace Download {

/// Digests of files. Despite the name they are SHA-1. It keeps no state, so any number of threads may share one.
class CalculateFileMD5 : public Object {
 public:
  virtual std::string GetFullPath(const std::string& name, bool isFullPath) const;
  /// 40 lower-case digits; empty when the file cannot be opened. A failed read throws `IoError`.
  std::string GetMD5ByHashAlgorithm(const std::string& name, bool isFullPath) const;
  std::string ByteToHexStr(const std::optional<Bytes>& bytes) const;
  /// There is nothing to clear; scripts may patch it.
  void Clear();

  /// Whether a file of the data directory is missing, unreadable or has another digest. Letter case counts.
  NATIVE bool IsStale(const std::string& name, const std::string& digest) const;

  static constexpr int bufferSize = 64 << 10;
};

}  // namespace Download
