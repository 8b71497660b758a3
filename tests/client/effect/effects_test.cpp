/*
 * Tests effects, beams and ground markers mostly through Lua, on one fixture that goes by three
 * names to group the tests. A script starts something and keeps it in globals, a chosen stretch of
 * game time runs, and later scripts check those globals. Where assets must load first, Await holds
 * game time still, so the seconds counted after it do not depend on loading. Many tests hand an
 * object back and ask for another, to show that nothing of the first use is left in a pooled one.
 */
#include "effect/ground/draw_range.h"
#include "effect_test.h"
#include "engine/render/effects/line_renderer.h"

namespace {

using namespace Engine;
using Effects = EffectTest;
using Beams = EffectTest;
using Markers = EffectTest;

TEST_F(Effects, EndOnceAndReachThePoolTwoUpdatesLater) {
  // The direction given to the timed effect is only about 0.07 long, and the effect faces forward
  // instead. Its callback starts another effect and then fails, which must neither stop the update
  // nor make the callback run again.
  Lua(R"(
    calls = 0
    effects.getEffectName = function(name) return name == "nothing" and "" or name end
    timed = effects:PlayEffect2("nothing", V(1, 2, 3), V(0.05, 0, 0.05), 0, function()
      calls = calls + 1
      follower = effects:PlayEffect("", V.zero, V.right, -1, function() calls = 100 end, nil, true)
      error("a script's mistake")
    end, nil, true)
    assert(timed.Position == V(1, 2, 3) and timed.Forward == V.forward and not timed.MData.bCanPool)
  )");
  RunFrames();
  EXPECT_EQ(log.Count("a script's mistake"), 1);
  // The fixture expects an empty error log at the end, so the error made on purpose is cleared
  // once it has been counted.
  log.Clear();
  Lua(R"(assert(calls == 1 and timed.State == "Destory" and follower.Forward == V.right))");
  // One more update is still too early for the pool: an effect that has ended is not available for
  // reuse at once.
  RunFrames();
  Lua("assert(effects.Pool:Count() == 0)");
  RunSeconds(1.f);
  // The second Release must change nothing, or the pool would hold three effects instead of two.
  // Showing all effects again must not bring back a released one. The follower's own callback
  // would set calls to 100, so calls staying 1 shows that a release by hand does not call it.
  Lua(R"(
    assert(effects.Pool:Count() == 1 and follower.State == "Running")
    effects.bShowOrHideAllEffect = false
    assert(not follower.RenderGameObject.activeSelf)
    follower:Release()
    follower:Release()
    effects.bShowOrHideAllEffect = true
    assert(not follower.RenderGameObject.activeSelf)
  )");
  RunFrames(3);
  Lua("assert(effects.Pool:Count() == 2 and calls == 1)");
}

TEST_F(Effects, ALateAssetShowsOnlyOnAnEndlessEffectAndGetsItsLayer) {
  // The loader is replaced by a function that does nothing, so an asset arrives only when the test
  // hands it over. The layer is set before there is an asset and has to be remembered for it.
  Lua(R"(
    Logic.Mono.ModelData.LoadModelRes = function() end
    timed = effects:PlayEffect("late", V.zero, V.zero, 5, nil, nil, false)
    endless = effects:PlayEffect("late", V.zero, V.zero, -1, nil, nil, false)
    endless.Layer = 5
  )");
  // The timed effect still has 4.4 of its 5 seconds left when its asset comes, yet the asset stays
  // hidden.
  RunSeconds(0.6f);
  Lua(R"(
    local asset = Engine.Node()
    asset:AddComponent(Engine.LineRenderer)
    timed:OnLoadSuccess(Engine.Node())
    endless:OnLoadSuccess(asset)
    assert(not timed.MainBody.activeInHierarchy and asset.activeInHierarchy and asset.layer == 5)
  )");
}

TEST_F(Effects, StayBehindWhenTheFollowedIsReleasedAndGoWithTheirHost) {
  const auto hero = SpawnCharacter("hero", At(3, 0, 4));
  // Two ways to stay with a character: the first effect only copies the position of a node, while
  // the second is attached to the hero and also sits under its body in the tree.
  Lua(R"(
    following = effects:PlayEffect("", V.zero, V.zero, -1, nil, nil, false)
    following:AddComponent("EffectFollowComponent", Effect.EffectFollowComponent):SetAttachObject(hero.RenderGameObject)
    bound = effects:PlayEffect("", V.zero, V.zero, -1, nil, nil, false)
    hero:AttachFrom(bound)
    bound.RenderGameObject.parent = hero.MainBody
  )");
  RunFrames();
  hero->Release();
  RunFrames();
  // The attached effect has to be out of the hero's tree by now, as its node is no longer to share
  // the fate of that body.
  Lua(R"(assert(following.Position == At(3, 0, 4) and bound.State == "Destory" and not bound.RenderGameObject.parent))");
}

TEST_F(Effects, AnUnpooledAssetCopyComesBackAsAFreshOneForTheNextEffect) {
  Lua(R"(
    first = effects:PlayEffect2(")" +
      std::string(TestEffects::kBurst) + R"(", V.zero, V.forward, 0.2, nil, nil, false)
  )");
  Await("first.MainBody ~= nil");
  // Spoils the copy in the ways a script could: a layer on the child and a longer duration on its
  // particle system.
  Lua(R"(
    body = first.MainBody
    sparks = body:GetChild(0)
    sparks.layer = 9
    sparks:GetComponent(Engine.ParticleSystem).duration = 5
  )");
  RunSeconds(0.5f);
  Lua(R"(
    assert(first.State == "Destory" and not body.activeSelf)
    second = effects:PlayEffect2(")" +
      std::string(TestEffects::kBurst) + R"(", V.zero, V.forward, 0.2, nil, nil, false)
  )");
  Await("second.MainBody ~= nil");
  // The same copy is handed out although the effects were not pooled themselves. Layer 9 is back
  // to 0, the duration of 5 is back to 0.1, and the system emits anew.
  Lua(R"(
    local system = sparks:GetComponent(Engine.ParticleSystem)
    assert(second.MainBody == body and body.activeInHierarchy and sparks.layer == 0)
    assert(Near(system.duration, 0.1) and system.isEmitting)
    effects:ReleaseEffect(second)
  )");
}

// Adds an asset whose behaviour comes from its own components, without an effect object around it,
// so that the tests can switch it on and off directly.
class EffectAssets : public EffectTest {
 protected:
  /// Sets the global `asset` to a scripted effect asset whose child starts after 0.5 s.
  void AddAsset() {
    SetGlobal("asset",
              OpenBundle("scripted.ab", {{"child.node.json", R"({"components": [{"class": "ParticleSystem"}]})"},
                                         {"scripted.node.json", R"({"components": [
      {"class": "Kyv_EffectAttach", "m_Attach": "@child.node.json", "m_fDelayTime": 0.5},
      {"class": "Kyv_EffectCtrl"}, {"class": "Kyv_Rotation", "m_vRotationValue": [0, 90, 0]},
      {"class": "MeshRenderer", "materials": [{"shader": "Effect/Additive", "values": {"_MainTex": "@builtin:Effect/Glow.png"}}]},
      {"class": "Kyv_UvAnimation", "m_fScrollSpeedX": 0.5, "m_bRepeat": false}]})"}})
                  ->LoadAsset<Node>("scripted")
                  ->Clone());
  }
  // The child exists from the start and is merely inactive until its delay is over, so GetChild(0)
  // is valid at any time after AddAsset.
  bool childIsOn() { return Lua("return asset:GetChild(0).activeSelf") == Any(true); }
};

TEST_F(EffectAssets, DelaySpinScrollAndRestart) {
  AddAsset();
  RunSeconds(0.25f);
  EXPECT_FALSE(childIsOn());
  RunSeconds(0.75f);
  EXPECT_TRUE(childIsOn());
  // One second has passed: 90 degrees a second give 90 degrees, and a scroll of 0.5 a second gives
  // an offset of 0.5. Switching the asset off and on then starts the delay over, so the child is
  // off again at once.
  Lua(R"(
    assert(Near(asset.eulerAngles.y, 90, 0.1))
    assert(Near(asset:GetComponent(Engine.Renderer).material.mainTextureOffset.x, 0.5, 0.02))
    asset:SetActive(false)
    asset:SetActive(true)
  )");
  EXPECT_FALSE(childIsOn());
  RunSeconds(1.2f);
  EXPECT_TRUE(childIsOn());
  // The scroll does not repeat, so its component has switched itself off by now. After Restart the
  // child returns between 2.4 and 2.7 s, which leaves about 2 s of waiting ahead of its own 0.5 s
  // delay.
  Lua("assert(not asset:GetComponent(Kyv_UvAnimation).enabled) asset:GetComponent(Kyv_EffectCtrl).Restart = true");
  RunSeconds(2.4f);
  EXPECT_FALSE(childIsOn());
  RunSeconds(0.3f);
  EXPECT_TRUE(childIsOn());
}

TEST_F(EffectAssets, PutAwayBeforeTheirChildStartedWaitTheWholeDelayWhenReused) {
  AddAsset();
  RunSeconds(0.25f);
  Lua("asset:SetActive(false)");
  RunSeconds(1.f);
  Lua("asset:SetActive(true)");
  // Were the 0.25 s from before the pause kept, the delay of 0.5 s would be over here. It counts
  // from zero, so the child starts only in the next half second.
  RunSeconds(0.25f);
  EXPECT_FALSE(childIsOn());
  RunSeconds(0.5f);
  EXPECT_TRUE(childIsOn());
}

TEST_F(Effects, AClockLeavesOutItsPauses) {
  Lua("clock = Kyv_TimeTool() clock:SetTimeScale(2) clock:Start()");
  RunSeconds(0.5f);
  // Half a second at scale 2 reads as 1.
  Lua("assert(Near(clock:GetTime(), 1)) clock:Pause() assert(clock:GetDeltaTime() == 0)");
  RunSeconds(3.f);
  Lua("clock:Resume()");
  RunSeconds(0.25f);
  // The 3 s of pause are left out: 0.25 s at scale 2 add 0.5 to the earlier 1. The delta covers
  // the whole stretch since the clock was resumed, not just one frame.
  Lua("assert(Near(clock:GetDeltaTime(), 0.5) and Near(clock:GetTime(), 1.5))");
}

TEST_F(Beams, NeedBothEndsAndReachTheirTargetJustAfterTheirTravelTime) {
  // An end without a character needs a position other than zero, and a speed of zero is refused as
  // well. The last beam has 5 units to go at speed 10, so it should arrive after 0.5 s.
  Lua(R"(
    function Launch(from, to, speed, asset) return beams:LaunchLine(nil, from, nil, to, speed, "", asset, "glow.ab", "", "", 1, 1, 0) end
    assert(not Launch(V.zero, V.up, 1, "beam.ab") and not Launch(V.up, V.zero, 1, "beam.ab") and not Launch(V.up, V.right, 0, "beam.ab"))
    dud = Launch(V.up, V.right, 1, "")
    Launch(V.up, V(5, 1, 0), 10, "beam.ab")
  )");
  // The beam's node bears the name of its asset and gets a child once that is loaded. Game time
  // stands still meanwhile, so none of the 0.5 s is used up.
  Await(R"(Engine.Node.Find("beam.ab").childCount > 0)");
  // Stops one step short of the arrival, when the effect at the target must not exist yet. Two
  // frames later it must.
  RunSeconds(0.5f - kStep);
  Lua(R"(assert(not dud.IsLive and not Engine.Node.Find("glow.ab")))");
  RunFrames(2);
  Lua(R"(assert(Engine.Node.Find("glow.ab").position == V(5, 1, 0)))");
  RunSeconds(0.8f);
  Lua(R"(assert(not Engine.Node.Find("beam.ab")))");
  RunSeconds(0.8f);
  Lua(R"(assert(not Engine.Node.Find("glow.ab")))");
}

TEST_F(Beams, OneFromThePoolHasItsOwnWidthsIgnoresAStaleReleaseAndOutlivesItsTarget) {
  const auto hero = SpawnCharacter("hero", At(4, 0, 0));
  Lua(R"(
    function Launch(asset) return beams:LaunchLine(nil, At(0, 2, 0), hero, V.zero, 100, "", asset, "", "", "Head", 5, 0, 1) end
    function Line(asset) return Engine.Node.Find(asset):GetComponentInChildren(Engine.LineRenderer) end
    first = Launch("beam.ab"))");
  Await(R"(Line("beam.ab"))");
  RunSeconds(0.25f);
  Lua(R"(assert(Near(Line("beam.ab").startWidth, 0.3)) first:Releaser())");
  RunFrames();
  // The beam is already back in the pool when it is released a second time. That must not disturb
  // its next use, for which the same object is handed out.
  Lua(R"(first:Releaser() assert(Launch("thin_beam.ab") == first))");
  Await(R"(Line("thin_beam.ab"))");
  RunSeconds(0.6f);
  hero->Release();
  RunFrames(2);
  // The width is that of the second asset and not the 0.3 of the first, and the end stays at its
  // last place after the target is gone.
  Lua(R"(local line = Line("thin_beam.ab") assert(Near(line.endWidth, 0.2) and line:GetPosition(1) == At(5, 2, 0)))");
}

TEST_F(Beams, OneWhoseLaunchFailsHalfwayStillEnds) {
  // The error is raised while the launch is under way, after the beam's node was made. LaunchLine
  // is passed to pcall as a plain function, so the system itself has to be given as its first
  // argument.
  Lua(R"(
    effects.getEffectName = function(name) return assert(name ~= "unknown") and name end
    assert(not pcall(beams.LaunchLine, beams, nil, V.up, nil, V.right, 1, "unknown", "beam.ab", "", "", "", 0.25, 0, 0))
    assert(Engine.Node.Find("beam.ab")))");
  // The way of about 1.4 units at speed 1 would take longer than this, so the beam does not wait
  // for an arrival in order to end.
  RunSeconds(0.5f);
  Lua(R"(assert(not Engine.Node.Find("beam.ab")))");
}

TEST_F(Markers, HaveTheirMeshesAndOutlines) {
  // In Lua 0 counts as true, so "time or 1" passes the 0 on, and such a marker is refused. An
  // angle above 360 gives the same closed ring: 50 steps, a last point equal to the first, and 150
  // indices, the last of which is 50. A sector of 90 degrees and radius 2 has its edge at 45
  // degrees, hence the square root of 2, and its outline ends at the centre. Moving the strip
  // leaves its outline points as they are.
  Lua(R"(
    local function Circle(angle, time) return markers:AddCircleMeshObject("", "", time or 1, V(1, 0, 0), V.forward, 2, angle, Grow.FRONTTOBACK) end
    local function Outline(marker) return marker.RenderObject:GetComponent(Engine.LineRenderer) end
    assert(not Circle(90, 0))
    for _, angle in ipairs({360, 500}) do
      local ring = Circle(angle)
      assert(Outline(ring).positionCount == 51 and Outline(ring):GetPosition(0) == Outline(ring):GetPosition(50))
      assert(ring.MainBody:GetComponent(Engine.MeshFilter).mesh.triangles[149] == 50 and ring.GData.scaleType == Grow.INTOOUT)
    end
    local sector = Circle(90)
    assert(Outline(sector).positionCount == 52 and Outline(sector):GetPosition(51) == V(1, 0, 0))
    assert(Outline(sector):GetPosition(1) == V(1 + math.sqrt(2), 0, math.sqrt(2)))
    strip = markers:AddRectangleMeshObject("", "", 1, V.zero, V.right, 2, 6, Grow.FRONTTOBACK)
    strip.Pos = V(9, 0, 0)
    assert(Outline(strip):GetPosition(1) == V(6, 0, 1) and strip.MainBody.position == V(9, 0, 0) and markers.m_List.Count == 4)
  )");
  RunSeconds(0.5f);
  // Half of the time is over: the width of 2 is full from the start, and the length has reached 3
  // of 6.
  Lua("assert(strip.MainBody.localScale == V(2, 0, 3))");
  RunSeconds(0.6f);
  Lua("assert(markers.m_List.Count == 0)");
}

TEST_F(Markers, OneFromThePoolHasNothingOfItsLastUse) {
  // The first marker is removed before its assets arrive, and they must not land on the next one.
  // The brightness is set before there is a material and has to be applied when it comes.
  Lua(R"(
    function Add() return markers:AddCircleMeshObject("round_fill.ab", "outline.ab", 9, V.zero, V.forward, 1, 360, Grow.NONE) end
    markers:RemoveGroundMeshObject(Add())  -- with its requests still pending
    first = Add()
    first:SetMaterialData("_Brightness", 3))");
  Await("first.Mat");
  Lua(R"(material = first.Mat assert(material:GetFloat("_Brightness") == 3) markers:RemoveGroundMeshObject(first))");
  RunFrames();
  // The removal is repeated on a marker that is already in the pool. The next one is the same
  // object with the same material, but the brightness is back at 1.
  Lua("markers:RemoveGroundMeshObject(first) assert(Add() == first)");
  RunFrames(2);
  Lua(R"(assert(first.MainBody.activeSelf and first.Mat == material and material:GetFloat("_Brightness") == 1))");
}

TEST_F(Markers, AHaloBendsToTheGroundAndGoesWhenRemoved) {
  SpawnCharacter("hero", At(99.5f, 3, 0));
  AddBlock(ELayerName::Floor, At(98.5f, 0, 0), {0.5f, 1.f, 9.f});
  // The first halo gets its second material at once and its first one later, so the order asked
  // for must hold, not that of arrival. While both are missing, a single default material stands
  // in.
  Lua(R"(
    local halos, Halo = FootHalo.FootHaloSystem.Instance, FootHalo.FootHaloObject
    early, late = Engine.Material(Engine.Material.defaultMaterial), Engine.Material(Engine.Material.defaultMaterial)
    Halo.loadMaterial = function(path) return path == "early" and early or nil end
    Halo.getMaterialsFromResObject = function(resource) return resource end
    halos:Init()
    halo = halos:AddFootHalo(hero, {"late", "early"}, 2, 2, 0.25, false, true, 2, 0)
    halo:AsyncLoadNotify(late, "late", 0)
    local waiting = halos:AddFootHalo(hero, {"late", "late"}, 1, 1, 0, false, false, 4294967295, 1)
    local made = waiting.RenderObject:GetChild(0)
    assert(made:GetComponent(Engine.Renderer).sharedMaterials.Count == 1)
    assert(made:GetComponent(Engine.Renderer).sharedMaterial == Engine.Material.defaultMaterial)
    -- a count from a script is bounded, since beyond that the mesh's indices would overflow
    assert(made:GetComponent(Engine.MeshFilter).mesh.vertices.Count == (128 + 1) * 2)
    halos:RemoveHalo(waiting))");
  RunFrames(5);
  // A grid of 2 by 0 is raised to 2 by 1, which makes 3 times 2 vertices. They lie at x 98.5, 99.5
  // and 100.5, and the block's top at 0.5 plus the lift of 0.25 gives the 0.75. The hero's own
  // height of 3 plays no part.
  Lua(R"(
    root = halo.RenderObject
    local grid = root:GetChild(0)
    local vertices, materials = grid:GetComponent(Engine.MeshFilter).mesh.vertices, grid:GetComponent(Engine.Renderer).sharedMaterials
    assert(vertices.Count == 6 and materials[0] == late and materials[1] == early)
    for i, height in ipairs({0.75, 0.25, 0.25}) do  -- a step, the floor, and beyond its edge
      assert(Near(grid:TransformPoint(vertices[i - 1]).y, 2 + height))
    end
    FootHalo.FootHaloSystem.Instance:RemoveHalo(halo))");
  RunFrames();
  Lua("assert(root:IsNull())");
}

TEST_F(Markers, EachTimedRangeHidesTheLastAndThenItself) {
  const auto first = Spawn(), second = Spawn();
  const auto outline = [](const auto& owner) {
    // The word template is needed because the type of owner depends on the lambda's argument.
    return owner->RenderGameObject()->template GetComponent<LineRenderer>();
  };
  DrawRange& ranges = DrawRange::Instance();
  // The centre is 5 above the ground, but the point checked below lies at height 0: the outline is
  // laid on the ground. At radius 2 and 45 degrees off the direction, its edge is at the square
  // root of 2 on both axes.
  ranges.DrawCircleHarmRange(first, At(0, 5, 0), Vector3::right, 2.f, 90.f, 5.f);
  EXPECT_EQ(outline(first)->positionCount(), 198);
  EXPECT_LT(Vector3::Distance(outline(first)->GetPosition(148), At(std::sqrt(2.f), 0, -std::sqrt(2.f))), 0.001f);

  // A direction of zero is accepted, and the first outline goes although its 5 s are not over.
  // With a time of 0 this one still has to end by itself.
  ranges.DrawRectHarmRange(second, At(0, 0, 0), Vector3::zero, 4.f, 2.f, 0.f);
  EXPECT_FALSE(outline(first)->enabled());
  EXPECT_EQ(outline(second)->positionCount(), 200);
  EXPECT_LT(Vector3::Distance(outline(second)->GetPosition(50), At(-1, 0, 2)), 0.001f);
  RunSeconds(0.3f);
  EXPECT_FALSE(outline(second)->enabled());

  ranges.DrawMeshRange(*first->RenderGameObject(), 3.f, 60.f, Vector3::right, 0.5f);
  const Ref<Node> sector = ranges.GetMeshRenderer(*first->RenderGameObject());
  EXPECT_NEAR(sector->GetComponent<Renderer>()->bounds().max().x, 3.f, 0.01f);
  EXPECT_TRUE(sector->activeSelf());
  RunSeconds(0.6f);
  EXPECT_FALSE(sector->activeSelf());
}

}  // namespace
