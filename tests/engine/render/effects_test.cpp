/*
 * Runs particles, lines, trails, projectors and blob shadows in small scenes and checks colours at
 * chosen points, particle counts and draw calls. Most effects are written as JSON components,
 * which Author packs into a bundle, loads and clones, so reading their fields from a file is
 * covered as well. Time passes only through RunFrames and RunSeconds, so the checks depend on the
 * order of those calls. One test also covers ResetClone, which returns a used copy to the state of
 * its asset.
 */
#include "engine/physics/collider.h"
#include "engine/render/effects/blob_shadow.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/projector.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/clone_reset.h"
#include "support/test_bundles.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

/// A live copy of a template with these components.
Ref<Node> Author(const std::string& components, SourceFiles files = {}) {
  // The list is taken by value, so adding the node's own file leaves the caller's list alone.
  // Files passed in are those the JSON names with a leading @.
  files.emplace_back("effect.node.json", R"({"components": [)" + components + "]}");
  return OpenBundle("effect.ab", files)->LoadAsset<Node>("effect")->Clone();
}

TEST(Particles, FlyChangeColourAndStartAfreshWhenSwitchedOnAgain) {
  TestStage stage;
  const Ref<Node> node = Author(R"(
      {"class": "ParticleSystem", "loop": false, "duration": 0.5, "delay": 0.25, "rate": 0, "bursts": [[0, 3]],
       "shape": {"angle": 0}, "speed": 2, "lifetime": 1.5, "sizeOverLife": [[0, 1], [1, 2]],
       "colorOverLife": [[0.3, "#ff0000"], [0.4, "#00ff00"]]},
      {"class": "ParticleRenderer"})");
  node->set_forward(Vector3::right);
  const auto system = node->GetComponent<ParticleSystem>();
  // The second round must match the first, delay included, since switching the node off and on
  // starts the system afresh.
  for (int use = 0; use < 2; ++use) {
    stage.RunSeconds(0.2f);
    EXPECT_EQ(system->particleCount(), 0);
    // During the delay nothing is alive, yet the system doesn't count as stopped.
    EXPECT_FALSE(system->isStopped());
    stage.RunSeconds(0.1f);
    // The burst came at 0.25 s, so at 0.3 s the particles are 0.05 s old: still red, about 0.1
    // along x and barely larger than 1, which leaves y = 0.7 uncovered.
    EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::red));
    EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0.7f, 0}), Color::black));
    stage.RunSeconds(1.f);
    // At 1.3 s their age is 1.05 of 1.5 s, or 0.7 of their life. They have moved 2.1 units, are
    // past the change to green at 0.4, and at size 1.7 reach 0.85 up, which covers y = 0.7.
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::black));
    EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0.7f, 0}), Color::green));
    node->SetActive(false);
    node->SetActive(true);
  }
  // Delay and lifetime add up to 1.75 s, so by 2 s the last particle is gone.
  stage.RunSeconds(2.f);
  EXPECT_TRUE(system->isStopped());
}

TEST(Particles, StopLetsThemFinishAndPauseHoldsThemWithOrWithoutChildren) {
  TestEngine engine;
  const auto parent = New<Node>()->AddComponent<ParticleSystem>();
  const auto child = New<Node>("Child", parent->node())->AddComponent<ParticleSystem>();
  child->maxParticles = 4;
  engine.RunSeconds(2.55f);
  EXPECT_EQ(parent->particleCount(), 10);
  EXPECT_EQ(child->particleCount(), 4);

  // Without an argument the children are paused too, so the child's particle must hold its place.
  parent->Pause();
  const Vector3 held = child->particles()[0].position;
  engine.RunSeconds(2.f);
  EXPECT_EQ(child->particles()[0].position, held);

  parent->Play();
  // False leaves the children out: the child goes on emitting to the end of the test. The parent
  // emits no more, but isn't stopped until its last particle has died.
  parent->Stop(false);
  engine.RunSeconds(0.5f);
  EXPECT_EQ(parent->particleCount(), 5);
  EXPECT_FALSE(parent->isStopped());
  engine.RunSeconds(0.6f);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isEmitting());
}

