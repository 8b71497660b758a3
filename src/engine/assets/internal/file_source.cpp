/*
 * Reads whole files and resolves relative paths within a fixed set of files. A folder source walks
 * its folder once, when it is made, and keeps a sorted list of paths. `Read` consults that list
 * through `Has` before it goes to the disk.
 */
#include "engine/assets/internal/file_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/text/text.h"

namespace Engine {

namespace fs = std::filesystem;

Bytes ReadFile(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) throw IoError("{}: {}", path, error.message());
  // Tested before the buffer is allocated.
  if (size > kMaxFileSize) throw IoError("{}: the file is too large", path);
  Bytes bytes(size);
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw IoError("{}: the file cannot be read", path);
  }
  return bytes;
}

std::string ResolvePath(std::string_view from, std::string_view path) {
  // From "models/a/x.gltf", the path "../t.png" leads to "models/t.png": the pop below drops
  // "x.gltf", and ".." drops "a".
  std::vector<std::string> steps = Text::Split(path.starts_with('/') ? "" : from, '/');
  steps.pop_back();
  for (std::string& step : Text::Split(path, '/', Text::Empty::Skip)) {
    if (step == "..") {
      if (steps.empty()) throw FormatError("\"{}\" leads out of the bundle", path);
      steps.pop_back();
    } else if (step != ".") {
      steps.push_back(std::move(step));
    }
  }
  return Text::Join(steps, "/");
}

Bytes FileSource::Read(const std::string& path) const {
  if (!Has(path)) throw IoError("there is no file \"{}\"", path);
  return ReadPresent(path);
}

FolderSource::FolderSource(std::string folder) : m_folder(std::move(folder)) {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(m_folder, error), end; entry != end; entry.increment(error)) {
    if (entry->path().filename().string().starts_with('.')) {
      // Skipping the entry alone would still let the walk descend into a hidden folder.
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      m_paths.push_back(entry->path().lexically_relative(m_folder).generic_string());
    }
  }
  // A failed step makes the iterator equal to `end`, so the loop just stops and the error shows
  // only here.
  if (error) throw IoError("{}: {}", m_folder, error.message());
  // The binary search in `Has` depends on this order.
  std::ranges::sort(m_paths);
}

bool FolderSource::Has(const std::string& path) const { return std::ranges::binary_search(m_paths, path); }

}  // namespace Engine
