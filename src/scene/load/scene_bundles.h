#pragma once

#include "resource/load/res_load_manifest.h"

/// What the loaders of scenes and sub-scenes know about their bundles.
namespace SceneBundles {

inline constexpr const char* kRoot = ResLoadManifest::SCENE_ASSETBUNDLE_ROOT;

/// The asset root of a bundle that a list names.
std::string RootOf(const std::string& name);

/// Call it before asking for a bundle. The loader remembers those that would not open, and would hand out one that a
/// failed or withdrawn request left open as it is: perhaps without its dependencies, and never to be unloaded.
void DropLeftovers(const std::string& name);

}  // namespace SceneBundles
