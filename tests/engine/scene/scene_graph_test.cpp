/*
 * Exercises the scene graph through small components that append to one shared string, s_trace:
 * poses and parenting, lookup, lifecycle hooks, cloning, scene replacement, routines and delayed
 * calls. Probe writes each hook as "node.hook " and can run one reaction inside a chosen hook, so
 * order and re-entrancy are compared as plain text. Frames pass when a test asks the engine for
 * them, and TakeTrace() empties the string between steps so that each comparison covers one step.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/type_builder.h"
#include "engine/platform/application.h"
#include "engine/scene/asset.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

std::string s_trace;

std::string TakeTrace() { return std::exchange(s_trace, ""); }

// Not a Component itself, so that a search by this type has to find probes through their second
// base.
struct Marked {
  virtual ~Marked() = default;
};

/// Writes down each hook, then does what the test asked for in that hook.
struct Probe : Component, Marked {
  explicit Probe(std::string hook = "", Delegate<void(Probe&)> reaction = nullptr) : hook(hook), reaction(reaction) {}

  void Note(const std::string& name) {
    // Noted before the reaction runs, so that hooks which the reaction sets off come later in the
    // trace.
    s_trace += node().name() + '.' + name + ' ';
    // The reaction is moved out before the call, so it runs at most once, and the function lives
    // on in a temporary even if it destroys this probe.
    if (name == hook) std::exchange(reaction, nullptr).TryInvoke(*this);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnParentChanged() override { Note("parent"); }
  void OnQuit() override { Note("quit"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }

  std::string hook;
  Delegate<void(Probe&)> reaction;
};

struct Idle : Component {};

struct Link {
  Weak<Node> target;
};

// Gives a clone several kinds of field to carry over: a weak component, a weak node inside structs
// in a vector, a referenced list and plain values. Register() has to run before the clone is made,
// since it names the fields that are stored.
struct Wired : Component {
  static void Register() {
    TypeBuilder<Link> link;
    link.Stored<&Link::target>("target");
    TypeBuilder<Wired> type;
    type.Base<Component>();
    type.Creatable();
    type.Stored<&Wired::peer>("peer");
    type.Stored<&Wired::links>("links");
    type.Stored<&Wired::numbers>("numbers");
    type.Stored<&Wired::corners>("corners");
    type.TextMethod("Hear", [](Object&, const std::string& text) { s_trace += text; });
  }
  // The original is created before its peer is set, so its flag stays false. A true flag in a copy
  // therefore comes from the copy's own creation hook, run with the peer already filled in.
  void OnCreate() override { sawPeerAtCreation = static_cast<bool>(peer); }

  Weak<Wired> peer;
  std::vector<Link> links;
  Ref<List<int>> numbers;
  std::vector<Vector2> corners;  ///< plain values, copied as read
  bool sawPeerAtCreation = false;
};

// Compares by distance, since poses that pass through rotations and scales are not exact in
// floating point.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

class SceneGraph : public testing::Test {
 protected:
  /// Without what the tear-down of the test before traced.
  SceneGraph() { s_trace.clear(); }

  // Declared before the nodes, so that it is constructed before them and destroyed after them.
  TestEngine engine;
  Ref<Node> a = New<Node>("a");
  Ref<Node> b = New<Node>("b", *a);
};

TEST_F(SceneGraph, PosesAreCurrentAndReparentingKeepsTheWorldPose) {
  // With a inactive and no frame run, the poses read below still have to follow each change at
  // once.
  a->SetActive(false);
  b->set_localPosition(Vector3::forward);
  ExpectNear(b->position(), Vector3::forward);
  a->set_localScale(Vector3::one * 2.f);
  a->set_eulerAngles({0.f, 90.f, 0.f});
  // b sits one unit forward in a: the scale makes that two, and the quarter turn about y takes
  // forward to right, hence (2, 0, 0).
  ExpectNear(b->position(), {2.f, 0.f, 0.f});

  const auto c = New<Node>("c");
  c->SetLocalPose({5.f, 1.f, 0.f}, Quaternion::Euler(20.f, 30.f, 40.f), Vector3::one * 4.f);
  b->SetParent(c);
  ExpectNear(b->position(), {2.f, 0.f, 0.f});
  ExpectNear(b->forward(), Vector3::right);
  // b keeps its world scale of 2 under a parent scaled by 4, so its local scale becomes 2 / 4.
  ExpectNear(b->localScale(), Vector3::one / 2.f);
  ExpectNear(b->InverseTransformPoint(b->TransformPoint({1.f, 2.f, 3.f})), {1.f, 2.f, 3.f});

  const Vector3 local = b->localPosition();
  // With false the local pose is kept instead of the world pose, so the comparison can be exact.
  b->SetParent(a, false);
  EXPECT_EQ(b->localPosition(), local);
  // b is already a child of a, so this would close a cycle; the move is refused and logged, and a
  // stays a root.
  a->SetParent(b);
  EXPECT_TRUE(!a->parent() && engine.log.Count("cannot become a child") == 1);
}

// Components that do not listen are passed over after the first move; those that do hear every one.
TEST_F(SceneGraph, EveryMoveTellsTheComponentsThatListen) {
  b->AddComponent<Idle>();
  b->AddComponent<Probe>();
  const auto c = New<Node>("c", *b);
  c->AddComponent<Idle>();
  TakeTrace();
  b->SetParent(nullptr);
  b->SetParent(a, false);
  EXPECT_EQ(TakeTrace(), "b.parent b.parent ");
  c->AddComponent<Probe>();
  TakeTrace();
  // c was passed over while it had just an Idle; the Probe added since has to be noticed, and b
  // hears of the move before its child.
  b->SetParent(nullptr, false);
  EXPECT_EQ(TakeTrace(), "b.parent c.parent ");
}

TEST_F(SceneGraph, RotationsAreNormalisedAndWrittenAnglesReadBack) {
  // Dividing out the length of 180 leaves (0, 1, 0, 0), a half turn about y.
  a->set_localRotation({0.f, 180.f, 0.f, 0.f});
  EXPECT_TRUE(a->localRotation().Equals({0.f, 1.f, 0.f, 0.f}));
  // An x angle beyond 90 has a second set of angles for the same rotation; the written set must
  // come back, with -10 wrapped to 350.
  a->set_eulerAngles({100.f, -10.f, 0.f});
  ExpectNear(a->eulerAngles(), {100.f, 350.f, 0.f});
}

TEST_F(SceneGraph, OrdersAndFindsNodesAndComponents) {
  const auto c = New<Node>("c", *a), d = New<Node>("d", *c);
  // Indexes out of range are clamped: -5 puts c first, and 99 puts it last, at 1 of a's two
  // children.
  c->set_siblingIndex(-5);
  EXPECT_EQ(&a->GetChild(0), c.get());
  c->set_siblingIndex(99);
  EXPECT_EQ(c->siblingIndex(), 1);

  const auto top = a->AddComponent<Probe>(), deep = d->AddComponent<Probe>();
  EXPECT_EQ(Node::Find("a/c/d"), d);
  EXPECT_THAT(a->GetComponentsInChildren<Marked>(), testing::ElementsAre(top, deep));
  EXPECT_EQ(c->GetComponentInParent<Probe>(), top);
  c->SetActive(false);
  // d is still active in itself but not in the hierarchy, so Node::Find passes it over while the
  // search from a reaches it.
  EXPECT_TRUE(!Node::Find("d") && a->FindChild("c/d") == d && d->activeSelf() && !d->activeInHierarchy());
  EXPECT_EQ(a->GetComponentsInChildren<Component>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Component>(true).size(), 2u);
  EXPECT_TRUE(Layers::Find("UI") == 5 && Layers::Find("") == -1 && Layers::NameOf(31).empty());
}

TEST_F(SceneGraph, HooksRunInOrderAndOnlyOnChanges) {
  a->SetActive(false);
  const auto probe = b->AddComponent<Probe>();
  // Under an inactive parent even the creation hook waits for activation; the second
  // SetActive(true) below changes nothing and adds nothing.
  EXPECT_EQ(TakeTrace(), "");
  a->SetActive(true);
  a->SetActive(true);
  EXPECT_EQ(TakeTrace(), "b.create b.enable ");
  engine.RunFrames();
  probe->set_enabled(false);
  // Enabling again repeats the enable hook but not the start hook.
  probe->set_enabled(true);
  a->Destroy();
  // Destroy() is deferred: b gets one more update and late update before it is disabled and
  // destroyed, and the second frame adds nothing.
  EXPECT_TRUE(b);
  engine.RunFrames(2);
  EXPECT_EQ(TakeTrace(), "b.start b.update b.late b.disable b.enable b.update b.late b.disable b.destroy ");
  EXPECT_TRUE(!a && !b && !probe);
  EXPECT_THROW(b->name(), NullReference);
}

TEST_F(SceneGraph, AHookMayDoAnything) {
  // Each case holds a hook, what is done inside it and the whole trace of one frame. Switching off
  // during creation means enable never comes, and disable comes only to a probe that was enabled.
  // A component added during an update is started in time for the late update, but has no update
  // of its own in that frame.
  const std::tuple<const char*, Delegate<void(Probe&)>, const char*> cases[] = {
      {"create", [](Probe& p) { p.set_enabled(false); }, "n.create "},
      {"create", [](Probe& p) { p.node().SetActive(false); }, "n.create "},
      {"create", [](Probe& p) { p.node().DestroyNow(); }, "n.create n.destroy "},
      {"enable", [](Probe& p) { p.DestroyNow(); }, "n.create n.enable n.disable n.destroy "},
      {"start", [](Probe& p) { p.node().SetActive(false); }, "n.create n.enable n.start n.disable "},
      {"update", [](Probe&) { throw Error("oops"); }, "n.create n.enable n.start n.update n.late "},
      {"update", [](Probe& p) { p.node().AddComponent<Probe>(); },
       "n.create n.enable n.start n.update n.create n.enable n.start n.late n.late "},
  };
  for (const auto& [hook, reaction, expected] : cases) {
    const auto node = New<Node>("n");
    node->AddComponent<Probe>(hook, reaction);
    engine.RunFrames();
    EXPECT_EQ(TakeTrace(), expected);
    if (node) node->DestroyNow();
    TakeTrace();
  }
  // Only the throwing case logs anything; the exception is caught within the frame, which is why
  // that probe still got its late update.
  ASSERT_EQ(engine.log.entries().size(), 1u);
  EXPECT_EQ(engine.log.entries()[0].type, LogType::Exception);
  EXPECT_THAT(engine.log.entries()[0].stack, testing::HasSubstr("RunFrame"));
}

TEST_F(SceneGraph, DestructionMayNest) {
  a->AddComponent<Probe>();
  // The hook destroys b's parent, and so b, while the probe on b is still being destroyed; it must
  // not hear of its destruction twice.
  const auto probe = b->AddComponent<Probe>("destroy", [&](Probe&) { a->DestroyNow(); });
  TakeTrace();
  probe->DestroyNow();
  EXPECT_EQ(TakeTrace(), "b.disable b.destroy a.disable a.destroy ");
  EXPECT_TRUE(!a && !b && Scenes::active().roots().empty());
}

TEST_F(SceneGraph, DestroyHooksMayChangeTheSceneAndMakeNodes) {
  a->AddComponent<Probe>("destroy", [](Probe&) { Scenes::Replace("second"); });
  a->DestroyNow();
  New<Node>("old")->AddComponent<Probe>("destroy", [](Probe&) { New<Node>("heir"); });
  // "heir" is made while "old" is going away with its scene, and has to land in the scene that
  // takes over.
  Scenes::Replace("third");
  EXPECT_EQ(Node::Find("heir")->scene()->name(), "third");
}

TEST_F(SceneGraph, AClonePointsIntoItselfBeforeItIsCreated) {
  Wired::Register();
  const auto outside = New<Node>("outside");
  const auto wired = a->AddComponent<Wired>();
  wired->peer = b->AddComponent<Wired>();
  // One link leads into the cloned tree and one out of it: the first must lead to the copied b,
  // the second still to outside.
  wired->links = {{b}, {outside}};
  wired->numbers = New<List<int>>(std::vector{1});
  wired->corners = {{1.f, 2.f}, {3.f, 4.f}};
  b->set_layer(9);
  b->GetComponent<Wired>()->set_enabled(false);

  const Ref<Node> copy = a->Clone();
  const auto copied = copy->GetComponent<Wired>();
  EXPECT_TRUE(copied->sawPeerAtCreation && !copied->peer->enabled());
  EXPECT_EQ(&copied->peer->node(), &copy->GetChild(0));
  EXPECT_EQ(copied->links[0].target.Lock(), copy->FindChild("b"));
  EXPECT_EQ(copied->links[1].target.Lock(), outside);
  // The list is copied rather than shared, so the references differ while the contents agree.
  EXPECT_TRUE(copied->numbers != wired->numbers && copied->numbers->At(0) == 1 && copy->GetChild(0).layer() == 9);
  EXPECT_EQ(copied->corners, wired->corners);

  EXPECT_TRUE(copy->CallMethod("Hear", "hello") && !copy->CallMethod("Other", ""));
  EXPECT_EQ(TakeTrace(), "hello");
}

TEST_F(SceneGraph, PersistentNodesSurviveWhereverTheyAre) {
  const auto kept = New<Node>("kept"), pooled = New<Node>("pooled", *kept), lent = New<Node>("lent");
  kept->MarkPersistent();
  lent->MarkPersistent();
  lent->SetParent(b);
  // pooled became persistent through its parent and stays so after leaving it; lent survives
  // although it hangs under b, which does not.
  pooled->SetParent(nullptr);
  Scenes::Replace("next");
  EXPECT_TRUE(!a && !b && kept && pooled && lent);
  EXPECT_EQ(Node::Find("lent"), lent);
  EXPECT_EQ(New<Node>()->scene()->name(), "next");
}

// Throws after its wait, so the exception arises in a later frame and has to travel into the
// routine that awaits this one.
Routine Inner() {
  s_trace += "inner ";
  co_await GameSeconds{1.f};
  throw Error("from inside");
}

// Ticks without end once it has caught the error, so it finishes only when its host ends it.
Routine Outer() {
  s_trace += "first ";
  co_await NextFrame{};
  try {
    co_await Inner();
  } catch (const Error&) {
    s_trace += "caught ";
  }
  for (;;) {
    co_await NextFrame{};
    s_trace += "tick ";
  }
}

TEST_F(SceneGraph, RoutinesStepOnceAFrameAndEndWithTheirHost) {
  const auto host = b->AddComponent<Idle>();
  const Ref<RunningRoutine> running = host->StartRoutine(Outer());
  // StartRoutine runs the body at once, up to its first wait.
  EXPECT_EQ(TakeTrace(), "first ");
  engine.RunSeconds(1.f);
  EXPECT_EQ(TakeTrace(), "inner ");
  engine.RunFrames(3);
  // Inner began one frame into that second, so its wait ends in the first of these three frames,
  // and the other two give a tick each.
  EXPECT_EQ(TakeTrace(), "caught tick tick ");
  // Switching the parent off ends the routine for good; switching it on again does not resume it.
  a->SetActive(false);
  a->SetActive(true);
  engine.RunFrames();
  EXPECT_TRUE(running->isDone() && TakeTrace().empty());

  // The node is a parameter and not a capture: parameters are copied into the coroutine's frame,
  // while the lambda itself is gone after this statement.
  host->StartRoutine([](Ref<Node> node) -> Routine {
    co_await NextFrame{};
    // This destroys a and with it b, the host of the awaiting routine, so nothing after the await
    // may run.
    co_await [](Ref<Node> doomed) -> Routine { co_return doomed->DestroyNow(); }(node);
    s_trace += "too late";
  }(a));
  engine.RunFrames(3);
  EXPECT_TRUE(!a && TakeTrace().empty());
}

TEST_F(SceneGraph, DelaysUseGameTime) {
  const auto host = b->AddComponent<Idle>();
  const Action cancelled = [] { s_trace += "cancelled "; };
  // Due at 0.5 and then every 0.25: the call at 0.75 comes before b is destroyed at 0.8 and the
  // one at 1.0 does not, which makes two.
  host->CallLater([] { s_trace += "due "; }, 0.5f, 0.25f);
  host->CallLater(cancelled, 0.5f);
  host->CancelCall(cancelled);
  // Unlike a routine, a delayed call goes on while its node is inactive.
  b->SetActive(false);
  b->Destroy(0.8f);

  Time::set_timeScale(0.f);
  engine.RunSeconds(2.f);
  EXPECT_TRUE(Time::time() > 0.f && Time::deltaTime() == 0.f && TakeTrace().empty());
  Time::set_timeScale(1.f);
  engine.RunSeconds(2.f);
  EXPECT_EQ(TakeTrace(), "due due ");
  EXPECT_FALSE(b);
}

TEST_F(SceneGraph, MessagesFromThreadsArriveOnTheNextFrame) {
  std::thread([] { Log::Warning("from a worker"); }).join();
  // The worker has finished, so a count of 0 means that its line is held until a frame runs.
  EXPECT_EQ(engine.log.Count("from a worker"), 0);
  engine.RunFrames();
  EXPECT_EQ(engine.log.Count("from a worker"), 1);
}

TEST(Runtime, QuitReachesEveryComponentBeforeAnythingIsDestroyed) {
  {
    TestEngine engine;
    New<Node>("a")->AddComponent<Probe>("update", [](Probe&) { Application::Quit(3); });
    New<Node>("b")->AddComponent<Probe>()->set_enabled(false);
    // The first false and the second true change nothing, so one pause and one resume are heard,
    // by the disabled probe on b as well.
    for (const bool paused : {false, true, true, false}) engine.runtime.SetPaused(paused);
    EXPECT_THAT(TakeTrace(), testing::EndsWith("b.disable a.pause b.pause a.resume b.resume "));
    EXPECT_EQ(engine.runtime.Run(), 3);
    // The quit hooks are still ahead here: they come when the engine is torn down at the end of
    // this scope.
    TakeTrace();
  }
  // b is destroyed before a, and has no disable hook because it was already off.
  EXPECT_EQ(TakeTrace(), "a.quit b.quit b.destroy a.disable a.destroy ");
}

}  // namespace
