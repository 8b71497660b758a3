/*
 * Tests the component list of an object, the loading and release of model bodies, state changes,
 * facing, layers, and the pool that hands out copies and destroys them. The tests that load
 * something build a TestWorld, start the load and run frames until the outcome shows, because
 * results arrive during frames and not inside the call. The pool is a singleton that outlives a
 * test, so tests that change its limit put the old one back and clear leftovers first. Within a
 * test the order of calls matters, since later expectations rest on the state that earlier ones
 * left.
 */
#include <gtest/gtest.h>

#include "base/scope_exit.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/time.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "resource/load/async_load_interface.h"
#include "support/test_bundles.h"
#include "support/test_world.h"

using Engine::Node;

namespace {

// Writes its name to a shared trace when updated, and the name after a minus when removed, so one
// string shows the order of both. The trace is held by reference and must outlive the holder.
struct Probe final : ComponentBase {
  Probe(std::string& trace, std::string name) : trace(trace), name(std::move(name)) {}
  void Update() override {
    trace += name;
    // The action is taken out before it runs, so it fires on one update only, even if it removes
    // this very probe.
    std::exchange(onUpdate, nullptr).TryInvoke();
  }
  void Removed() override { trace += "-" + name; }

  std::string& trace;
  std::string name;
  Action onUpdate;
};

TEST(ComponentObject, AWalkSurvivesChangesToTheList) {
  std::string trace;
  const auto holder = New<ComponentObject>();
  const auto add = [&](const std::string& name) {
    return Cast<Probe>(holder->AddComponent(name, New<Probe>(trace, name.empty() ? "0" : name)));
  };
  const auto d = add("d");
  // The walk goes by name from last to first, whatever the order of adding. The empty name comes
  // last and is traced as 0.
  for (const char* name : {"", "e", "b", "c"}) add(name);
  d->onUpdate = [&] {
    holder->RemoveComponent("c");
    holder->RemoveComponent("d");
    add("a");
    add("f");
  };
  holder->Update();
  // After e, d removes c and itself, so c gets no update while b and 0 still do. The new a and f
  // wait for the next walk, even a, whose place was still ahead.
  EXPECT_EQ(std::exchange(trace, ""), "ed-c-db0");
  holder->Update();
  EXPECT_EQ(std::exchange(trace, ""), "feba0");

  // A component stored under the empty name is not found by it, and asking for the base type does
  // not match a Probe.
  EXPECT_FALSE(holder->GetComponent(""));
  EXPECT_FALSE(holder->GetComponent<ComponentBase>());
  // A second b does not become the one that is found, and the release below reports b just once.
  EXPECT_NE(add("b"), holder->GetComponent("b"));
  holder->Release();
  EXPECT_EQ(trace, "-0-a-b-e-f");
  EXPECT_FALSE(holder->GetComponent<Probe>());
}

TEST(ModelObject, AFailedLoadCanBeTriedAgain) {
  TestWorld<> world;
  const auto hero = world.AddCreature();
  for (const char* path : {"nowhere.ab", TestModels::kTone}) {
    hero->LoadModel(path);
    // A failed load leaves no body to wait for, so the emptied request path is the sign that it is
    // over.
    ASSERT_TRUE(world.RunUntil([&] { return hero->MData().RequestResPath().empty(); })) << path;
    EXPECT_FALSE(hero->MainBody());
  }
  int requests = 0;
  ModelData::LoadModelRes = [&](const std::string&, ModelObject&) { return ++requests, Ref<Node>(); };
  for (const char* path : {TestModels::kTone, TestModels::kTone, "###"}) hero->LoadModel(path);
  // The path that failed above is requested anew, its repeat is not while the first is open, and
  // ### asks for nothing: one request from three calls.
  EXPECT_EQ(requests, 1);
}

TEST(ModelObject, AReleasedObjectGetsNoBodyAndReleasesOnce) {
  TestWorld<> world;
  const auto gone = world.AddCreature();
  int releases = 0;
  // Releasing again from inside the notice must not send a second notice, or the count would pass
  // one.
  gone->AddNotify(NotifyMessage::SelfRelease, [&](const Any&, const Any&) { ++releases, gone->Release(); });
  gone->LoadModel(TestModels::kHero);
  gone->Release();
  // The load was still under way at the release. Spawning another creature gives it time to
  // finish, so a body delivered late would show.
  world.Spawn();
  EXPECT_FALSE(gone->MainBody());
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(world.log.Errors(), "");

  gone->Init();
  gone->Destory();
  // The message names the wanted state first: going from Running to None is what the table in the
  // next test counts as out of order.
  EXPECT_EQ(world.log.Count("ModelObject [CreatureObject] set state error：None Running"), 1);
}

TEST(ModelObject, StatesGivenAsTextAreCheckedAsTheConstantsAre) {
  TestWorld<> world;
  const auto creature = world.AddCreature();
  ASSERT_TRUE(creature->IsRunning());
  // Each as a script would give it: a copy of the text, somewhere else in memory. Then whether it was in order.
  const std::pair<std::string, bool> steps[] = {{"Destory", true},  {"Destory", false}, {"Running", true},
                                                {"Running", false}, {"None", false},    {"Running", true}};
  for (const auto& [state, inOrder] : steps) {
    const int errors = world.log.Count("set state error");
    // A step out of order is logged but still carried out, and so sets the start of the next: None
    // after Running adds an error, yet puts the last Running in order.
    creature->SetState(std::string(state));
    EXPECT_EQ(creature->State(), state);
    EXPECT_EQ(creature->IsRunning(), state == "Running");
    EXPECT_EQ(world.log.Count("set state error"), errors + (inOrder ? 0 : 1)) << state;
  }
  EXPECT_THROW(creature->SetState("Paused"), InvalidArgument);
}

TEST(LogicObjectBase, FacingAndDistance) {
  TestWorld<> world;
  const auto hero = world.AddCreature({});
  // Height is left out: 3 and 4 along the ground give 5, whatever the 10 upwards.
  EXPECT_EQ(hero->GetDistance(world.AddCreature({3.f, 10.f, 4.f})), 5.f);
  EXPECT_EQ(hero->GetDistance(nullptr), -1.f);

  // The upward part is dropped, which leaves a heading along x, or 90 degrees.
  hero->SetForward({1.f, 5.f, 0.f});
  EXPECT_NEAR(hero->GetYAngle(), 90.f, 1e-3f);
  EXPECT_NEAR(hero->GetForward().y, 0.f, 1e-5f);
  // The tilt waits for Update, and the later value replaces the earlier, so forward stays level
  // here and then points down.
  hero->SetForwardY(0.5f);
  hero->SetForwardY(-0.5f);
  EXPECT_NEAR(hero->GetForward().y, 0.f, 1e-5f);
  hero->Update();
  EXPECT_LT(hero->GetForward().y, -0.4f);

  hero->set_LockRotate(true);
  hero->set_IsLockPostion(true);
  hero->SetYAngle(0.f);
  hero->SetPositionXYZ(1.f, 1.f, 1.f);
  // At angle 0 x would be about 0, so a value above 0.8 shows that the locked object did not turn.
  EXPECT_GT(hero->GetForward().x, 0.8f);
  EXPECT_EQ(hero->RenderGameObject()->position(), Vector3::zero);
}

TEST(ModleLayerComponent, OnlyShadowCastersFollowUnlessAllAreAskedFor) {
  TestWorld<> world;
  const auto hero = world.AddCreature({});
  hero->LoadModel(TestModels::kHero);
  world.AwaitBody(*hero, TestModels::kHero);
  const Ref<Engine::Renderer> skin = hero->MainBody()->GetComponentsInChildren<Engine::Renderer>().at(0);
  // The skin needs a node of its own, or its layer could not be told from the body's.
  ASSERT_NE(&skin->node(), hero->MainBody().get());
  skin->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
  hero->SetLayer(5, false);
  EXPECT_EQ(hero->RenderGameObject()->layer(), 5);
  EXPECT_EQ(hero->MainBody()->layer(), 5);
  EXPECT_EQ(skin->node().layer(), 0);
  hero->SetLayer(6, true);
  EXPECT_EQ(skin->node().layer(), 6);

  skin->set_shadowCastingMode(Engine::ShadowCastingMode::On);
  hero->set_Layer(7);
  EXPECT_EQ(skin->node().layer(), 7);
  hero->LoadModel(TestModels::kGiant);
  world.AwaitBody(*hero, TestModels::kGiant);
  // The object remembers its layer and gives it to a body that arrives later, without another
  // call.
  EXPECT_EQ(hero->MainBody()->GetComponentsInChildren<Engine::Renderer>().at(0)->node().layer(), 7);
}

TEST(AsynLoadMonoPool, DestroysAFewAtATime) {
  // With limit 15, 18 kept copies are 3 too many and 3 go; 22 are 7 too many, but only 5 go. In
  // the fifth case 4 unwanted and 3 surplus copies share the same 5. With limit 50 the share is
  // 10.
  const struct {
    uint32_t maxCache;
    int kept, unwanted, destroyed;
  } cases[] = {{15, 18, 0, 3}, {15, 22, 0, 5}, {50, 70, 0, 10}, {15, 18, 7, 5}, {15, 18, 4, 5}, {0, 3, 0, 3}};
  TestWorld<> world;
  AsynLoadMonoPool& pool = AsynLoadMonoPool::Instance();
  pool.ClearAllData();  // what the tests before gave back would be destroyed first
  // The capture reads the limit here, before the loop changes it.
  ScopeExit restore([&pool, maxCache = pool.MaxCache()] { pool.set_MaxCache(maxCache); });
  for (const auto& c : cases) {
    pool.set_MaxCache(c.maxCache);
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < c.kept + c.unwanted; ++i) {
      pool.DestoryObject("thing.ab", &TypeOf<Node>(), nodes.emplace_back(New<Node>()), i < c.kept);
    }
    world.RunFrames(2);
    // A Ref to a destroyed node tests false although the vector still holds it.
    EXPECT_EQ(std::ranges::count_if(nodes, [](const Ref<Node>& node) { return !node; }), c.destroyed) << c.kept;
    pool.ClearAllData();
  }
}

