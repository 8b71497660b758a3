#pragma once

// The steps of packing, each for one part of the source folder.

#include "pack/release.h"

namespace Pack {

/// pack.json
void ReadSettings(Release& release);
/// LuaE/ into the entry package.
void PackEntryScripts(Release& release);
/// Lua/, LuaF/, Table/ and Pb/ into "Lua.bytes".
void PackScripts(Release& release);
/// Text/ into "Text.bytes".
void PackTables(Release& release);
/// Archives/<name>/ into "<name>.bytes".
void PackArchives(Release& release);
/// A block file for each scene, and the arcs of its jump points into its source.
void BakeScenes(Release& release);
/// Bundles/ into bundles, and a manifest for each asset root.
void PackBundles(Release& release);
/// Files/ as they are.
void CopyPlainFiles(Release& release);
/// A folder that no step knows is most likely misspelt.
void RefuseLeftovers(Release& release);
/// After everything is published.
void PackTags(Release& release);

}  // namespace Pack
