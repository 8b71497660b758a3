#pragma once

#include <string>

/// A name's extension starts at its last dot, even when that dot is in a directory's name.
class FileUtils {
 public:
  /// `newExtension` has no dot.
  static std::string ChangeExtension(const std::string& name, const std::string& newExtension);
  static std::string RemoveFileExtent(const std::string& name);
};