TEST(AsynLoadMonoPool, RequestsTakeTurnsAndCanBeWithdrawn) {
  TestWorld<> world;
  AsynLoadMonoPool& pool = AsynLoadMonoPool::Instance();
  std::vector<int> served, frames;
  const MonoDispatch::SpawnObjectRequested receive = [&](const std::string&, const Ref<Object>&, const Any& param) {
    served.push_back(param.As<int>());
    frames.push_back(Engine::Time::frameCount());
  };
  world.Spawn(TestModels::kSword);  // so that the loads below finish at once, in order
  for (int i = 0; i < 3; ++i) pool.RequestObject(TestModels::kSword, &TypeOf<Node>(), receive, i, false);
  // The three requests differ only in their number, so the withdrawal has to match on that too.
  pool.CancelRequestObject(TestModels::kSword, &TypeOf<Node>(), receive, 1);
  world.RunFrames(6);
  ASSERT_EQ(served, (std::vector{0, 2}));
  // The withdrawn request uses up no turn: 2 is served in the frame right after 0.
  EXPECT_EQ(frames[1], frames[0] + 1);
}

/// A particle effect, whose copies the pool keeps as spares when they are given back unpooled.
class SparePool : public testing::Test {
 protected:
  static constexpr const char* kSparks = "sparks.ab";
  static constexpr const char* kChime = "chime.ab";
  static constexpr uint32_t kMaxCache = 15;

