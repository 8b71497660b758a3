/*
 * Wraps file operations on full paths and turns their failures into `IoError`, except in the
 * queries, which answer false or 0. Writing and copying go through `Replace`, which fills a
 * temporary file and renames it over the target.
 */
#include "core/io/disk.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "base/scope_exit.h"
#include "core/io/file_stream.h"
#include "core/io/text_stream.h"

namespace fs = std::filesystem;

namespace Disk {
namespace {

void Check(const std::error_code& error, std::string_view action, const std::string& path) {
  if (error) throw IoError("Could not {} \"{}\": {}", action, path, error.message());
}

/// Lets `fill` write a file beside `path`, then renames that over it.
template <class Fill>
void Replace(const std::string& path, Fill fill) {
  // Process id and serial together keep the temporary names of concurrent writers apart.
  static std::atomic<unsigned> serial;
  CreateParentDirectory(path);
  // In the target's own directory, so that the rename stays within one file system.
  const std::string temporary = fs::path(path).replace_filename(fmt::format(".{}-{}.tmp", getpid(), serial++));
  // Clears up when `fill` or the rename fails. After a successful rename the name is gone and this
  // does nothing.
  ScopeExit discard([&] { unlink(temporary.c_str()); });
  fill(temporary);
  std::error_code error;
  fs::rename(temporary, path, error);
  Check(error, "write", path);
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

int64_t FileSize(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  // An error of whatever kind gives 0, so 0 does not prove that the file is empty.
  return error ? 0 : static_cast<int64_t>(size);
}

void CreateDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  Check(error, "create", path);
}

void CreateParentDirectory(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.txt" has no parent, and an empty path cannot be created.
  if (!parent.empty()) CreateDirectory(parent);
}

Bytes ReadFile(const std::string& path) { return New<FileStream>(path, FileStream::Mode::Read)->ReadToEnd(); }

std::string ReadText(const std::string& path) {
  return StreamReader(*New<FileStream>(path, FileStream::Mode::Read)).ReadToEnd();
}

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  Replace(path, [&](const std::string& temporary) {
    FileStream file(temporary, FileStream::Mode::Create);
    file.Write(bytes);
    // Closed explicitly because the destructor drops a failed last write. Here it throws, and the
    // rename does not happen.
    file.Close();
  });
}

void CopyFile(const std::string& from, const std::string& to) {
  Replace(to, [&](const std::string& temporary) {
    std::error_code error;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    Check(error, "copy", from);
    fs::permissions(temporary, fs::perms::owner_write, fs::perm_options::add, error);  // the source may be read-only
  });
}

void MoveFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  // Success leaves here too, as `Check` does nothing without an error. A rename cannot cross file
  // systems, so that case copies first and deletes the source only once the copy is in place.
  if (error != std::errc::cross_device_link) return Check(error, "move", from);
  CopyFile(from, to);
  DeleteFile(from);
}

void DeleteFile(const std::string& path) {
  std::error_code error;
  // For a missing file `error` stays clear and the check passes. A directory is not a regular
  // file, so it is left alone.
  if (FileExists(path)) fs::remove(path, error);
  Check(error, "delete", path);
}

void DeleteDirectory(const std::string& path) {
  std::error_code error;
  if (DirectoryExists(path)) fs::remove_all(path, error);
  Check(error, "delete", path);
}

}  // namespace Disk
