// The multi-archive data package: archives of files, each in an LZMA wrapper, unpacked one by one into one buffer.

#include "support/packages.h"

void Fuzz::Test(Fuzz::Input input) {
  Fuzz::Refused([&] {
    using namespace GameEntry::Package;
    ArchiveReader archives(Fuzz::BufferOf(input));
    while (const auto archive = archives.Next()) {
      const Files files = ReadFiles(*archive->reader, archive->fileCount);
      Fuzz::Require(std::ssize(files) == archive->fileCount, "an archive gives another count of files");
    }
  });
}