  /// The pool lasts for the whole process: the tests before may have left instances in it and changed its limits.
  SparePool() {
    pool.ClearAllData();
    pool.set_MaxCache(kMaxCache);
  }
  ~SparePool() override { pool.set_MaxCache(m_maxCache); }

  // Runs frames until the callback has filled the local that it captures by reference; null if no
  // copy came.
  Ref<Node> Take(const char* asset = kSparks) {
    Ref<Node> copy;
    const MonoDispatch::SpawnObjectRequested receive = [&](const std::string&, const Ref<Object>& go, const Any&) {
      copy = Cast<Node>(go);
    };
    pool.RequestObject(asset, &TypeOf<Node>(), receive, 0, true);
    world.RunUntil([&] { return copy != nullptr; });
    return copy;
  }

  static int References() {
    const auto bundle = ResourceLoad::AsyncLoadInterface::Instance().GetAsyncloadDependentItem("scene/", kSparks);
    return bundle ? bundle->m_iQuoteount : 0;
  }

  TestWorld<> world{{PackBundle(kSparks, {{"sparks.node.json", R"({"children": [{"components": [
      {"class": "ParticleSystem", "loop": false, "duration": 0.1, "rate": 0, "bursts": [[0, 3]], "lifetime": 0.2},
      {"class": "ParticleRenderer"}]}]})"}}),
                     PackBundle(kChime, {{"chime.node.json", R"({"components": [{"class": "AudioSource"}]})"}})}};
  AsynLoadMonoPool& pool = AsynLoadMonoPool::Instance();

 private:
  // Initialised before the constructor body runs, so it holds the limit found on entry and not
  // kMaxCache.
  const uint32_t m_maxCache = pool.MaxCache();
};

