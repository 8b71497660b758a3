/*
 * Loads node templates and scenes from JSON and checks the objects that come out. A component with
 * many kinds of fields is registered once and then filled from templates; it notes at its creation
 * whether its references were already in place. The scene tests start loads, run frames until they
 * finish, and compare which nodes, scenes and render settings exist before and after. Failed loads
 * must leave the running scene as it was.
 */
#include <gmock/gmock.h>

#include "base/dictionary.h"
#include "base/math/curve.h"
#include "base/math/gradient.h"
#include "base/type_builder.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "support/test_bundles.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

// The default wait of 7 lets a test tell a field that was left out from one that was set.
struct Stop {
  Weak<Node> place;
  float wait = 7;
};

/// A game's component, with a field of each kind.
class Patrol final : public Component {
 public:
  // The strings are the keys used in the JSON. The short form [".", 2] fills place and then wait,
  // the order in which they are stored here, so swapping the two lines could change its meaning.
  static void Register() {
    TypeBuilder<Stop> stop;
    stop.Stored<&Stop::place>("place");
    stop.Stored<&Stop::wait>("wait");
    stop.Creatable();
    TypeBuilder<Patrol> type;
    type.Stored<&Patrol::stops>("stops");
    type.Stored<&Patrol::lamp>("lamp");
    type.Stored<&Patrol::spawn>("spawn");
    type.Stored<&Patrol::mask>("mask");
    type.Stored<&Patrol::tint>("tint");
    type.Stored<&Patrol::pace>("pace");
    type.Stored<&Patrol::fade>("fade");
    type.Stored<&Patrol::label>("label");
    type.Stored<&Patrol::prices>("prices");
    type.Base<Component>();
    type.Creatable();
  }

  std::vector<Stop> stops;
  Weak<Light> lamp;
  Ref<Node> spawn;
  int mask = 0;
  Color tint;
  AnimationCurve pace;
  Gradient fade;
  std::string label;
  Ref<Dictionary<std::string, int>> prices;
  // Not registered as a stored field, so a template cannot set it; only OnCreate does.
  bool foundEverythingAtCreation = false;

 private:
  // True only if the lamp reference is resolved, the lamp's own intensity is already set and the
  // mask is filled, which shows that all fields are set before any of this code runs.
  void OnCreate() override { foundEverythingAtCreation = lamp && lamp->intensity() == 3 && mask != 0; }
};

class SceneFiles : public testing::Test, protected TestEngine {
 protected:
  // gtest builds a new fixture for each test, but the static makes the registration happen once
  // per process. The TestEngine base is constructed before this body runs.
  SceneFiles() { [[maybe_unused]] static const bool once = (Patrol::Register(), true); }
};
using SceneFilesOnThreads = SceneFiles;

