#pragma once

#include <cstdio>
#include <string>

#include "core/io/stream.h"

/// A buffered stream over a file. Failures throw `IoError`. The game's own files are opened through `FileSystem`.
class FileStream final : public Stream {
 public:
  enum class Mode {
    Read,
    Overwrite,  ///< an existing file, from its start, without cutting it
    Create,     ///< a new or emptied file
    Append,
  };

  NATIVE FileStream(std::string path, Mode mode);
  ~FileStream() override;

  PROPERTY const std::string& Name() const { return m_path; }
  PROPERTY int64_t Length() const override;
  PROPERTY int64_t Position() const override;
  void set_Position(int64_t position) override;
  void Flush() override;
  /// Throws when buffered bytes could not be written; the stream is closed all the same.
  void Close() override;

 private:
  size_t ReadBlock(std::span<uint8_t> buffer) override;
  void WriteBlock(std::span<const uint8_t> bytes) override;
  std::FILE* OpenFile() const;
  [[noreturn]] void ThrowFailure(std::string_view action) const;

  std::string m_path;
  Mode m_mode;
  std::FILE* m_file = nullptr;
};