/// What one system draws does not hang on the others: not on how many there are, nor on which was made or steps first.
TEST(Particles, EachDrawsItsOwnSequenceWhateverTheOthersDo) {
  const auto run = [](int othersBefore, int othersAfter) {
    TestEngine engine;
    const auto add = [](const char* name) {
      const auto system = New<Node>(name)->AddComponent<ParticleSystem>();
      // Ranges make positions depend on the random draws. With fixed values the runs would agree
      // whatever the sequence was.
      system->speed = {1.f, 3.f};
      system->lifetime = {0.5f, 2.f};
      return system;
    };
    std::vector<Ref<ParticleSystem>> others;
    for (int i = 0; i < othersBefore; ++i) others.push_back(add("Other"));
    const auto sparks = add("Sparks");
    for (int i = 0; i < othersAfter; ++i) others.push_back(add("Other"));
    engine.RunSeconds(1.5f);
    std::vector<Vector3> places;
    for (const Particle& particle : sparks->particles()) places.push_back(particle.position);
    for (const auto& other : others) {
      EXPECT_NE(other->particles()[0].position, places[0]) << "another name draws otherwise";
    }
    return places;
  };
  const std::vector<Vector3> alone = run(0, 0);
  // Guards the comparisons below against passing on empty or very short lists. They are exact,
  // with no tolerance.
  ASSERT_GT(alone.size(), 5u);
  EXPECT_EQ(run(2, 0), alone);
  EXPECT_EQ(run(0, 3), alone);
}

TEST(Particles, OfTheWorldStayBehindAndShowTheirSheetFrameByFrame) {
  TestStage stage;
  // One row of two pixels, red then blue, used as a sheet of two frames.
  const Bitmap sheet{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  const Ref<Node> node = Author(R"(
      {"class": "ParticleSystem", "rate": 0, "bursts": [[0, 1]], "speed": 0, "space": "World"},
      {"class": "ParticleRenderer", "sheetColumns": 2,
       "materials": [{"shader": "Effect/Additive", "values": {"_MainTex": "@sheet.png"}}]})",
                                {{"sheet.png", std::string(Text::AsText(sheet.EncodePng()))},
                                 {"sheet.png.import.json", R"({"filterMode": "Point"})"}});
  stage.RunFrames();
  // The point is in the particle's right half. Were the whole sheet shown at once, it would be
  // blue.
  EXPECT_TRUE(LooksLike(stage.ColorAt({0.3f, 0, 0}), Color::red));
  node->set_position({30, 0, 0});
  stage.RunSeconds(0.75f);
  // The node has moved 30 units away, but the particle stays at the origin and has reached the
  // second frame, blue in its left half too.
  EXPECT_TRUE(LooksLike(stage.ColorAt({-0.3f, 0, 0}), Color::blue));
}

TEST(Particles, FaceEachCameraThatDrawsThemInAFrame) {
  TestStage stage;
  Author(R"({"class": "ParticleSystem", "rate": 0, "bursts": [[0, 1]], "speed": 0}, {"class": "ParticleRenderer"})");
  // From the side, a square that faced the main camera would show only its edge.
  const Ref<Camera> side = TestStage::AddCamera();
  side->node().set_position({-10, 0, 0});
  side->node().set_eulerAngles({0, 90, 0});
  const auto picture = New<RenderTexture>(32, 32);
  side->set_targetTexture(picture);
  for (int frame = 0; frame < 2; ++frame) {
    stage.RunFrames();
    EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::white));
    EXPECT_TRUE(LooksLike(picture->ReadPixel(16, 16), Color::white));
    // Eight pixels up, a quarter of the picture, is beyond the particle, so the white in the
    // middle isn't just a filled texture.
    EXPECT_TRUE(LooksLike(picture->ReadPixel(16, 24), Color::black));
  }
}

