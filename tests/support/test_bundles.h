#pragma once

#include <filesystem>

#include "base/text/text.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/bundle_writer.h"
#include "engine/scene/node.h"
#include "support/temp_folder.h"

/// Paths and contents.
using SourceFiles = std::vector<std::pair<std::string, std::string>>;

inline Engine::PackedBundle PackBundle(const std::string& name, const SourceFiles& files) {
  Engine::BundleWriter writer(name);
  for (const auto& [path, contents] : files) writer.Add(path, contents);
  return writer.Pack();
}

inline Ref<Engine::AssetBundle> OpenBundle(const std::string& name, const SourceFiles& files) {
  return Engine::AssetBundle::LoadFromMemory(PackBundle(name, files).bytes);
}

/// A square PNG file of one colour.
inline std::string PlainPng(uint8_t red, uint8_t green, uint8_t blue, int side = 2) {
  Engine::Bitmap bitmap{side, side};
  for (int i = 0; i < side * side; ++i) bitmap.pixels.insert(bitmap.pixels.end(), {red, green, blue, 255});
  return std::string(Text::AsText(bitmap.EncodePng()));
}

/// A real game character, kept outside the project. Skip where it is absent.
struct Knight {
  static constexpr const char* kPath = "../shared/data/models/Knight.glb";
  static constexpr const char* kWhyAbsent = "there is no ../shared/data/models/Knight.glb";

  static bool IsPresent() { return std::filesystem::exists(kPath); }

  /// The model, with its clip player.
  static SourceFiles Model() {
    return {{"model.glb", ReadWholeFile(kPath)}, {"model.glb.import.json", R"({"loop": ["Idle", "Running_A"]})"}};
  }

  /// The template of a knight with one sword, one shield, and an animator of "Idle" and "Running_A".
  static Ref<Engine::Node> LoadTemplate() {
    SourceFiles files = Model();
    files.emplace_back("moves.controller.json", R"({"states": [
        {"name": "Idle", "clip": "@model.glb#Idle", "loop": true},
        {"name": "Running_A", "clip": "@model.glb#Running_A", "loop": true}]})");
    files.emplace_back("knight.node.json", R"({
        "model": "@model.glb",
        "components": [{"class": "Animator", "controller": "@moves.controller.json"}],
        "nodes": {"1H_Sword_Offhand": {"active": false}, "2H_Sword": {"active": false},
                  "Badge_Shield": {"active": false}, "Rectangle_Shield": {"active": false},
                  "Spike_Shield": {"active": false}}})");
    return OpenBundle("knight.ab", files)->LoadAsset<Engine::Node>("knight");
  }
};
