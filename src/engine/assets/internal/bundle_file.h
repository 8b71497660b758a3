#pragma once

#include <map>
#include <memory>

#include "engine/assets/internal/file_source.h"

namespace Engine {

/// The container: a zip whose entry ".index" names the bundle and lists the files that give objects.
struct BundleFile {
  /// Throws for anything that is not a bundle.
  static BundleFile Read(Bytes bytes);
  static Bytes Write(const std::string& name, const std::vector<std::string>& assetPaths,
                     const std::map<std::string, Bytes>& files);

  std::string name;
  std::vector<std::string> assetPaths;
  std::shared_ptr<const FileSource> files;
};

}  // namespace Engine
