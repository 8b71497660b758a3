#pragma once

#include "base/list.h"

namespace Engine {

/// No file is read, and no entry of a bundle unpacked, beyond this size.
inline constexpr size_t kMaxFileSize = size_t{512} << 20;

/// Throws `IoError`.
Bytes ReadFile(const std::string& path);

/// Where `path` leads from the folder of the file `from`, or with a leading "/" from the top. Throws `FormatError` when
/// that is outside the top folder.
std::string ResolvePath(std::string_view from, std::string_view path);

/// A closed set of files, by relative path. Any thread may read.
class FileSource {
 public:
  virtual ~FileSource() = default;

  virtual bool Has(const std::string& path) const = 0;
  /// Throws when it is missing or damaged.
  Bytes Read(const std::string& path) const;
  /// The memory that it takes.
  virtual size_t byteSize() const { return 0; }

 private:
  virtual Bytes ReadPresent(const std::string& path) const = 0;
};

/// The files that were below a folder when this was made, without the hidden ones.
class FolderSource final : public FileSource {
 public:
  /// Throws `IoError`.
  explicit FolderSource(std::string folder);

  /// Sorted.
  const std::vector<std::string>& paths() const { return m_paths; }
  bool Has(const std::string& path) const override;

 private:
  Bytes ReadPresent(const std::string& path) const override { return ReadFile(m_folder + '/' + path); }

  std::string m_folder;
  std::vector<std::string> m_paths;
};

}  // namespace Engine
