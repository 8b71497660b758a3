/*
 * Scenes from the source folder are loaded into the engine just far enough to compute two things:
 * the arcs of their jump points, which go back into the scene's JSON, and a block file, which is
 * published. `BakeScenes` collects the scenes and runs `BakeScene` on each. That builds a `Stage`,
 * lets `StoreArcs` walk the JSON and the live nodes side by side, then hands the same nodes to
 * `BakeBlocks`. All of this reads and changes `release.source`, so it has to run before the
 * bundles are packed from there.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/scene/scene.h"
#include "pack/block_baker.h"
#include "pack/steps.h"
#include "scene/trigger/jump_point_trigger.h"

namespace Pack {

namespace {

using Engine::Node;
using Trigger::JumpPointTrigger;
using Json = nlohmann::ordered_json;

constexpr std::string_view kRootFolder = "Bundles/scene.root/";
constexpr std::string_view kBundleEnding = ".bundle/";
constexpr std::string_view kSceneEnding = ".scene.json";
constexpr const char* kStageName = "baking";

/// A scene that `LoadScene` can load: one that lies at the top of the bundle "scenes/<its name in lower case>".
struct SceneSource {
  // The name comes from the file, and the folder is rebuilt from that name and compared. So
  // "Bundles/scene.root/scenes/harbor.bundle/Harbor.scene.json" gives "Harbor", while the same
  // file one folder deeper gives nothing. Without a slash, `rfind` gives npos, and adding 1 wraps
  // `start` to 0.
  static std::optional<SceneSource> At(const std::string& path) {
    if (!path.ends_with(kSceneEnding)) return std::nullopt;
    const size_t start = path.rfind('/') + 1;
    SceneSource scene{path, path.substr(start, path.size() - start - kSceneEnding.size())};
    if (path.substr(0, start) != FolderOf(scene.bundle())) return std::nullopt;
    return scene;
  }
  static std::string FolderOf(const std::string& bundle) {
    return fmt::format("{}{}{}", kRootFolder, bundle, kBundleEnding);
  }
  std::string bundle() const { return "scenes/" + Text::ToLower(name); }

  std::string path;
  std::string name;
};

/// A scene's colliders and jump points, alive in the engine. Nothing else of it ever runs.
class Stage {
 public:
  explicit Stage(const FileMap& source) : m_source(source) {}
  Stage(const Stage&) = delete;
  ~Stage() {
    // The nodes go before the bundles they were loaded from. `m_root` is still null if `Build`
    // threw before cloning.
    if (m_root) m_root->DestroyNow();
    for (const auto& bundle : m_bundles) bundle->Unload(true);
  }

  /// The scene's roots become the children of the result.
  Node& Build(const SceneSource& scene, const Json& nodes) {
    // As a template, so that no component is created before it can be taken out.
    Engine::BundleWriter writer = WriterOf(scene.bundle());
    // The nodes join the scene's own bundle as one more asset, a single node that has them as its
    // children, so they load together with that bundle's files.
    writer.Add(std::string(kStageName) + ".node.json", Json{{"children", nodes}}.dump());
    // Entered before opening, so that a dependency leading back to this bundle does not open it a
    // second time.
    m_opened.insert(scene.bundle());
    const auto model = Open(writer.Pack())->LoadAsset<Node>(kStageName);
    if (!model) throw FormatError("it does not load");
    m_root = model->CloneDetached();
    // The other components are destroyed while the clone is still detached, before the active
    // scene receives it.
    for (const auto& component : m_root->GetComponentsInChildren<Engine::Component>(true)) {
      if (!Cast<Engine::Collider>(component) && !Cast<JumpPointTrigger>(component)) component->DestroyNow();
    }
    Engine::Scenes::active().Add(*m_root);
    return *m_root;
  }

 private:
  Engine::BundleWriter WriterOf(const std::string& bundle) const {
    const std::string folder = SceneSource::FolderOf(bundle);
    Engine::BundleWriter writer(bundle);
    // The map is sorted, so the folder's files form one run that starts at `lower_bound`. The
    // slash at the folder's end keeps out neighbours whose names merely begin alike.
    for (auto file = m_source.lower_bound(folder); file != m_source.end() && file->first.starts_with(folder); ++file) {
      writer.Add(std::string_view(file->first).substr(folder.size()), file->second);
    }
    return writer;
  }

  Ref<Engine::AssetBundle> Open(Engine::PackedBundle packed) {
    for (const std::string& dependency : packed.dependencies) {
      // Dependencies open before the bundle that needs them. The name is inserted before the
      // recursion, which ends cycles and opens a shared dependency only once.
      if (m_opened.insert(dependency).second) Blaming(dependency, [&] { Open(WriterOf(dependency).Pack()); });
    }
    const auto bundle = Engine::AssetBundle::LoadFromMemory(std::move(packed.bytes));
    if (!bundle) throw FormatError("its bundle does not open");
    return m_bundles.emplace_back(bundle);
  }

  // Read only while `Build` runs, so `BakeScene` may change the source afterwards.
  const FileMap& m_source;
  std::set<std::string> m_opened;
  std::vector<Ref<Engine::AssetBundle>> m_bundles;
  Ref<Node> m_root;
};

BlockSettings ReadBlockSettings(const Json& json, Node& scene) {
  BlockSettings settings;
  // Keys that the file leaves out keep the defaults of `BlockSettings`.
  const std::map<std::string, float*> numbers = {{"cellSize", &settings.cellSize},
                                                 {"maxSlope", &settings.maxSlope},
                                                 {"stepHeight", &settings.stepHeight},
                                                 {"clearance", &settings.clearance},
                                                 {"overhangReach", &settings.overhangReach}};
  for (const auto& [key, value] : json.items()) {
    if (key == "dynamicBlocks") continue;
    if (!numbers.contains(key)) throw FormatError("unknown key \"{}\"", key);
    if (!(value.get_to(*numbers.at(key)) > 0.f)) throw FormatError("\"{}\" must be positive", key);
  }
  if (settings.maxSlope >= 90.f) throw FormatError("\"maxSlope\" must be below 90");
  for (const auto& [id, name] : json.value("dynamicBlocks", std::map<std::string, std::string>())) {
    const Ref<Node> node = scene.FindInTree(name);
    if (!node) throw FormatError("there is no node \"{}\" for dynamic block {}", name, id);
    settings.dynamicBlocks[Text::Parse<uint8_t>(id)] = node;
  }
  return settings;
}

Json ToJson(const Vector3& vector) { return {vector.x, vector.y, vector.z}; }

/// The description of a node's jump point. One that came with a model gets a new description, which changes it.
Json& JumpPointOf(Json& node) {
  const std::string className(TypeOf<JumpPointTrigger>().name());
  // For a node without components, `operator[]` adds a null here. Looping over null does nothing,
  // and `emplace_back` below turns it into an array.
  for (Json& component : node["components"]) {
    if (component.at("class") == className) return component;
  }
  return node["components"].emplace_back(Json{{"class", className}});
}

void StoreArc(JumpPointTrigger& jump, Json& node) {
  // `PrepareArc` has to run first, as the values stored below are read after it. A time that is
  // not finite is refused because the JSON library would write it as null.
  if (!jump.PrepareArc() || !std::isfinite(jump.totleTime)) {
    throw FormatError("the jump from \"{}\" does not land on the floor", jump.node().name());
  }
  node["position"] = ToJson(jump.node().localPosition());
  Json points = Json::array();
  for (const Vector3& point : jump.m_List) points.push_back(ToJson(point));
  // `update` replaces just these keys, so whatever else the description holds stays.
  JumpPointOf(node).update({{"layer", jump.layer},
                            {"pointPos", ToJson(jump.pointPos)},
                            {"startPoint", ToJson(jump.startPoint)},
                            {"startForward", ToJson(jump.startForward)},
                            {"endPoint", ToJson(jump.endPoint)},
                            {"totleTime", jump.totleTime},
                            {"m_List", points}});
}

/// `nodes` describe the last children of `parent`; any before them came with its model. Gives the count of arcs.
size_t StoreArcs(const Node& parent, Json& nodes) {
  size_t count = 0;
  // Skips the children that came with the model. With 5 children and 2 descriptions, the walk
  // starts at child 3 and pairs children 3 and 4 with them.
  int index = parent.childCount() - static_cast<int>(nodes.size());
  for (Json& description : nodes) {
    const Node& node = parent.GetChild(index++);
    if (const auto jump = node.GetComponent<JumpPointTrigger>()) {
      StoreArc(*jump, description);
      ++count;
    }
    if (description.contains("children")) count += StoreArcs(node, description["children"]);
  }
  return count;
}

void BakeScene(Release& release, const SceneSource& scene) {
  Json json = Json::parse(release.source.at(scene.path));
  // Taken out before the stage is built, because it lies in the bundle's folder and `WriterOf`
  // would add it to the bundle. This happens even for a scene without nodes.
  const auto settingsFile = release.source.extract(scene.path + ".import.json");
  if (!json.contains("nodes")) return;
  Stage stage(release.source);
  Node& root = stage.Build(scene, json["nodes"]);

  const size_t arcs = StoreArcs(root, json["nodes"]);
  // `StoreArcs` visits described nodes only, while this search covers the whole tree. If one of
  // three jump points sits on a model's inner node, 2 is compared with 3.
  if (arcs != root.GetComponentsInChildren<JumpPointTrigger>(true).size()) {
    throw FormatError("a jump point lies inside a model, where its arc cannot be stored");
  }
  // Without arcs the scene's bytes stay as they were. `Json` is the ordered kind, so a rewritten
  // scene keeps the order of its keys.
  if (arcs > 0) {
    const std::string text = json.dump();
    release.source[scene.path].assign(text.begin(), text.end());
  }

  const std::string blockFile = BlockFile::NameFor(scene.name);
  // A block file supplied under Files/ wins over baking, and `CopyPlainFiles` publishes it under
  // the same name. That step has to come later, since this check needs the file still in the
  // source. The arcs are stored either way.
  if (release.source.contains("Files/" + blockFile)) return;
  const Json settings = settingsFile ? Json::parse(settingsFile.mapped()) : Json::object();
  if (const auto blocks = BakeBlocks(root, ReadBlockSettings(settings, root)))
    release.Publish(blockFile, blocks->Write());
}

}  // namespace

void BakeScenes(Release& release) {
  // Collected first, because `BakeScene` extracts entries from the map, which could invalidate the
  // iterator of a loop still running over it.
  std::vector<SceneSource> scenes;
  for (const auto& [path, bytes] : release.source) {
    if (const auto scene = SceneSource::At(path)) scenes.push_back(*scene);
  }
  size_t number = 0;
  for (const SceneSource& scene : scenes) {
    release.progress.TryInvoke("scenes", scene.name, ++number, scenes.size());
    Blaming(scene.path, [&] { BakeScene(release, scene); });
  }
}

}  // namespace Pack
