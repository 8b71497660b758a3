/*
 * Runs the scene scripts for culling, detail levels, lightmaps, timed showing, motion, clouds and
 * box meshes, and checks what they leave on nodes, renderers and meshes. All tests but one share a
 * fixture that is itself a test stage: they build props, attach a script and read the result.
 * Culling, delays and motion act while frames run, so what a test expects after `RunFrames` or
 * `RunSeconds` depends on the time that the steps before it have used up. Detail levels,
 * lightmaps, clouds and box sets are driven by direct calls instead, and the plane arithmetic
 * needs no stage.
 */
#include <gtest/gtest.h>

#include "base/math/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "scene/culling/dynamic_object_cull.h"
#include "scene/culling/lod_level.h"
#include "scene/culling/split_object_light_map_data.h"
#include "scene/culling/static_mark.h"
#include "scene/decoration/generate_clouds.h"
#include "scene/decoration/loop_motion.h"
#include "scene/decoration/render_element.h"
#include "scene/decoration/timed_visibility.h"
#include "support/test_stage.h"

namespace {

using Engine::Node;

// Inherits the stage as well as the test base, so each test gets a fresh camera and scene and
// calls the stage's helpers unqualified.
class SceneScripts : public testing::Test, public TestStage {
 protected:
  static Ref<Engine::MeshRenderer> AddProp(const Vector3& position) {
    return AddShape(Engine::PrimitiveType::Cube, MakeMaterial(Color::white), position);
  }
};

TEST_F(SceneScripts, FarPropsSwitchOffAndBackOnAtTheirNextTest) {
  const auto prop = AddProp({0.f, 0.f, 50.f});  // 60 from the camera
  const auto cull = prop->node().AddComponent<DynamicObjectCull>();
  RunFrames(11);
  EXPECT_FALSE(prop->enabled());
  // Now 40 from the camera. With 60 switched off and 40 switched on, the limit lies somewhere
  // between the two.
  prop->node().set_position({0.f, 0.f, 30.f});
  RunFrames(11);
  EXPECT_TRUE(prop->enabled());
  EXPECT_TRUE(cull->IsRenderVisable());

  // Out of view, though near: the camera sees x from -4 to 4.
  prop->node().set_position({20.f, 0.f, 0.f});
  RunFrames(11);
  EXPECT_FALSE(prop->enabled());

  // A static prop keeps the centre it had when it was created.
  const auto fixed = AddProp({0.f, 0.f, 0.f});
  fixed->node().AddComponent<StaticMark>();
  fixed->node().AddComponent<DynamicObjectCull>()->m_FrameInterval = 0;  // counts as every frame
  // 110 from the camera, farther than the prop that was switched off above. It stays on because
  // the test still uses the centre at the origin.
  fixed->node().set_position({0.f, 0.f, 100.f});
  RunFrames(2);
  EXPECT_TRUE(fixed->enabled());
}

TEST_F(SceneScripts, PropsKeepTheirStateWithoutAMainCamera) {
  const auto prop = AddProp({0.f, 0.f, 50.f});
  // With a test due every frame, the three frames below would switch off a prop at this distance
  // if a camera were there to measure from.
  prop->node().AddComponent<DynamicObjectCull>()->m_FrameInterval = 1;
  camera->node().SetActive(false);
  RunFrames(3);
  EXPECT_TRUE(prop->enabled());
}

TEST(SceneCulling, ASphereItsRadiusBehindAPlaneIsOutside) {
  DynamicObjectCull::Planes planes;
  // The factors 0, 0, 2 and 20 are divided by the normal's length of 2, which gives the distance
  // 10 checked below. All six planes are filled because a sphere is tested against each; the last
  // is then replaced by the far side.
  for (int i = 0; i < 6; ++i) DynamicObjectCull::CalcPlane(planes[i], 0.f, 0.f, 2.f, 20.f);  // z >= -10, scaled
  DynamicObjectCull::CalcPlane(planes[5], 0.f, 0.f, -1.f, 10.f);                             // z <= 10
  EXPECT_EQ(planes[0].distance, 10.f);
  // At z = 10.9 the centre is 0.9 beyond the plane at 10, less than the radius of 1, so the sphere
  // still reaches in. At 11 it is exactly the radius beyond and counts as outside.
  EXPECT_TRUE(DynamicObjectCull::isBoundingSphereInFrustum(planes, 0.f, 0.f, 10.9f, 1.f));
  EXPECT_FALSE(DynamicObjectCull::isBoundingSphereInFrustum(planes, 0.f, 0.f, 11.f, 1.f));
  EXPECT_FALSE(DynamicObjectCull::isBoundingSphereInFrustum(planes, 0.f, 0.f, -11.f, 1.f));
}

TEST_F(SceneScripts, DetailLevelsShowOneGroupEach) {
  const auto lod = New<Node>("Detail")->AddComponent<LODLevel>();
  const auto low = New<Node>("Low"), middle = New<Node>("Middle"), high = New<Node>("High");
  lod->LODBase = {low};
  lod->LODMiddle = {middle};
  lod->LODHigh = {high};
  // Levels 0 and 1 both show the low group, and 7 shows the high one, so values out of range go to
  // the nearest end. The last case returns to 1, the level that the repeated call below is
  // compared with.
  const struct {
    int level;
    bool low, middle, high;
  } cases[] = {{0, true, false, false}, {2, false, true, false}, {7, false, false, true}, {1, true, false, false}};
  for (const auto& c : cases) {
    lod->SetLevel(c.level);
    EXPECT_EQ(low->activeSelf(), c.low) << c.level;
    EXPECT_EQ(middle->activeSelf(), c.middle) << c.level;
    EXPECT_EQ(high->activeSelf(), c.high) << c.level;
  }
  // Switched on by hand as a marker: had `SetLevel` gone through the groups again, it would have
  // hidden this node.
  middle->SetActive(true);
  lod->SetLevel(-3);  // the same level as before: nothing changes
  EXPECT_TRUE(middle->activeSelf());

  // A scene that stores the level it shows has it taken as shown.
  const auto authored = New<Node>("Authored")->AddComponent<LODLevel>();
  authored->LODBase = {low};
  authored->level = 1;
  // Hidden against its stored level, so that a call that did apply the level would show up by
  // switching it on.
  low->SetActive(false);
  authored->SetLevel(1);
  EXPECT_FALSE(low->activeSelf());
}

TEST_F(SceneScripts, SplitPropsRestoreTheirOwnLightmaps) {
  const auto prop = AddProp({});
  const auto record = prop->node().AddComponent<SplitObjectLightMapData>();
  record->SaveLightmapData();
  EXPECT_EQ(record->lightmapIndex, -1);  // unlit
  record->LoadLightmapData();
  EXPECT_EQ(prop->lightmapIndex(), -1);

  prop->set_lightmapIndex(1);
  prop->set_lightmapScaleOffset({0.5f, 0.5f, 0.25f, 0.f});
  record->SaveLightmapData();
  EXPECT_EQ(record->lightmapIndex, -1) << "a scene without lightmaps";
  // Two entries make the indices 0 and 1 valid. The same save that left -1 above now records index
  // 1.
  prop->node().scene()->Settings<Engine::SceneLighting>().lightmaps.resize(2);
  EXPECT_TRUE(SplitObjectLightMapData::IsLightMapGo(&prop->node()));
  record->SaveLightmapData();
  // Other values are written over the renderer's, so that the load has something to undo.
  prop->set_lightmapIndex(0);
  prop->set_lightmapScaleOffset({1.f, 1.f, 0.f, 0.f});
  record->LoadLightmapData();
  EXPECT_EQ(prop->lightmapIndex(), 1);
  EXPECT_EQ(prop->lightmapScaleOffset(), Vector4(0.5f, 0.5f, 0.25f, 0.f));
}

TEST_F(SceneScripts, DelayedPropsWaitEachInTheirOwnWay) {
  // Set up switched off, as a scene file's nodes are, so that the first switch-on sees the settings.
  const auto waiting = [](const char* name, auto script) {
    // The node is switched off before the script is added, because an active node would start the
    // wait before `delayTime` is set. The script argument serves just to name the type.
    const auto node = New<Node>(name);
    node->SetActive(false);
    node->AddComponent<decltype(script)>()->delayTime = 0.5f;
    node->SetActive(true);
    return node;
  };
  const auto delayed = waiting("Delayed", Delay());
  const auto role = waiting("Role", CreatRoleDelay());
  const auto hidden = waiting("Hidden", DelayHide());
  const auto spent = New<Node>("Spent");
  spent->AddComponent<ParticleAutoDisable>();
  RunFrames(2);
  EXPECT_FALSE(delayed->activeSelf());
  EXPECT_FALSE(role->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(spent->activeSelf()) << "no particle systems count as all stopped";

  // About 0.3 s of the 0.5 s have passed, so all three are still waiting when `role` is switched
  // by hand.
  RunSeconds(0.3f);
  // Shown by hand while it waits, it stays shown; hidden and shown again, it waits anew.
  role->SetActive(true);
  EXPECT_TRUE(role->activeSelf());
  role->SetActive(false);
  role->SetActive(true);
  EXPECT_FALSE(role->activeSelf());
  // About 0.6 s since the start: `delayed` and `hidden` are past their 0.5 s, but `role` began
  // again halfway and has waited 0.3 s. The next 0.3 s take it over.
  RunSeconds(0.3f);
  EXPECT_TRUE(delayed->activeSelf());
  EXPECT_FALSE(role->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  RunSeconds(0.3f);
  EXPECT_TRUE(role->activeSelf());

  // Shown again after a switch-off, `Delay` waits anew; once shown it stays.
  delayed->SetActive(false);
  delayed->SetActive(true);
  EXPECT_FALSE(delayed->activeSelf());
  RunSeconds(0.6f);
  EXPECT_TRUE(delayed->activeSelf());
}

TEST_F(SceneScripts, SwingingPropsTurnBackAtTheirBounds) {
  const auto swing = New<Node>("Swing");
  swing->AddComponent<PingPongPosAnim>();
  const auto spin = New<Node>("Spin");
  spin->AddComponent<RotateAnimation>()->speed = 90.f;
  RunSeconds(0.5f);
  EXPECT_NEAR(swing->position().x, -1.f, 0.1f);  // 2 a second along its own -x
  EXPECT_NEAR(Vector3::Angle(spin->up(), Vector3::up), 45.f, 5.f);
  float furthest = 0.f;
  // At 2 a second the bound at -2 is reached after one second, between two checks, so the loop
  // looks after every frame and keeps the lowest x.
  for (int i = 0; i < 48; ++i) {
    RunFrames(1);
    furthest = std::min(furthest, swing->position().x);
  }
  EXPECT_NEAR(furthest, -2.f, 0.1f);
  EXPECT_NEAR(swing->position().x, 0.f, 0.2f);  // two seconds: there and back
}

TEST_F(SceneScripts, ScrolledTexturesStartOverAtEachSwitchOn) {
  const auto prop = AddProp({});
  // Taken before the script runs, since the renderer's material is a different one afterwards.
  const Ref<Engine::Material> shared = prop->sharedMaterial();
  const auto scroll = prop->node().AddComponent<UvAnimation>();
  scroll->xspeed = 0.5f;
  scroll->render = prop;
  RunSeconds(1.f);
  // The renderer scrolls a copy of its own; the material that other props share stays put.
  const Ref<Engine::Material> own = prop->sharedMaterial();
  EXPECT_NE(own, shared);
  EXPECT_NEAR(own->mainTextureOffset().x, 0.5f, 0.05f);
  EXPECT_EQ(shared->mainTextureOffset(), Vector2());
  scroll->set_enabled(false);
  scroll->set_enabled(true);
  EXPECT_EQ(scroll->offset(), Vector2());
}

TEST_F(SceneScripts, CloudsAreTheSameOnEveryRunAndLeaveTheGameRandomAlone) {
  const auto layout = [] {
    const auto sky = New<Node>("Sky");
    const auto clouds = sky->AddComponent<GenerateClouds>();
    clouds->cloudPrefab = New<Node>("Puff");
    clouds->totalRange = 4;
    clouds->coverageRate = 0.45f;
    clouds->Generate();
    std::vector<Matrix4x4> poses;
    for (int i = 0; i < sky->childCount(); ++i) {
      EXPECT_EQ(sky->GetChild(i).name(), "Cloud_" + std::to_string(i));
      poses.push_back(sky->GetChild(i).localToWorld());
    }
    return poses;
  };
  // The expected number comes from a separate generator with the same seed. If the layout drew
  // even once from the game's generator, the next value there would no longer match.
  Engine::Random::InitState(7);
  const float expected = Engine::RandomState(7).Value();
  const auto first = layout();
  EXPECT_EQ(Engine::Random::value(), expected);
  EXPECT_GT(first.size(), 2u);
  // The game's generator has moved on by one draw since the first layout, so equal poses also show
  // that they do not depend on it.
  EXPECT_EQ(layout(), first);
  for (const Matrix4x4& pose : first) {
    EXPECT_LE(std::abs(pose.position().x), 16.f);
    EXPECT_NEAR(pose.position().y, 10.f, 1.f);
  }
}

TEST_F(SceneScripts, CubeSetsHoldEightThousandBoxes) {
  const auto node = New<Node>("Boxes");
  node->AddComponent<Engine::MeshFilter>();
  node->AddComponent<Engine::MeshRenderer>();
  const auto boxes = node->AddComponent<TinyCore::StaticCubeSets>();
  for (int i = 0; i < TinyCore::StaticCubeSets::kMaxCubes; ++i) {
    ASSERT_TRUE(boxes->AddCube({static_cast<float>(i), 0.f, 0.f}, {0.5f, 1.f, 0.5f}, {255, 0, 0, 255}));
  }
  // The set is full, so the box is refused and the caller is told by the result.
  EXPECT_FALSE(boxes->AddCube({}, Vector3::one, {0, 255, 0, 255}));
  const auto& mesh = *boxes->mesh();
  EXPECT_EQ(mesh.vertices()[0], Vector3(-0.5f, 1.f, 0.5f));
  // Each box takes 8 vertices, so this is corner 6 of box 7999. The size counts from the centre:
  // 7999 + 0.5 gives 7999.5.
  EXPECT_EQ(mesh.vertices()[8 * 7999 + 6], Vector3(7999.5f, -1.f, -0.5f));
  EXPECT_EQ(mesh.colors32()[5], Color32(255, 0, 0, 255));
  // Each box takes 36 indices, so this is the third index of the second box, which must point past
  // the first box's 8 vertices.
  EXPECT_EQ(mesh.triangles()[36 + 2], 8 + 2);

  boxes->Clean();
  boxes->End();  // nothing new: the old boxes stay in the mesh
  EXPECT_EQ(mesh.vertices()[0], Vector3(-0.5f, 1.f, 0.5f));
  EXPECT_TRUE(boxes->AddCube({}, Vector3::one, {0, 255, 0, 255}));
  boxes->End();
  // One box now fills vertices 0 to 7. Those of the old second box are set to zero, so that it no
  // longer shows.
  EXPECT_EQ(mesh.vertices()[8], Vector3());
  Vector3 min, max;
  EXPECT_TRUE(boxes->GetBounds(min, max));
  EXPECT_EQ(max, Vector3::one);
  EXPECT_FALSE(New<Node>("Bare")->AddComponent<RenderElement>()->GetBounds(min, max));
}

}  // namespace