TEST(Particles, AUsedCopyIsResetToAFreshOneWhileItsTreeStillMatches) {
  TestStage stage;
  const Ref<Node> asset = OpenBundle("effect.ab", {{"effect.node.json", R"({"children": [{"name": "Sparks",
      "position": [0, 1, 0], "components": [
      {"class": "ParticleSystem", "loop": false, "duration": 0.2, "rate": 0, "bursts": [[0, 5]], "lifetime": 1},
      {"class": "ParticleRenderer", "mode": "Stretched"}]}]})"}})
                              ->LoadAsset<Node>("effect");
  // Changed on the loaded asset before cloning, so a reset has to restore 4 from the asset as it
  // stands, not a default.
  asset->GetChild(0).set_layer(4);
  const Ref<Material> material = asset->GetChild(0).GetComponent<ParticleRenderer>()->sharedMaterial();
  const Ref<Node> copy = asset->Clone();
  Node& sparks = copy->GetChild(0);
  const auto system = sparks.GetComponent<ParticleSystem>();
  const auto renderer = sparks.GetComponent<ParticleRenderer>();
  // Long enough for the burst of 5 to be out, and short enough that all of them are still alive.
  stage.RunSeconds(0.3f);
  ASSERT_EQ(system->particleCount(), 5);

  sparks.set_name("Used");
  sparks.set_layer(7);
  sparks.set_localPosition(Vector3::right);
  system->duration = 3.f;
  system->bursts.emplace_back(0.1f, 9);
  renderer->mode = ParticleRenderMode::Billboard;
  renderer->set_sharedMaterial(New<Material>(material));
  ASSERT_TRUE(ResetClone(*copy, *asset));
  EXPECT_EQ(sparks.name(), "Sparks");
  EXPECT_EQ(sparks.layer(), 4);
  EXPECT_EQ(sparks.localPosition(), Vector3::up);
  EXPECT_EQ(system->duration, 0.2f);
  EXPECT_EQ(system->bursts.size(), 1u);
  EXPECT_EQ(renderer->mode, ParticleRenderMode::Stretched);
  EXPECT_EQ(renderer->sharedMaterial(), material);
  // Its particles start again, as a fresh copy's would.
  EXPECT_EQ(system->particleCount(), 0);
  stage.RunFrames();
  EXPECT_EQ(system->particleCount(), 5);
  EXPECT_TRUE(IsResettable(*copy));

  // A copy of another shape is left as it is.
  New<Node>("Extra", *copy);
  sparks.set_layer(9);
  EXPECT_FALSE(ResetClone(*copy, *asset));
  EXPECT_EQ(sparks.layer(), 9);
  // Only copies with parts that a reset knows are worth keeping.
  const auto line = Author(R"({"class": "LineRenderer"})");
  EXPECT_FALSE(IsResettable(*line));
  EXPECT_FALSE(ResetClone(*line->Clone(), *line));
  EXPECT_FALSE(IsResettable(*New<Node>()));
}

TEST(Line, RunsThroughWorldPointsWithItsWidthsAndColoursAndKeepsCornersSquare) {
  TestStage stage;
  const Ref<Node> node = Author(R"({"class": "LineRenderer", "positions": [[-3, 0, 0], [3, 0, 0]],
      "startWidth": 0.25, "endWidth": 2, "startColor": "#ff0000", "endColor": "#0000ff"})");
  // The points are in world space, so moving the node must not move the line.
  node->set_position({50, 0, 0});
  stage.RunFrames();
  // The middle blends both colours equally. Near the right end the width is almost 2, so y = 0.8
  // is covered; near the left end it is about 0.28, so y = 0.4 is not.
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color(0.5f, 0.f, 0.5f), 0.1f));
  EXPECT_TRUE(LooksLike(stage.ColorAt({2.9f, 0.8f, 0}), Color::blue, 0.1f));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-2.9f, 0.4f, 0}), Color::black));

  const auto line = node->GetComponent<LineRenderer>();
  // The repeated (2, 2) makes a segment of no length and so of no direction, which mustn't spoil
  // the corner. The path also ends where it begins, so that corner has to be filled too.
  line->SetPositions({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}});
  line->startWidth = line->endWidth = 1.f;
  line->startColor = line->endColor = Color::green;
  stage.RunFrames();
  // With a width of 1 the outer edge lies at 2.5, so 2.4 on both axes is inside the corner, a spot
  // that plain segments ending at 2 would leave empty.
  for (const float x : {-2.4f, 2.4f}) {
    for (const float y : {-2.4f, 2.4f}) EXPECT_TRUE(LooksLike(stage.ColorAt({x, y, 0}), Color::green));
  }
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::black));
  // Six positions are set, so index 6 is the first one past the end.
  EXPECT_THROW(line->SetPosition(6, {}), OutOfRange);
}

