#pragma once

#include <functional>

#include "engine/assets/internal/file_source.h"
#include "engine/assets/json.h"
#include "engine/scene/asset.h"

namespace Engine {

class Linker;

/// What one file gives, the main object first.
using Objects = std::vector<Ref<EngineObject>>;

/// "@[bundle:]path[#object]" in a JSON file.
struct AssetReference {
  static constexpr std::string_view kBuiltIn = "builtin";

  /// Nothing when the text is no reference. `from` is the file that holds it.
  static std::optional<AssetReference> Parse(std::string_view text, std::string_view from);

  std::string bundle;  ///< empty for the same one
  std::string path;
  std::string object;  ///< empty for the first that fits
};

/// What a loader is given.
struct SourceFile {
  const FileSource& files;
  const std::string& path;
  /// Its main object's name: the file's, without folder and ending.
  std::string name;
  Bytes bytes;
  /// From "<path>.import.json"; an empty object without one.
  Json settings;
};

/// A file whose heavy work is done.
struct Decoded {
  /// Runs once, on the main thread, and may resolve references. It gives at least one object, or throws.
  std::function<Objects(const Linker&)> assemble;
  /// What `assemble` will resolve, so that it can be decoded ahead and the packer can list it.
  std::vector<AssetReference> references;
};

/// One kind of source file. To add one, write its `decode` and list it in loaders.cpp. It runs on any thread, and in
/// the packer without an engine or type information; it throws for a malformed file.
struct Loader {
  std::string_view ending;
  Decoded (*decode)(SourceFile&);
};

/// Null for a file that only serves others. Loaders compare in the order of their claim to a bundle's main object.
const Loader* LoaderFor(std::string_view path);
std::string_view WithoutEnding(std::string_view path);
std::string_view AssetNameOf(std::string_view path);
Decoded Decode(const FileSource& files, const std::string& path);

/// For a file that is one asset without references. It is given the file's name.
Decoded Finished(const SourceFile& file, const Ref<Asset>& asset);
/// For a JSON file that is one asset: parses it, finds its references, and leaves the rest to `assemble`.
Decoded FromJson(const SourceFile& file, Ref<Asset> (*assemble)(const Json&, const Linker&));
std::vector<AssetReference> ReferencesIn(const Json& json, std::string_view from);

}  // namespace Engine
