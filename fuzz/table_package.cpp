// A package of data tables: pairs of name and text in an LZMA wrapper.

#include "support/packages.h"

void Fuzz::Test(Fuzz::Input input) {
  Fuzz::Refused([&] {
    using namespace GameEntry;
    using Package::Pairs, Package::ReadPairs, Package::WriteTablePackage;
    const Ref<Memory::MemoryBuffer> unpacked = ZIP::Decompress::DecompressInternal(Fuzz::BufferOf(input));
    if (!unpacked) return;
    const Pairs tables = ReadPairs(*Package::ReaderOf(*unpacked));
    const Ref<Memory::MemoryBuffer> again =
        ZIP::Decompress::DecompressInternal(Fuzz::BufferOf(WriteTablePackage(tables)));
    Fuzz::Require(again && ReadPairs(*Package::ReaderOf(*again)) == tables,
                  "a table package does not read back as written");
  });
}