TEST(Trail, FollowsItsNodeRunsOutAndClears) {
  TestStage stage;
  const Ref<Node> node = Author(R"({"class": "TrailRenderer", "time": 0.5})");
  // The node goes from x = -3 to 3 in steps of 0.25. The half second that the trail lasts is worth
  // about 4 units of that, so its tail ends between -1.3 and -0.8.
  for (int frame = 0; frame <= 24; ++frame) {
    node->set_position({-3.f + frame * 0.25f, 0, 0});
    stage.RunFrames();
  }
  EXPECT_TRUE(LooksLike(stage.ColorAt({2.8f, 0.3f, 0}), Color::white));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-0.8f, 0, 0}), Color::white));
  EXPECT_TRUE(LooksLike(stage.ColorAt({-1.3f, 0, 0}), Color::black));

  node->set_position({3, 3, 0});
  node->GetComponent<TrailRenderer>()->Clear();
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 0}), Color::black));
  // This is on the straight way from the old place to the new one: the jump must not be drawn as
  // part of the trail.
  EXPECT_TRUE(LooksLike(stage.ColorAt({3, 1.5f, 0}), Color::black));
}

TEST(Projector, DarkensReceiversInItsBoxOnly) {
  TestStage stage;
  const auto white = TestStage::MakeMaterial(Color::white);
  TestStage::AddSquare(white, {}, 8.f);
  TestStage::AddSquare(white, {1, 1, -0.5f}, 1.f)->node().set_layer(Layers::Water);
  TestStage::AddSquare(white, {-1, 1, -3}, 1.f);
  const Ref<Node> node = Author(R"({"class": "Projector", "orthographicSize": 2, "farClipPlane": 3,
      "ignoreLayers": ["Water"], "material": {"shader": "Shadow/Projector", "values": {"_ShadowTex": "@solid.png"}}})",
                                {{"solid.png", PlainPng(0, 0, 0)}});
  // The box reaches 2 to each side and from z = -2 to 1, so it contains the big square at z = 0.
  node->set_position({0, 0, -2});
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, -1, 0}), Color::gray));
  // In turn these are beside the box, on the ignored Water layer, and on a square at z = -3,
  // behind the projector.
  for (const Vector3 spared : {Vector3(2.3f, 0), Vector3(1, 1), Vector3(-1, 1)}) {
    EXPECT_TRUE(LooksLike(stage.ColorAt(spared), Color::white));
  }
}

TEST(BlobShadows, LieOnTheGroundInOneDrawAndStaticOnesStay) {
  TestStage stage;
  stage.camera->node().set_position({0, 10, 0});
  stage.camera->node().set_eulerAngles({90, 0, 0});
  // One unit thick and centred at -0.5, the cube has its top at y = 0, where both nodes stand.
  TestStage::AddShape(PrimitiveType::Cube, TestStage::MakeMaterial(Color::white), {0, -0.5f, 0}, {8, 1, 8})
      ->node()
      .AddComponent<BoxCollider>();
  const Ref<Node> walker = Author(R"({"class": "BlobShadow"})");
  const Ref<Node> statue = walker->Clone();
  // Set before the first frame, which is when the shadow finds the place that it keeps.
  statue->GetComponent<BlobShadow>()->isStatic = true;
  statue->set_position({-2, 0, 0});
  stage.RunFrames();
  walker->set_position({2, 0, 2});
  statue->set_position({-2, 0, -3});
  stage.RunFrames();
  EXPECT_LT(stage.ColorAt({2, 0, 2}).r, 0.5f);
  // The statue has moved to z = -3, but its shadow stays where the first frame put it.
  EXPECT_LT(stage.ColorAt({-2, 0, 0}).r, 0.5f);
  EXPECT_TRUE(LooksLike(stage.ColorAt({0, 0, 0}), Color::white));
  // One draw for the ground and one for both shadows together.
  EXPECT_EQ(RenderStats::drawCalls(), 2);

  BlobShadows::set_enabled(false);
  stage.RunFrames();
  EXPECT_TRUE(LooksLike(stage.ColorAt({2, 0, 2}), Color::white));
}

}  // namespace
}  // namespace Engine
