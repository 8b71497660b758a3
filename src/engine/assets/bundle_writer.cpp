/*
 * Collects files by path and packs them into one bundle. Packing picks out the files that give
 * objects and puts the main one first, then decodes each of them to check its references and to
 * gather the names of other bundles. The manifest takes the same road: its table is written as a
 * JSON file and packed like any other, so the bundles that it lists must be packed before it.
 */
#include "engine/assets/bundle_writer.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_bundle_manifest.h"
#include "engine/assets/internal/bundle_file.h"
#include "engine/assets/internal/loaders.h"

namespace Engine {

namespace {

// Refers to the map without copying it, so the map must outlive the source and stay unchanged.
class MemorySource final : public FileSource {
 public:
  explicit MemorySource(const std::map<std::string, Bytes>& files) : m_files(files) {}

  bool Has(const std::string& path) const override { return m_files.contains(path); }

 private:
  Bytes ReadPresent(const std::string& path) const override { return m_files.at(path); }

  const std::map<std::string, Bytes>& m_files;
};

/// The paths that give objects, the main one first.
std::vector<std::string> AssetPaths(const std::map<std::string, Bytes>& files, std::string_view bundleName) {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : files) {
    if (LoaderFor(path)) paths.push_back(path);
  }
  // Without a "/" `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
  // "models/knight.ab" gives "knight.ab" and then "knight".
  const std::string_view fileName = bundleName.substr(bundleName.rfind('/') + 1);
  const std::string_view mainName = fileName.substr(0, fileName.rfind('.'));
  std::ranges::stable_sort(paths, {}, [&](const std::string& path) {
    // False sorts before true, so files named like the bundle lead. The loader decides next, and
    // equal ones keep the map's order by path.
    return std::pair(!Text::EqualsIgnoreCase(AssetNameOf(path), mainName), LoaderFor(path));
  });
  return paths;
}

}  // namespace

BundleWriter& BundleWriter::Add(std::string_view path, Bytes bytes) {
  // Two spellings that resolve to the same path share one entry.
  m_files[ResolvePath("", path)] = std::move(bytes);
  return *this;
}

BundleWriter& BundleWriter::Add(std::string_view path, std::string_view text) {
  return Add(path, Bytes(text.begin(), text.end()));
}

BundleWriter& BundleWriter::AddFolder(const std::string& folder) {
  const FolderSource source(folder);
  for (const std::string& path : source.paths()) Add(path, source.Read(path));
  return *this;
}

PackedBundle BundleWriter::Pack() const {
  const std::vector<std::string> paths = AssetPaths(m_files, m_name);
  if (paths.empty()) throw FormatError("{}: it has no file of a kind that can be loaded", m_name);

  const MemorySource source(m_files);
  std::set<std::string> dependencies;
  for (const std::string& path : paths) {
    InContext(m_name + ':' + path, [&] {
      // The decoded data itself is dropped; only the references matter here.
      for (const AssetReference& reference : Decode(source, path).references) {
        if (reference.bundle.empty() || reference.bundle == m_name) {
          // References to built-in files pass through neither branch: they are not checked and are
          // no dependency.
          if (!source.Has(reference.path)) throw FormatError("there is no file \"{}\"", reference.path);
        } else if (reference.bundle != AssetReference::kBuiltIn) {
          dependencies.insert(reference.bundle);
        }
      }
    });
  }
  return {m_name, BundleFile::Write(m_name, paths, m_files), {dependencies.begin(), dependencies.end()}};
}

PackedBundle BundleWriter::PackManifest(std::string name, std::span<const PackedBundle> bundles) {
  Json table = Json::object();
  // Of two bundles with the same name, the later one's dependencies win.
  for (const PackedBundle& bundle : bundles) table[bundle.name] = bundle.dependencies;
  const std::string path = std::string(AssetBundleManifest::kName) + ".manifest.json";
  return BundleWriter(std::move(name)).Add(path, table.dump()).Pack();
}

}  // namespace Engine
