/*
 * Packs the files below "Bundles/" into bundles and publishes them with one manifest for each
 * root. SortIntoGroups reads root and bundle name from the paths first, so a root's whole group is
 * known when PackBundle checks dependencies against it. The packed bundles are kept in a list
 * without their bytes, and the manifest is made from that list at the end.
 */
#include "base/text/text.h"
#include "engine/assets/bundle_writer.h"
#include "pack/steps.h"

namespace Pack {

namespace {

constexpr std::string_view kRootEnding = ".root/";
constexpr std::string_view kBundleEnding = ".bundle/";
constexpr const char* kManifestName = "manifest";

struct BundleSource {
  std::string folder;
  FileMap files;
};
/// The bundles of one asset root, by name.
using Group = std::map<std::string, BundleSource>;

/// What stands before `ending`, which is taken off the front of `path` with it.
std::optional<std::string> TakeUpTo(std::string_view& path, std::string_view ending) {
  // The first match counts: "a.bundle/b.bundle/c" is the file "b.bundle/c" of the bundle "a".
  // Without a match `path` stays as it was.
  const size_t at = path.find(ending);
  if (at == path.npos) return std::nullopt;
  const std::string front(path.substr(0, at));
  path.remove_prefix(at + ending.size());
  return front;
}

/// "scene.root/town/well.bundle/well.glb" is the file "well.glb" of the bundle "town/well" under the root "scene/".
std::map<std::string, Group> SortIntoGroups(FileMap files) {
  std::map<std::string, Group> groups;
  for (auto& [path, bytes] : files) {
    std::string_view inBundle = path;
    const std::optional<std::string> outer = TakeUpTo(inBundle, kBundleEnding);
    if (!outer) throw FormatError("Bundles/{}: it lies in no folder whose name ends in \".bundle\"", path);
    std::string_view name = *outer;
    // Without a root `name` remains the whole of `outer`, and the bundle goes into the group with
    // the empty name.
    const std::optional<std::string> root = TakeUpTo(name, kRootEnding);

    // The client cuts a bundle's name at its last dot.
    if (Text::Contains(name, ".") || Text::ToLower(name) != name) {
      throw FormatError("Bundles/{}: a bundle's name is lower case and has no dot", path);
    }
    BundleSource& bundle = groups[root ? *root + '/' : ""][std::string(name)];
    bundle.folder = "Bundles/" + *outer + ".bundle";
    bundle.files[std::string(inBundle)] = std::move(bytes);
  }
  return groups;
}

Engine::PackedBundle PackBundle(const std::string& name, FileMap files, const Group& group) {
  Engine::BundleWriter writer(name);
  for (auto& [path, bytes] : files) writer.Add(path, std::move(bytes));
  Engine::PackedBundle bundle = writer.Pack();
  for (const std::string& dependency : bundle.dependencies) {
    if (!group.contains(dependency))
      throw FormatError("it refers to \"{}\", which is no bundle of its root", dependency);
  }
  return bundle;
}

}  // namespace

void PackBundles(Release& release) {
  for (auto& [root, group] : SortIntoGroups(release.Take("Bundles/"))) {
    std::vector<Engine::PackedBundle> bundles;
    for (auto& [name, source] : group) {
      release.progress.TryInvoke("bundles", root + name, bundles.size() + 1, group.size());
      Blaming(source.folder, [&] {
        // This empties the bundle's files but leaves its name in the group, so later bundles can
        // still refer to it.
        bundles.push_back(PackBundle(name, std::move(source.files), group));
        release.Publish(root + name, std::move(bundles.back().bytes));
      });
    }
    Blaming("Bundles", [&] {
      // The manifest shares the root's names with the bundles, so a bundle called "manifest" makes
      // Publish throw.
      release.Publish(root + kManifestName, Engine::BundleWriter::PackManifest(kManifestName, bundles).bytes);
    });
  }
}

}  // namespace Pack
