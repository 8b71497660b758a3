/*
 * Builds effect assets in memory and a lit scene to show them in. Small lambdas paste JSON
 * fragments into node and material files, which are packed into one bundle per asset name.
 * `EffectWorld` hands these bundles to its base, which brings the client up, and only then starts
 * the game layer and adds light, floor and camera. Tests then place boxes and characters at points
 * from `At`, which measures heights from the ground.
 */
#pragma once

#include "app/game_player.h"
#include "engine/render/camera/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "logic/material/model_material_component.h"
#include "support/test_client.h"
#include "support/test_world.h"

/// Effect assets, as bundles for the root "scene/".
struct TestEffects {
  /// Orange sparks and a flash that are over in 0.7 s.
  static constexpr const char* kBurst = "effect/spark_burst.ab";
  /// A fire that burns on.
  static constexpr const char* kFlame = "flame.ab";
  /// Blue lines 0.6 and 0.2 wide, and a blue glow for their ends.
  static constexpr const char* kBeam = "beam.ab";
  static constexpr const char* kThinBeam = "thin_beam.ab";
  static constexpr const char* kGlow = "glow.ab";
  /// Red materials for markers.
  static constexpr const char* kRoundFill = "round_fill.ab";
  static constexpr const char* kSquareFill = "square_fill.ab";
  static constexpr const char* kOutline = "outline.ab";
  /// A white texture.
  static constexpr const char* kCover = "cover.ab";
  /// With the character shader, and the clips "Idle" and "Running_A". Only where `Knight::IsPresent`.
  static constexpr const char* kKnight = "knight.ab";

