#pragma once

// The format of the version list: a 32-bit count, then that many records, with the fields in the order below.

#include <span>
#include <string>

#include "base/list.h"

class BinaryReader;

namespace Download {

struct NATIVE VersionRecord {
  std::string name;  ///< relative to the data directory
  int32_t version = 0;
  int32_t begin = 0;  ///< in the big archive
  int32_t length = 0;
  uint8_t flag = 0;    ///< 1 when the application ships this file
  std::string digest;  ///< SHA-1, in lower-case hexadecimal

  bool operator==(const VersionRecord&) const = default;
};

/// Hands out the records of a list, one by one. Names become paths to write and digests become file names, so a record
/// that could lead out of the data directory throws `FormatError`. A list that is cut short throws `EndOfStream`.
class NATIVE VersionFileReader {
 public:
  /// Starts at the beginning of the stream, wherever it stands.
  explicit VersionFileReader(BinaryReader& file);

  /// The announced count, or as many as the file has room for if that is less.
  int expectedCount() const { return m_expectedCount; }
  /// False after the last record.
  bool Next(VersionRecord& record);
  /// Reads every record once, so that whatever would throw does so now, and goes back to the first. `Next` then hands
  /// them out without checking them again.
  void Check();

 private:
  // A list is a few hundred thousand tiny reads: they go straight to the bytes, as `BinaryReader` would read them.
  const uint8_t* Take(size_t count);
  int32_t ReadInt32();
  void ReadString(std::string& text);

  Bytes m_bytes;
  size_t m_at = 0;
  int m_unread;
  int m_expectedCount;
  bool m_checked = false;
};

/// Throws `FormatError` for a record that the reader would refuse.
Bytes WriteVersionFile(std::span<const VersionRecord> records);

}  // namespace Download
