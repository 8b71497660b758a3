/*
 * Source folders become output here: a step takes its folders out of the shared `Release`,
 * converts the bytes if needed, and publishes the result or, like the entry package, keeps it in
 * the release. Taken files are gone from `release.source`, so `RefuseLeftovers` can report what
 * remains and must follow the steps that take folders. `ReadSettings` has to precede `PackTags`,
 * which uses the tags it reads.
 */
#include "pack/steps.h"

#include <nlohmann/json.hpp>

#include "base/text/text.h"
#include "base/text/utf8.h"
#include "resource/package/package_format.h"

namespace Pack {

namespace Package = GameEntry::Package;

namespace {

constexpr const char* kSettingsFile = "pack.json";
constexpr const char* kEntryScript = "LuaE/GameEntry.lua";
/// An archive is closed once it has this much, which bounds the memory that unpacking takes.
constexpr size_t kArchiveSize = 4 << 20;

/// The files keep their folders in their names, which is how `require` looks for them.
Package::Files TakeScripts(Release& release, std::initializer_list<std::string> folders) {
  Package::Files files;
  for (const std::string& folder : folders) {
    for (auto& [name, bytes] : release.Take(folder)) files.push_back({folder + name, std::move(bytes)});
  }
  return files;
}

std::vector<Package::Files> SplitIntoArchives(FileMap files) {
  std::vector<Package::Files> archives;
  size_t size = 0;
  for (auto& [name, bytes] : files) {
    // A new archive starts before the file that would exceed the limit: files of 3, 2 and 2 MiB
    // give one archive of 3 and one of 4. A file larger than the limit is not split but gets an
    // archive to itself.
    if (archives.empty() || size + bytes.size() > kArchiveSize) {
      archives.emplace_back();
      size = 0;
    }
    size += bytes.size();
    archives.back().push_back({name, std::move(bytes)});
  }
  return archives;
}

}  // namespace

void ReadSettings(Release& release) {
  // Without the file, the version and tags keep the values that the release already has.
  const auto file = release.source.extract(kSettingsFile);
  if (!file) return;
  Blaming(kSettingsFile, [&] {
    const nlohmann::json settings = nlohmann::json::parse(file.mapped());
    for (const auto& [key, value] : settings.items()) {
      if (key == "version") {
        // The type is checked first, so 1.0 is refused although its value is whole. The upper
        // bound keeps the number within 32 signed bits.
        if (!value.is_number_integer() || value < 1 || value > INT32_MAX) throw FormatError("bad version number");
        value.get_to(release.version);
      } else if (key == "tags") {
        value.get_to(release.tags);
      } else {
        throw FormatError("unknown key \"{}\"", key);
      }
    }
  });
}

void PackEntryScripts(Release& release) {
  // Checked before `TakeScripts` empties the folder, after which the path could no longer be
  // found.
  if (!release.source.contains(kEntryScript)) throw FormatError("{}: the entry script is missing", kEntryScript);
  release.entryPackage = Blaming("LuaE", [&] { return Package::WriteEntryPackage(TakeScripts(release, {"LuaE/"})); });
}

void PackScripts(Release& release) {
  const Package::Files files = TakeScripts(release, {"Lua/", "LuaF/", "Pb/", "Table/"});
  if (files.empty()) return;
  release.progress.TryInvoke("scripts", "Lua.bytes", 1, 1);
  Blaming("Lua", [&] { release.Publish("Lua.bytes", Package::WriteScriptPackage(files)); });
}

void PackTables(Release& release) {
  Package::Pairs tables;
  for (const auto& [name, bytes] : release.Take("Text/")) {
    // The mark is stripped before the check, so it never reaches the table package.
    const std::string_view text = Text::StripByteOrderMark(Text::AsText(bytes));
    if (!Utf8::IsValid(text)) throw FormatError("Text/{}: it is not UTF-8", name);
    tables.emplace_back(name, text);
  }
  if (tables.empty()) return;
  release.progress.TryInvoke("tables", "Text.bytes", 1, 1);
  Blaming("Text", [&] { release.Publish("Text.bytes", Package::WriteTablePackage(tables)); });
}

void PackArchives(Release& release) {
  std::map<std::string, FileMap> packages;
  for (auto& [path, bytes] : release.Take("Archives/")) {
    // Only the first slash splits: "ui/icons/a.png" becomes file "icons/a.png" of package "ui",
    // published as "ui.bytes".
    const size_t slash = path.find('/');
    if (slash == path.npos) throw FormatError("Archives/{}: it lies in no package's folder", path);
    packages[path.substr(0, slash)][path.substr(slash + 1)] = std::move(bytes);
  }
  size_t number = 0;
  for (auto& [name, files] : packages) {
    release.progress.TryInvoke("archives", name, ++number, packages.size());
    Blaming("Archives/" + name,
            [&] { release.Publish(name + ".bytes", Package::WriteArchives(SplitIntoArchives(std::move(files)))); });
  }
}

void CopyPlainFiles(Release& release) {
  for (auto& [name, bytes] : release.Take("Files/")) {
    Blaming("Files/" + name, [&] { release.Publish(name, std::move(bytes)); });
  }
}

void RefuseLeftovers(Release& release) {
  for (const auto& [path, bytes] : release.source) {
    // Files at the top of the source folder have no slash in their path and are let through.
    if (Text::Contains(path, "/")) throw FormatError("{}: it lies in no folder that the packer knows", path);
  }
}

void PackTags(Release& release) {
  Package::Pairs pairs;
  for (const auto& [tag, prefixes] : release.tags) {
    for (const std::string& prefix : prefixes) {
      // The count before each prefix shows whether that prefix matched anything, even when earlier
      // ones of the same tag did. A file that matches two prefixes of a tag is added once for
      // each.
      const size_t before = pairs.size();
      for (const auto& [name, bytes] : release.resources) {
        if (name.starts_with(prefix)) pairs.emplace_back(tag, name);
      }
      if (pairs.size() == before) throw FormatError("{}: no file's name begins with \"{}\"", kSettingsFile, prefix);
    }
  }
  release.tagFile = Package::WriteTagFile(pairs);
}

}  // namespace Pack