TEST_F(SceneFiles, ATemplateSetsEveryKindOfFieldBeforeCreation) {
  const auto bundle = OpenBundle("guard.ab", {{"parts/rat.node.json", "{}"}, {"guard.node.json", R"({
    "tag": "Enemy", "layer": "Hero", "rotation": [0, 90, 0], "scale": 2,
    "components": [{
      "class": "Patrol", "lamp": "Arm/Lamp", "spawn": "@parts/rat.node.json", "mask": ["Floor", 1], "tint": "#ff000080",
      "stops": [{"place": "Lamp"}, [".", 2]], "pace": [[0, 0], [2, 4]], "label": "@everyone", "prices": {"ale": 3},
      "fade": [[0, "#000000"], [1, [1, 1, 1, 0]]]}],
    "children": [{"name": "Arm", "position": [0, 0, 1], "children": [
      {"name": "Lamp", "components": [{"class": "Light", "intensity": 3, "shadows": "hard", "enabled": false}]}]}]})"}});
  const auto guard = bundle->LoadAsset<Node>("guard")->Clone();
  const auto patrol = guard->GetComponent<Patrol>();
  const auto lamp = guard->FindInTree("Lamp");

  EXPECT_TRUE(patrol->foundEverythingAtCreation);
  EXPECT_EQ(guard->tag(), "Enemy");
  EXPECT_EQ(guard->layer(), Layers::Find("Hero"));
  // A node's layer is not handed down to children written out in the same template.
  EXPECT_EQ(lamp->layer(), Layers::Default);
  // Arm sits at (0, 0, 1). The guard's scale of 2 makes that (0, 0, 2), and a quarter turn about y
  // carries +z to +x.
  EXPECT_EQ(lamp->position(), Vector3(2, 0, 0));
  EXPECT_EQ(patrol->lamp.Lock(), lamp->GetComponent<Light>());
  EXPECT_EQ(patrol->lamp->shadows(), LightShadows::Hard);
  EXPECT_FALSE(patrol->lamp->enabled());
  EXPECT_EQ(patrol->spawn, bundle->LoadAsset<Node>("rat"));
  // A name in the list stands for its layer and a number for a layer's index, so 1 contributes the
  // bit 1 << 1 = 2.
  EXPECT_EQ(patrol->mask, Layers::MaskOf(Layers::Find("Floor")) | 2);
  EXPECT_EQ(Color32(patrol->tint), Color32(255, 0, 0, 128));
  ASSERT_EQ(patrol->stops.size(), 2u);
  // "Lamp" is found although it lies below Arm, and the missing wait keeps its default. In the
  // next stop "." means the guard itself.
  EXPECT_TRUE(patrol->stops[0].place.Lock() == lamp && patrol->stops[0].wait == 7);
  EXPECT_TRUE(patrol->stops[1].place.Lock() == guard && patrol->stops[1].wait == 2);
  // The two keys are joined by a straight line: 4 / 2 per unit, times 0.5, is 1.
  EXPECT_FLOAT_EQ(patrol->pace.Evaluate(0.5f), 1);
  EXPECT_EQ(patrol->fade.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // In a text field a leading @ is plain text and not a reference to a file.
  EXPECT_EQ(patrol->label, "@everyone");
  EXPECT_EQ(patrol->prices->items().at("ale"), 3);
}

TEST_F(SceneFiles, APlacedTemplateIsChangedInItsCopyOnly) {
  const auto bundle = OpenBundle("street.ab", {{"lamp.node.json", R"({
    "children": [{"name": "Bulb", "components": [{"class": "Light", "intensity": 3, "color": [1, 0, 0]}]}]})"},
                                               {"street.node.json", R"({"children": [
    {"model": "@lamp.node.json", "layer": "Item", "nodes": {"Bulb": {"components": [
      {"class": "Light", "intensity": 5}, {"class": "MeshFilter", "mesh": "Sphere"}]}}},
    {"model": "@closed.ab:tree.glb", "name": "Tree", "nodes": {"Leaf": {}}}]})"}});
  const auto street = bundle->LoadAsset<Node>("street");
  const auto bulb = street->FindChild("lamp/Bulb");
  // The patch changes the Light that Bulb already has and adds a MeshFilter, so there are two
  // components and not three.
  ASSERT_EQ(bulb->components().size(), 2u);
  // Unlike a layer on a written-out node, one given to a placed model reaches the nodes inside it.
  EXPECT_EQ(bulb->layer(), Layers::Find("Item"));
  EXPECT_EQ(bulb->GetComponent<Light>()->intensity(), 5);
  // Values the patch does not mention, such as the colour, stay as the template set them.
  EXPECT_EQ(bulb->GetComponent<Light>()->color(), Color::red);
  EXPECT_GT(bulb->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 0);
  EXPECT_EQ(bundle->LoadAsset<Node>("lamp")->GetComponentInChildren<Light>()->intensity(), 3);
  // closed.ab was not opened, yet the node stands in the street under its given name instead of
  // failing the whole template.
  EXPECT_TRUE(street->FindChild("Tree"));
}

TEST_F(SceneFilesOnThreads, ScenesReplaceAddAndUnloadInOrder) {
  OpenBundle("town.ab", {{"light.png", PlainPng(9, 9, 9, 512)},
                         {"market.scene.json", R"({"nodes": [{"name": "Stall"}]})"},
                         {"town.scene.json", R"({
    "settings": {"fog": true, "sun": "Sun", "lightmaps": [{"lightmapColor": "@light.png"}]},
    "nodes": [{"name": "Guard", "components": [{"class": "Patrol", "lamp": "Sun", "mask": -1}]},
              {"name": "Sun", "components": [{"class": "Light", "intensity": 3}]}]})"}});
  const auto old = New<Node>("Old");
  // The file is called town; the case of the name makes no difference to finding it, and the scene
  // is named as it was asked for.
  const auto town = SceneLoader::LoadAsync("Town");
  const auto market = SceneLoader::LoadAsync("market", LoadSceneMode::Additive);
  // Starting a load does not touch the present scene; the old node goes when the new scene takes
  // over.
  EXPECT_TRUE(old);
  // Waiting for the market is enough, since loads finish in the order they were started.
  ASSERT_TRUE(RunUntil([&] { return market->isDone(); }));

  EXPECT_FALSE(old);
  EXPECT_EQ(Scenes::active().name(), "Town");
  EXPECT_EQ(Scenes::Find("market"), market->scene());
  // Guard comes before Sun in the file, so references are resolved after all nodes have been made.
  EXPECT_TRUE(Node::Find("Guard")->GetComponent<Patrol>()->foundEverythingAtCreation);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(&RenderSettings::sun()->node(), Node::Find("Sun"));
  EXPECT_EQ(RenderSettings::lightmaps().at(0).lightmapColor->width(), 512);

  const auto leaving = SceneLoader::UnloadAsync(*market->scene());
  // No frame has run since the call, so the node is still there.
  EXPECT_TRUE(Node::Find("Stall"));
  ASSERT_TRUE(RunUntil([&] { return leaving->isDone(); }));
  EXPECT_FALSE(Node::Find("Stall"));

  OpenBundle("menu.ab", {{"menu.scene.json", R"({"nodes": [{"name": "UICamera", "persistent": true}]})"}});
  ASSERT_TRUE(SceneLoader::Load("menu"));
  // The menu has no settings, so the fog of the town must not linger.
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(Node::Find("UICamera")->scene(), &Scenes::persistent());
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(SceneFilesOnThreads, AFailedSceneLeavesTheOldOneStanding) {
  // No node is called Moon, so the scene fails on its settings although its node list is sound.
  OpenBundle("ruin.ab", {{"ruin.scene.json", R"({"settings": {"sun": "Moon"}, "nodes": [{"name": "Wall"}]})"}});
  const auto old = New<Node>("Old");
  for (const char* name : {"ruin", "nowhere"}) {
    const auto load = SceneLoader::LoadAsync(name);
    ASSERT_TRUE(RunUntil([&] { return load->isDone(); }));
    EXPECT_FALSE(load->scene());
    // The two names do not occur in each other, so the first failure's message cannot pass for the
    // second's.
    EXPECT_THAT(log.Errors(), testing::HasSubstr(name));
  }
  EXPECT_TRUE(old);
  // Nodes made for a scene that fails must not be left behind.
  EXPECT_FALSE(Node::Find("Wall"));
}

}  // namespace
}  // namespace Engine
