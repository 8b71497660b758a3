#pragma once

#include <string>
#include <string_view>

/// A new empty folder, removed with all it holds at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& path() const { return m_path; }
  std::string operator/(std::string_view name) const { return m_path + '/' + std::string(name); }

  /// Makes the folders on the way, and gives the full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  /// Empty when the file is missing.
  std::string Read(std::string_view name) const;
  bool Has(std::string_view name) const;

 private:
  std::string m_path;
};

/// Empty when the file is missing.
std::string ReadWholeFile(const std::string& path);

/// The full path of a file of the project, given from the project's root: a test that reads the project's own files
/// finds them from any working folder, not only from the root where ctest starts it.
std::string ProjectFile(std::string_view path);
