/*
 * Holds a game's files in memory on their way through the packer. ReadSource loads them, Take
 * moves them out of the source so that no two steps get the same file, and Publish gathers the
 * results under unique names.
 */
#include "pack/release.h"

#include <filesystem>

#include "base/text/utf8.h"
#include "core/io/disk.h"

namespace Pack {

namespace fs = std::filesystem;

FileMap ReadSource(const std::string& folder) {
  if (!Disk::DirectoryExists(folder)) throw IoError("{}: there is no such folder", folder);
  FileMap files;
  for (fs::recursive_directory_iterator entry(folder, fs::directory_options::follow_directory_symlink), end;
       entry != end; ++entry) {
    if (entry->path().filename().string().starts_with('.')) {
      // Keeps the walk out of a hidden folder, so that everything below it is skipped too.
      entry.disable_recursion_pending();
    } else if (!entry->is_directory()) {
      const std::string name = entry->path().lexically_relative(folder).generic_string();
      // The client reads names as UTF-8, and these characters would not survive a package or a URL.
      if (!Utf8::IsValid(name) || name.find_first_of("\\?#%") != name.npos) {
        throw FormatError("{}: a name must be UTF-8, without \\ ? # or %", name);
      }
      files[name] = Disk::ReadFile(entry->path());
    }
  }
  return files;
}

FileMap Release::Take(std::string_view folder) {
  FileMap taken;
  // The map is sorted, so the names with this beginning lie side by side. The final slash matters:
  // "Lua" would also take "LuaOld/a".
  for (auto file = source.lower_bound(std::string(folder)); file != source.end() && file->first.starts_with(folder);) {
    taken[file->first.substr(folder.size())] = std::move(file->second);
    file = source.erase(file);
  }
  return taken;
}

void Release::Publish(const std::string& name, Bytes bytes) {
  if (bytes.empty()) throw FormatError("it is empty, and an empty file cannot be downloaded");
  if (!resources.emplace(name, std::move(bytes)).second) throw FormatError("\"{}\" is published twice", name);
}

}  // namespace Pack