TEST_F(SparePool, AnInstanceGivenBackTwiceGoesToOneRequester) {
  for (const bool isPool : {false, true}) {
    const Ref<Node> copy = Take();
    pool.DestoryObject(kSparks, &TypeOf<Node>(), copy, isPool);
    pool.DestoryObject(kSparks, &TypeOf<Node>(), copy, isPool);
    const Ref<Node> first = Take(), second = Take();
    // Had the pool stored the copy twice, both takers would get it. Two nulls would fail here as
    // well.
    EXPECT_NE(first, second) << isPool;
    pool.ClearAllData();
  }
}

TEST_F(SparePool, AnInstanceWaitingToBeDestroyedIsNotHandedOutAgain) {
  const Ref<Node> copy = Take(TestModels::kSword);
  pool.DestoryObject(TestModels::kSword, &TypeOf<Node>(), copy, false);
  pool.DestoryObject(TestModels::kSword, &TypeOf<Node>(), copy, true);
  const Ref<Node> next = Take(TestModels::kSword);
  // Gives the pending destruction time to happen: a waiting copy handed out by mistake would test
  // false afterwards.
  world.RunFrames(4);
  EXPECT_TRUE(next && next != copy);
}

/// Sounds are pooled, and more of them play at once than the pool keeps: those beyond its limit are reset and reused
/// rather than copied again, unless memory is short.
TEST_F(SparePool, PooledCopiesBeyondTheLimitAreKeptAsSpares) {
  constexpr int kCopies = 4;
  for (const char* asset : {kChime, kSparks}) {
    for (const uint32_t maxCache : {1u, 0u}) {
      pool.set_MaxCache(maxCache);
      std::vector<Ref<Node>> given;
      for (int i = 0; i < kCopies; ++i) given.push_back(Take(asset));
      for (const Ref<Node>& copy : given) pool.DestoryObject(asset, &TypeOf<Node>(), copy, true);
      world.RunFrames(4);
      int reused = 0;
      for (int i = 0; i < kCopies; ++i) reused += std::ranges::count(given, Take(asset));
      // With limit 1, one copy is pooled and three become spares, so all four come back. Limit 0
      // stands for short memory and yields new copies only.
      EXPECT_EQ(reused, maxCache == 0 ? 0 : kCopies) << asset << " " << maxCache;
      pool.ClearAllData();
    }
  }
}

/// The loader counts every lookup of a loaded bundle for good, so the test watches the one reference that the spare
/// holds rather than the bundle's going.
TEST_F(SparePool, ASpareDestroyedBehindItsBackGivesUpItsBundle) {
  for (const bool destroyed : {false, true}) {
    const Ref<Node> copy = Take();
    world.RunFrames(2);
    // Read anew in each round, so counts left over from earlier lookups cancel out.
    const int held = References();
    pool.DestoryObject(kSparks, &TypeOf<Node>(), copy, false);
    if (destroyed) copy->DestroyNow();
    world.RunFrames(4);
    EXPECT_EQ(References(), destroyed ? held - 1 : held);
  }
}

}  // namespace
