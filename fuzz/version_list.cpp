// The version list that the server publishes: every record that is accepted writes back to a list that reads as the
// same records.

#include "resource/version/version_file.h"
#include "support/streams.h"

void Fuzz::Test(Fuzz::Input input) {
  std::vector<Download::VersionRecord> records;
  const bool refused = Fuzz::Refused([&] {
    const Ref<BinaryReader> file = Fuzz::ReaderOf(input);
    Download::VersionFileReader reader(*file);
    reader.Check();
    for (Download::VersionRecord record; reader.Next(record);) records.push_back(record);
    Fuzz::Require(std::ssize(records) <= reader.expectedCount(), "more records than the list has room for");
  });
  if (refused) return;

  const Bytes written = Download::WriteVersionFile(records);
  const Ref<BinaryReader> file = Fuzz::ReaderOf(written);
  Download::VersionFileReader reader(*file);
  for (const Download::VersionRecord& expected : records) {
    Download::VersionRecord record;
    Fuzz::Require(reader.Next(record) && record == expected, "a version record does not read back as written");
  }
  Download::VersionRecord extra;
  Fuzz::Require(!reader.Next(extra), "a written version list has a record too many");
}
