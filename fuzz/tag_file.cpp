// The tag file: pairs of tag and file name.

#include "support/packages.h"

void Fuzz::Test(Fuzz::Input input) {
  using namespace GameEntry::Package;
  Pairs tags;
  if (Fuzz::Refused([&] { tags = ReadPairs(*Fuzz::ReaderOf(input)); })) return;
  Fuzz::Require(ReadPairs(*Fuzz::ReaderOf(WriteTagFile(tags))) == tags, "a tag file does not read back as written");
}
