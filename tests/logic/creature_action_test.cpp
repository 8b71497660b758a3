/*
 * Checks the order in which a creature begins, runs, ends and recovers its actions, and when the
 * pool may hand an action out again. Scripted actions write their calls to one shared trace, and a
 * test compares the text of a whole frame with what it expects. A hook lets an action call back
 * into the creature from inside one of its own calls. Offers are made with AddAction, but an
 * accepted action first begins when a frame is run.
 */
#include <gtest/gtest.h>

#include "logic/action/action_pool.h"
#include "logic/message/logic_notify_data.h"
#include "support/test_world.h"

namespace {

// Shared by the actions of a test, so the order of calls across different actions can be compared.
// Frame empties it as it reads it.
std::string trace;

/// Writes its calls to the trace, and runs `hook` inside the call that `hookAt` names.
struct Scripted final : IObjectAction {
  std::string __Type() const override { return name; }
  void Begin() override { Note("Begin"); }
  bool Run() override { return Note("Run"), goesOn; }
  void End() override { Note("End"); }
  void Recover() override { Note("Recover"); }
  EActionCancelType Cancel(const Ref<IObjectAction>&) override { return answer; }

  void Note(const std::string& call) {
    trace += name + "." + call + " ";
    // The hook is taken out before it runs, so it runs once even if it leads to the same call
    // again.
    if (call == hookAt) std::exchange(hook, nullptr).TryInvoke();
  }

  std::string name, hookAt;
  Action hook;
  bool goesOn = true;
  EActionCancelType answer = EActionCancelType::Cancel;
};

Ref<Scripted> Take(const std::string& name, EActionCancelType answer = EActionCancelType::Cancel) {
  // A pooled object still carries the values of its last use, so name, goesOn and answer are set
  // anew. The hook needs no reset, as Note empties it when it runs.
  const auto action = ActionPool::Instance().GetObject<Scripted>();
  action->name = name;
  action->goesOn = true;
  action->answer = answer;
  return action;
}

class CreatureActions : public testing::Test, public TestWorld<> {
 protected:
  CreatureActions() {
    CreatureObject::TakeIdleAction = [] { return Ref<IObjectAction>(Take("idle")); };
  }

  std::string Frame() {
    RunFrames();
    return std::exchange(trace, "");
  }

  Ref<CreatureObject> creature = AddCreature();
};

TEST_F(CreatureActions, TheCurrentActionDecidesAboutAnOffer) {
  creature->AddNotify(NotifyMessage::ActionChanged, [](const Any& value, const Any&) {
    const auto change = value.As<Ref<LogicNotifyData5>>();
    trace += "->" + change->newAction->__Type() + " ";
  });
  const auto a = Take("a", EActionCancelType::DontCancel);
  creature->AddAction(a);
  EXPECT_TRUE(creature->AddAction(Take("b")));
  // Only one action can wait: c takes the place of b, which is recovered at once without having
  // begun.
  EXPECT_TRUE(creature->AddAction(Take("c")));
  EXPECT_EQ(Frame(), "->a b.Recover a.Begin a.Run ");

  a->answer = EActionCancelType::DontCancelAndNoWait;
  // With this answer the offer is turned down and d is recovered at once, while c goes on waiting.
  EXPECT_FALSE(creature->AddAction(Take("d")));
  a->answer = EActionCancelType::Cancel;
  // The waiting action is considered again after the current one has run. a now gives way, and is
  // recovered without an End because it was displaced and did not finish.
  EXPECT_EQ(Frame(), "d.Recover a.Run ->c a.Recover ");

  Cast<Scripted>(creature->GetNowAction())->goesOn = false;
  // An action that finishes by itself does get its End. The idle action takes its place in the
  // same frame and begins in the next.
  EXPECT_EQ(Frame(), "c.Begin c.Run c.End ->idle c.Recover ");
  EXPECT_EQ(Frame(), "idle.Begin idle.Run ");
}

TEST_F(CreatureActions, AnActionOfferedFromInsideAnotherStands) {
  // An offer from inside a call cuts short what would follow it: made in Begin, it leaves out Run
  // and End. Made in Recover, it comes when idle has already taken over, so idle is recovered
  // without having begun.
  const std::pair<const char*, const char*> cases[] = {
      {"Begin", "a.Begin a.Recover "},
      {"Run", "a.Begin a.Run a.Recover "},
      {"End", "a.Begin a.Run a.End a.Recover "},
      {"Recover", "a.Begin a.Run a.End a.Recover idle.Recover "},
  };
  for (const auto& [call, expected] : cases) {
    const auto a = Take("a");
    a->goesOn = false;
    a->hookAt = call;
    a->hook = [&] {
      EXPECT_TRUE(creature->AddAction(Take("next")));
      // If the pool already held a at this point, Take would return it and rename it while its
      // call is still running.
      EXPECT_NE(Take("spare"), a) << "it went to the pool in the middle of its own call";
    };
    creature->AddAction(a);
    // Drops what adding a has just written, such as the recovery of the action left from the round
    // before.
    trace.clear();
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(Frame(), "next.Begin next.Run ") << call;
  }
}

TEST_F(CreatureActions, StoppingFromInsideEndsItOnce) {
  for (const char* call : {"Run", "End"}) {
    const auto a = Take("a");
    a->goesOn = false;
    a->hookAt = call;
    a->hook = [&] { creature->StopNowAction(); };
    creature->AddAction(a);
    trace.clear();
    // Stopping in Run still leads to one End, and stopping in End does not cause a second one.
    EXPECT_EQ(Frame(), "a.Begin a.Run a.End a.Recover ") << call;
    EXPECT_EQ(Frame(), "idle.Begin idle.Run ");
  }
}

TEST_F(CreatureActions, TheNextUserInheritsNeitherLockNorWaitingAction) {
  creature->AddAction(Take("a", EActionCancelType::DontCancel));
  // b has to wait because a does not give way, and the lock then turns down c.
  creature->LockAction(Take("b"));
  EXPECT_FALSE(creature->AddAction(Take("c")));
  creature->Release();
  creature->Init();
  EXPECT_FALSE(creature->IsLockAction());
  EXPECT_FALSE(creature->GetWaitAction());
  // c was recovered when refused and b by the release. a is not recovered and begins in the next
  // frame.
  EXPECT_EQ(Frame(), "c.Recover b.Recover a.Begin a.Run ");
}

/// Each return is given once, however often an action comes back; one that is taken again may come back again.
TEST(ActionPoolReturns, AnActionIsKeptOnceAndAgainAfterItsNextUse) {
  ActionPool& pool = ActionPool::Instance();
  // The pool is shared by the whole process and may hold actions from earlier tests.
  pool.Clear();
  const Ref<Scripted> first = Take("first");
  pool.RecoverObject(first);
  pool.RecoverObject(first);
  EXPECT_EQ(Take("again"), first);
  // The second return of the same action added no second entry, or two users would now share one
  // object.
  EXPECT_NE(Take("new"), first);

  pool.RecoverObject(first);
  EXPECT_EQ(Take("once more"), first);
  pool.RecoverObject(first);
  pool.Clear();
  const Ref<Scripted> other = Take("other");  // the class is asked for again
  pool.RecoverObject(first);                  // dropped by the clear, so not idle any more
  EXPECT_EQ(Take("after the clear"), first);
  pool.Clear();
  trace.clear();
}

}  // namespace
