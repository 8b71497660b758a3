/*
 * Picks a decoder by the ending of a path, hands it the file with its optional settings, and gets
 * back a Decoded: work already done plus a step that is left for later. Two helpers build that
 * result for the simple kinds, one for finished assets and one for JSON. References are found by
 * walking the parsed JSON, with the same ending table deciding which strings count.
 */
#include "engine/assets/internal/loaders.h"

#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_bundle_manifest.h"
#include "engine/assets/internal/control_loaders.h"
#include "engine/assets/internal/gltf/model.h"
#include "engine/assets/internal/look_loaders.h"
#include "engine/assets/internal/node_builder.h"
#include "engine/assets/internal/scene_file.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"

namespace Engine {

namespace {

constexpr std::string_view kSettingsEnding = ".import.json";

Decoded DecodeText(SourceFile& file) { return Finished(file, New<TextAsset>(std::move(file.bytes))); }

Decoded DecodeSound(SourceFile& file) { return Finished(file, AudioClip::Decode(file.bytes)); }

Decoded DecodeManifest(SourceFile& file) {
  return Finished(file, New<AssetBundleManifest>(ParseJsonObject(file.bytes).get<AssetBundleManifest::Table>()));
}

// Only the parsing happens ahead. The states are read during assembly, because reading them needs
// the linker.
Decoded DecodeController(SourceFile& file) {
  return FromJson(file, [](const Json& json, const Linker& linker) -> Ref<Asset> {
    ExpectKeys(json, {"states"});
    return New<AnimatorController>(ValueReader(linker).Read<std::vector<AnimatorState>>(json.at("states")));
  });
}

/// The first ending that fits wins, in any case.
constexpr Loader kLoaders[] = {
    {kSceneEnding, DecodeScene},
    {".node.json", DecodeTemplate},
    {".glb", DecodeModel},
    {".gltf", DecodeModel},
    {".controller.json", DecodeController},
    {".atlas.json", DecodeAtlas},
    {".ttf", DecodeFont},
    {".ttc", DecodeFont},
    {".otf", DecodeFont},
    {".material.json", DecodeMaterial},
    {".shader", DecodeShader},
    {".cubemap.json", DecodeCubemap},
    {".png", DecodeTexture},
    {".jpg", DecodeTexture},
    {".jpeg", DecodeTexture},
    {".wav", DecodeSound},
    {".ogg", DecodeSound},
    {".manifest.json", DecodeManifest},
    {".json", DecodeText},
    {".txt", DecodeText},
    {".xml", DecodeText},
    {".bytes", DecodeText},
};

// Looks at the values of objects, not at their keys. A reference that occurs twice is listed
// twice.
void CollectReferences(const Json& json, std::string_view from, std::vector<AssetReference>& found) {
  if (json.is_structured()) {
    for (const Json& inner : json) CollectReferences(inner, from, found);
  } else if (json.is_string()) {
    if (auto reference = AssetReference::Parse(json.get_ref<const std::string&>(), from)) found.push_back(*reference);
  }
}

// The size test must come first: for a path shorter than the ending, the subtraction would wrap
// around and substr would throw.
bool HasEnding(std::string_view path, std::string_view ending) {
  return path.size() >= ending.size() && Text::EqualsIgnoreCase(path.substr(path.size() - ending.size()), ending);
}

}  // namespace

// "@ui:icons/a.png#left" gives the bundle "ui", the path "icons/a.png" and the object "left".
// Without a colon the path is resolved from the file that holds the text.
std::optional<AssetReference> AssetReference::Parse(std::string_view text, std::string_view from) {
  if (!text.starts_with('@')) return std::nullopt;
  const size_t hash = text.find('#');
  // The text starts with "@", so a hash is never at 0 and there is always one character to cut
  // off.
  const std::string_view file = text.substr(0, hash).substr(1);
  // Text such as "@everyone" has no known ending and so remains plain text.
  if (!LoaderFor(file)) return std::nullopt;

  const std::string object(hash == text.npos ? "" : text.substr(hash + 1));
  const size_t colon = file.find(':');
  if (colon == file.npos) return AssetReference{"", ResolvePath(from, file), object};
  return AssetReference{std::string(file.substr(0, colon)), ResolvePath("", file.substr(colon + 1)), object};
}

const Loader* LoaderFor(std::string_view path) {
  // Without this test a settings file would match ".json" and load as a text asset.
  if (HasEnding(path, kSettingsEnding)) return nullptr;
  // The order of the table matters: "a.material.json" also ends in ".json", so the longer endings
  // have to stand before it.
  for (const Loader& loader : kLoaders) {
    if (HasEnding(path, loader.ending)) return &loader;
  }
  return nullptr;
}

std::string_view WithoutEnding(std::string_view path) {
  if (const Loader* loader = LoaderFor(path)) path.remove_suffix(loader->ending.size());
  return path;
}

// Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
// "props/box.material.json" gives "box".
std::string_view AssetNameOf(std::string_view path) { return WithoutEnding(path.substr(path.rfind('/') + 1)); }

Decoded Decode(const FileSource& files, const std::string& path) {
  const Loader* loader = LoaderFor(path);
  if (!loader) throw FormatError("files of this kind cannot be loaded");
  // This lives only until the decoder returns, and it refers to the caller's path and files. What
  // assembly needs later must be moved or copied into its function.
  SourceFile file{files, path, std::string(AssetNameOf(path)), files.Read(path), Json::object()};
  if (const std::string settings = path + std::string(kSettingsEnding); files.Has(settings)) {
    file.settings = InContext(settings, [&] { return ParseJsonObject(files.Read(settings)); });
  }
  return loader->decode(file);
}

Decoded Finished(const SourceFile& file, const Ref<Asset>& asset) {
  asset->set_name(file.name);
  return {[asset](const Linker&) { return Objects{asset}; }};
}

Decoded FromJson(const SourceFile& file, Ref<Asset> (*assemble)(const Json&, const Linker&)) {
  Json json = ParseJsonObject(file.bytes);
  // The references must be collected before the JSON is moved into the function below.
  Decoded decoded{.references = ReferencesIn(json, file.path)};
  decoded.assemble = [assemble, json = std::move(json), name = file.name](const Linker& linker) {
    const Ref<Asset> asset = assemble(json, linker);
    asset->set_name(name);
    return Objects{asset};
  };
  return decoded;
}

std::vector<AssetReference> ReferencesIn(const Json& json, std::string_view from) {
  std::vector<AssetReference> found;
  CollectReferences(json, from, found);
  return found;
}

}  // namespace Engine
