/*
 * Builds the test resources in memory and packs them as bundles: a skinned figure as glTF with its
 * binary buffer, coloured cubes and a tone. `FigureWriter` collects the boxes, then appends array
 * after array to one buffer while it describes them in the JSON. `Figure` adds import settings, a
 * node and a paint, and either an animator controller or a default clip, so its bundles differ in
 * these and share the same mesh and clips.
 */
#include "support/test_models.h"

#include <nlohmann/json.hpp>

#include "engine/render/mesh/primitives.h"
#include "support/mix_capture.h"
#include "support/test_bundles.h"

using nlohmann::json;

namespace {

// The values serve as node indices, as joint indices and as indices into `kBonePlaces`, so their
// order has to match the nodes in `AddSkeleton`.
enum Bone { kHips, kHead, kHand };
constexpr Vector3 kBonePlaces[] = {{0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {-1.f, 1.f, 0.f}};  // the import negates x

/// Writes the figure as glTF.
class FigureWriter {
 public:
  FigureWriter() {
    // `AddSkeleton` assigns the whole document and so comes first. The boxes must be complete
    // before `AddMesh` stores them, and the buffer's length is known only after the last clip.
    AddSkeleton();
    AddBox(kHips, {0.f, 1.f, 0.f}, {1.f, 2.f, 0.5f});
    AddBox(kHand, kBonePlaces[kHand], Vector3::one * 0.25f);
    AddMesh();
    for (const std::string& name : TestModels::kLoops) AddClip(name, 1.f);
    for (const std::string& name : TestModels::kOneShots) AddClip(name, 0.5f);
    m_gltf["buffers"].push_back({{"uri", "figure.bin"}, {"byteLength", m_buffer.size()}});
  }

  SourceFiles Files() const { return {{"figure.gltf", m_gltf.dump()}, {"figure.bin", m_buffer}}; }

 private:
  static constexpr int kUnsignedShort = 5123, kFloat = 5126;

  template <class T>
  size_t Store(const std::vector<T>& values, const char* type, int componentType = kFloat) {
    // Each accessor gets a view of its own, so one index names both. Nothing pads the buffer: the
    // floats after the 16-bit indices stay aligned to 4 bytes because two equal boxes give an even
    // number of indices.
    const size_t index = m_gltf["accessors"].size(), size = values.size() * sizeof(T);
    m_gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", m_buffer.size()}, {"byteLength", size}});
    m_gltf["accessors"].push_back(
        {{"bufferView", index}, {"componentType", componentType}, {"count", values.size()}, {"type", type}});
    m_buffer.append(reinterpret_cast<const char*>(values.data()), size);
    return index;
  }

  void AddSkeleton() {
    m_gltf = json::parse(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 3]}], "nodes": [
        {"name": "Hips", "children": [1, 2]}, {"name": "Head", "translation": [0, 2, 0]},
        {"name": "Hand", "translation": [-1, 1, 0]}, {"name": "Skin", "mesh": 0, "skin": 0}]})");
    // The bones are not turned and the hips are at the origin, so the inverse of a bind pose is a
    // shift by minus the bone's place, stored column by column: for the hand at (-1, 1, 0) it ends
    // in 1, -1, 0, 1.
    std::vector<std::array<float, 16>> bindPoses;
    for (const Vector3& at : kBonePlaces)
      bindPoses.push_back({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -at.x, -at.y, -at.z, 1});
    const size_t stored = Store(bindPoses, "MAT4");
    m_gltf["skins"].push_back({{"joints", {kHips, kHead, kHand}}, {"inverseBindMatrices", stored}});
  }

  void AddBox(uint16_t bone, const Vector3& centre, const Vector3& size) {
    const Ref<Engine::Mesh> cube = Engine::Primitives::CreateMesh(Engine::PrimitiveType::Cube);
    // Done before the corners are added, while `m_positions.size()` is still the number of corners
    // of the earlier boxes.
    for (const int index : cube->triangles()) m_indices.push_back(static_cast<uint16_t>(m_positions.size() + index));
    for (const Vector3& corner : cube->vertices()) {
      m_positions.push_back(centre + Vector3::Scale(corner, size));
      // The three other joints are zero and get no weight in `AddMesh`, so a box follows its bone
      // rigidly.
      m_joints.push_back({bone});
    }
  }

  void AddMesh() {
    const json attributes = {{"POSITION", Store(m_positions, "VEC3")},
                             {"TEXCOORD_0", Store(std::vector(m_positions.size(), Vector2(0.5f, 0.5f)), "VEC2")},
                             {"JOINTS_0", Store(m_joints, "VEC4", kUnsignedShort)},
                             {"WEIGHTS_0", Store(std::vector(m_positions.size(), Vector4(1, 0, 0, 0)), "VEC4")}};
    const json primitive = {{"attributes", attributes}, {"indices", Store(m_indices, "SCALAR", kUnsignedShort)}};
    m_gltf["meshes"].push_back({{"name", "Skin"}, {"primitives", json::array({primitive})}});
  }

  void AddClip(const std::string& name, float length) {
    // Two keys, between which glTF interpolates linearly by default: after 0.25 s the hand is at z
    // = 0.25 in a clip of 1 s, and at z = 0.5 in one of 0.5 s.
    const json sampler = {
        {"input", Store(std::vector{0.f, length}, "SCALAR")},
        {"output", Store(std::vector{kBonePlaces[kHand], kBonePlaces[kHand] + Vector3::forward}, "VEC3")}};
    const json channel = {{"sampler", 0}, {"target", {{"node", kHand}, {"path", "translation"}}}};
    m_gltf["animations"].push_back(
        {{"name", name}, {"samplers", json::array({sampler})}, {"channels", json::array({channel})}});
  }

  json m_gltf;
  std::string m_buffer;
  std::vector<Vector3> m_positions;
  std::vector<std::array<uint16_t, 4>> m_joints;
  std::vector<uint16_t> m_indices;
};

