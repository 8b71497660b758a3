#pragma once

#include <map>
#include <string>

#include "base/list.h"
#include "pack/packer.h"

namespace Pack {

/// By path, with "/" between folders. The order of the map is what makes the output repeatable.
using FileMap = std::map<std::string, Bytes>;

/// Every file below a folder but the hidden ones.
FileMap ReadSource(const std::string& folder);

/// One version of a game, on its way from source files to published ones.
struct Release {
  Release(FileMap sourceFiles, Progress report) : source(std::move(sourceFiles)), progress(std::move(report)) {}

  /// Removes the source files below a folder ("Lua/"), and gives them by their paths from there.
  FileMap Take(std::string_view folder);
  /// Adds a file to the version list. Throws when the name is taken or there are no bytes.
  void Publish(const std::string& name, Bytes bytes);

  FileMap source;  ///< what no step has taken yet
  Progress progress;

  int version = 1;
  /// For each tag, how the names of its files begin.
  std::map<std::string, std::vector<std::string>> tags;

  FileMap resources;  ///< the files of the version list
  Bytes entryPackage;
  Bytes tagFile;
};

/// Runs `work`, and puts a source file's name before the text of whatever it throws.
template <class Work>
auto Blaming(std::string_view file, Work work) {
  try {
    return work();
  } catch (const std::exception& error) {
    throw FormatError("{}: {}", file, error.what());
  }
}

}  // namespace Pack
