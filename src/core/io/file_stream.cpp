/*
 * Implements the stream operations over a C `FILE`, which does the buffering. `OpenFile` hands out
 * the handle and throws once the stream is closed, while failed calls end in `ThrowFailure`.
 */
#include "core/io/file_stream.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace {

// "r+" needs an existing file and keeps its content, "w" empties it, and "a" puts each write at
// the end. The "e" keeps the descriptor from being inherited by programs the process starts.
const char* OpenFlags(FileStream::Mode mode) {
  switch (mode) {
    case FileStream::Mode::Overwrite:
      return "r+be";
    case FileStream::Mode::Create:
      return "wbe";
    case FileStream::Mode::Append:
      return "abe";
    default:
      return "rbe";
  }
}

}  // namespace

FileStream::FileStream(std::string path, Mode mode) : m_path(std::move(path)), m_mode(mode) {
  m_file = std::fopen(m_path.c_str(), OpenFlags(mode));
  if (!m_file) ThrowFailure("open");
}

FileStream::~FileStream() {
  // A destructor cannot report a failed last write; call `Close` first where that matters.
  if (m_file) std::fclose(m_file);
}

int64_t FileStream::Length() const {
  // Ten bytes still in the buffer of a new file would otherwise measure as 0.
  if (m_mode != Mode::Read && std::fflush(OpenFile()) != 0) ThrowFailure("write");
  struct stat status;
  if (fstat(fileno(OpenFile()), &status) != 0) ThrowFailure("measure");
  return status.st_size;
}

int64_t FileStream::Position() const { return ftello(OpenFile()); }

void FileStream::set_Position(int64_t position) {
  if (fseeko(OpenFile(), position, SEEK_SET) != 0) ThrowFailure("seek in");
}

void FileStream::Flush() {
  if (std::fflush(OpenFile()) != 0) ThrowFailure("write");
}

void FileStream::Close() {
  // The handle is cleared before the result is looked at, so it is not closed twice even when this
  // throws, and a second `Close` does nothing.
  if (m_file && std::fclose(std::exchange(m_file, nullptr)) != 0) ThrowFailure("write");
}

size_t FileStream::ReadBlock(std::span<uint8_t> buffer) {
  if (m_mode != Mode::Read) throw InvalidOperation("\"{}\" is not open for reading.", m_path);
  const size_t count = std::fread(buffer.data(), 1, buffer.size(), OpenFile());
  // A short count alone means the end of the file; only the error flag tells a failure from it.
  if (std::ferror(m_file)) ThrowFailure("read");
  return count;
}

void FileStream::WriteBlock(std::span<const uint8_t> bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), OpenFile()) != bytes.size()) ThrowFailure("write");
}

std::FILE* FileStream::OpenFile() const {
  if (!m_file) ThrowClosed();
  return m_file;
}

// Reads `errno`, so call it directly after the failing call, before another can change it.
void FileStream::ThrowFailure(std::string_view action) const {
  throw IoError("Could not {} \"{}\": {}", action, m_path, std::generic_category().message(errno));
}
