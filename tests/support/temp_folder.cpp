/*
 * Gives a test a scratch folder that lasts as long as its object, and helpers that read and write
 * whole files.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "wayfarer-XXXXXX") {
  // mkdtemp replaces the X's inside `m_path` itself, so the member then holds the real name.
  if (!mkdtemp(m_path.data())) throw IoError("cannot make {}", m_path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error code, a failed removal does not throw out of the destructor.
  fs::remove_all(m_path, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = *this / name;
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream closes here, so the bytes are written out before the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string TempFolder::Read(std::string_view name) const { return ReadWholeFile(*this / name); }

bool TempFolder::Has(std::string_view name) const { return fs::exists(*this / name); }

std::string ReadWholeFile(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

std::string ProjectFile(std::string_view path) { return std::string(WAYFARER_PROJECT_DIR) + '/' + std::string(path); }
