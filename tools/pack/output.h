#pragma once

#include "pack/release.h"

namespace Pack {

/// Throws unless `out` can be replaced without losing anything but an earlier result.
void CheckReplaceable(const std::string& out, const std::string& source);

/// Writes the tree beside `out`, and then puts it in its place.
Summary WriteRelease(const Release& release, const std::string& out);

}  // namespace Pack