  // The lambdas take JSON text and do not check it, so a misplaced comma or quote in a fragment
  // shows up only when the asset is parsed.
  static std::vector<Engine::PackedBundle> Bundles() {
    // A bare key with its value, without braces, because it is pasted into a renderer's object.
    const std::string glow =
        R"("materials": [{"shader": "Effect/Additive", "values": {"_MainTex": "@builtin:Effect/Glow.png"}}])";
    // Gives one child node with a system and its renderer. `system` lands behind the "class" key
    // of an open object, so it must be a list of pairs with no comma at its end.
    const auto particles = [&](const std::string& system, const std::string& mode = "Billboard") {
      return R"({"rotation": [-90, 0, 0], "components": [{"class": "ParticleSystem", )" + system +
             R"(}, {"class": "ParticleRenderer", "mode": ")" + mode + "\", " + glow + "}]}";
    };
    // `children` is the inside of a JSON array: several nodes are joined with commas, as the burst
    // does with its sparks and its flash.
    const auto effect = [](const char* name, const std::string& children) {
      return PackBundle(name, {{"effect.node.json", R"({"children": [)" + children + "]}"}});
    };
    // The one width serves both ends, so the line does not taper. Both arguments are JSON text, a
    // number and an array.
    const auto line = [](const std::string& width, const std::string& color) {
      return R"({"components": [{"class": "LineRenderer", "startWidth": )" + width + R"(, "endWidth": )" + width +
             R"(, "materials": [{"shader": "Effect/Additive", "values": {"_TintColor": )" + color +
             R"(, "_MainTex": "@builtin:Effect/Streak.png"}}]}]})";
    };
    // Packs a material alone, with no node around it, unlike `effect`.
    const auto marker = [](const char* name, const std::string& values) {
      return PackBundle(name,
                        {{"marker.material.json", R"({"shader": "Effect/GroundMarker", "values": {)" + values + "}}"}});
    };
    // Ends in a comma because more keys must follow. With a rate of 0 the particles come from the
    // bursts at time 0, and the longest lifetime of 0.65 keeps the whole effect within 0.7 s.
    const std::string once = R"("loop": false, "duration": 0.1, "rate": 0, )";
    // Stops in the middle of a string: the caller adds the file name and the closing quote, as in
    // `red + "MarkerRound.png\""`. The outline names no texture and so spells out its own colour.
    const std::string red = R"("_MainColor": [1, 0.12, 0.05, 0.9], "_MainTex": "@builtin:Effect/)";

    std::vector bundles = {
        effect(kBurst, particles(once + R"("bursts": [[0, 40]], "shape": {"type": "Sphere"}, "speed": [3, 8], "drag": 3,
                   "gravity": 0.5, "size": [0.1, 0.22], "lifetime": [0.35, 0.65], "space": "World",
                   "colorOverLife": [[0, "#ffffe0"], [0.4, "#ffa030"], [1, "#ff300000"]])",
                                 "Stretched") +
                           "," + particles(once + R"("bursts": [[0, 2]], "speed": 0, "size": 3, "lifetime": 0.35,
                   "sizeOverLife": [[0, 0.5], [0.3, 1]], "colorOverLife": [[0, "#ffe0a0"], [1, "#ff600000"]])")),
        effect(kFlame,
               particles(R"("rate": 90, "shape": {"radius": 0.3, "angle": 8}, "speed": [1.2, 2.2], "size": [0.7, 1.2],
                   "lifetime": [0.4, 0.7], "space": "World", "sizeOverLife": [[0, 0.7], [0.2, 1], [1, 0.3]],
                   "colorOverLife": [[0, "#ffb04000"], [0.15, "#ff9020d0"], [0.6, "#ff4008a0"], [1, "#a0100000"]])")),
        effect(kBeam, line("0.6", "[0.45, 1, 2.5]")),
        effect(kThinBeam, line("0.2", "[0.45, 1, 2.5]")),
        effect(kGlow, particles(R"("rate": 40, "shape": {"type": "Sphere"}, "speed": [0.2, 1], "size": [0.6, 1.1],
                   "lifetime": 0.3, "colorOverLife": [[0, "#80c0ff"], [1, "#2050ff00"]])")),
        marker(kRoundFill, red + "MarkerRound.png\""),
        marker(kSquareFill, red + "MarkerSquare.png\""),
        marker(kOutline, R"("_MainColor": [1, 0.3, 0.1])"),
        PackBundle(kCover, {{"cover.png", PlainPng(255, 255, 255)}}),
    };
    // The model lies outside the project, so without it the list is one bundle shorter and
    // `kKnight` cannot be loaded.
    if (Knight::IsPresent()) bundles.push_back(KnightBundle());
    return bundles;
  }

 private:
  // Collects changes to the model's nodes in one JSON object: spare gear is switched off, and the
  // parts that stay visible get the skin material.
  static Engine::PackedBundle KnightBundle() {
    // The first entry has no comma before it, which lets each later one begin with its own. This
    // sword is hidden too, so the knight holds none, unlike the one from `Knight::LoadTemplate`.
    std::string nodes = R"("1H_Sword": {"active": false})";
    // The loop variable is a string and not a `const char*`, since the `+` below cannot join two
    // character pointers.
    for (const std::string spare :
         {"1H_Sword_Offhand", "2H_Sword", "Badge_Shield", "Rectangle_Shield", "Spike_Shield"}) {
      nodes += ", \"" + spare + R"(": {"active": false})";
    }
    // `renderer` has to name the class that fits the part: helmet, cape and shield are plain
    // meshes, while the body parts are skinned.
    const auto dress = [&](const std::string& node, const std::string& renderer) {
      nodes += ", \"" + node + R"(": {"components": [{"class": ")" + renderer +
               R"(", "materials": ["@skin.material.json"]}]})";
    };
    for (const char* part : {"Knight_Helmet", "Knight_Cape", "Round_Shield"}) dress(part, "MeshRenderer");
    for (const std::string part : {"ArmLeft", "ArmRight", "Body", "Head", "LegLeft", "LegRight"}) {
      dress("Knight_" + part, "SkinnedMeshRenderer");
    }
    SourceFiles files = Knight::Model();
    // The texture is taken from the model's own file, so both must be in this bundle.
    files.emplace_back("skin.material.json",
                       R"({"shader": "KyvShader/Character/Player", "values": {"_MainTex": "@model.glb"}})");
    files.emplace_back("knight.node.json", R"({"model": "@model.glb", "nodes": {)" + nodes + "}}");
    return PackBundle(kKnight, files);
  }
};

