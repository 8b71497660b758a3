#include <gtest/gtest.h>

#include "logic/message/subscriptions.h"

namespace {

class SubscriptionsTest : public testing::Test {
 protected:
  LogicalMessageNotifyCallback listener(char letter) {
    return [this, letter](const Any&, const Any&) { heard += letter; };
  }
  std::string post(NotifyBase& bus, std::string_view message) {
    heard.clear();
    bus.Notify(message);
    return heard;
  }

  std::string heard;
};

TEST_F(SubscriptionsTest, WithdrawOnlyTheirOwnFromEachBusAndOutliveABus) {
  const auto a = New<NotifyBase>(), b = New<NotifyBase>();
  auto gone = New<NotifyBase>();
  a->AddNotify("m", listener('x'));  // not theirs

  Subscriptions subscriptions;
  subscriptions.Add(*a, "m", listener('a'));
  subscriptions.Add(*b, "m", listener('b'));
  subscriptions.Add(*gone, "m", listener('g'));
  subscriptions.Add(*a, "m", listener('c'));
  subscriptions.Add(*a, "a message whose name is longer than most", listener('l'));
  EXPECT_EQ(post(*a, "m"), "cax");
  EXPECT_EQ(post(*b, "m"), "b");

  subscriptions.WithdrawFrom(*b);
  EXPECT_EQ(post(*b, "m"), "");
  EXPECT_EQ(post(*a, "m"), "cax");

  gone = nullptr;
  subscriptions.WithdrawAll();
  EXPECT_EQ(post(*a, "m"), "x");
  EXPECT_EQ(post(*a, "a message whose name is longer than most"), "");

  // They may be used again.
  subscriptions.Add(*b, "m", listener('b'));
  EXPECT_EQ(post(*b, "m"), "b");
}

TEST_F(SubscriptionsTest, FindTheirOwnAfterEarlierOnesLeaveAndSparesThoseThatFollowARelease) {
  const auto bus = New<NotifyBase>();
  const LogicalMessageNotifyCallback first = listener('x');
  bus->AddNotify("m", first);
  Subscriptions moved;
  moved.Add(*bus, "m", listener('a'));
  moved.Add(*bus, "m", listener('b'));
  bus->RemoveNotify("m", first);
  EXPECT_EQ(post(*bus, "m"), "ba");  // which takes the withdrawn one out from before theirs
  bus->AddNotify("m", listener('y'));
  moved.WithdrawAll();
  EXPECT_EQ(post(*bus, "m"), "y");

  // What a release or a destruction let go of is not withdrawn again from those who came after, on this bus or on
  // the one that takes over its lists.
  Subscriptions released;
  released.Add(*bus, "m", listener('r'));
  bus->Release();
  bus->AddNotify("m", listener('z'));
  released.Add(*bus, "n", listener('n'));
  const auto destroyed = New<NotifyBase>();
  released.Add(*destroyed, "m", listener('d'));
  destroyed->Destory();
  const auto heir = New<NotifyBase>();
  heir->AddNotify("m", listener('h'));
  released.WithdrawAll();
  EXPECT_EQ(post(*bus, "m"), "z");
  EXPECT_EQ(post(*bus, "n"), "");
  EXPECT_EQ(post(*heir, "m"), "h");
}

TEST_F(SubscriptionsTest, AGivenBackListenerSubscribesAgainAndWithdrawsInTheMidstOfADelivery) {
  const auto bus = New<NotifyBase>();
  const LogicalMessageNotifyCallback mine = listener('a');
  Subscriptions pooled, other;
  pooled.Add(*bus, "m", mine);
  pooled.WithdrawAll();
  pooled.Add(*bus, "m", mine);  // the same callback, as a pooled object's own method is
  EXPECT_EQ(post(*bus, "m"), "a");

  // The newest is called first, and withdraws the other's before its turn.
  other.Add(*bus, "m", [&](const Any&, const Any&) {
    heard += 'o';
    pooled.WithdrawAll();
  });
  EXPECT_EQ(post(*bus, "m"), "o");
  EXPECT_EQ(post(*bus, "m"), "o");
}

TEST_F(SubscriptionsTest, WhatIsSubscribedWhenTheyGoStaysAndWhatTheyWithdrewStaysWithdrawn) {
  const auto bus = New<NotifyBase>();
  {
    Subscriptions leaving;
    leaving.Add(*bus, "withdrawn", listener('w'));
    leaving.WithdrawAll();
    leaving.Add(*bus, "kept", listener('k'));
  }
  Subscriptions next;  // which may be given the number of those that went
  next.Add(*bus, "other", listener('n'));
  next.WithdrawAll();
  EXPECT_EQ(post(*bus, "kept"), "k");
  EXPECT_EQ(post(*bus, "withdrawn"), "");
}

TEST_F(SubscriptionsTest, ManySubscriptionsOnTwoBusesAreWithdrawnAndKeptAlike) {
  const auto a = New<NotifyBase>(), b = New<NotifyBase>();
  const std::string names[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7"};
  {
    Subscriptions many;
    for (int i = 0; i < 7; ++i) {
      many.Add(*a, names[i], listener(static_cast<char>('a' + i)));
      if (i % 2 == 0) many.Add(*b, names[i], listener(static_cast<char>('A' + i)));
    }
    many.WithdrawFrom(*b);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(post(*b, names[i]), "") << names[i];
    many.Add(*b, "late", listener('L'));
  }
  // Gone, they leave every subscription that they still had, the first as the last.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(post(*a, names[i]), std::string(1, static_cast<char>('a' + i))) << names[i];
  EXPECT_EQ(post(*b, "late"), "L");

  Subscriptions again;
  for (int i = 0; i < 7; ++i) again.Add(*b, names[i], listener('x'));
  again.WithdrawAll();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(post(*b, names[i]), "") << names[i];
}

}  // namespace
