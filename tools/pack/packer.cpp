#include "pack/packer.h"

#include "pack/output.h"
#include "pack/steps.h"

namespace Pack {

Summary PackGame(const std::string& source, const std::string& out, const Progress& progress) {
  CheckReplaceable(out, source);
  Release release(ReadSource(source), progress);
  // Each step takes its own files out of the source. One that makes files for a later step goes before it.
  for (const auto step : {ReadSettings, PackEntryScripts, PackScripts, PackTables, PackArchives, BakeScenes,
                          PackBundles, CopyPlainFiles, RefuseLeftovers, PackTags}) {
    step(release);
  }
  return WriteRelease(release, out);
}

}  // namespace Pack