/// The whole client with its game layer started, the assets above, a sun, a visible floor and a camera that looks down
/// on the origin.
class EffectWorld : public TestWorld<TestClient> {
 public:
  explicit EffectWorld(Engine::Options::Display display = Engine::Options::Display::None, int width = 64,
                       int height = 64)
      : TestWorld(TestEffects::Bundles(), display, "", width, height) {
    // Stored before `Init`, so that a load of this script during the start meets an empty chunk.
    AddScript("LuaF/LogicalInitialize.lua", "");
    GamePlayer::Instance().Init();
    const auto sun = New<Engine::Node>("Sun")->AddComponent<Engine::Light>();
    sun->node().set_eulerAngles({50.f, -40.f, 0.f});
    sun->set_shadows(Engine::LightShadows::None);
    // The box is 1 high and its centre 0.5 below the ground, so its top lies exactly at
    // `kGroundHeight`.
    AddBox(ELayerName::Floor, At(0.f, -0.5f, 0.f), {60.f, 1.f, 60.f}, {0.24f, 0.3f, 0.26f});
    camera->node().set_tag("MainCamera");
    camera->set_fieldOfView(40.f);
    // From 4 up and 8 back to a point 1 up, the view drops 3 over 8, about 21 degrees.
    Look(At(0.f, 4.f, -8.f), At(0.f, 1.f, 0.f));
  }

  /// A point measured from the ground.
  static Vector3 At(float x, float y, float z) { return {x, kGroundHeight + y, z}; }

  // The position is set first because `LookAt` turns the camera from where it then stands.
  void Look(const Vector3& from, const Vector3& at) {
    camera->node().set_position(from);
    camera->node().LookAt(at);
  }

  /// One that is seen and hit.
  static Ref<Engine::Node> AddBox(std::string_view layer, const Vector3& centre, const Vector3& size,
                                  const Color& color) {
    // The block starts with a size of one and the node's scale does the rest, so the cube mesh
    // added below is stretched along with it. Giving `size` here as well would apply it twice.
    const Ref<Engine::Node> box = AddBlock(layer, centre, Vector3::one);
    box->set_localScale(size);
    box->AddComponent<Engine::MeshFilter>()->set_sharedMesh(
        Engine::Primitives::CreateMesh(Engine::PrimitiveType::Cube));
    box->AddComponent<Engine::MeshRenderer>()->material()->set_color(color);
    return box;
  }

  /// A creature with the character shader, that flashes and keeps its materials. Scripts know it by the name.
  Ref<CreatureObject> SpawnCharacter(const std::string& name, const Vector3& position,
                                     const std::string& model = TestModels::kHero) {
    // The shader is swapped before the material component is added, so the component meets
    // materials that already have it. The global is set last, when the creature is complete.
    const Ref<CreatureObject> creature = Spawn(model, position);
    creature->ShowDamageFilter = true;
    UseCharacterShader(*creature->MainBody());
    creature->AddModelMaterialComponent();
    SetGlobal(name, creature);
    return creature;
  }

  // Changes the shader on the existing materials of all renderers under `body` and makes no new
  // ones.
  static void UseCharacterShader(const Engine::Node& body) {
    for (const Ref<Engine::Renderer>& renderer : body.GetComponentsInChildren<Engine::Renderer>()) {
      renderer->sharedMaterial()->set_shader(Engine::Shader::Find("KyvShader/Character/Player"));
    }
  }

  // Made after the base has started the engine and before the constructor's body, which already
  // aims it.
  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
};
