#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "core/message/scence_event_trigger_notify.h"
#include "support/core_services.h"

namespace {

class Bus : public testing::Test {
 protected:
  /// A listener that notes its letter, and then does `also`.
  LogicalMessageNotifyCallback Listener(char letter, Action also = nullptr) {
    return [this, letter, also](const Any&, const Any&) {
      heard += letter;
      also.TryInvoke();
    };
  }
  std::string Post() {
    heard.clear();
    bus->Notify("m");
    return heard;
  }

  ~Bus() override { LogicalMessageNotify::ScriptListener = nullptr; }

  CoreServices core;
  Ref<NotifyBase> bus = New<NotifyBase>();
  std::string heard;
};

TEST_F(Bus, CallsTheNewestFirstAndThoseWithIdsLast) {
  const auto a = Listener('a');
  bus->AddNotify2("m", a);
  bus->AddNotify2("m", Listener('2'));
  bus->AddNotify("m", a);
  bus->AddNotify("m", Listener('b'));
  bus->AddNotify("m", a);
  bus->AddNotify("other", Listener('x'));
  EXPECT_EQ(Post(), "ba2a");
  EXPECT_EQ(core.log.Count("重复注册函数：m"), 1);

  bus->RemoveNotify("m", a);
  bus->AddNotify("m", a);
  EXPECT_EQ(Post(), "ab2a");
}

TEST_F(Bus, ABusThatIsFreedGivesItsIdsBack) {
  const auto a = Listener('a');
  const int first = New<NotifyBase>()->AddNotify2("m", a);
  EXPECT_EQ(New<NotifyBase>()->AddNotify2("m", a), first);
}

TEST_F(Bus, AnIdIsFreeAgainAfterADeliveryOrARelease) {
  const auto a = Listener('a');
  // All buses share one space of ids, which earlier tests of the process may have used: the ids are compared with one
  // another, not with fixed numbers.
  EXPECT_EQ(bus->AddNotify2("", a), -1);
  const int first = bus->AddNotify2("m", a);
  const int removed = bus->AddNotify2("m", a);
  bus->RemoveNotify2("m", -1);
  bus->RemoveNotify2("m", removed);
  const int third = bus->AddNotify2("m", a);
  EXPECT_NE(third, removed);
  EXPECT_NE(third, first);
  EXPECT_EQ(Post(), "aa");
  EXPECT_EQ(bus->AddNotify2("m", a), removed);
  bus->Release();
  EXPECT_EQ(New<NotifyBase>()->AddNotify2("m", a), removed);
}

TEST_F(Bus, ChangesDuringADeliveryHoldAtOnceOrFromTheNext) {
  const auto a = Listener('a');
  bus->AddNotify("m", a);
  bus->AddNotify("m", Listener('b', [&] {
                   bus->RemoveNotify("m", a);
                   bus->AddNotify2("m", Listener('2'));
                   for (int i = 0; i < 5; ++i) bus->AddNotify("m", Listener('n'));
                 }));
  EXPECT_EQ(Post(), "b");
  EXPECT_EQ(Post(), "nnnnnb2");
}

TEST_F(Bus, ManyNamesKeepTheirOwnListenersWhileOneIsDelivered) {
  // Names made in a delivery, and texts that are built anew for each call, find the same topics.
  bus->AddNotify("m", Listener('m', [&] {
                   for (int i = 0; i < 300; ++i) bus->AddNotify(fmt::format("name {}", i), Listener('a' + i % 26));
                 }));
  EXPECT_EQ(Post(), "m");
  std::string heardByName;
  for (int i = 0; i < 300; i += 37) {
    heard.clear();
    bus->Notify(fmt::format("name {}", i));
    heardByName += heard;
  }
  EXPECT_EQ(heardByName, "alwhsdozk");
  heard.clear();
  bus->Notify("name 300");
  bus->Notify("never subscribed");
  EXPECT_EQ(heard, "");
}

TEST_F(Bus, AReleaseWithdrawsFromEveryNameAndFreesTheIds) {
  // More names than a bus keeps in place, so that both kinds of its storage are released.
  const auto name = [](int i) { return fmt::format("released {}", i); };
  int last = 0;
  for (int i = 0; i < 40; ++i) {
    bus->AddNotify(name(i), Listener('a'));
    last = bus->AddNotify2(name(i), Listener('2'));
  }
  bus->Release();
  for (int i = 0; i < 40; ++i) bus->Notify(name(i));
  EXPECT_EQ(heard, "");
  // The names are released in the order that they were first given, so the last one's id is the next to be taken.
  EXPECT_EQ(bus->AddNotify2(name(39), Listener('2')), last);
  bus->AddNotify(name(39), Listener('a'));
  bus->AddNotify(name(0), Listener('b'));
  bus->Notify(name(39));
  bus->Notify(name(0));
  EXPECT_EQ(heard, "a2b");
}

TEST_F(Bus, ABusMadeAfterOthersWereDestroyedHearsNoneOfTheirListeners) {
  // Destroyed with a delivery under way, and at rest; the new bus's first subscription is to another name.
  int last = 0;
  for (int i = 0; i < 2; ++i) {
    const Ref<NotifyBase> old = New<NotifyBase>();
    old->AddNotify("m", Listener('o', [&] { old->Destory(); }));
    old->AddNotify("other", Listener('t'));
    last = old->AddNotify2("m", Listener('2'));
    if (i == 0) old->Notify("m");
    old->Destory();
  }
  heard.clear();
  bus->AddNotify("other", Listener('a'));
  EXPECT_EQ(Post(), "");
  EXPECT_EQ(bus->AddNotify2("m", Listener('b')), last) << "the destroyed buses' ids are free";
  bus->Notify("other");
  EXPECT_EQ(Post(), "b");
  EXPECT_EQ(heard, "b");
}

/// Hears through a bound member, which keeps nothing alive, as the components of an object do.
class Ear final : public Object {
 public:
  void Hear(const Any&, const Any&) { ++heard; }
  int heard = 0;
};

TEST_F(Bus, AReleaseOrDestructionLetsGoOfMembersAsOfClosures) {
  const auto ear = New<Ear>(), other = New<Ear>();
  Weak<Ear> held;
  for (int round = 0; round < 2; ++round) {
    bus->AddNotify("m", {ear.get(), &Ear::Hear});
    bus->AddNotify("n", {other.get(), &Ear::Hear});
    bus->Notify("m");
    // Only members at first; in the second round a closure that holds an object is among them.
    if (round == 1) {
      const auto kept = New<Ear>();
      held = kept;
      bus->AddNotify("n", [kept](const Any&, const Any&) {});
    }
    bus->Release();
    bus->Notify("m");
    bus->Notify("n");
    EXPECT_EQ(ear->heard, round + 1) << round;
    EXPECT_EQ(other->heard, 0) << round;
  }
  EXPECT_FALSE(held) << "a closure is let go of by the release";

  // Subscribed again after a release, a member is neither refused nor heard twice; nor is a bus that takes the storage
  // of a destroyed one told of the old subscribers.
  bus->AddNotify("m", {ear.get(), &Ear::Hear});
  bus->Notify("m");
  EXPECT_EQ(ear->heard, 3);
  EXPECT_EQ(core.log.Count("重复注册函数"), 0);
  bus->Destory();
  const auto next = New<NotifyBase>();
  next->AddNotify("n", {other.get(), &Ear::Hear});
  next->Notify("m");
  next->Notify("n");
  EXPECT_EQ(ear->heard, 3);
  EXPECT_EQ(other->heard, 1);
}

TEST_F(Bus, ANameThatNobodyKnewIsHeardOnceSubscribed) {
  // A text in one place, unknown at first, then subscribed through copies of it; and a place that kept an unknown name
  // and now holds one that is known.
  const std::string late = "a late name", known = "a known one";
  std::string place = "an unknown!";
  for (int i = 0; i < 2; ++i) {
    bus->Notify(late);
    bus->Notify(place);
  }
  New<NotifyBase>()->AddNotify(std::string(late), Listener('x'));
  bus->AddNotify(std::string(late), Listener('l'));
  bus->AddNotify(known, Listener('k'));
  bus->Notify(late);
  place = known;
  bus->Notify(place);
  EXPECT_EQ(heard, "lk");
}

TEST_F(Bus, LongNamesInOnePlaceAreToldApartAndWithdrawnByNumber) {
  std::string place(50, 'a');
  const auto a = Listener('a');
  bus->AddNotify(place, a);
  bus->Notify(place);
  place.back() = 'b';  // the same place and length, another name
  bus->Notify(place);
  bus->AddNotify(place, Listener('b'));
  bus->Notify(place);
  place.back() = 'a';
  bus->Notify(place);
  bus->RemoveNotify(NotifyBase::TopicOf(place), a);
  bus->Notify(place);
  EXPECT_EQ(heard, "aba");
}

TEST_F(Bus, APostByNumberIsThePostOfItsName) {
  // Numbers found before anybody listens, one of them of a name that is only ever posted by number.
  const uint32_t m = NotifyBase::TopicOf("m"), byNumber = NotifyBase::TopicOf("by number only");
  bus->Notify(m);
  bus->AddNotify2("m", Listener('2'));
  bus->AddNotify("m", Listener('a'));
  bus->AddNotify("m", Listener('b', [&] { bus->Notify(byNumber, "x"); }));
  bus->AddNotify(
      "by number only", [&](const Any& value, const Any& attach) { heard += value.text() + attach.text(); }, "!");
  bus->Notify(m);
  EXPECT_EQ(heard, "bx!a2");
  EXPECT_EQ(Post(), "bx!a2");
  bus->Release();
  bus->Notify(m);
  bus->Notify(byNumber);
  EXPECT_EQ(heard, "bx!a2");
}

TEST_F(Bus, ANestedPostCallsNobodyTwiceInOneDelivery) {
  const auto withdrawn = Listener('w');
  bool nested = false;
  bus->AddNotify("m", withdrawn);
  bus->AddNotify("m", Listener('a'));
  bus->AddNotify("m", Listener('b', [&] {
                   if (!std::exchange(nested, true)) bus->Notify("m");
                 }));
  bus->RemoveNotify("m", withdrawn);
  EXPECT_EQ(Post(), "bbaa");
}

TEST_F(Bus, ReleasingItEndsTheDelivery) {
  const Action endings[] = {[&] { bus->Release(); }, [&] { bus->Destory(); }};
  for (const Action& end : endings) {
    bus = New<NotifyBase>();
    bus->AddNotify2("m", Listener('2'));
    bus->AddNotify("m", Listener('a'));
    bus->AddNotify("m", Listener('b', [&] {
                     end();
                     bus->AddNotify("m", Listener('n'));
                   }));
    EXPECT_EQ(Post(), "b");
    EXPECT_EQ(Post(), "n");
  }
  bus->AddNotify("m", Listener('d', [&] { bus = nullptr; }));
  EXPECT_EQ(Post(), "dn");
}

TEST_F(Bus, LogicalMessagesReachTheClientAndThenTheScripts) {
  LogicalMessageNotify& messages = LogicalMessageNotify::Instance();
  LogicalMessageNotify::ScriptListener = [&](std::string_view name, const Any&) { heard += name; };
  const LogicalMessageNotifyCallback bubble = [&](const Any& value, const Any& attach) {
    heard += attach.text() + value.AsObject<LogicSourceNotifyData7>()->mBubbleText;
  };
  messages.AddNotify("StoryBubble", bubble, "attach,");
  messages.Notify(ELogicalMessageType::StoryBubble, LogicSourceNotifyData::G(uint64_t{1}, 2.f, "hello,"));
  messages.Notify(static_cast<ELogicalMessageType>(79));
  messages.NotifyCS("GameGC");
  messages.Notify("");
  EXPECT_EQ(heard, "attach,hello,StoryBubbleKeyMove");
  EXPECT_EQ(core.log.Count("Logic message notify param error"), 1);
  EXPECT_EQ(messages.AddNotify2(ELogicalMessageType::GameGC, nullptr), -1);
  EXPECT_THROW(messages.Notify(ELogicalMessageType::Count), OutOfRange);
  messages.RemoveNotify("StoryBubble", bubble);
}

TEST_F(Bus, SceneEventListenersMayRemoveEachOther) {
  ScenceEventTriggerNotify& events = ScenceEventTriggerNotify::Instance();
  const SceneEventTriggerNotifyCallback note = [&](auto&, auto, const Any& attach) { heard += attach.text(); };
  const int first = events.AddNotify2("gate", note, "1");
  const int second = events.AddNotify2("gate", note, "2");
  const int remover = events.AddNotify2("gate", [&](auto&, auto, auto&) { events.RemoveNotify2("gate", first); });
  events.AddNotify("gate", note, "a");
  events.AddNotify("gate", note, "duplicate");
  events.RemoveNotify2("other", second);
  events.Notify("gate", bus, ESceneEventState::ENTER);
  EXPECT_EQ(heard, "a2");

  events.RemoveNotify2("gate", first);
  EXPECT_EQ(events.AddNotify2("gate", note), first);
  EXPECT_EQ(events.AddNotify2("gate", note), 3);
  EXPECT_EQ(events.AddNotify2("", note), -1);
  for (const int id : {first, second, remover, 3}) events.RemoveNotify2("gate", id);
  events.RemoveNotify("gate", note);
}

}  // namespace
