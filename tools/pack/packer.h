#pragma once

#include <string>

#include "base/delegate.h"

namespace Pack {

/// Told what is being worked on: "bundles" and "models/knight", the 3rd of 40.
using Progress = Delegate<void(std::string_view step, std::string_view item, size_t number, size_t count)>;

struct Summary {
  int version;
  size_t files;  ///< in the version list
  size_t bytes;  ///< of the big archive
};

/// Turns a game's source folder into the tree that a web server serves (docs/content.md). The same source gives the
/// same bytes. `out` must be missing, empty or an earlier result, and is replaced as a whole.
///
/// A bad source throws, with the file's name, and leaves `out` as it was.
Summary PackGame(const std::string& source, const std::string& out, const Progress& progress = nullptr);

}  // namespace Pack
