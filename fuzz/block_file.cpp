// The block grid of a scene, as downloaded: what is accepted writes back to bytes that read as the same grid. A dynamic
// block without cells is left out of the comparison: when it is the last, the format has no room to tell it from the
// end of the file.

#include <algorithm>

#include "scene/grid/block_file.h"
#include "support/fuzz.h"

namespace {

Bytes WithoutEmptyBlocks(BlockFile file) {
  std::erase_if(file.dynamicBlocks, [](const BlockFile::DynamicBlock& block) { return block.cells.empty(); });
  return file.Write();
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  BlockFile file;
  if (Fuzz::Refused([&] { file = BlockFile::Read(input); })) return;
  const Bytes written = WithoutEmptyBlocks(file);
  Fuzz::Require(WithoutEmptyBlocks(BlockFile::Read(file.Write())) == written,
                "a block file does not read back as it was written");
}