/// Draws with the bundle's "paint.png".
json Painted(const char* renderer) {
  const json material = {{"shader", "Unlit/Texture"}, {"values", {{"_MainTex", "@paint.png"}}}};
  return {{"class", renderer}, {"materials", json::array({material})}};
}

Engine::PackedBundle Figure(const std::string& bundle, const std::string& paint, float scale, bool withAnimator) {
  SourceFiles files = FigureWriter().Files();
  json settings = {{"loop", TestModels::kLoops}};
  json node = {{"model", "@figure.gltf"}, {"scale", scale}};
  // "Skin" has to be the name that `AddSkeleton` gives the node with the mesh.
  node["nodes"]["Skin"]["components"].push_back(Painted("SkinnedMeshRenderer"));
  if (withAnimator) {
    json controller;
    for (const auto* names : {&TestModels::kLoops, &TestModels::kOneShots}) {
      for (const std::string& name : *names) {
        // The loop flag depends on which list the name is from. The import settings get the same
        // `kLoops`, so clip and state agree.
        controller["states"].push_back(
            {{"name", name}, {"clip", "@figure.gltf#" + name}, {"loop", names == &TestModels::kLoops}});
      }
    }
    files.emplace_back("moves.controller.json", controller.dump());
    node["components"].push_back({{"class", "Animator"}, {"controller", "@moves.controller.json"}});
  } else {
    settings["defaultClip"] = "stand";
  }
  files.insert(files.end(),
               {{"figure.gltf.import.json", settings.dump()}, {"body.node.json", node.dump()}, {"paint.png", paint}});
  return PackBundle(bundle, files);
}

Engine::PackedBundle Cube(const std::string& bundle, const std::string& paint) {
  json node = {{"scale", 0.5}};
  node["components"].push_back({{"class", "MeshFilter"}, {"mesh", "Cube"}});
  node["components"].push_back(Painted("MeshRenderer"));
  return PackBundle(bundle, {{"cube.node.json", node.dump()}, {"paint.png", paint}});
}

}  // namespace

std::vector<Engine::PackedBundle> TestModels::Bundles(std::vector<Engine::PackedBundle> others) {
  constexpr int kSide = 16;
  others.push_back(Figure(kHero, PlainPng(255, 0, 0, kSide), 1.f, false));
  others.push_back(Figure(kAnimatorHero, PlainPng(255, 0, 0, kSide), 1.f, true));
  others.push_back(Figure(kGiant, PlainPng(255, 255, 0, kSide), 2.f, false));
  others.push_back(Cube(kSword, PlainPng(0, 255, 0, kSide)));
  others.push_back(Cube(kShield, PlainPng(0, 0, 255, kSide)));
  others.push_back(PackBundle(kTone, {{"tone.wav", ToneWav(2.f)}}));
  return others;
}
