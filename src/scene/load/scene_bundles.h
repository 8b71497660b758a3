#pragma once

#include "resource/load/res_load_manifest.h"

/// What the loaders of scenes and sub-scenes know about their bundles.
namespace SceneBundles {

inline constexpr const char* kRoot = ResLoadManifest::SCENE_ASSETBUNDLE_ROOT;

/// The asset root of a bundle that a list names.
std::string RootOf(const std::string& name);

/// The loader remembers a bundle that would not open. This gives one, and its dependencies, another chance.
void ForgetFailures(const std::string& name);

}  // namespace SceneBundles
